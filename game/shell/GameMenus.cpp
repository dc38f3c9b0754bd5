/*
 * Makes the game's menus by name in the framework, wires their buttons to background action lists,
 * and keeps labels, the dimming panel and the game clock in step with them. Build does its work
 * once, on the first AddToRoom or AddTitleMenu: the shared action lists come first, then the menus
 * that use them. Clicks run lists of ActionGameMenu steps, while texts that change are written
 * later by Refresh. Refresh finds elements by name, so the names given while building must match
 * the ones it looks up.
 */
#include "game/shell/GameMenus.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "game/save/RoomResetBeforeLoading.h"
#include "game/shell/ActionGameMenu.h"
#include "game/shell/EscapeButtonPressDetect.h"
#include "game/shell/GameMenuLayout.h"
#include "game/shell/GameMenuNavigation.h"
#include "game/shell/GameTexts.h"
#include "game/shell/MenuSounds.h"
#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/framework/MenuPainter.h"
#include "platform/render/Compositor.h"
#include "platform/render/Texture.h"

namespace quillow {

namespace L = GameMenuLayout;

namespace {

using Step = ActionGameMenu::Step;

// The arguments of one ActionGameMenu, written as a braced list. Fields left out keep their
// defaults, so {Step::Open, LOAD} has slot 0 and amount 0; what slot means depends on the step (a
// save slot, a volume row or a language).
struct StepOf {
  Step step;
  std::string menu = {};
  int slot = 0;
  float amount = 0;
};

// A list of game-menu steps, run in the background (menus work while the game is paused).
std::shared_ptr<ActionListAsset> Steps(const std::string& name, std::initializer_list<StepOf> steps) {
  // A new list on every call, so two buttons share one only when the same pointer is handed to
  // both.
  auto list = std::make_shared<ActionListAsset>(name);
  list->actionListType = ActionListType::RunInBackground;
  for (const StepOf& step : steps) list->Add<ActionGameMenu>(step.step, step.menu, step.slot, step.amount);
  return list;
}

// Size and centre are set by hand in screen percent: {100, 100} at {50, 50} covers the whole
// screen. AddTitleMenu comes here again on a later call and then looks at whether the menu already
// has elements.
Menu& NewMenu(Framework& fw, const std::string& title, Vector2 size, Vector2 centre) {
  Menu& menu = fw.Menus().CreateMenu(title);
  menu.sizeType = MenuSizeType::Manual;
  menu.manualSize = size;
  menu.positionType = MenuPositionType::Manual;
  menu.manualPosition = centre;
  menu.transitionTime = L::TRANSITION_SECONDS;
  return menu;
}

// Buttons get the common button font scale here, so a caller that wants another must set it on the
// returned element afterwards, as the slot names and language buttons do. Without a click list the
// element starts with none.
MenuElement& Element(Menu& menu, const std::string& name, MenuElementKind kind, Vector2 at, Vector2 size,
                     std::shared_ptr<ActionListAsset> click = nullptr) {
  MenuElement& element = menu.AddElement(name);
  element.kind = kind;
  element.relativePosition = at;
  element.slotSize = size;
  element.clickActionList = std::move(click);
  if (kind == MenuElementKind::Button) element.fontScaleFactor = L::BUTTON_FONT_SCALE;
  return element;
}

// The caption is named "Title" in the menus that use this; the name has nothing to do with the
// title screen.
MenuElement& Caption(Menu& menu, Vector2 size, const char* key) {
  MenuElement& element = Element(menu, "Title", MenuElementKind::Label, L::CAPTION_AT, size);
  element.fontScaleFactor = L::CAPTION_FONT_SCALE;
  GameTexts::Label(element, key);
  return element;
}

// The slot shown at grid cell index (Save: slots 1.., Load: the autosave first).
Vector2 CellAt(int cell) {
  // Cells fill row by row: cell 0 is the first of the top row, and cell SLOT_COLUMNS starts the
  // second row.
  const int column = cell % L::SLOT_COLUMNS, row = cell / L::SLOT_COLUMNS;
  return {L::SLOT_FIRST_X + L::SLOT_COLUMN_STEP * static_cast<float>(column),
          L::SLOT_FIRST_Y + L::SLOT_ROW_STEP * static_cast<float>(row)};
}

// " (04/01/27 11:30)" → "04/01/27 11:30".
std::string Bare(std::string time) {
  // The example has 17 characters; dropping the two in front and the one behind leaves substr(2,
  // 14). Three is the shortest length that can hold both ends, and " ()" gives an empty string.
  // Text without this wrapping comes back unchanged.
  if (time.size() >= 3 && time.rfind(" (", 0) == 0 && time.back() == ')') return time.substr(2, time.size() - 3);
  return time;
}

// The position in these two arrays is also the index VolumeOf takes and the slot number
// ChangeVolume receives, so the order must stay the same in each. The row names become parts of
// element names, such as "MusicValue", which Refresh looks up.
constexpr const char* VOLUME_ROWS[3] = {"Music", "Sound", "Speech"};
constexpr const char* VOLUME_KEYS[3] = {"options.music", "options.sound", "options.speech"};

float VolumeOf(const OptionsData& options, int which) {
  return which == 0 ? options.musicVolume : which == 1 ? options.sfxVolume : options.speechVolume;
}

// The picture a save carries: the room scaled down to at most this wide.
constexpr int SAVE_PICTURE_WIDTH = 384;

}  // namespace

// Only the references are kept; nothing is built until a room or the title menu first asks for it.
GameMenus::GameMenus(World& world) : world_(world), framework_(world.Get<Framework>()) {}

GameMenus::~GameMenus() = default;

// Build has to come first: the lists handed to the escape detector below are null until it has
// run.
EscapeButtonPressDetect& GameMenus::AddToRoom(RoomSaving saving) {
  Build();
  roomSaving_ = saving;
  // Before a save loads, the room is reloaded fresh.
  world_.CreateObject("RoomResetBeforeLoading").AddComponent<RoomResetBeforeLoading>();
  // Looked up by name, so a bar the room made itself is turned on just as well as the one made by
  // BuildRoomMenus.
  if (Menu* keepables = framework_.Menus().Find(KEEPABLES)) keepables->TurnOn(false);
  Refresh();
  auto& escape = world_.CreateObject("EscapeButtonPressDetect").AddComponent<EscapeButtonPressDetect>();
  escape.openEscMenuNormal = openNormal_;
  escape.closeEscMenuNormal = closeNormal_;
  escape.openEscMenuIntro = openIntro_;
  escape.closeEscMenuIntro = closeIntro_;
  escape.closeOptions = closeOptions_;
  escape.closeSave = closeSave_;
  escape.closeLoad = closeLoad_;
  escape.closeQuit = closeQuit_;
  escape.closeQuitIntro = closeQuitIntro_;
  escape.saveGameAfterDelay = autosave_;
  // After the escape key's handling, so a menu it opens is steered in the same frame.
  escape.GetGameObject().AddComponent<GameMenuNavigation>();
  // The menus are heard opening and closing in every room.
  MenuSounds::AddTo(world_);
  return escape;
}

// The flag is set before the work starts, so the body runs at most once. The shared lists are made
// ahead of the menus because BuildEscapeMenu gives closeNormal_ to Resume; with the order turned
// round, Resume would get a null list.
void GameMenus::Build() {
  if (built_) return;
  built_ = true;
  world_.Get<MenuPainter>();
  FrameworkSettings& settings = framework_.Settings();
  // Save labels carry the time in the escape menu's format; saves carry a picture of the room.
  settings.saveTimeDisplay = SaveTimeDisplay::CustomFormat;
  settings.takeSaveScreenshots = true;
  // A loading scene that is already set stays as it is.
  if (settings.loadingSceneName.empty()) settings.loadingSceneName = LOADING_SCENE;
  // Hands over the picture captured last and takes none itself, so a CaptureRoom step has to run
  // before a save for it to show the room as it is. Before the first capture the picture is null.
  framework_.Saves().SetScreenshotSource([this] { return roomPicture_; });

  // CaptureRoom stands before Open so that the picture shows the room without the menu. The list
  // for the title screen below leaves the capture out.
  openNormal_ = Steps("Open the escape menu", {{Step::EscapeFormNormal}, {Step::CaptureRoom}, {Step::Open, ESCAPE}});
  openIntro_ = Steps("Open the escape menu on the title", {{Step::EscapeFormIntro}, {Step::Open, ESCAPE}});
  closeNormal_ = Steps("Close the escape menu", {{Step::Close, ESCAPE}});
  closeIntro_ = Steps("Close the escape menu on the title", {{Step::Close, ESCAPE}});
  closeOptions_ = Steps("Close Options", {{Step::Close, OPTIONS}});
  // Save takes its overwrite question with it.
  closeSave_ = Steps("Close Save", {{Step::Close, OVERWRITE}, {Step::Close, SAVE}});
  closeLoad_ = Steps("Close Load", {{Step::Close, LOAD}});
  closeQuit_ = Steps("Close Quit", {{Step::Close, QUIT}});
  closeQuitIntro_ = Steps("Close QuitIntro", {{Step::Close, QUIT_INTRO}});
  // Built by hand because Steps can only add ActionGameMenu, and this list ends with a framework
  // save action. The capture goes first so the autosave carries the present room, not the picture
  // from the last time the escape menu opened.
  autosave_ = std::make_shared<ActionListAsset>("Autosave");
  autosave_->actionListType = ActionListType::RunInBackground;
  autosave_->Add<ActionGameMenu>(Step::CaptureRoom);
  autosave_->Add<ActionSaveOrLoad>(ActionSaveOrLoad::Mode::Autosave);

  // Under the game menus, over the room: dims it and keeps clicks beside a menu from reaching it.
  // (The sub-menus do not pause the game: escape closes them only in a state safe for menus.)
  Menu& backdrop = NewMenu(framework_, BACKDROP, {100, 100}, {50, 50});
  // No fade: the panel is there or gone at once.
  backdrop.transitionTime = 0;
  backdrop.panelOpacity = L::BACKDROP_OPACITY;
  BuildEscapeMenu();
  BuildOptions();
  BuildSlots(SAVE, true);
  BuildSlots(LOAD, false);
  BuildQuestion(QUIT, "quit.title", Steps("Quit to the title", {{Step::QuitToTitle}}));
  BuildQuestion(QUIT_INTRO, "quitintro.title", Steps("Quit the program", {{Step::QuitProgram}}));
  // Made after Save, so it is drawn over it and takes the clicks there.
  BuildQuestion(OVERWRITE, "save.overwrite", Steps("Overwrite the save", {{Step::ConfirmOverwrite}}));
  BuildRoomMenus();

  // Saves and the language change what the menus say.
  saved_ = framework_.Events().FinishSaving.Subscribe([this](int, bool) { Refresh(); });
  // Needed because Refresh itself puts text on some elements, such as the brackets round the
  // chosen language, that has to be worked out anew when the language changes.
  language_ = framework_.Events().ChangeLanguage.Subscribe([this](int) { Refresh(); });
}

void GameMenus::BuildEscapeMenu() {
  Menu& menu = NewMenu(framework_, ESCAPE, L::ESCAPE_SIZE, L::ESCAPE_CENTRE);
  // Only this menu pauses the framework; while a sub-menu is on, UpdateBackdrop holds the clock at
  // zero instead.
  menu.pausesGame = true;
  MenuElement& caption = Element(menu, "Title", MenuElementKind::Label, L::ESCAPE_CAPTION_AT, L::ESCAPE_CAPTION_SIZE);
  caption.fontScaleFactor = L::CAPTION_FONT_SCALE;
  GameTexts::Label(caption, "menu.paused");
  // Listed in the order they are placed. Apart from "Resume", each name serves both as the
  // element's name and as the title of the menu it opens, so it has to be a real menu title.
  const std::pair<const char*, const char*> buttons[] = {{"Resume", "menu.resume"},
                                                         {OPTIONS, "menu.options"},
                                                         {SAVE, "menu.save"},
                                                         {LOAD, "menu.load"},
                                                         {QUIT, "menu.quit"}};
  float y = L::ESCAPE_FIRST_BUTTON_Y;
  for (const auto& [name, key] : buttons) {
    const std::string button = name;
    // button is a std::string, so this compares text and not pointers. Resume reuses the list that
    // the escape detector runs to close the menu; the others get an Open step of their own.
    auto click = button == "Resume" ? closeNormal_ : Steps("Open " + button, {{Step::Open, button}});
    GameTexts::Label(Element(menu, button, MenuElementKind::Button, {2, y}, L::ESCAPE_BUTTON_SIZE, click), key);
    y += L::ESCAPE_BUTTON_STEP;
  }
}

void GameMenus::BuildOptions() {
  Menu& menu = NewMenu(framework_, OPTIONS, L::OPTIONS_SIZE, L::OPTIONS_CENTRE);
  Caption(menu, L::CAPTION_SIZE_OPTIONS, "menu.options");
  float y = L::OPTIONS_FIRST_ROW_Y;
  for (int which = 0; which < 3; ++which, y += L::OPTIONS_ROW_STEP) {
    const std::string row = VOLUME_ROWS[which];
    // Shifts a position within a row down to the current row. y is copied, so the lambda has to be
    // made afresh in each pass.
    const auto at = [y](Vector2 p) { return Vector2{p.x, p.y + y}; };
    GameTexts::Label(Element(menu, row + "Name", MenuElementKind::Label, at(L::OPTION_NAME_AT), L::OPTION_NAME_SIZE),
                     VOLUME_KEYS[which]);
    // LabelSame is for text that reads the same in every language. The step carries the row index
    // as its slot and the signed VOLUME_STEP as its amount, so one press on "-" asks for a change
    // of -0.1.
    GameTexts::LabelSame(
        Element(menu, row + "Lower", MenuElementKind::Button, at(L::OPTION_LOWER_AT), L::OPTION_STEP_SIZE,
                Steps(row + " down", {{Step::ChangeVolume, "", which, -VOLUME_STEP}})),
        "-");
    // Left without text here; Refresh writes the percentage.
    Element(menu, row + "Value", MenuElementKind::Label, at(L::OPTION_VALUE_AT), L::OPTION_VALUE_SIZE);
    GameTexts::LabelSame(
        Element(menu, row + "Raise", MenuElementKind::Button, at(L::OPTION_RAISE_AT), L::OPTION_STEP_SIZE,
                Steps(row + " up", {{Step::ChangeVolume, "", which, VOLUME_STEP}})),
        "+");
  }
  // After the loop y stands one step past the third volume row, so the subtitles become the fourth
  // row.
  const auto at = [y](Vector2 p) { return Vector2{p.x, p.y + y}; };
  GameTexts::Label(Element(menu, "SubtitlesName", MenuElementKind::Label, at(L::OPTION_NAME_AT), L::OPTION_NAME_SIZE),
                   "options.subtitles");
  Element(menu, "SubtitlesToggle", MenuElementKind::Button, at(L::OPTION_TOGGLE_AT), L::OPTION_TOGGLE_SIZE,
          Steps("Subtitles on or off", {{Step::ToggleSubtitles}}));
  // One row step further down than the subtitles row, plus the offset of the Back button itself.
  const Vector2 backAt = at({L::OPTIONS_BACK_AT.x, L::OPTIONS_BACK_AT.y + L::OPTIONS_ROW_STEP});
  GameTexts::Label(Element(menu, "LanguageCaption", MenuElementKind::Label, L::OPTIONS_LANGUAGE_CAPTION_AT,
                           L::OPTIONS_LANGUAGE_CAPTION_SIZE),
                   "options.language");
  // Languages count from 1 and grid cells from 0: "Lang1" sits in cell 0. Refresh runs over the
  // same range 1 to 10, so the two loops have to change together.
  for (int language = 1; language <= 10; ++language) {
    const int cell = language - 1;
    const Vector2 position{
        L::LANGUAGE_FIRST_X + L::LANGUAGE_COLUMN_STEP * static_cast<float>(cell % L::LANGUAGE_COLUMNS),
        L::OPTIONS_FIRST_ROW_Y + L::OPTIONS_ROW_STEP * static_cast<float>(cell / L::LANGUAGE_COLUMNS)};
    MenuElement& button =
        Element(menu, "Lang" + std::to_string(language), MenuElementKind::Button, position, L::LANGUAGE_BUTTON_SIZE,
                Steps("Language " + GameTexts::NativeLanguageName(language), {{Step::SetLanguage, "", language}}));
    // Replaces the button scale that Element has just set.
    button.fontScaleFactor = 1.0f;
    GameTexts::LabelSame(button, GameTexts::NativeLanguageName(language));
  }
  GameTexts::Label(Element(menu, "Back", MenuElementKind::Button, backAt, L::OPTIONS_BACK_SIZE,
                           Steps("Back from Options", {{Step::Back, OPTIONS}})),
                   "menu.back");
}

void GameMenus::BuildSlots(const char* name, bool saving) {
  Menu& menu = NewMenu(framework_, name, L::SLOTS_SIZE, L::SLOTS_CENTRE);
  Caption(menu, L::CAPTION_SIZE_SLOTS, saving ? "save.title" : "load.title");
  // At most two rows of slots are built, and a negative setting counts as none. Slot 0 is the
  // autosave and is not offered for saving by hand: with maxSaves at 6, and room for that many,
  // Save gets slots 1 to 5 and Load gets 0 to 5.
  const int maxSaves = std::clamp(framework_.Settings().maxSaves, 0, 2 * L::SLOT_COLUMNS);
  for (int id = saving ? 1 : 0; id < maxSaves; ++id) {
    // Save has no slot 0, so its ids move back by one to start in the first cell. For Load this is
    // only the starting place; RefreshSlots moves the filled slots together.
    const Vector2 cell = CellAt(saving ? id - 1 : id);
    const std::string slot = std::to_string(id);
    auto click = saving ? Steps("Save to slot " + slot, {{Step::SaveSlot, "", id}})
                        : Steps("Load slot " + slot, {{Step::LoadSlot, "", id}});
    // The picture and the name below it share one click list, so pressing either does the same.
    // The time is a plain label.
    Element(menu, "SlotPicture" + slot, MenuElementKind::Button, cell, L::SLOT_PICTURE_SIZE, click);
    Element(menu, "SlotName" + slot, MenuElementKind::Button, {cell.x, cell.y + L::SLOT_NAME_Y}, L::SLOT_NAME_SIZE,
            click)
        .fontScaleFactor = L::SLOT_FONT_SCALE;
    Element(menu, "SlotTime" + slot, MenuElementKind::Label, {cell.x, cell.y + L::SLOT_TIME_Y}, L::SLOT_TIME_SIZE)
        .fontScaleFactor = L::SLOT_TIME_FONT_SCALE;
  }
  // RefreshSlots shows this label only while no listed save exists; Save has no such element.
  if (!saving) {
    MenuElement& none = Element(menu, "NoSaves", MenuElementKind::Label, L::SLOTS_EMPTY_AT, L::SLOTS_EMPTY_SIZE);
    GameTexts::Label(none, "load.none");
  }
  GameTexts::Label(Element(menu, "Back", MenuElementKind::Button, L::SLOTS_BACK_AT, L::SLOTS_BACK_SIZE,
                           Steps(std::string("Back from ") + name, {{Step::Back, name}})),
                   "menu.back");
}

// The caller supplies what Yes does. No is an ordinary Back step that carries this menu's own
// name, so each question needs a different name.
void GameMenus::BuildQuestion(const char* name, const char* caption, std::shared_ptr<ActionListAsset> yes) {
  Menu& menu = NewMenu(framework_, name, L::QUESTION_SIZE, L::QUESTION_CENTRE);
  Caption(menu, L::CAPTION_SIZE_QUESTION, caption);
  GameTexts::Label(Element(menu, "Yes", MenuElementKind::Button, L::YES_AT, L::ANSWER_SIZE, std::move(yes)),
                   "quit.yes");
  GameTexts::Label(Element(menu, "No", MenuElementKind::Button, L::NO_AT, L::ANSWER_SIZE,
                           Steps(std::string("Back from ") + name, {{Step::Back, name}})),
                   "quit.no");
}

// Each of the three is made only if no menu of that name exists yet. That is checked once, during
// Build, so a room's own version has to be there before the first AddToRoom.
void GameMenus::BuildRoomMenus() {
  MenuSystem& menus = framework_.Menus();
  if (!menus.Find(KEEPABLES)) {
    Menu& bar = NewMenu(framework_, KEEPABLES, L::KEEPABLES_SIZE, L::KEEPABLES_CENTRE);
    bar.transitionTime = 0;
    GameTexts::Label(Element(bar, "MenuButton", MenuElementKind::Button, L::KEEPABLES_BUTTON_AT,
                             L::KEEPABLES_BUTTON_SIZE, Steps("Menu button", {{Step::OpenEscape}})),
                     "menu.button");
  }
  // The framework shows conversations and subtitles in these two, when a room has none of its own.
  if (!menus.Find(CONVERSATION)) {
    Menu& conversation = NewMenu(framework_, CONVERSATION, {80, 30}, {50, 50});
    conversation.transitionTime = 0;
    // Rows are 7.2 apart and 6.5 high, which leaves gaps of 0.7. The fourth starts at 1 + 21.6 =
    // 22.6 and ends at 29.1, just inside the menu's height of 30.
    for (int i = 1; i <= 4; ++i)
      Element(conversation, "DialogueList" + std::to_string(i), MenuElementKind::Button,
              {2, 1 + 7.2f * static_cast<float>(i - 1)}, {76, 6.5f});
  }
  if (!menus.Find(SUBTITLES)) {
    Menu& subtitles = NewMenu(framework_, SUBTITLES, {100, 17}, {50, 74});
    subtitles.transitionTime = 0.3f;
    Element(subtitles, "SubsLineLabel", MenuElementKind::Label, {10, 0}, {80, 17});
  }
}

Menu& GameMenus::AddTitleMenu(std::shared_ptr<ActionListAsset> newGame, std::shared_ptr<ActionListAsset> credits) {
  Build();
  Menu& menu = NewMenu(framework_, TITLE, L::TITLE_SIZE, L::TITLE_CENTRE);
  // The buttons and their fixed click lists are made only while the menu is empty; a later call
  // skips this and only replaces the New game and Credits lists below.
  if (menu.Elements().empty()) {
    const std::pair<const char*, const char*> buttons[] = {{"NewGame", "title.newgame"}, {"Continue", "title.continue"},
                                                           {LOAD, "menu.load"},          {OPTIONS, "menu.options"},
                                                           {"Credits", "title.credits"}, {QUIT, "menu.quit"}};
    float y = L::TITLE_FIRST_BUTTON_Y;
    for (const auto& [name, key] : buttons) {
      GameTexts::Label(Element(menu, name, MenuElementKind::Button, {L::TITLE_BUTTON_X, y}, L::TITLE_BUTTON_SIZE), key);
      y += L::TITLE_BUTTON_STEP;
    }
    // Continue: the newest save, the autosave included. (This build numbers "Study" 1 and
    // "Greenhouse1" 2 as the demo did, so the demo check cannot tell a demo's autosave from ours:
    // passing over every autosave it flags would drop the player's own.)
    menu.GetElementWithName("Continue")->clickActionList =
        Steps("Continue", {{Step::LoadSlot, "", ActionGameMenu::NEWEST}});
    menu.GetElementWithName(LOAD)->clickActionList = Steps("Load from the title", {{Step::Open, LOAD}});
    menu.GetElementWithName(OPTIONS)->clickActionList = Steps("Options from the title", {{Step::Open, OPTIONS}});
    // Opens QUIT_INTRO, whose Yes ends the program, and not QUIT, whose Yes goes to the title.
    menu.GetElementWithName(QUIT)->clickActionList = Steps("Quit from the title", {{Step::Open, QUIT_INTRO}});
  }
  // The room's own lists start with the title menu out of the way.
  const auto own = [](const char* name,
                      const std::shared_ptr<ActionListAsset>& list) -> std::shared_ptr<ActionListAsset> {
    // Null is passed through unwrapped, because the visibility checks below hide a button whose
    // list is null. A wrapped empty list would leave a button that only closes the menu.
    if (!list) return nullptr;
    auto wrapped = Steps(name, {{Step::Close, TITLE}});
    wrapped->Add<ActionRunList>(list, false);
    return wrapped;
  };
  // Used without a null check, here and for Credits: the block above must keep making buttons with
  // exactly these names.
  MenuElement* newGameButton = menu.GetElementWithName("NewGame");
  newGameButton->clickActionList = own("New game", newGame);
  newGameButton->isVisible = newGameButton->clickActionList != nullptr;
  MenuElement* creditsButton = menu.GetElementWithName("Credits");
  creditsButton->clickActionList = own("Credits from the title", credits);
  creditsButton->isVisible = creditsButton->clickActionList != nullptr;
  // Has to follow the visibility changes, since Refresh stacks only the visible buttons and sizes
  // the menu to fit them.
  Refresh();
  menu.TurnOn(false);
  return menu;
}

bool GameMenus::AnyOn() const {
  MenuSystem& menus = framework_.Menus();
  // The title menu is left out on purpose of the count: it being on neither dims the room nor
  // stops the clock. A name with no menu behind it counts as off.
  for (const char* name : {ESCAPE, OPTIONS, SAVE, LOAD, QUIT, QUIT_INTRO, OVERWRITE})
    if (const Menu* menu = menus.Find(name); menu && menu->IsOn()) return true;
  return false;
}

void GameMenus::TurnAllOff() {
  MenuSystem& menus = framework_.Menus();
  for (const char* name : {ESCAPE, OPTIONS, SAVE, LOAD, QUIT, QUIT_INTRO, OVERWRITE, TITLE})
    if (Menu* menu = menus.Find(name)) menu->TurnOff(false);
  // The way back and the pending slot belong to the menus just closed; kept, they would carry over
  // into the next menu opened. The backdrop is updated last because it looks at which menus are
  // on.
  wayBack_.clear();
  pendingOverwrite_ = 0;
  UpdateBackdrop();
}

void GameMenus::UpdateBackdrop() {
  // Works from the present state of the menus, so it can be called repeatedly and has to be called
  // after menus have been turned on or off.
  const bool on = AnyOn();
  if (Menu* backdrop = framework_.Menus().Find(BACKDROP)) {
    if (on) backdrop->TurnOn(false);
    else backdrop->TurnOff(false);
  }
  // While a game menu is on, game time stands still: the sub-menus do not pause the framework
  // (escape could not close them then), and a paused framework alone does not stop a chase.
  GameClock& clock = world_.Clock();
  // The scale is stored only on the first change to on. With a scale of 1, opening the escape menu
  // stores 1 and sets 0; a call while Options is on leaves the 1 alone. Storing again would keep
  // the 0, and time would stay stopped after closing.
  if (on && !frozenFrom_) {
    frozenFrom_ = clock.TimeScale();
    clock.SetTimeScale(0);
  } else if (!on && frozenFrom_) {
    // Someone else who changed the time scale meanwhile keeps their change.
    if (clock.TimeScale() == 0) clock.SetTimeScale(*frozenFrom_);
    // Emptied even when the scale was not put back, so the next menu stores whatever scale holds
    // then.
    frozenFrom_.reset();
  }
}

void GameMenus::CaptureRoomPicture() {
  Compositor& compositor = world_.Get<Compositor>();
  compositor.Compose();
  const Texture& frame = compositor.Frame();
  // With an empty frame the picture captured before stays in place.
  if (frame.Width() <= 0 || frame.Height() <= 0) return;
  // Scaled down by a whole factor, each pixel the average of its block.
  const int factor = std::max(1, (frame.Width() + SAVE_PICTURE_WIDTH - 1) / SAVE_PICTURE_WIDTH);
  // The factor is rounded up, so the width never passes 384. A frame 1920 wide gives factor 5 and
  // width 384; one 2000 wide gives factor 6 and width 333, and its last two columns are dropped.
  // Frames up to 384 wide keep their size.
  const int w = std::max(1, frame.Width() / factor), h = std::max(1, frame.Height() / factor);
  auto picture = std::make_shared<Texture>(w, h, false);
  const auto pixels = frame.Pixels();
  auto out = picture->MutablePixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      unsigned r = 0, g = 0, b = 0, n = 0;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const Color32 c = pixels[static_cast<std::size_t>((y * factor + dy) * frame.Width() + x * factor + dx)];
          r += c.r, g += c.g, b += c.b, ++n;
        }
      // Whole-number division rounds the averages down. Alpha is set to 255 whatever the frame
      // holds, so the picture is opaque.
      out[static_cast<std::size_t>(y * w + x)] = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n),
                                                  static_cast<std::uint8_t>(b / n), 255};
    }
  // The picture's pixels its own again (the loop above wrote through a span), so the upload
  // keeps them once.
  picture->AdoptPixels(w, h, picture->TakePixels());
  picture->Apply(false);
  // Each capture makes a new texture, so anyone still holding the previous one through RoomPicture
  // keeps it unchanged.
  roomPicture_ = std::move(picture);
  // A compositor that draws on demand lets this frame go: it is drawn afresh when next asked.
  if (!compositor.AlwaysOn()) compositor.TakeFramePixels();
}

