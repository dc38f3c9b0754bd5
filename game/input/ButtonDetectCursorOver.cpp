/*
 * Lets the framework's cursor act on UI buttons. A coroutine repeats a raycast at the cursor and
 * switches its look, while Update casts afresh on a select press and invokes the click event of
 * the buttons hit.
 */
#include "game/input/ButtonDetectCursorOver.h"

#include "game/input/ChangeCursorOnOver.h"
#include "game/input/ControllerInputModule.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"

namespace quillow {

void ButtonDetectCursorOver::Start() {
  m_Raycaster = GetComponent<GraphicRaycaster>();
  m_EventSystem = GetComponent<EventSystem>();
  // Set here so that an OnEnable arriving before Start does not begin a second loop beside this
  // one.
  started_ = true;
  StartCoroutine(RepeatTriggerCheck());
}

void ButtonDetectCursorOver::OnEnable() {
  // Disabling ends the repeated check; coming back starts it again.
  if (started_) StartCoroutine(RepeatTriggerCheck());
}

Routine ButtonDetectCursorOver::RepeatTriggerCheck() {
  for (;;) {
    co_await WaitForSeconds{CHECK_INTERVAL};
    TriggerCheck();
  }
}

std::vector<RaycastResult> ButtonDetectCursorOver::RaycastAtCursor() {
  m_PointerEventData = PointerEventData{};
  m_PointerEventData.eventSystem = m_EventSystem.Get();
  // Without a framework the position keeps its default value; without a raycaster the result is
  // empty.
  if (Framework* framework = GetWorld().TryGet<Framework>())
    m_PointerEventData.position = framework->Cursor().CursorPosition();
  GraphicRaycaster* raycaster = m_Raycaster.Get();
  if (!raycaster) return {};
  return raycaster->Raycast(m_PointerEventData.position);
}

void ButtonDetectCursorOver::TriggerCheck() {
  ChangeCursorOnOver* looks = changeCursorScript.Get();
  // The look is reset first, so it stays normal when no button is hit. Hits without a button, such
  // as a label, leave it unchanged.
  if (looks) looks->MouseExited();
  for (const RaycastResult& hit : RaycastAtCursor()) {
    if (!hit.gameObject) continue;
    GetWorld().Log().Info("Hit: " + hit.gameObject->Name());
    if (hit.gameObject->GetComponent<Button>() && looks) looks->MouseEntered();
  }
}

void ButtonDetectCursorOver::Update() {
  if (!ControllerInputModule::GetSelectButtonDown()) return;
  // Stacked buttons are all clicked, topmost first.
  for (const RaycastResult& hit : RaycastAtCursor()) {
    if (!hit.gameObject) continue;
    if (Button* button = hit.gameObject->GetComponent<Button>()) button->onClick.Invoke();
  }
}

}  // namespace quillow
