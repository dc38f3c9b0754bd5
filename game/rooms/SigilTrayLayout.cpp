/*
 * Moves the tray and its resting sigils to their lying or upright places, at start and whenever
 * the camera's fit rearranges.
 */
#include "game/rooms/SigilTrayLayout.h"

#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzlePiece.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/CameraFit.h"

namespace quillow {

void SigilTrayLayout::Awake() {
  // The announced flag is ignored, because Apply asks the fit for its current layout.
  if (CameraFit* f = fit.Get()) arranged_ = f->Arranged.Subscribe([this](bool) { Apply(); });
  Apply();
}

// The callback holds `this`, so it must not outlive the component.
void SigilTrayLayout::OnDestroy() { arranged_.Reset(); }

void SigilTrayLayout::Apply() {
  CameraFit* f = fit.Get();
  if (!f) return;
  const bool upright = f->CurrentLayout() == CameraFit::Layout::Upright;
  if (GameObject* t = tray.Get()) {
    const Pose& pose = upright ? trayUpright : trayLying;
    t->GetTransform().SetPosition(pose.position);
    t->GetTransform().SetRotation(pose.rotation);
  }
  for (const Sigil& sigil : sigils) {
    WheelPuzzlePiece* piece = sigil.piece.Get();
    // Moving these would break a drag or glide, or pull a solved sigil away.
    if (!piece || piece->solved || piece->dragging || piece->gamePadDragging || piece->moving) continue;
    piece->GetTransform().SetPosition(upright ? sigil.upright : sigil.lying);
  }
}

}  // namespace quillow
