#pragma once
// The cursor: where it is (the mouse, the touch or the gamepad cursor, by input method), the
// pointer icon and the other cursor icons, and which icon the player has selected.
#include <memory>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/framework/CursorIcon.h"

namespace quillow {

class Framework;
class Texture;

class CursorSystem {
 public:
  explicit CursorSystem(Framework& framework);

  // The cursor shown when no icon is selected.
  CursorIcon pointerIcon;
  // The other cursor icons, found by ID.
  std::vector<CursorIcon> cursorIcons;
  CursorIcon* GetCursorIcon(int id);
  // The texture of an icon, null when there is no such icon.
  std::shared_ptr<Texture> GetCursorTexture(int id);

  // The selected icon's index in cursorIcons, -1 when none is selected (the pointer shows).
  int SelectedCursor() const { return selectedCursor_; }
  void SetSelectedCursor(int index) { selectedCursor_ = index; }
  // The selected icon's texture, or the pointer's.
  std::shared_ptr<Texture> CurrentCursorTexture() const;

  // The gamepad cursor, in screen pixels (origin bottom-left). The stick moves it while the
  // input method is keyboard-or-controller and the cursor system is on.
  Vector2 GamepadCursorPosition() const { return gamepadCursor_; }
  void SetGamepadCursorPosition(const Vector2& position) { gamepadCursor_ = position; }

  // The cursor in screen pixels: the mouse, the touch (where the last finger was, between
  // touches) or the gamepad cursor, by the input method.
  Vector2 CursorPosition() const;

  // While on, the framework's own cursor is shown and steered.
  bool CursorSystemOn() const { return systemOn_; }
  void SetCursorSystemOn(bool on) { systemOn_ = on; }

  // Per frame: remembers the touch, moves the gamepad cursor.
  void Update();

 private:
  Framework& framework_;
  Vector2 gamepadCursor_{0, 0};
  Vector2 lastTouch_{0, 0};
  int selectedCursor_ = -1;
  bool systemOn_ = false;
};

}  // namespace quillow
