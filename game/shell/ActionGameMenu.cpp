/*
 * Carries out what a button press in the game menus asks for. Run switches on the step and reads
 * menuName, slot and amount as that step needs them; the helpers above it switch menus, reshape
 * the escape menu and write a slot. What must outlast one press, the way back and the slot
 * awaiting an overwrite answer, is kept in GameMenus, because the next press runs another action.
 * So SaveSlot on a filled slot only records it and asks, and ConfirmOverwrite later writes the
 * recorded slot.
 */
#include "game/shell/ActionGameMenu.h"

#include <algorithm>
#include <cmath>

#include "game/save/ActionOverwriteLastSaveWithAutosave.h"
#include "game/shell/GameMenuLayout.h"
#include "game/shell/GameMenus.h"
#include "game/shell/LanguageIndex.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

namespace {

// An unknown name is logged and otherwise ignored, so the step that asked carries on.
void SetMenu(Framework& fw, const std::string& name, bool on) {
  Menu* menu = fw.Menus().Find(name);
  if (!menu) {
    fw.GetWorld().Log().Warning("Game menus: no menu \"" + name + "\"");
    return;
  }
  if (on) menu->TurnOn();
  else menu->TurnOff();
}

// A menu that does not exist counts as off, with no warning.
bool IsOn(Framework& fw, const char* name) {
  const Menu* menu = fw.Menus().Find(name);
  return menu && menu->IsOn();
}

// The escape menu's column: the Save button only in rooms, and Quit asking the question that
// fits the scene.
void EscapeForm(Framework& fw, bool intro) {
  namespace L = GameMenuLayout;
  Menu* menu = fw.Menus().Find(GameMenus::ESCAPE);
  if (!menu) return;
  float y = L::ESCAPE_FIRST_BUTTON_Y;
  for (const char* name : {"Resume", GameMenus::OPTIONS, GameMenus::SAVE, GameMenus::LOAD, GameMenus::QUIT}) {
    MenuElement* button = menu->GetElementWithName(name);
    if (!button) continue;
    button->isVisible = !(intro && button->Title() == GameMenus::SAVE);
    // A hidden button is skipped before y moves on, so those below close the gap: with Save
    // hidden, Load stands two steps below Resume instead of three.
    if (!button->isVisible) continue;
    button->relativePosition = {button->relativePosition.x, y};
    y += L::ESCAPE_BUTTON_STEP;
  }
  // The menu ends below its last button.
  menu->manualSize = {menu->manualSize.x, y};
  // The Quit button's own Open step is pointed at the other question, so the form has to be set
  // before the button is pressed.
  if (MenuElement* quit = menu->GetElementWithName(GameMenus::QUIT); quit && quit->clickActionList)
    for (auto& action : quit->clickActionList->actions)
      if (auto* step = dynamic_cast<ActionGameMenu*>(action.get()); step && step->step == ActionGameMenu::Step::Open)
        step->menuName = intro ? GameMenus::QUIT_INTRO : GameMenus::QUIT;
  menu->Recalculate();
}

// Writes the slot; the menus close once it is written.
void SaveTo(Framework& fw, World& world, GameMenus& menus, int slot) {
  if (fw.Saves().SaveGame(slot)) {
    if (menus.CurrentRoomSaving().manualSavesTakeTheAutosave) {
      // Run as a list, so a failed copy is logged and ends that list only.
      auto overwrite = std::make_shared<ActionListAsset>("Replace last with Autosave");
      overwrite->actionListType = ActionListType::RunInBackground;
      overwrite->Add<ActionOverwriteLastSaveWithAutosave>();
      fw.ActionLists().Run(overwrite);
      // Gathered again because the copy may have changed the files since the list was made.
      fw.Saves().GatherSaveFiles();
    }
    menus.TurnAllOff();
  } else {
    world.Log().Warning("Game menus: the game could not be saved to slot " + std::to_string(slot));
    // After a failed write the menus stay open, so another slot can be tried.
    menus.Refresh();
  }
}

// The overwrite question goes with the Save menu under it.
void DropOverwriteQuestion(Framework& fw, GameMenus& menus) {
  // Zero stands for no question pending; ConfirmOverwrite writes only for a number above it.
  menus.SetPendingOverwrite(0);
  if (IsOn(fw, GameMenus::OVERWRITE)) SetMenu(fw, GameMenus::OVERWRITE, false);
}

}  // namespace

ActionGameMenu::ActionGameMenu(Step what, std::string menu, int slotNumber, float by)
    : step(what), menuName(std::move(menu)), slot(slotNumber), amount(by) {
  category = ActionCategory::Custom;
  title = "Game menu";
  description = "What a button of the game menus does: open, close, save, load, options, quit";
}

