#pragma once
// "BufferStream": the chase through the buffer level with Daroraraz (her click navigation, the
// hologhouls, the shields), under the signal-line sheet, with fog over the vault and the puzzle
// menus' components ("SignalSync" comes on when the chase is won). The way out, beside the
// vault's end, opens once she reached it with every shield. The chase's own saving is not to be
// trusted, so a save made by hand here is replaced with the last autosave.
namespace quillow {
class World;
}

namespace quillow::rooms {

class BufferStreamRoom {
 public:
  BufferStreamRoom() = delete;
  static constexpr const char* DOOR = "ExitToObservatory";
  static void Build(World& world);
};

}  // namespace quillow::rooms
