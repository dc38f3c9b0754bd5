/*
 * Polls for a click of mouse button 0 in Update, checks by raycast that it landed on this object
 * and then turns circleTransform, which may be another object. isRotating bars further clicks
 * until the tween's callback clears it.
 */
#include "game/puzzles/mechanical/circle/RotateCirclePiece.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace quillow {

void RotateCirclePiece::Start() {
  spriteR = GetComponent<SpriteRenderer>();
  if (SpriteRenderer* own = spriteR.Get()) spriteDefault = own->GetSprite();
}

bool RotateCirclePiece::PointerIsOnMe() const {
  World& world = GetWorld();
  Camera* camera = Camera::Main(world);
  if (!camera) return false;
  // Through the mouse itself, not the framework's cursor: in keyboard-or-controller mode that
  // cursor follows the pad, and a mouse click on the circle would miss it.
  const Vector3 mouse = world.Get<InputManager>().MousePosition();
  const auto hit = world.Get<Physics>().Raycast(camera->ScreenPointToRay({mouse.x, mouse.y}));
  // Only a collider on this very object counts; one on a child or on the turned circle, if that is
  // another object, does not.
  return hit && hit->collider && &hit->collider->GetGameObject() == &GetGameObject();
}

void RotateCirclePiece::Update() {
  if (isRotating || !GetWorld().Get<InputManager>().GetMouseButtonDown(0)) return;
  if (!PointerIsOnMe()) return;
  GameObject* circle = circleTransform.Get();
  if (!circle) return;

  // Set only once the circle is known to exist. Set earlier, a missing circle would leave it true
  // with no tween to clear it.
  isRotating = true;
  if (GameObject* highlight = SpriteHighlightObj.Get()) highlight->SetActive(true);
  // The angle is added to the present one, so with a rotation of 60 six clicks make a full turn.
  Tweens::DORotateBy(*circle, {0, 0, static_cast<float>(rotation)}, rotationSteptime)
      .SetEase(Ease::InOutQuad)
      .OnComplete([self = Ref<RotateCirclePiece>(this)] {
        RotateCirclePiece* piece = self.Get();
        if (!piece) return;
        piece->isRotating = false;
        if (GameObject* highlight = piece->SpriteHighlightObj.Get()) highlight->SetActive(false);
      });
}

}  // namespace quillow
