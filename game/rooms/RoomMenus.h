#pragma once
// The framework menus every room needs, made once per run (the framework keeps menus for the
// whole run): "Keepables" (the strip with the menu button), "EscapeMenu" and its sub-menus
// "Options", "Save", "Load", "Quit", the title's "MainMenu" and "QuitIntro", and "Conversation"
// and "Subtitles". Their buttons run action lists that reach no scene object, so they work in
// every room; the title sets the few that do (the credits) each time it is built.
#include <memory>
#include <string>

namespace quillow {
class ActionListAsset;
class Menu;
class World;
}  // namespace quillow

namespace quillow::rooms {

class RoomMenus {
 public:
  RoomMenus() = delete;
  static constexpr int SAVE_SLOTS = 3;  // save IDs 1 .. 3 by hand; 0 is the autosave

  // Makes the menus on first use; later calls only find them.
  static void Ensure(World& world);
  // A background list that turns `off` off and `on` on (either may be empty).
  static std::shared_ptr<ActionListAsset> Switch(const std::string& name, const std::string& off,
                                                 const std::string& on);
  // Every menu of the game off at once (a room starts with none open).
  static void CloseAll(World& world);
};

}  // namespace quillow::rooms
