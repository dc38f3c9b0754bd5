/*
 * Works out a picture's rotation anew from the one recorded in Awake, so repeated fits never add
 * up their turns. Awake has to record before its first Apply, and OnDestroy drops the subscription
 * because its callback holds a bare pointer to this component.
 */
#include "game/rooms/UprightOnScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"

namespace quillow {

void UprightOnScreen::Awake() {
  built_ = GetTransform().Rotation();
  builtLocal_ = GetTransform().LocalRotation();
  // Without a main camera or a fit on it, fit_ stays empty and Apply changes nothing.
  if (Camera* camera = Camera::Main(GetWorld())) fit_ = camera->GetGameObject().GetComponent<CameraFit>();
  if (CameraFit* fit = fit_.Get()) arranged_ = fit->Arranged.Subscribe([this](bool) { Apply(); });
  Apply();
}

void UprightOnScreen::OnDestroy() { arranged_.Reset(); }

void UprightOnScreen::Apply() {
  CameraFit* fit = fit_.Get();
  if (!fit) return;
  const Quaternion turn = fit->ViewTurn();
  // Unturned, exactly as built.
  if (turn == Quaternion{1, 0, 0, 0}) GetTransform().SetLocalRotation(builtLocal_);
  else GetTransform().SetRotation(turn * built_);
}

}  // namespace quillow
