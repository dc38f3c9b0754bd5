/*
 * Makes the game's shared menus once in the framework and wires their buttons with action lists.
 * Menus refer to each other by title, so a list can open a menu that is created further down, and
 * a title must be spelled alike wherever it is used. Ensure builds the whole set, the small
 * helpers give the menus their common look, and CloseAll turns off the known menus by name.
 */
#include "game/rooms/RoomMenus.h"

#include <array>

#include "game/achievements/ActionCallGamecenter.h"
#include "game/rooms/ActionLoadNewestSave.h"
#include "game/rooms/ActionQuitProgram.h"
#include "game/rooms/ActionStartNewGame.h"
#include "game/rooms/ActionTravelTo.h"
#include "game/rooms/GameRoomNames.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/framework/MenuPainter.h"

namespace quillow::rooms {

namespace {

// The puzzle menus of the buffer level come up only where their room turns them on.
constexpr std::array<const char*, 13> MENUS{"EscapeMenu",      "Options",     "Save",      "Load",
                                            "Quit",            "QuitIntro",   "MainMenu",  "Conversation",
                                            "Subtitles",       "Keepables",   "SignalSync", "ShieldHarmonica",
                                            "Greenhouse2instructions"};

// Gives back an empty list. Callers add the actions in the order they are to run.
std::shared_ptr<ActionListAsset> List(const std::string& name) {
  auto list = std::make_shared<ActionListAsset>(name);
  list->actionListType = ActionListType::RunInBackground;
  return list;
}

// Fixes size and position by hand. The position is the menu's centre: a height of 62 around 47
// reaches from 16 to 78.
Menu& NewMenu(Framework& fw, const std::string& title, Vector2 size, Vector2 centre) {
  Menu& menu = fw.Menus().CreateMenu(title);
  menu.sizeType = MenuSizeType::Manual;
  menu.manualSize = size;
  menu.positionType = MenuPositionType::Manual;
  menu.manualPosition = centre;
  menu.transitionTime = 0.15f;
  return menu;
}

// The click list may be null, as for "Credits" and the dialogue lines; the button is then made
// without an action of its own.
MenuElement& Button(Menu& menu, const std::string& name, const std::string& label, Vector2 position, Vector2 size,
                    std::shared_ptr<ActionListAsset> click) {
  MenuElement& element = menu.AddElement(name);
  element.kind = MenuElementKind::Button;
  element.label = label;
  element.relativePosition = position;
  element.slotSize = size;
  element.fontScaleFactor = 1.2f;
  element.clickActionList = std::move(click);
  return element;
}

// Sets neither a kind nor a click list, so the element keeps its defaults for both.
MenuElement& Caption(Menu& menu, const std::string& name, const std::string& label, Vector2 position, Vector2 size) {
  MenuElement& element = menu.AddElement(name);
  element.label = label;
  element.relativePosition = position;
  element.slotSize = size;
  element.fontScaleFactor = 1.3f;
  return element;
}

// A sub-menu of buttons in one column under a title, with "Back" to the menu it came from.
Menu& Column(Framework& fw, const std::string& title, const std::string& caption, const std::string& backTo) {
  Menu& menu = NewMenu(fw, title, {40, 62}, {50, 47});
  Caption(menu, "Title", caption, {2, 1}, {36, 7});
  if (!backTo.empty())
    Button(menu, "Back", "Back", {2, 53}, {36, 7}, RoomMenus::Switch("Back from " + title, title, backTo));
  return menu;
}

// The top of a button row. Row(4) is 44, and a button 7 high ends at 51, just above "Back" at 53,
// so a column holds five rows.
float Row(int i) { return 10 + 8.5f * static_cast<float>(i); }

}  // namespace

// Turns one menu off and then another on. An empty name leaves that half out: "Resume" gives no
// second menu and so just closes the escape menu.
std::shared_ptr<ActionListAsset> RoomMenus::Switch(const std::string& name, const std::string& off,
                                                   const std::string& on) {
  auto list = List(name);
  if (!off.empty()) list->Add<ActionMenuState>(off, false);
  if (!on.empty()) list->Add<ActionMenuState>(on, true);
  return list;
}

// Names whose menu has not been created are skipped, so this may run before Ensure or in a room
// without the puzzle menus.
void RoomMenus::CloseAll(World& world) {
  MenuSystem& menus = world.Get<Framework>().Menus();
  for (const char* name : MENUS)
    if (Menu* menu = menus.Find(name)) menu->TurnOff(false);
}

void RoomMenus::Ensure(World& world) {
  Framework& fw = world.Get<Framework>();
  world.Get<MenuPainter>();
  // The escape menu stands for the whole set, which is made in one go below. Later calls stop
  // here, so buttons are not added twice, and anything that has to happen on every call belongs
  // above this line.
  if (fw.Menus().Find("EscapeMenu")) return;

  Menu& keepables = NewMenu(fw, "Keepables", {14, 9}, {8, 6});
  // Opens the escape menu without turning this one off.
  Button(keepables, "Menu", "Menu", {1, 1}, {12, 7}, Switch("Open the escape menu", "", "EscapeMenu"));

  Menu& escape = NewMenu(fw, "EscapeMenu", {40, 62}, {50, 47});
  escape.pausesGame = true;
  Caption(escape, "Title", "Paused", {2, 1}, {36, 7});
  Button(escape, "Resume", "Resume", {2, Row(0)}, {36, 7}, Switch("Resume", "EscapeMenu", ""));
  // Each word is at once the button's name, its label and the title of the menu it opens, so
  // changing one here means changing the menu's title too.
  const std::array<const char*, 4> subs{"Save", "Load", "Options", "Quit"};
  for (int i = 0; i < 4; ++i)
    Button(escape, subs[static_cast<std::size_t>(i)], subs[static_cast<std::size_t>(i)], {2, Row(i + 1)}, {36, 7},
           Switch(std::string("Open ") + subs[static_cast<std::size_t>(i)], "EscapeMenu", subs[static_cast<std::size_t>(i)]));

  // Saving by hand: slots 1 .. 3, each closing the menu once written.
  Menu& save = Column(fw, "Save", "Save the game", "EscapeMenu");
  for (int slot = 1; slot <= SAVE_SLOTS; ++slot) {
    auto list = List("Save to slot " + std::to_string(slot));
    list->Add<ActionSaveOrLoad>(ActionSaveOrLoad::Mode::Save, slot);
    list->Add<ActionMenuState>("Save", false);
    Button(save, "Slot" + std::to_string(slot), "Slot " + std::to_string(slot), {2, Row(slot - 1)}, {36, 7}, list);
  }

  // Loading: the autosave and the three slots. From the title "Back" goes to the main menu.
  Menu& load = Column(fw, "Load", "Load a game", "");
  // Slot 0 is the autosave, so rows match slot numbers here, while the save menu starts with slot
  // 1 in row 0.
  for (int slot = 0; slot <= SAVE_SLOTS; ++slot) {
    auto list = List("Load slot " + std::to_string(slot));
    // The menu is turned off ahead of the load, the reverse of saving, so it is already going when
    // the load begins.
    list->Add<ActionMenuState>("Load", false);
    list->Add<ActionSaveOrLoad>(ActionSaveOrLoad::Mode::Load, slot);
    Button(load, "Slot" + std::to_string(slot), slot == 0 ? "Autosave" : "Slot " + std::to_string(slot),
           {2, Row(slot)}, {36, 7}, list);
  }
  // Made by hand, since Column adds "Back" only when it is told where to return. It turns Load off
  // and opens nothing itself.
  Button(load, "Back", "Back", {2, 53}, {36, 7}, Switch("Back from Load", "Load", ""));

  Menu& options = Column(fw, "Options", "Options", "");
  // Like Load, this menu opens from both the escape menu and the main menu, so no single menu is
  // named to return to.
  Button(options, "Back", "Back", {2, 53}, {36, 7}, Switch("Back from Options", "Options", ""));

  // Quit from a room goes back to the title.
  Menu& quit = Column(fw, "Quit", "Back to the title?", "EscapeMenu");
  auto toTitle = List("Quit to the title");
  toTitle->Add<ActionMenuState>("Quit", false);
  toTitle->Add<ActionTravelTo>(INTRO);
  Button(quit, "Yes", "Yes", {2, Row(0)}, {36, 7}, toTitle);

  // Quit from the title leaves the program.
  Menu& quitIntro = Column(fw, "QuitIntro", "Leave the game?", "");
  auto leave = List("Leave the game");
  leave->Add<ActionQuitProgram>();
  Button(quitIntro, "Yes", "Yes", {2, Row(0)}, {36, 7}, leave);
  Button(quitIntro, "No", "No", {2, Row(1)}, {36, 7}, Switch("Stay", "QuitIntro", "MainMenu"));

  // The title's menu; "Credits" is set by the title room, which holds the credits.
  Menu& main = NewMenu(fw, "MainMenu", {34, 70}, {50, 58});
  auto newGame = List("New game");
  newGame->Add<ActionMenuState>("MainMenu", false);
  // The new game is started before the travel to the first room is asked for.
  newGame->Add<ActionStartNewGame>();
  newGame->Add<ActionTravelTo>(STUDY);
  auto resume = List("Continue");
  resume->Add<ActionLoadNewestSave>();
  auto achievements = List("Achievements");
  achievements->Add<ActionCallGamecenter>();
  struct Entry {
    const char* name;
    std::shared_ptr<ActionListAsset> click;
  };
  // The names serve as element names and labels alike, so code that looks up an entry, as for the
  // null "Credits" list, depends on this spelling.
  const std::array<Entry, 7> entries{{{"New game", newGame},
                                      {"Continue", resume},
                                      {"Load", Switch("Open Load", "MainMenu", "Load")},
                                      {"Options", Switch("Open Options", "MainMenu", "Options")},
                                      {"Credits", nullptr},
                                      {"Achievements", achievements},
                                      {"Quit", Switch("Open QuitIntro", "MainMenu", "QuitIntro")}}};
  // The last of the seven entries starts at 2 + 57 = 59 and ends at 67, within the menu's height
  // of 70; an eighth would not fit.
  for (std::size_t i = 0; i < entries.size(); ++i)
    Button(main, entries[i].name, entries[i].name, {2, 2 + 9.5f * static_cast<float>(i)}, {30, 8}, entries[i].click);

  Menu& conversation = NewMenu(fw, "Conversation", {80, 30}, {50, 50});
  conversation.transitionTime = 0;
  // Four lines with empty labels and no click lists, named DialogueList1 to DialogueList4. The
  // last ends at 22.6 + 6.5 = 29.1, inside the height of 30.
  for (int i = 1; i <= 4; ++i)
    Button(conversation, "DialogueList" + std::to_string(i), "", {2, 1 + 7.2f * static_cast<float>(i - 1)}, {76, 6.5f},
           nullptr);
  Menu& subtitles = NewMenu(fw, "Subtitles", {100, 17}, {50, 80});
  subtitles.transitionTime = 0.3f;
  // Starts out empty and is 80 wide at 10, which leaves an equal margin on both sides of the
  // menu's 100.
  Caption(subtitles, "SubsLineLabel", "", {10, 0}, {80, 17});
}

}  // namespace quillow::rooms
