#pragma once
// The buffer level's sounds, laid on what its scenes already run, for the demo scenes and the
// game's room alike (clips by name, see sounds/):
// - the chase: a shield collected, dropped as bait, a new checkpoint, a catch, the gate opening
//   and the end reached (the chase's action lists and its navigation's sound settings);
// - the signal sheet: a faint crackle at every refresh, a louder one when the line comes back;
// - the puzzle menus: a click for every button, on real time (menus work while the game stands
//   still).
namespace quillow {

class CrackleC;
class World;

class BufferSounds {
 public:
  BufferSounds() = delete;

  // After the chase is built; pieces the scene lacks are skipped.
  static void AddToChase(World& world);
  static void AddToSignalSheet(World& world, CrackleC& sheet);
  // After the menus are built: every button element of the menus with these titles clicks.
  static void AddToPuzzleMenus(World& world);
};

}  // namespace quillow
