#pragma once
// The escape (pause) menu, the bug-report toggle and the delayed autosave, decided once a frame:
//  A. escape (or the gamepad's menu button) opens or closes "EscapeMenu", only when that is safe,
//     and first closes any open sub-menu;
//  B. shift+B shows or hides the bug-report toggle "ShowReportBugUIToggle";
//  C. a save asked for with SaveWhenSafe runs in the first frame with no skippable cut-scene,
//     conversation or subtitle on screen (and not while the scene is "Loading").
// The menus are opened, closed and the game saved by the scene's action lists; this object only
// decides when to run which.
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace quillow {

class ActionListAsset;
class Menu;

class EscapeButtonPressDetect : public Behaviour {
 public:
  // Menus, found by name when the object first becomes active (menus live for the whole run).
  Menu* EscapeMenu = nullptr;
  Menu* EscapeMenuOptions = nullptr;
  Menu* EscapeMenuSave = nullptr;
  Menu* EscapeMenuLoad = nullptr;
  Menu* EscapeMenuQuit = nullptr;
  Menu* EscapeMenuQuitIntro = nullptr;
  Menu* keepablesMenu = nullptr;
  Menu* conversationMenu = nullptr;
  Menu* subtitleMenu = nullptr;

  // Scene settings.
  std::shared_ptr<ActionListAsset> openEscMenuNormal, closeEscMenuNormal;
  std::shared_ptr<ActionListAsset> openEscMenuIntro, closeEscMenuIntro;
  std::shared_ptr<ActionListAsset> closeOptions, closeSave, closeLoad, closeQuit, closeQuitIntro;
  std::shared_ptr<ActionListAsset> saveGameAfterDelay;
  // The pair in force for the current scene.
  std::shared_ptr<ActionListAsset> openEscMenu, closeEscMenu;

  bool escEnabled = false;
  bool isInIntro = false;
  bool isInBufferStream = false;
  bool shouldSave = false;

  // Asks for the delayed autosave; repeated requests before it runs give one save.
  void SaveWhenSafe();
  // Closes every open sub-menu; true when at least one was open.
  bool CheckSubmenus();
  // The framework's after-scene-change handler.
  void OnSceneChange(bool loadingGame);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Run(const std::shared_ptr<ActionListAsset>& list);
  void ToggleBugReport();
  void HideBugReportToggle();

  Subscription sceneChanged_;
};

}  // namespace quillow
