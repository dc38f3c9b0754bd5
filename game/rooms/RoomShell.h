#pragma once
// What every room of the game has besides its own content.
//
// One per run, made by the first room that finds them missing and kept across scene loads
// (each reached through its static instance): `ControllerInputModule`, `AchievementHandler`
// and the bug reporter's `UsageExample` and `UIManager`.
// Per room, gone with it: `EscapeButtonPressDetect` (from the game menus' builder: the escape
// menu, shift+B, the delayed autosave), `MusicVolumeCorrector` with the room's music,
// `RoomResetBeforeLoading`, the event system. The framework's menus live for the run; every room
// starts with all of them closed.
#include <memory>
#include <string>

namespace quillow {
class ActionListAsset;
class World;
}  // namespace quillow

namespace quillow::rooms {

struct RoomShellOptions {
  // A clip longer than ten seconds, so the volume correction takes it for music; empty: none.
  std::string music;
  float musicSeconds = 90;
  // Run after the autosave of "Save When Safe" (the buffer level replaces the last save with it).
  std::shared_ptr<ActionListAsset> afterAutosave;
};

class RoomShell {
 public:
  RoomShell() = delete;
  static void AddTo(World& world, const RoomShellOptions& options = {});
  // The list the escape-menu object runs for the delayed autosave where the room adds to it.
  static constexpr const char* AUTOSAVE_LIST = "Autosave when safe";
};

}  // namespace quillow::rooms