std::shared_ptr<Texture> GameMenus::SavePicture(const std::string& path, long long updated) {
  if (path.empty()) return nullptr;
  auto found = pictures_.find(path);
  // The save time is part of the check because a slot can be written again under the same path; a
  // different time makes the file be read anew.
  if (found != pictures_.end() && found->second.first == updated) return found->second.second;
  std::shared_ptr<Texture> picture;
  if (const auto bytes = ReadWholeFile(path)) {
    auto texture = std::make_shared<Texture>(1, 1, false);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    if (texture->LoadImage(std::span<const std::uint8_t>(data, bytes->size()))) picture = std::move(texture);
  }
  // Failures are stored too: an unreadable file leaves a null picture, and the file is not tried
  // again until the save time changes. There is one entry per path, so a newer picture takes the
  // place of the old one.
  pictures_[path] = {updated, picture};
  return picture;
}

void GameMenus::RefreshSlots(const char* name, bool saving) {
  Menu* menu = framework_.Menus().Find(name);
  if (!menu) return;
  SaveSystem& saves = framework_.Saves();
  bool any = false;
  int shown = 0;  // Load lists the saves there are one after the other, without gaps
  // The limit is not clamped here as it is in BuildSlots, so ids past the built grid have no
  // elements and are passed over below.
  for (int id = saving ? 1 : 0; id < framework_.Settings().maxSaves; ++id) {
    const std::string slot = std::to_string(id);
    MenuElement* picture = menu->GetElementWithName("SlotPicture" + slot);
    MenuElement* label = menu->GetElementWithName("SlotName" + slot);
    MenuElement* time = menu->GetElementWithName("SlotTime" + slot);
    if (!picture || !label || !time) continue;
    const SaveFile* file = saves.FindSaveFile(id);
    any = any || file;
    // Save shows its slots filled or not; Load shows only those that hold a save.
    for (MenuElement* element : {picture, label, time}) element->isVisible = saving || file;
    if (!saving && file) {
      // Only the position changes, while each button keeps the click list of its own id. With
      // saves in slots 0, 2 and 5 they appear in cells 0, 1 and 2, and the one in cell 2 still
      // loads slot 5.
      const Vector2 cell = CellAt(shown++);
      picture->relativePosition = cell;
      label->relativePosition = {cell.x, cell.y + L::SLOT_NAME_Y};
      time->relativePosition = {cell.x, cell.y + L::SLOT_TIME_Y};
    }
    if (!file) {
      GameTexts::Label(*label, "save.empty");
      GameTexts::LabelSame(*time, "");
      // Clears the picture of a save that is no longer there.
      picture->backgroundTexture = nullptr;
      continue;
    }
    if (id == 0) GameTexts::Label(*label, "save.autosave");
    else GameTexts::LabelFormat(*label, "save.slot", slot);
    const auto written = std::chrono::system_clock::time_point(std::chrono::seconds(file->updatedTime));
    GameTexts::LabelSame(*time, file->updatedTime > 0 ? Bare(saves.GetTimeString(written)) : "");
    picture->backgroundTexture = SavePicture(file->screenshotFilename, file->updatedTime);
  }
  // Save has no "NoSaves" element, so the lookup gives null there and the step is skipped.
  if (MenuElement* none = menu->GetElementWithName("NoSaves")) none->isVisible = !any;
  menu->Recalculate();
}

