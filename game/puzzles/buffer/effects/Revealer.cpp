#include "game/puzzles/buffer/effects/Revealer.h"

#include "game/puzzles/buffer/effects/FogOfWarManager.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"
#include "platform/render/Camera.h"

namespace quillow {

void Revealer::OnEnable() { Register(); }

void Revealer::Start() { Register(); }

// Before the scene's manager exists there is nobody to register with; the first activation
// comes after the whole scene is made and registers then.
void Revealer::Register() {
  if (FogOfWarManager* manager = FogOfWarManager::Instance()) manager->RegisterRevealer(*this);
}

void Revealer::Update() {
  World& world = GetWorld();
  InputManager& input = world.Get<InputManager>();
  Framework& framework = world.Get<Framework>();
  const Vector3 mouse = input.MousePosition();
  if (input.GetMouseButtonDown(0)) {
    framework.Cursor().SetGamepadCursorPosition({mouse.x, mouse.y});
    framework.Input().SimulateInputButton("InteractionA");
  }
  if (input.GetKeyDown("space")) {
    Character* player = framework.Player();
    Camera* camera = Camera::Main(world);
    if (!player || !camera) return;
    Vector3 target = camera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    // The walk stays on the player's own ground, whatever height the camera sees the point at.
    target.y = player->Position().y;
    player->MoveToPoint(target, false, true);
  }
}

}  // namespace quillow
