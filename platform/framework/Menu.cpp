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
  // Laid out before the event, so that handlers find current rectangles.
  Recalculate();
  framework_.Events().MenuTurnOn.Invoke(*this, instant);
  return true;
}

bool Menu::TurnOff(bool doTransition) {
  if (state_ == State::Off || state_ == State::FadingOut) return false;
  const bool instant = !doTransition || transitionTime <= 0;
  state_ = instant ? State::Off : State::FadingOut;
  // When fading, alpha stays as it is, so turning off a half-faded-in menu continues from there
  // without a jump.
  if (instant) alpha_ = 0;
  framework_.Events().MenuTurnOff.Invoke(*this, instant);
  return true;
}

void Menu::AdvanceFade(float seconds) {
  // For example, 0.1 seconds of a 0.5 second transition moves alpha by 0.2; without a transition
  // time one call completes the fade.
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
  // A centred menu ignores manualPosition, so the mode must change too; the rectangles follow at
  // the next Recalculate.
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

  // What the percentages of a manual menu and its elements are of.
  const bool lyingShape = keepsLyingShape && sizeType == MenuSizeType::Manual && h > w;
  Vector2 sizePx{0, 0};
  switch (sizeType) {
    case MenuSizeType::Manual:
      sizePx = lyingShape ? Vector2{manualSize.x / 100 * w, manualSize.y / 100 * (w * w / h)}
                          : Vector2{manualSize.x / 100 * w, manualSize.y / 100 * h};
      break;
    case MenuSizeType::AbsolutePixels:
      sizePx = manualSize;
      break;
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

  // A menu sized in pixels was sized for the screen lying (the start-up settings work with the
  // landscape sides): its elements' percentages are of the safe area's sides in that order too,
  // so an upright screen does not stretch them.
  float ew0 = w;
  float eh0 = h;
  if (sizeType == MenuSizeType::AbsolutePixels && h > w) std::swap(ew0, eh0);
  // The lying screen's sides brought down to the upright width.
  if (lyingShape) eh0 = w * w / h;
  const float top = screenRect_.YMax();
  for (auto& element : elements_) {
    const Vector2 size = element->GetSize();
    const float ew = size.x / 100 * ew0;
    const float eh = size.y / 100 * eh0;
    element->screenRect_ = {screenRect_.x + element->relativePosition.x / 100 * ew0,
                            top - element->relativePosition.y / 100 * eh0 - eh, ew, eh};
  }
  layoutScale_ = 1;
  ShrinkIntoSafeArea(safe);
  GrowForTouch(screen.TouchTargetPixels(), safe);
}

void Menu::ShrinkIntoSafeArea(const Rect& safe) {
  if (screenRect_.width <= 0 || screenRect_.height <= 0 || safe.width <= 0 || safe.height <= 0) return;
  const float f = std::min({1.0f, safe.width / screenRect_.width, safe.height / screenRect_.height});
  if (f >= 1) return;
  // Larger than the safe area (a menu sized for a lying screen, shown upright): smaller as a
  // whole, keeping its shape, and moved inside.
  ScaleAboutCentre(f, f, safe);
  layoutScale_ = f;
}

void Menu::ScaleAboutCentre(float fx, float fy, const Rect& safe) {
  const Rect old = screenRect_;
  Rect scaled{0, 0, old.width * fx, old.height * fy};
  const Vector2 centre = old.Center();
  scaled.x = std::clamp(centre.x - scaled.width / 2, safe.x, std::max(safe.x, safe.XMax() - scaled.width));
  scaled.y = std::clamp(centre.y - scaled.height / 2, safe.y, std::max(safe.y, safe.YMax() - scaled.height));
  for (auto& element : elements_) {
    Rect& r = element->screenRect_;
    r = {scaled.x + (r.x - old.x) * fx, scaled.y + (r.y - old.y) * fy, r.width * fx, r.height * fy};
  }
  screenRect_ = scaled;
}

void Menu::GrowForTouch(float touchPixels, const Rect& safe) {
  if (touchPixels <= 0 || screenRect_.width <= 0 || screenRect_.height <= 0) return;
  // The narrowest and the lowest button say how much the menu must grow along each side.
  float narrowest = 0;
  float lowest = 0;
  for (const auto& element : elements_) {
    if (!element->isVisible || element->kind != MenuElementKind::Button) continue;
    const Rect& r = element->screenRect_;
    if (r.width <= 0 || r.height <= 0) continue;
    narrowest = narrowest > 0 ? std::min(narrowest, r.width) : r.width;
    lowest = lowest > 0 ? std::min(lowest, r.height) : r.height;
  }
  if (narrowest <= 0) return;
  // As far as the safe area lets it: a menu never grows past the safe area's sides.
  const float fx = std::clamp(touchPixels / narrowest, 1.0f, std::max(1.0f, safe.width / screenRect_.width));
  const float fy = std::clamp(touchPixels / lowest, 1.0f, std::max(1.0f, safe.height / screenRect_.height));
  if (fx <= 1 && fy <= 1) return;
  ScaleAboutCentre(fx, fy, safe);
  // Labels grow with the menu, by the smaller growth where both sides grew.
  layoutScale_ *= fx > 1 && fy > 1 ? std::min(fx, fy) : std::max(fx, fy);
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
  // Searched backwards, so of overlapping elements the one added last is found.
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if ((*it)->isVisible && (*it)->ScreenRect().Contains(screenPoint)) return it->get();
  return nullptr;
}

}  // namespace quillow
