/*
 * Each run casts one ray and compares the object it hits with the one remembered from the run
 * before. A difference sends exit to the old object, then enter to the new one, and the button
 * events use the same ray result.
 */
#include "platform/physics/PointerOverColliders.h"

#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace quillow {

PointerOverColliders::PointerOverColliders(World& world) : world_(world) {
  world_.AddFrameHook(FramePhase::BeforeUpdate, [this] { Update(); });
}

void PointerOverColliders::Notify(GameObject& object, void (Component::*callback)()) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  // A copy, so a callback that adds or removes components does not disturb the loop.
  const auto components = object.Components();
  for (const auto& c : components)
    if (c->IsActiveAndEnabled()) (c.get()->*callback)();
}

void PointerOverColliders::Update() {
  InputManager& input = world_.Get<InputManager>();
  GameObject* over = nullptr;
  if (Camera* camera = Camera::Main(world_)) {
    const Vector3 mouse = input.MousePosition();
    if (auto hit = world_.Get<Physics>().Raycast(camera->ScreenPointToRay(mouse)))
      over = &hit->collider->GetGameObject();
  }
  GameObject* previous = hovered_.Get();
  if (over != previous) {
    // Stored before the callbacks go out, so Hovered() already answers with the new object while
    // OnMouseExit runs.
    hovered_ = over;
    if (previous) Notify(*previous, &Component::OnMouseExit);
    if (over) Notify(*over, &Component::OnMouseEnter);
  }
  if (input.GetMouseButtonDown(0) && over) {
    pressed_ = over;
    Notify(*over, &Component::OnMouseDown);
  }
  if (input.GetMouseButtonUp(0)) {
    // The release goes to the object that took the press, wherever the pointer is now: press on A,
    // release over B, and A gets OnMouseUp.
    if (GameObject* pressed = pressed_.Get()) Notify(*pressed, &Component::OnMouseUp);
    pressed_.Reset();
  }
}

}  // namespace quillow
