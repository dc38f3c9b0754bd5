#include "game/shell/GameMenuNavigation.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "game/input/ControllerInputModule.h"
#include "game/shell/GameMenus.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"

namespace quillow {

namespace {

// The game menus the focus steers, whichever of them is on top.
const std::set<std::string, std::less<>>& GameMenuTitles() {
  static const std::set<std::string, std::less<>> titles{
      GameMenus::ESCAPE, GameMenus::OPTIONS,    GameMenus::SAVE,      GameMenus::LOAD,
      GameMenus::QUIT,   GameMenus::QUIT_INTRO, GameMenus::OVERWRITE, GameMenus::TITLE};
  return titles;
}

// The larger push of two readings of the same direction.
float Stronger(float a, float b) { return std::fabs(a) >= std::fabs(b) ? a : b; }

// The buttons of a menu that take the focus: one per click list (a slot's picture and name are
// one target, the picture first).
std::vector<const MenuElement*> Targets(const Menu& menu) {
  std::vector<const MenuElement*> targets;
  std::set<const ActionListAsset*> seen;
  for (const auto& element : menu.Elements())
    if (GameMenuNavigation::Focusable(*element) && seen.insert(element->clickActionList.get()).second)
      targets.push_back(element.get());
  return targets;
}

bool IsTarget(const Menu& menu, const MenuElement* element) {
  if (!element) return false;
  for (const MenuElement* target : Targets(menu))
    if (target == element) return true;
  return false;
}

}  // namespace

bool GameMenuNavigation::Focusable(const MenuElement& element) {
  const Rect& rect = element.ScreenRect();
  return element.kind == MenuElementKind::Button && element.isVisible && element.clickActionList && rect.width > 0 &&
         rect.height > 0;
}

Menu* GameMenuNavigation::TopMenu() const {
  const auto& menus = GetWorld().Get<Framework>().Menus().All();
  for (auto it = menus.rbegin(); it != menus.rend(); ++it)
    if ((*it)->IsOn() && GameMenuTitles().count((*it)->Title())) return it->get();
  return nullptr;
}

bool GameMenuNavigation::PointerUsed() {
  InputManager& input = GetWorld().Get<InputManager>();
  const Vector3 mouse3 = input.MousePosition();
  const Vector2 mouse{mouse3.x, mouse3.y};
  const bool moved = mouseKnown_ && (mouse.x != lastMouse_.x || mouse.y != lastMouse_.y);
  mouseKnown_ = true;
  lastMouse_ = mouse;
  const bool cursorStick = std::hypot(ControllerInputModule::GetLookStickHorizontal(),
                                      ControllerInputModule::GetLookStickVertical()) > CURSOR_STICK_PUSH;
  return moved || input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1) || input.TouchCount() > 0 || cursorStick;
}

Vector2 GameMenuNavigation::SteeringPress() {
  InputManager& input = GetWorld().Get<InputManager>();
  // The arrow keys and a remote's d-pad come as the named axes, the pad's stick through the
  // input module as well.
  const float h = Stronger(input.GetAxis("Horizontal"), ControllerInputModule::GetWalkStickHorizontal());
  const float v = Stronger(input.GetAxis("Vertical"), ControllerInputModule::GetWalkStickVertical());
  Vector2 direction{0, 0};
  if (std::max(std::fabs(h), std::fabs(v)) >= PUSH) {
    if (std::fabs(h) > std::fabs(v)) direction.x = h > 0 ? 1.0f : -1.0f;
    else direction.y = v > 0 ? 1.0f : -1.0f;
  }
  if (direction.x != heldDirection_.x || direction.y != heldDirection_.y) {
    heldDirection_ = direction;
    heldSeconds_ = 0;
    nextRepeat_ = FIRST_REPEAT_SECONDS;
    return direction;
  }
  if (direction.x == 0 && direction.y == 0) return direction;
  heldSeconds_ += GetWorld().Clock().UnscaledDeltaTime();
  if (heldSeconds_ < nextRepeat_) return {0, 0};
  nextRepeat_ += REPEAT_SECONDS;
  return direction;
}

const MenuElement* GameMenuNavigation::DefaultFocus(const Menu& menu) const {
  if (auto last = lastFocus_.find(menu.Title()); last != lastFocus_.end())
    if (const MenuElement* element = menu.GetElementWithName(last->second); IsTarget(menu, element)) return element;
  // A question starts on its safe answer.
  if (const MenuElement* no = menu.GetElementWithName("No"); IsTarget(menu, no)) return no;
  const auto targets = Targets(menu);
  return targets.empty() ? nullptr : targets.front();
}

