#include "game/input/ChangeCursorOnOver.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

CursorSystem* ChangeCursorOnOver::FindCursorManager() {
  if (!cm)
    if (Framework* framework = GetWorld().TryGet<Framework>()) cm = &framework->Cursor();
  return cm;
}

void ChangeCursorOnOver::Start() {
  if (CursorSystem* cursor = FindCursorManager()) normalTexture = cursor->pointerIcon.texture;
  started_ = true;
}

void ChangeCursorOnOver::MouseEntered() {
  CursorSystem* cursor = FindCursorManager();
  if (!cursor) return;
  cursor->pointerIcon.texture = cursor->GetCursorTexture(0);
  cursor->pointerIcon.size = OVER_BUTTON_SIZE;
}

void ChangeCursorOnOver::MouseExited() {
  // Before Start there is no normal picture to go back to; keep the pointer as it is.
  if (!started_) return;
  CursorSystem* cursor = FindCursorManager();
  if (!cursor) return;
  cursor->pointerIcon.texture = normalTexture;
  cursor->pointerIcon.size = NORMAL_SIZE;
}

}  // namespace quillow
