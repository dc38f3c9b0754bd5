/*
 * Update polls the keys and the pending save request, and weighs them against the state of the
 * menus, the running action lists and the scene flags. Start finds the menus and sets those flags
 * for the first time; after that the scene-change handler keeps them and the pair of open and
 * close lists current. Menus and the save are reached only through action lists, while the
 * bug-report toggle is changed directly. A save request is a flag that stays set until a frame
 * allows it, so it outlasts frames that Update leaves early.
 */
#include "game/shell/EscapeButtonPressDetect.h"

#include <string>

#include "game/input/ControllerInputModule.h"
#include "game/shell/LanguageIndex.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace quillow {

namespace {
// A menu the scene lacks counts as off.
bool IsOn(const Menu* menu) { return menu && menu->IsOn(); }
// Not simply the opposite of the framework's own test: a null menu gives true here, so a missing
// conversation or subtitle menu never holds back the escape menu or the save.
bool IsOff(const Menu* menu) { return !menu || menu->IsOff(); }
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// Only raises the flag; part C of Update does the saving in a later check.
void EscapeButtonPressDetect::SaveWhenSafe() {
  GetWorld().Log().Info("Delayed autosave - received command to save when it's safe");
  shouldSave = true;
}

void EscapeButtonPressDetect::OnEnable() {
  // Subscribed again on every enable, so the scene flags never go stale after a disable.
  sceneChanged_ = GetWorld().Get<Framework>().Events().AfterSceneChange.Subscribe(
      [this](bool loadingGame) { OnSceneChange(loadingGame); });
}

void EscapeButtonPressDetect::OnDisable() {
  sceneChanged_.Reset();
  // Puts the day-first format back in place of the month-first one that Start may have set.
  GetWorld().Get<Framework>().Settings().customSaveFormat = "dd/MM/yy hh:mm";
}

void EscapeButtonPressDetect::Start() {
  Framework& framework = GetWorld().Get<Framework>();
  MenuSystem& menus = framework.Menus();
  const auto find = [&](const char* name) {
    Menu* menu = menus.Find(name);
    if (!menu)
      GetWorld().Log().Warning(std::string("EscapeButtonPressDetect: no menu \"") + name + "\"; it counts as off");
    return menu;
  };
  EscapeMenu = find("EscapeMenu");
  EscapeMenuOptions = find("Options");
  EscapeMenuSave = find("Save");
  EscapeMenuLoad = find("Load");
  EscapeMenuQuit = find("Quit");
  EscapeMenuQuitIntro = find("QuitIntro");
  keepablesMenu = find("Keepables");
  conversationMenu = find("Conversation");
  subtitleMenu = find("Subtitles");

  // The scene already up may have sent no change event to this object, so its flags are set by
  // hand; escEnabled is false until then.
  OnSceneChange(false);

  // Both must hold: an American system with the game in Russian keeps the format it had.
  if (GetWorld().System().CultureName() == "en-US" && framework.Options().GetLanguage() == LanguageIndex::ENGLISH)
    framework.Settings().customSaveFormat = "MM/dd/yy hh:mm";
}

void EscapeButtonPressDetect::OnSceneChange(bool /*loadingGame*/) {
  isInIntro = false;
  const std::string& scene = GetWorld().Get<Framework>().CurrentSceneName();
  if (scene == "Loading") {
    // The open and close lists keep their values from the scene before, which does no harm because
    // Update ignores the escape key while this is false.
    escEnabled = false;
  } else {
    escEnabled = true;
    if (scene == "Intro") {
      openEscMenu = openEscMenuIntro;
      closeEscMenu = closeEscMenuIntro;
      isInIntro = true;
    } else {
      openEscMenu = openEscMenuNormal;
      closeEscMenu = closeEscMenuNormal;
    }
  }
  isInBufferStream = scene == "BufferStream";
  HideBugReportToggle();
}

// Hiding switches off the image and the toggle's input but leaves the object itself active. An
// image that is already off ends the method early.
void EscapeButtonPressDetect::HideBugReportToggle() {
  GameObject* object = GetWorld().Find("ShowReportBugUIToggle");
  if (!object) return;
  Image* image = object->GetComponent<Image>();
  if (!image || !image->IsActiveAndEnabled()) return;
  image->SetEnabled(false);
  if (Toggle* toggle = object->GetComponent<Toggle>()) toggle->SetInteractable(false);
}

void EscapeButtonPressDetect::ToggleBugReport() {
  GameObject* object = GetWorld().Find("ShowReportBugUIToggle");
  if (!object) return;
  Image* image = object->GetComponent<Image>();
  Toggle* toggle = object->GetComponent<Toggle>();
  // The image alone tells whether the toggle is shown, and both components are set from this one
  // reading so they stay in step. Without an image it counts as hidden, so the toggle becomes
  // interactable.
  const bool shown = image && image->IsActiveAndEnabled();
  if (image) image->SetEnabled(!shown);
  if (toggle) toggle->SetInteractable(!shown);
}

void EscapeButtonPressDetect::Run(const std::shared_ptr<ActionListAsset>& list) {
  if (list) GetWorld().Get<Framework>().ActionLists().Run(list);
}

bool EscapeButtonPressDetect::CheckSubmenus() {
  bool closed = false;
  // Each menu is paired with the address of its closing list, so the table copies no shared
  // pointers.
  const std::pair<Menu*, const std::shared_ptr<ActionListAsset>*> submenus[] = {{EscapeMenuOptions, &closeOptions},
                                                                                {EscapeMenuSave, &closeSave},
                                                                                {EscapeMenuLoad, &closeLoad},
                                                                                {EscapeMenuQuit, &closeQuit},
                                                                                {EscapeMenuQuitIntro, &closeQuitIntro}};
  for (const auto& [menu, list] : submenus) {
    if (!IsOn(menu)) continue;
    Run(*list);
    // The loop goes on after a hit, so one press closes several open sub-menus.
    closed = true;
  }
  GetWorld().Log().Info(std::string("didCloseSubmenu: ") + TrueFalse(closed));
  return closed;
}

void EscapeButtonPressDetect::Update() {
  World& world = GetWorld();
  Framework& framework = world.Get<Framework>();
  InputManager& input = world.Get<InputManager>();
  const bool skippable = framework.State().IsInSkippableCutscene();

  // A. The escape menu.
  if ((input.GetKeyDown("escape") || ControllerInputModule::GetMenuButtonDown()) && escEnabled) {
    if (!isInIntro) {
      for (const ActiveList* active : framework.ActionLists().ActiveLists()) {
        // Outside the intro, any running list not named "Light" swallows the press. The return
        // also skips parts B and C for this frame; a pending save simply waits for the next one.
        if (!active || !active->IsRunning() || active->Name() == "Light") continue;
        world.Log().Info("activeList.actionList.name blocking: " + active->Name());
        return;
      }
    }
    // The "Keepables" bar must be on, so a scene without that menu never counts as quiet.
    const bool quietRoom = !skippable && IsOn(keepablesMenu) && IsOff(conversationMenu) && IsOff(subtitleMenu);
    // Three ways to be safe: the player has direct control in a quiet room, the scene is the intro
    // (where nothing else is asked), or it is "BufferStream" and quiet, even without direct
    // control.
    const bool menuSafe =
        (framework.State().CanDirectlyControlPlayer() && quietRoom) || isInIntro || (isInBufferStream && quietRoom);
    if (menuSafe) {
      world.Log().Info(std::string("EscapeMenu.IsOn()") + TrueFalse(IsOn(EscapeMenu)));
      if (IsOn(EscapeMenu)) {
        world.Log().Info("esc key was pressed TurnOffMenu");
        Run(closeEscMenu);
      } else {
        world.Log().Info("esc key was pressed TurnOnMenu");
        // With Options open and EscapeMenu off, this press runs only closeOptions; openEscMenu has
        // to wait for another press.
        if (!CheckSubmenus()) Run(openEscMenu);
      }
      return;
    }
    // When it is not safe, a press can still close an open escape menu but never open one, and
    // Update carries on to parts B and C.
    if (IsOn(EscapeMenu)) {
      world.Log().Info("esc key was pressed TurnOffMenu");
      Run(closeEscMenu);
    }
  }

  // B. The bug-report toggle.
  if ((input.GetKey("left shift") || input.GetKey("right shift")) && input.GetKeyDown("b")) {
    world.Log().Info("shift+b pressed");
    ToggleBugReport();
  }

  // C. The delayed autosave. Held while the loading scene is up, so the save never records it.
  if (shouldSave && !skippable && IsOff(conversationMenu) && IsOff(subtitleMenu) &&
      framework.CurrentSceneName() != "Loading") {
    world.Log().Info("Delayed autosave - Actually Save game, it's now safe");
    // Cleared before the list runs, so one request gives one run and a new request made meanwhile
    // is not wiped. It is cleared without a list too, which keeps the error below from being
    // logged every frame.
    shouldSave = false;
    if (saveGameAfterDelay) Run(saveGameAfterDelay);
    else world.Log().Error("Delayed autosave: no save action list is set, nothing was saved");
  }
}

}  // namespace quillow