void GameMenus::Refresh() {
  // Before Build there are no menus to write to. The save files are gathered next, ahead of the
  // slots and Continue, which both depend on that list.
  if (!built_) return;
  // The files may have changed since the framework last looked (another run, the autosave).
  framework_.Saves().GatherSaveFiles();
  MenuSystem& menus = framework_.Menus();
  OptionsData& options = framework_.Options().EnsureLoaded();
  if (Menu* menu = menus.Find(OPTIONS)) {
    // Volumes run as fractions and are shown as rounded percentages: 0.696 reads as "70 %", where
    // cutting off the decimals would give 69.
    for (int which = 0; which < 3; ++which)
      if (MenuElement* value = menu->GetElementWithName(std::string(VOLUME_ROWS[which]) + "Value"))
        GameTexts::LabelSame(*value,
                             fmt::format("{} %", static_cast<int>(std::lround(VolumeOf(options, which) * 100))));
    if (MenuElement* toggle = menu->GetElementWithName("SubtitlesToggle"))
      GameTexts::Label(*toggle, options.showSubtitles ? "options.on" : "options.off");
    for (int language = 1; language <= 10; ++language)
      if (MenuElement* button = menu->GetElementWithName("Lang" + std::to_string(language))) {
        const std::string name = GameTexts::NativeLanguageName(language);
        // The chosen language is marked by square brackets, and the others are written again plain
        // so that an earlier mark disappears.
        GameTexts::LabelSame(*button, language == options.language ? "[" + name + "]" : name);
      }
  }
  RefreshSlots(SAVE, true);
  RefreshSlots(LOAD, false);
  if (Menu* title = menus.Find(TITLE)) {
    if (MenuElement* resume = title->GetElementWithName("Continue"))
      resume->isVisible = !framework_.Saves().FoundSaveFiles().empty();
    // The buttons shown, one under the other, and the menu ending below the last.
    float y = L::TITLE_FIRST_BUTTON_Y;
    // Hidden buttons take no step, so the ones after them move up. This comes after the visibility
    // of Continue is settled, since that decides where the rest sit.
    for (const auto& button : title->Elements()) {
      if (!button->isVisible) continue;
      button->relativePosition = {L::TITLE_BUTTON_X, y};
      y += L::TITLE_BUTTON_STEP;
    }
    // y is now one step past the last button. Taking off the gap between buttons gives that
    // button's lower edge, and adding the first button's y makes the bottom margin equal the top
    // one. For instance, with a first y of 2, a step of 8 and a height of 6, three buttons end at
    // 24 and the menu is 26 high.
    title->manualSize = {L::TITLE_SIZE.x,
                         y + L::TITLE_FIRST_BUTTON_Y - (L::TITLE_BUTTON_STEP - L::TITLE_BUTTON_SIZE.y)};
    title->Recalculate();
  }
}

}  // namespace quillow
