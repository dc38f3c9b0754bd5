/*
 * Puts a list of objects into one of three stored layouts, chosen by a camera fit, once on waking
 * and again on each Arranged event. Apply does the work: it moves every living object, swaps its
 * picture through InSize, updates font and press radius, then hands the wheels matching pictures.
 */
#include "game/rooms/CircleControlPads.h"

#include "game/puzzles/mechanical/circle/CirclePuzzleWheel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldPointAnchor.h"

namespace quillow {

void CircleControlPads::Awake() {
  if (CameraFit* f = fit.Get()) arranged_ = f->Arranged.Subscribe([this](bool) { Apply(); });
  Apply();
}

// The handler captures a bare this, so the subscription must end before the component is gone.
void CircleControlPads::OnDestroy() { arranged_.Reset(); }

// Matches by pointer against both sizes of a look, so applying the same layout twice changes
// nothing; a sprite in no look comes back as it is.
std::shared_ptr<Sprite> CircleControlPads::InSize(const std::shared_ptr<Sprite>& sprite, bool large) const {
  for (const Look& look : looks)
    if (sprite == look.designed || sprite == look.large) return large ? look.large : look.designed;
  for (const Look* look : {&turnDefault, &turnHighlight})
    if (sprite == look->designed || sprite == look->large) return large ? look->large : look->designed;
  return sprite;
}

void CircleControlPads::Apply() {
  CameraFit* f = fit.Get();
  if (!f) return;
  applied_ = f->CurrentLayout();
  const bool pads = applied_ != CameraFit::Layout::Lying;
  for (Entry& entry : entries) {
    GameObject* object = entry.object.Get();
    if (!object) continue;
    const Placement& p = applied_ == CameraFit::Layout::Compact   ? entry.compact
                         : applied_ == CameraFit::Layout::Upright ? entry.upright
                                                                  : entry.lying;
    object->GetTransform().SetPosition(p.position);
    if (SpriteRenderer* picture = entry.picture.Get()) picture->SetSprite(InSize(picture->GetSprite(), p.large));
    // A size of 0 leaves the label alone; a number button goes from 28 to 49 (28 * 1.75, rounded).
    if (Text* label = entry.label.Get(); label && p.fontSize > 0) label->SetFontSize(p.fontSize);
    if (WorldPointAnchor* anchor = entry.anchor.Get()) anchor->radiusUnits = p.radiusUnits;
  }
  for (const Ref<CirclePuzzleWheel>& ref : wheels)
    if (CirclePuzzleWheel* wheel = ref.Get()) {
      // Keeps later turn-state changes at the size the buttons have now.
      wheel->spriteDefault = pads ? turnDefault.large : turnDefault.designed;
      wheel->spriteHighlight = pads ? turnHighlight.large : turnHighlight.designed;
    }
  // The press areas are placed once all have moved: each grows only as far as its neighbours,
  // where they stand now, leave room.
  for (Entry& entry : entries)
    if (WorldPointAnchor* anchor = entry.anchor.Get()) anchor->Place();
}

}  // namespace quillow
