#pragma once
// What every room of the game has besides its own content.
//
// One per run, made by the first room that finds them missing and kept across scene loads
// (each reached through its static instance): `ControllerInputModule`, `AchievementHandler`
// and the bug reporter's `UsageExample` and `UIManager`.
// Per room, gone with it: `EscapeButtonPressDetect` and `RoomResetBeforeLoading` (from the game
// menus' builder: the escape menu, shift+B, the delayed autosave, the fresh room before a load),
// `MusicVolumeCorrector` with the room's music, the event system. The framework's menus live for the run; every room
// starts with all of them closed.
#include <memory>
#include <string>

namespace quillow {
class ActionListAsset;
class World;
}  // namespace quillow

namespace quillow::rooms {

struct RoomShellOptions {
  // The room plays its tune (RoomMusic, by the room's scene name).
  bool music = true;
  // The room's own saving is not to be trusted: a save made by hand there is replaced with the
  // last autosave ("Replace last with Autosave").
  bool manualSavesTakeTheAutosave = false;
};

class RoomShell {
 public:
  RoomShell() = delete;
  static void AddTo(World& world, const RoomShellOptions& options = {});
};

}  // namespace quillow::rooms
