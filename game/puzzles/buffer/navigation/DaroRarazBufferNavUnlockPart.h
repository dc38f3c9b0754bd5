#pragma once
// A walkable section of the buffer level (its object also has a collider that the click ray can
// hit). Daroraraz is only sent onto enabled sections. A gate section opens when the unlocker
// touches it: it enables itself and its attached sections, fades its cover away and runs its
// action list.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quillow {

class ActionList;
class SpriteRenderer;

class DaroRarazBufferNavUnlockPart : public Component {
 public:
  static constexpr float FADESECONDS = 5.0f;

  // Scene settings.
  bool partEnabled = false;
  bool GatePart = false;
  std::vector<Ref<DaroRarazBufferNavUnlockPart>> attachedParts;
  Ref<SpriteRenderer> OverlayToFade;
  Ref<ActionList> unlockSection;

  // Opens a gate (nothing for other sections). Each call fades and runs the list again.
  void EnablePart();
};

}  // namespace quillow
