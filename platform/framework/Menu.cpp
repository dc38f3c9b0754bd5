#include "platform/framework/Menu.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

namespace {
// Space around the elements of an automatically sized menu, in percent of the screen.
constexpr float AUTOMATIC_PADDING = 1.0f;
}  // namespace

bool Menu::TurnOn(bool doTransition) {
  if (IsOn()) return false;
  const bool instant = !doTransition || transitionTime <= 0;
  state_ = instant ? State::On : State::FadingIn;
  if (instant) alpha_ = 1;
  Recalculate();
  framework_.Events().MenuTurnOn.Invoke(*this, instant);
  return true;
}

bool Menu::TurnOff(bool doTransition) {
  if (state_ == State::Off || state_ == State::FadingOut) return false;
  const bool instant = !doTransition || transitionTime <= 0;
  state_ = instant ? State::Off : State::FadingOut;
  if (instant) alpha_ = 0;
  framework_.Events().MenuTurnOff.Invoke(*this, instant);
  return true;
}

void Menu::AdvanceFade(float seconds) {
  const float step = transitionTime > 0 ? seconds / transitionTime : 1.0f;
  if (state_ == State::FadingIn) {
    alpha_ = std::min(1.0f, alpha_ + step);
    if (alpha_ >= 1) state_ = State::On;
  } else if (state_ == State::FadingOut) {
    alpha_ = std::max(0.0f, alpha_ - step);
    if (alpha_ <= 0) state_ = State::Off;
  }
}

void Menu::SetCentre(const Vector2& percent) {
  positionType = MenuPositionType::Manual;
  manualPosition = percent;
}

void Menu::Recalculate() {
  // Percentages are of the screen's safe area, so no menu lies under a camera cut-out or the
  // home-button bar (on a screen without either, the safe area is the whole screen).
  const ScreenInfo& screen = framework_.GetWorld().Screen();
  const Rect safe = screen.SafeArea();
  const float w = safe.width;
  const float h = safe.height;

  for (auto& element : elements_) element->RecalculateSize(source);

  Vector2 sizePx{0, 0};
  switch (sizeType) {
    case MenuSizeType::Manual: sizePx = {manualSize.x / 100 * w, manualSize.y / 100 * h}; break;
    case MenuSizeType::AbsolutePixels: sizePx = manualSize; break;
    case MenuSizeType::Automatic: {
      Vector2 corner{0, 0};
      for (const auto& element : elements_)
        if (element->isVisible) corner = glm::max(corner, element->GetSizeFromCorner());
      sizePx = {(corner.x + AUTOMATIC_PADDING) / 100 * w, (corner.y + AUTOMATIC_PADDING) / 100 * h};
      break;
    }
  }
  const Vector2 centre = positionType == MenuPositionType::Centred
                             ? Vector2{safe.x + w / 2, safe.y + h / 2}
                             : Vector2{safe.x + manualPosition.x / 100 * w, safe.y + (1 - manualPosition.y / 100) * h};
  screenRect_ = {centre.x - sizePx.x / 2, centre.y - sizePx.y / 2, sizePx.x, sizePx.y};

  const float top = screenRect_.YMax();
  for (auto& element : elements_) {
    const Vector2 size = element->GetSize();
    const float ew = size.x / 100 * w;
    const float eh = size.y / 100 * h;
    element->screenRect_ = {screenRect_.x + element->relativePosition.x / 100 * w,
                            top - element->relativePosition.y / 100 * h - eh, ew, eh};
  }
}

MenuElement& Menu::AddElement(std::string title) {
  elements_.push_back(std::make_unique<MenuElement>(std::move(title)));
  return *elements_.back();
}

MenuElement* Menu::GetElementWithName(std::string_view title) const {
  for (const auto& element : elements_)
    if (element->Title() == title) return element.get();
  return nullptr;
}

MenuElement* Menu::ElementAt(const Vector2& screenPoint) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if ((*it)->isVisible && (*it)->ScreenRect().Contains(screenPoint)) return it->get();
  return nullptr;
}

}  // namespace quillow
