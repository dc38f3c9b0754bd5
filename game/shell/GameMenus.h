#pragma once
// The game's menus, the same in every room: the escape menu with Save, Load, Options and Quit,
// the title screen's menu, the "Keepables" bar, and the room's EscapeButtonPressDetect that opens
// and closes them. One per run (world.Get<GameMenus>()); the framework's menus live for the run,
// so they are made once and every room only adds its own EscapeButtonPressDetect:
//
//   world.Get<GameMenus>().AddToRoom();                       // in every room's builder
//   world.Get<GameMenus>().AddTitleMenu(newGame, credits);    // on the title screen as well
//
// Every label comes from GameTexts in all ten languages, so a language switch reaches all of
// them. Where things sit is GameMenuLayout's.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace quillow {

class World;
class Framework;
class Menu;
class ActionListAsset;
class EscapeButtonPressDetect;
class Texture;

class GameMenus {
 public:
  static constexpr const char* ESCAPE = "EscapeMenu";
  static constexpr const char* OPTIONS = "Options";
  static constexpr const char* SAVE = "Save";
  static constexpr const char* LOAD = "Load";
  static constexpr const char* QUIT = "Quit";
  static constexpr const char* QUIT_INTRO = "QuitIntro";
  static constexpr const char* TITLE = "TitleMenu";
  // The question a filled Save slot asks before it is written over; Save stays on beneath it.
  static constexpr const char* OVERWRITE = "Overwrite";
  static constexpr const char* KEEPABLES = "Keepables";
  static constexpr const char* CONVERSATION = "Conversation";
  static constexpr const char* SUBTITLES = "Subtitles";
  // A screen-wide panel under the game menus while one of them is on.
  static constexpr const char* BACKDROP = "GameMenuBackdrop";
  // The title screen: Quit there ends the program, and the title menu comes back when the
  // escape menu closes.
  static constexpr const char* INTRO_SCENE = "Intro";
  // Steps of the volume buttons.
  static constexpr float VOLUME_STEP = 0.1f;

  explicit GameMenus(World& world);
  GameMenus(const GameMenus&) = delete;
  GameMenus& operator=(const GameMenus&) = delete;
  ~GameMenus();

  // How a room's saves behave.
  struct RoomSaving {
    // For rooms whose own save state is unreliable: a save made by hand is replaced with the
    // last autosave right after it is written ("Replace last with Autosave").
    bool manualSavesTakeTheAutosave = false;
  };

  // Makes the game menus if this run has none yet (a room that built its own "Keepables",
  // "Conversation" or "Subtitles" first keeps them), turns the "Keepables" bar on and gives the
  // room being built its EscapeButtonPressDetect and its RoomResetBeforeLoading. Call from every
  // room's builder.
  EscapeButtonPressDetect& AddToRoom(RoomSaving saving);
  EscapeButtonPressDetect& AddToRoom() { return AddToRoom(RoomSaving{}); }
  // The saving rules of the room built last.
  const RoomSaving& CurrentRoomSaving() const { return roomSaving_; }
  // The scene the game passes through between rooms and before a save's room (the framework's
  // loadingSceneName, set to this when the game menus are made and no other is set).
  static constexpr const char* LOADING_SCENE = "Loading";
  // The title screen's menu, on: New game and Credits run the room's lists (a null list hides its
  // button), Continue loads the newest save (hidden when there is none), Load, Options, and Quit
  // asks to end the program. Made once; a later call gives the lists anew.
  Menu& AddTitleMenu(std::shared_ptr<ActionListAsset> newGame, std::shared_ptr<ActionListAsset> credits);

  // Writes the labels that change again: volumes, subtitles, the chosen language, the slots of
  // Save and Load (names, times, pictures) and Continue.
  void Refresh();
  // Every game menu off (escape, its sub-menus, the title menu).
  void TurnAllOff();
  // Whether the escape menu or one of its sub-menus is on.
  bool AnyOn() const;
  // The backdrop on, and game time stopped, while a game menu is on; off and running otherwise.
  void UpdateBackdrop();

  // The slot the overwrite question is about (0: none asked).
  int PendingOverwrite() const { return pendingOverwrite_; }
  void SetPendingOverwrite(int slot) { pendingOverwrite_ = slot; }

  // The menu to go back to from a sub-menu ("EscapeMenu", "TitleMenu" or "").
  const std::string& WayBack() const { return wayBack_; }
  void SetWayBack(std::string menu) { wayBack_ = std::move(menu); }

  // The room as it is now, kept as the picture the next save carries (the escape menu takes it
  // as it opens, so the menus are not on it).
  void CaptureRoomPicture();
  std::shared_ptr<Texture> RoomPicture() const { return roomPicture_; }

  // The lists the room's EscapeButtonPressDetect runs (open and close, in rooms and on the title).
  std::shared_ptr<ActionListAsset> OpenEscapeList(bool intro) const { return intro ? openIntro_ : openNormal_; }

 private:
  void Build();
  void BuildEscapeMenu();
  void BuildOptions();
  void BuildSlots(const char* name, bool saving);
  void BuildQuestion(const char* name, const char* caption, std::shared_ptr<ActionListAsset> yes);
  void BuildRoomMenus();
  void RefreshSlots(const char* name, bool saving);
  std::shared_ptr<Texture> SavePicture(const std::string& path, long long updated);

  World& world_;
  Framework& framework_;
  bool built_ = false;
  RoomSaving roomSaving_;
  std::string wayBack_;
  int pendingOverwrite_ = 0;
  // The time scale before a game menu stopped game time.
  std::optional<float> frozenFrom_;
  std::shared_ptr<Texture> roomPicture_;
  std::shared_ptr<ActionListAsset> openNormal_, closeNormal_, openIntro_, closeIntro_;
  std::shared_ptr<ActionListAsset> closeOptions_, closeSave_, closeLoad_, closeQuit_, closeQuitIntro_;
  std::shared_ptr<ActionListAsset> autosave_;
  // Pictures of the saves as read from their files, by path, with the save time they belong to.
  std::map<std::string, std::pair<long long, std::shared_ptr<Texture>>> pictures_;
  Subscription saved_;
  Subscription language_;
};

}  // namespace quillow
