#pragma once
// Steering the game menus without a pointer: a TV remote's d-pad, the arrow keys or a gamepad's
// stick move a highlighted focus between the buttons of the game menu on top (escape menu,
// Options, Save, Load, the title menu, the questions), select / enter presses the focused
// button, and the pad's back button takes the menu's way back (Back, No, Resume). The focus
// shows from the first steering press and goes as soon as the mouse moves, a mouse button goes
// down, a finger touches or the pad's cursor stick is pushed: pointer players never see it.
//
// GameMenus::AddToRoom adds one to every room. The focus itself is the framework's
// (MenuSystem::FocusedElement); it is cleared while no game menu is on, and a player who steered
// finds it at once in the next game menu of the room.
#include <map>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"

namespace quillow {

class Menu;
class MenuElement;

class GameMenuNavigation : public Behaviour {
 public:
  // A stick or axis counts as pushed past this.
  static constexpr float PUSH = 0.5f;
  // The pad's cursor stick counts as moving the pointer past this.
  static constexpr float CURSOR_STICK_PUSH = 0.2f;
  // A held direction steps again after this long, then every REPEAT_SECONDS (real time: the
  // game stands still behind the menus).
  static constexpr float FIRST_REPEAT_SECONDS = 0.45f;
  static constexpr float REPEAT_SECONDS = 0.15f;

  // The game menu the focus works in: the one on and drawn uppermost, or null.
  Menu* TopMenu() const;
  // Whether an element can take the focus (a visible button that does something).
  static bool Focusable(const MenuElement& element);

  void Update() override;

 private:
  // The direction pressed this frame, with the held-down repeat: (-1..1, -1..1), y up.
  Vector2 SteeringPress();
  // The pointer was used this frame.
  bool PointerUsed();
  const MenuElement* DefaultFocus(const Menu& menu) const;
  const MenuElement* Neighbour(const Menu& menu, const MenuElement& from, Vector2 direction) const;
  void Focus(const Menu& menu, const MenuElement* element);
  void Press(const MenuElement& element);

  // The player steers (since their last steering press, until the pointer is used again).
  bool steering_ = false;
  Vector2 heldDirection_{0, 0};
  float heldSeconds_ = 0;
  float nextRepeat_ = 0;
  bool mouseKnown_ = false;
  Vector2 lastMouse_{0, 0};
  // The element last focused in each menu, by menu title, so Back returns to where it was.
  std::map<std::string, std::string> lastFocus_;
};

}  // namespace quillow
