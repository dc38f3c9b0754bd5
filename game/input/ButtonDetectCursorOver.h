#pragma once
// For a canvas steered with the gamepad cursor: every 0.1 s the cursor grows while it is over a
// button, and the pad's select button clicks every button under the cursor.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RaycastResult.h"

namespace quillow {

class ChangeCursorOnOver;
class EventSystem;
class GraphicRaycaster;

class ButtonDetectCursorOver : public Behaviour {
 public:
  static constexpr float CHECK_INTERVAL = 0.1f;

  // The raycaster and event system of this object, taken when the component starts.
  Ref<GraphicRaycaster> m_Raycaster;
  Ref<EventSystem> m_EventSystem;
  // The last pointer event built, at the framework's cursor.
  PointerEventData m_PointerEventData;
  // Scene setting: the cursor looks to switch.
  Ref<ChangeCursorOnOver> changeCursorScript;

  // The repeated check: normal look, then the over-button look if a button is under the cursor.
  void TriggerCheck();

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<RaycastResult> RaycastAtCursor();
  Routine RepeatTriggerCheck();
  bool started_ = false;
};

}  // namespace quillow
