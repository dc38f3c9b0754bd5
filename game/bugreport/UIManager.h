#pragma once
// The bug reporter's form: player name, title, description and report type, the screenshot
// slots, the hand-over to the painter, and pausing the game while the player writes. One per run,
// kept across scene loads. The first five operations are bound to the panel's controls.
#include <vector>

#include "game/bugreport/Singleton.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class Canvas;
class Dropdown;
class InputField;
class Painter;
class RawImage;

class UIManager : public Singleton<UIManager> {
 public:
  static constexpr const char* SINGLETON_NAME = "UIManager";
  // The tint of an empty slot; a filled one is white.
  static constexpr Color FREE_SLOT_COLOR{0.36f, 0.15f, 0.6f, 1};

  bool pauseGameOnActive = true;
  Ref<Canvas> canvas;
  Ref<InputField> inputPlayerName;
  Ref<InputField> inputTitle;
  Ref<InputField> inputDescription;
  Ref<Dropdown> reportOptionsDropDown;
  Ref<Painter> painter;
  std::vector<Ref<RawImage>> screenshotSlots;
  bool paused = false;
  int _screenshotIndex = 0;

  void ReportIssue();
  void TakeScreenshotButton();
  void OpenPainter(int screenshotIndex);
  void RemoveScreenshot(int screenshotIndex);
  void PauseGame();
  void ClearFields();
  void UpdateUITexture();

  void Start() override;

 private:
  Routine TakeScreenshotRoutine();
  Routine PauseRoutine();
  int FirstFreeSlot() const;
  bool IsSlot(int index) const;

  RoutineHandle pauseRoutine;
  bool pauseApplied = false;
  bool painterOpened = false;
};

}  // namespace quillow
