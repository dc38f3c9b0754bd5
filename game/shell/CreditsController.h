#pragma once
// Scrolls the credits panel up at a constant speed and, a second after the scroll is over (or at
// once on escape), runs the list that takes the player back to the main menu. Both the scroll and
// the wait run in real time, so they go on while the game's time scale is 0.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Sequence.h"

namespace quillow {

class ActionListAsset;
class RectTransform;

class CreditsController : public Behaviour {
 public:
  static constexpr float SCROLL_END_Y = 2900;

  // Scene settings.
  Ref<RectTransform> rt;
  float scrollTime = 10;
  std::shared_ptr<ActionListAsset> actionlistBackToMainMenu;

  // Restarts the wait of the timed return (it does not return at once).
  void BackToMainMenu();

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine TimedReturn();
  void RunBackToMainMenu();

  Sequence scroll_;
};

}  // namespace quillow
