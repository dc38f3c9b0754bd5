/*
 * Ties the report form to the reporter, the painter and the game's pause. A slot is free while its
 * image has no texture, and that alone decides where a new screenshot goes and which ones are
 * sent. OpenPainter lends a slot's texture to the painter and remembers the index; the painter's
 * disable callback then leads to UpdateUITexture, which gives it back. PauseGame is a toggle whose
 * second half runs in a coroutine.
 */
#include "game/bugreport/UIManager.h"

#include "game/bugreport/Painter.h"
#include "game/bugreport/ScreenshotTool.h"
#include "game/bugreport/UsageExample.h"
#include "platform/framework/Framework.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"

namespace quillow {

void UIManager::Start() {
  // A duplicate is already being destroyed and must not fill the drop-down or register a callback.
  if (IsDuplicate()) return;
  if (UsageExample* reporter = UsageExample::Instance(GetWorld()); reporter && reportOptionsDropDown)
    reportOptionsDropDown->AddOptions(reporter->reportTypes);
  if (Painter* p = painter.Get()) {
    // The painter keeps this callback and may outlive the manager, so it holds a weak reference
    // and does nothing once the manager is gone.
    Ref<UIManager> self(this);
    p->_OnDisable.push_back([self] {
      if (UIManager* m = self.Get()) m->UpdateUITexture();
    });
  }
}

// Checks the range and that the image still exists; callers dereference the slot right after it.
bool UIManager::IsSlot(int index) const {
  return index >= 0 && index < static_cast<int>(screenshotSlots.size()) && screenshotSlots[index];
}

int UIManager::FirstFreeSlot() const {
  for (int i = 0; i < static_cast<int>(screenshotSlots.size()); ++i)
    if (RawImage* slot = screenshotSlots[i].Get(); slot && !slot->GetTexture()) return i;
  return -1;
}

// Empty slots are left out, so with slots 0 and 2 filled the reporter gets two textures. A missing
// field is sent as an empty string.
void UIManager::ReportIssue() {
  UsageExample* reporter = UsageExample::Instance(GetWorld());
  if (!reporter) return;
  std::vector<std::shared_ptr<Texture>> screenshots;
  for (const auto& slot : screenshotSlots)
    if (slot && slot->GetTexture()) screenshots.push_back(slot->GetTexture());
  auto text = [](const Ref<InputField>& field) { return field ? field->GetText() : std::string(); };
  reporter->SendReport(text(inputPlayerName), text(inputTitle), text(inputDescription),
                       reportOptionsDropDown ? reportOptionsDropDown->SelectedText() : std::string(), screenshots);
}

void UIManager::TakeScreenshotButton() { StartCoroutine(TakeScreenshotRoutine()); }

Routine UIManager::TakeScreenshotRoutine() {
  if (FirstFreeSlot() < 0) co_return;
  Ref<Canvas> hidden = canvas;
  // Hidden until the frame has been rendered, so the form itself is not in the picture.
  if (Canvas* c = hidden.Get()) c->SetEnabled(false);
  co_await WaitForEndOfFrame{};
  auto shot = ScreenshotTool::TakeScreenshot(GetWorld());
  // Two presses in one frame both saw a free slot; the second may find none left now.
  const int slot = FirstFreeSlot();
  if (slot >= 0 && shot) {
    screenshotSlots[slot]->SetTexture(shot);
    screenshotSlots[slot]->SetColor(Color::White());
  }
  // Reached even when the capture failed or no slot was left, or the form would stay hidden.
  if (Canvas* c = hidden.Get()) c->SetEnabled(true);
}

void UIManager::OpenPainter(int screenshotIndex) {
  if (!IsSlot(screenshotIndex)) return;
  _screenshotIndex = screenshotIndex;
  Painter* p = painter.Get();
  const auto& texture = screenshotSlots[screenshotIndex]->GetTexture();
  if (!p || !texture) return;
  // Set before enabling, and shared: Save paints into the very texture the slot shows.
  p->baseTex = texture;
  painterOpened = true;
  p->SetEnabled(true);
}

void UIManager::RemoveScreenshot(int screenshotIndex) {
  if (!IsSlot(screenshotIndex)) return;
  screenshotSlots[screenshotIndex]->SetTexture(nullptr);
  screenshotSlots[screenshotIndex]->SetColor(FREE_SLOT_COLOR);
}

void UIManager::ClearFields() {
  if (inputTitle) inputTitle->SetText("");
  if (inputDescription) inputDescription->SetText("");
}

void UIManager::UpdateUITexture() {
  // Only a painter opened from a slot hands a picture back, and only to that slot.
  if (!painterOpened) return;
  painterOpened = false;
  Painter* p = painter.Get();
  if (!p || !IsSlot(_screenshotIndex)) return;
  screenshotSlots[_screenshotIndex]->SetTexture(p->baseTex);
  // The slot may have been emptied while the painter was open and still carry the free-slot
  // colour.
  if (p->baseTex) screenshotSlots[_screenshotIndex]->SetColor(Color::White());
}

// The first call pauses, the next resumes. Time stops at once, but menus and cursor change only
// after the delay, and pauseApplied records that they did, so a resume undoes only what was done.
void UIManager::PauseGame() {
  if (!pauseGameOnActive) return;
  World& world = GetWorld();
  Framework& fw = world.Get<Framework>();
  if (!paused) {
    paused = true;
    world.Clock().SetTimeScale(0);
    pauseRoutine = StartCoroutine(PauseRoutine());
    return;
  }
  paused = false;
  world.Clock().SetTimeScale(1);
  // A resume within the pause's 0.1 s: its second half never comes, and there is nothing to undo.
  if (pauseRoutine.Running()) StopCoroutine(pauseRoutine);
  pauseRoutine = {};
  if (!pauseApplied) return;
  pauseApplied = false;
  fw.Menus().SetMenuSystemOn(true);
  // Flipped, not set, so a cursor that was allowed before the pause is allowed again after it; the
  // lock is always the opposite.
  fw.Settings().allowMainCursor = !fw.Settings().allowMainCursor;
  fw.Settings().lockSystemCursor = !fw.Settings().allowMainCursor;
}

Routine UIManager::PauseRoutine() {
  World& world = GetWorld();
  Framework& fw = world.Get<Framework>();
  world.Log().Info("PauseGame: menus that are on");
  for (const auto& menu : fw.Menus().All())
    if (menu->IsOn()) world.Log().Info("menu - " + menu->Title() + " - isOn");
  // Real time, because the time scale is already 0 and a scaled wait would never end.
  co_await WaitForSecondsRealtime{0.1f};
  fw.Menus().SetMenuSystemOn(false);
  fw.Settings().allowMainCursor = !fw.Settings().allowMainCursor;
  fw.Settings().lockSystemCursor = !fw.Settings().allowMainCursor;
  pauseApplied = true;
}

}  // namespace quillow
