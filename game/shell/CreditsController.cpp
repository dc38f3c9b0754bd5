#include "game/shell/CreditsController.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace quillow {

void CreditsController::OnEnable() {
  // A scroll left over from an earlier enable would fight this one over the panel.
  scroll_.Kill(false);
  if (RectTransform* panel = rt.Get()) {
    scroll_ = Tweens::NewSequence(GetWorld());
    scroll_.Append(Tweens::DOAnchorPosY(*panel, 0, 0))
        .Append(Tweens::DOAnchorPosY(*panel, SCROLL_END_Y, scrollTime).SetEase(Ease::Linear));
    scroll_.SetIgnoreTimeScale(true);
  }
  StopAllCoroutines();
  StartCoroutine(TimedReturn());
}

void CreditsController::OnDestroy() { scroll_.Kill(false); }

Routine CreditsController::TimedReturn() {
  co_await WaitForSecondsRealtime{scrollTime + 1};
  RunBackToMainMenu();
}

void CreditsController::RunBackToMainMenu() {
  if (actionlistBackToMainMenu) GetWorld().Get<Framework>().ActionLists().Run(actionlistBackToMainMenu);
}

void CreditsController::BackToMainMenu() {
  StopAllCoroutines();
  StartCoroutine(TimedReturn());
}

void CreditsController::Update() {
  if (!GetWorld().Get<InputManager>().GetKeyDown("escape")) return;
  // The scroll goes on; only the timed return is over.
  StopAllCoroutines();
  RunBackToMainMenu();
}

}  // namespace quillow