const MenuElement* GameMenuNavigation::Neighbour(const Menu& menu, const MenuElement& from, Vector2 direction) const {
  const Rect& start = from.ScreenRect();
  const bool vertical = direction.y != 0;
  // The stretch of a rectangle across the direction of travel.
  const auto across = [vertical](const Rect& r) {
    return vertical ? std::pair{r.x, r.XMax()} : std::pair{r.y, r.YMax()};
  };
  const auto [from0, from1] = across(start);
  const MenuElement* best = nullptr;
  float bestScore = 0;
  for (const MenuElement* target : Targets(menu)) {
    if (target == &from) continue;
    const Rect& rect = target->ScreenRect();
    const Vector2 delta{rect.Center().x - start.Center().x, rect.Center().y - start.Center().y};
    // How far along the direction (screen y grows upwards, as the axes), how far the two stand
    // apart across it (0 when they overlap: straight ahead), and how far their middles are.
    const float along = delta.x * direction.x + delta.y * direction.y;
    if (along < 1.0f) continue;
    const auto [to0, to1] = across(rect);
    const float gap = std::max({0.0f, to0 - from1, from0 - to1});
    const float beside = std::fabs(vertical ? delta.x : delta.y);
    const float score = along + 3.0f * gap + 0.5f * beside;
    if (!best || score < bestScore) best = target, bestScore = score;
  }
  return best;
}

void GameMenuNavigation::Focus(const Menu& menu, const MenuElement* element) {
  Framework& framework = GetWorld().Get<Framework>();
  framework.Menus().SetFocusedElement(element);
  if (!element) return;
  lastFocus_[menu.Title()] = element->Title();
  // A pad player's cursor follows the focus, so the framework's own click at the cursor (the
  // pad's select) lands on the focused button and nowhere else.
  if (framework.Settings().inputMethod == InputMethod::KeyboardOrController)
    ControllerInputModule::SetCursorPositionManually(element->ScreenRect().Center(), false);
}

void GameMenuNavigation::Press(const MenuElement& element) {
  Framework& framework = GetWorld().Get<Framework>();
  // With a pad steering the framework's cursor, its select already clicked at the cursor: when
  // that was on the focused button, the press has happened.
  if (framework.Input().ClickedThisFrame() && element.ScreenRect().Contains(framework.Cursor().CursorPosition()))
    return;
  framework.ActionLists().Run(element.clickActionList);
}

void GameMenuNavigation::Update() {
  Framework& framework = GetWorld().Get<Framework>();
  MenuSystem& menus = framework.Menus();
  InputManager& input = GetWorld().Get<InputManager>();
  const Vector2 step = SteeringPress();
  if (PointerUsed()) {
    menus.SetFocusedElement(nullptr);
    steering_ = false;
    return;
  }
  const bool select = ControllerInputModule::GetSelectButtonDown() || input.GetButtonDown("Submit");
  const bool back = ControllerInputModule::GetInspectButtonUp() || ControllerInputModule::GetBackButtonDown();
  const bool steered = step.x != 0 || step.y != 0;
  // The pad's menu button opened the escape menu: a pad player steers it from the start.
  const bool padMenu = ControllerInputModule::GetMenuButtonDown();

  Menu* top = TopMenu();
  if (!top) {
    // No game menu: nothing to ring (other menus keep their hover), but a player who steered
    // finds the focus in the next game menu at once.
    menus.SetFocusedElement(nullptr);
    return;
  }
  const MenuElement* focused = menus.FocusedElement();
  if (!focused) {
    // The first press only shows where the focus is.
    const bool show = steered || select || padMenu || back;
    if (show || steering_) Focus(*top, DefaultFocus(*top));
    steering_ = steering_ || show;
    if (!back || !menus.FocusedElement()) return;
  } else if (!IsTarget(*top, focused)) {
    // Another menu came up (or the focused button went): the focus moves into it.
    focused = DefaultFocus(*top);
    Focus(*top, focused);
    if (!focused) return;
  }
  if (back) {
    for (const char* way : {"Back", "No", "Resume"})
      if (const MenuElement* element = top->GetElementWithName(way); IsTarget(*top, element)) {
        Focus(*top, element);
        framework.ActionLists().Run(element->clickActionList);
        return;
      }
    return;
  }
  focused = menus.FocusedElement();
  if (!focused) return;
  if (framework.Settings().inputMethod == InputMethod::KeyboardOrController &&
      !focused->ScreenRect().Contains(framework.Cursor().CursorPosition()))
    Focus(*top, focused);
  if (steered) {
    if (const MenuElement* next = Neighbour(*top, *focused, step)) Focus(*top, next);
    return;
  }
  if (select) Press(*focused);
}

}  // namespace quillow
