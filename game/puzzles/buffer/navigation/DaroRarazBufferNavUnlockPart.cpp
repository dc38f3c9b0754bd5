/*
 * The flags are set at once, so the sections count as enabled while the cover is still fading.
 */
#include "game/puzzles/buffer/navigation/DaroRarazBufferNavUnlockPart.h"

#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Framework.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace quillow {

void DaroRarazBufferNavUnlockPart::EnablePart() {
  if (!GatePart) return;
  partEnabled = true;
  // Attached sections receive only the flag: their own covers, lists and attachments are not
  // touched, and empty references are skipped.
  for (const Ref<DaroRarazBufferNavUnlockPart>& part : attachedParts)
    if (DaroRarazBufferNavUnlockPart* p = part.Get()) p->partEnabled = true;
  if (SpriteRenderer* cover = OverlayToFade.Get()) Tweens::DOFade(*cover, 0, FADESECONDS).SetEase(Ease::InOutQuad);
  if (ActionList* list = unlockSection.Get()) GetWorld().Get<Framework>().ActionLists().Run(*list);
}

}  // namespace quillow