float ActionGameMenu::Run() {
  Framework& fw = GetFramework();
  World& world = GetWorld();
  GameMenus& menus = world.Get<GameMenus>();
  const bool inTitleScene = fw.CurrentSceneName() == GameMenus::INTRO_SCENE;
  switch (step) {
    case Step::Open: {
      // The escape or title menu this comes from goes away, and is where Back leads.
      std::string from;
      // The title menu is tested last, so it wins if both are on. A menu never becomes its own way
      // back.
      for (const char* menu : {GameMenus::ESCAPE, GameMenus::TITLE})
        if (menuName != menu && IsOn(fw, menu)) from = menu;
      if (!from.empty()) {
        menus.SetWayBack(from);
        SetMenu(fw, from, false);
      } else if (menuName == GameMenus::ESCAPE) {
        // A way back left from an earlier visit would make Back turn on a menu this one did not
        // come from.
        menus.SetWayBack("");
      }
      if (menuName != GameMenus::TITLE && IsOn(fw, GameMenus::TITLE)) SetMenu(fw, GameMenus::TITLE, false);
      menus.Refresh();
      SetMenu(fw, menuName, true);
      break;
    }
    case Step::Close:
      if (menuName == GameMenus::SAVE || menuName == GameMenus::OVERWRITE) DropOverwriteQuestion(fw, menus);
      SetMenu(fw, menuName, false);
      // Without this the title scene could be left with no menu on.
      if (inTitleScene && !menus.AnyOn() && fw.Menus().Find(GameMenus::TITLE)) SetMenu(fw, GameMenus::TITLE, true);
      break;
    case Step::Back:
      if (menuName == GameMenus::OVERWRITE) {
        // No: back to the Save menu beneath, nothing written.
        DropOverwriteQuestion(fw, menus);
        break;
      }
      if (menuName == GameMenus::SAVE) DropOverwriteQuestion(fw, menus);
      SetMenu(fw, menuName, false);
      if (!menus.WayBack().empty()) SetMenu(fw, menus.WayBack(), true);
      else if (inTitleScene && !menus.AnyOn() && fw.Menus().Find(GameMenus::TITLE)) SetMenu(fw, GameMenus::TITLE, true);
      break;
    case Step::EscapeFormNormal:
      EscapeForm(fw, false);
      break;
    case Step::EscapeFormIntro:
      EscapeForm(fw, true);
      break;
    case Step::OpenEscape:
      EscapeForm(fw, inTitleScene);
      // Taken before the escape menu is turned on, so the moment kept is the one before it opens.
      if (!inTitleScene) menus.CaptureRoomPicture();
      if (IsOn(fw, GameMenus::TITLE)) SetMenu(fw, GameMenus::TITLE, false);
      menus.SetWayBack("");
      menus.Refresh();
      SetMenu(fw, GameMenus::ESCAPE, true);
      break;
    case Step::CaptureRoom:
      menus.CaptureRoomPicture();
      break;
    case Step::SaveSlot:
      // While the question is up, the slots beside it wait for its answer.
      if (IsOn(fw, GameMenus::OVERWRITE)) break;
      // Gathered afresh so that the check for a filled slot goes by the files as they are now.
      fw.Saves().GatherSaveFiles();
      if (fw.Saves().FindSaveFile(slot)) {
        menus.SetPendingOverwrite(slot);
        SetMenu(fw, GameMenus::OVERWRITE, true);
        break;
      }
      SaveTo(fw, world, menus, slot);
      break;
    case Step::ConfirmOverwrite: {
      // Read first, because dropping the question resets the number to 0.
      const int pending = menus.PendingOverwrite();
      DropOverwriteQuestion(fw, menus);
      if (pending > 0) SaveTo(fw, world, menus, pending);
      break;
    }
    case Step::LoadSlot: {
      SaveSystem& saves = fw.Saves();
      saves.GatherSaveFiles();
      int id = slot;
      if (slot == NEWEST || slot == NEWEST_BY_HAND) {
        id = -1;
        long long newest = -1;
        // With the autosave (ID 0) at time 50 and save 3 at time 40, NEWEST picks 0 and
        // NEWEST_BY_HAND picks 3. Equal times keep the first found; with no match id stays -1 and
        // is refused below.
        for (const SaveFile& file : saves.FoundSaveFiles())
          if ((slot == NEWEST || !file.isAutoSave) && file.updatedTime > newest)
            newest = file.updatedTime, id = file.saveID;
      }
      if (id < 0 || !saves.FindSaveFile(id)) {
        world.Log().Warning("Game menus: no save to load in slot " + std::to_string(slot));
        menus.Refresh();
        break;
      }
      menus.TurnAllOff();
      saves.LoadGame(id);
      if (!saves.IsLoading()) {
        // The save did not read as one (the framework's log says why): the player stays where
        // they were, and on the title screen its menu comes back.
        world.Log().Warning("Game menus: the save in slot " + std::to_string(id) + " could not be loaded");
        if (inTitleScene && fw.Menus().Find(GameMenus::TITLE)) SetMenu(fw, GameMenus::TITLE, true);
        menus.Refresh();
      }
      break;
    }
    case Step::ChangeVolume: {
      OptionsData& options = fw.Options().EnsureLoaded();
      // Any slot other than 0 or 1 means speech. The pointer reaches into the options themselves,
      // so Save writes the changed value.
      float* volume = slot == 0 ? &options.musicVolume : slot == 1 ? &options.sfxVolume : &options.speechVolume;
      // Whole tenths, so ten presses make the whole way and the label reads a round number.
      *volume = std::clamp(std::round((*volume + amount) * 10.0f) / 10.0f, 0.0f, 1.0f);
      fw.Options().Save();
      menus.Refresh();
      break;
    }
    case Step::ToggleSubtitles: {
      OptionsData& options = fw.Options().EnsureLoaded();
      options.showSubtitles = !options.showSubtitles;
      fw.Options().Save();
      menus.Refresh();
      break;
    }
    case Step::SetLanguage:
      // Index 0 is refused here, though ActionChangeLanguage accepts it.
      if (slot >= 1 && slot < LanguageIndex::COUNT) {
        fw.Options().SetLanguage(slot);
        fw.Menus().RecalculateAll();
      }
      menus.Refresh();
      break;
    case Step::QuitToTitle:
      menus.TurnAllOff();
      fw.ChangeScene(GameMenus::INTRO_SCENE);
      break;
    case Step::QuitProgram:
      world.Log().Info("Quit: the program ends");
      fw.RequestQuit();
      break;
  }
  // Every case leaves by break, early exits included, so this runs after each step.
  menus.UpdateBackdrop();
  return 0;
}

}  // namespace quillow
