#pragma once
#include "game/input/NamedButtonController.h"
#include "platform/core/Ref.h"

namespace quillow {

class EventSystem;

// Xbox gamepads. The triggers and the d-pad halves behind commentary and the quick-inventory
// operations are axes; the controller also drives the user interface itself: a pushed stick
// sends move events (repeating every 0.3 s) and select sends a submit.
class XBoxController : public NamedButtonController {
 public:
  static constexpr float timeBetweenChecks = 1.0f;
  static constexpr float MOVE_REPEAT_SECONDS = 0.3f;
  static constexpr float SUBMIT_REST_SECONDS = 0.25f;
  static const ControllerNames& NameTable();
  XBoxController() : NamedButtonController(NameTable(), timeBetweenChecks) {}

  bool GetCommentaryButton() override;
  bool GetInventoryQuickNext() override;
  bool GetInventoryQuickPrevious() override;
  bool GetInventoryQuickHide() override;
  void CheckCall() override;

  float blockTime() const { return blockTime_; }

 private:
  EventSystem* FindEventSystem();

  float blockTime_ = 0;
  Ref<EventSystem> theES_;
};

}  // namespace quillow
