/*
 * Tracks the cursor's position and picks its texture. Update, called per frame, stores the latest
 * touch and steers the gamepad cursor, and CursorPosition then chooses between mouse, touch and
 * gamepad cursor by the input method in the settings.
 */
#include "platform/framework/CursorSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"

namespace quillow {

CursorSystem::CursorSystem(Framework& framework) : framework_(framework) {
  pointerIcon.size = 0.0185f;
  const ScreenInfo& screen = framework_.GetWorld().Screen();
  // Starting at the centre, (960, 540) on a 1920 by 1080 screen, gives both the gamepad and the
  // touch method a position before any input.
  gamepadCursor_ = {screen.Width() * 0.5f, screen.Height() * 0.5f};
  lastTouch_ = gamepadCursor_;
}

CursorIcon* CursorSystem::GetCursorIcon(int id) {
  for (CursorIcon& icon : cursorIcons)
    if (icon.id == id) return &icon;
  return nullptr;
}

std::shared_ptr<Texture> CursorSystem::GetCursorTexture(int id) {
  CursorIcon* icon = GetCursorIcon(id);
  return icon ? icon->texture : nullptr;
}

std::shared_ptr<Texture> CursorSystem::CurrentCursorTexture() const {
  // Any index outside the list, not just -1, falls back to the pointer, so shortening cursorIcons
  // cannot cause a bad read here.
  if (selectedCursor_ >= 0 && selectedCursor_ < static_cast<int>(cursorIcons.size()))
    return cursorIcons[static_cast<std::size_t>(selectedCursor_)].texture;
  return pointerIcon.texture;
}

Vector2 CursorSystem::CursorPosition() const {
  switch (framework_.Settings().inputMethod) {
    case InputMethod::KeyboardOrController:
      return gamepadCursor_;
    case InputMethod::TouchScreen: {
      const InputManager& input = framework_.GetWorld().Get<InputManager>();
      return input.TouchCount() > 0 ? input.Touches().front().position : lastTouch_;
    }
    case InputMethod::MouseAndKeyboard:
      break;
  }
  const Vector3 mouse = framework_.GetWorld().Get<InputManager>().MousePosition();
  return {mouse.x, mouse.y};
}

void CursorSystem::Update() {
  World& world = framework_.GetWorld();
  InputManager& input = world.Get<InputManager>();
  // Done before the early return, so touches are remembered even while the cursor system is off.
  if (input.TouchCount() > 0) lastTouch_ = input.Touches().front().position;

  if (!systemOn_ || !framework_.Input().InputSystemOn() ||
      framework_.Settings().inputMethod != InputMethod::KeyboardOrController)
    return;
  // Speed is in pixels per sixtieth of a second, whatever the frame rate. With speed 8 and the
  // axis at 0.5, a 1/60 s frame moves 4 pixels and a 1/30 s frame 8.
  const float frames = world.Clock().UnscaledDeltaTime() * 60.0f;
  const float speed = framework_.Settings().gamepadCursorSpeed * frames;
  const Vector2 move{framework_.Input().GetAxis("CursorHorizontal"), framework_.Input().GetAxis("CursorVertical")};
  if (move.x == 0 && move.y == 0) return;
  const ScreenInfo& screen = world.Screen();
  gamepadCursor_ = glm::clamp(gamepadCursor_ + move * speed, Vector2{0, 0},
                              Vector2{static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
}

}  // namespace quillow
