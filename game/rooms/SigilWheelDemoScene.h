#pragma once
// A playable sigil wheel room, built from code: a camera looking down on the table, a generated
// backdrop, the wheel with its eight sockets and the gate over the top one, a tray of sigil
// pieces, the wheel's sounds, two action lists that log (and one plays the click), the
// framework's cursor icons, and an overlay that draws the framework's cursor into the frame.
//
// The table is the world's x-z plane seen from above (screen right is +x, screen up is +z), so
// a piece dragged over the table keeps its height (y), which lifts it above the wheel. Each
// piece's locked picture sits in a socket on the wheel and turns with it: a piece locks when it
// is dropped on the gate while the wheel has brought that piece's socket under the gate.
#include <string>

#include "platform/core/MathUtil.h"

namespace quillow {

class World;

struct SigilWheelDemoOptions {
  // 0 to 6 pieces; the first four are sun, moon, eye and star.
  int pieceCount = 4;
  int startIndex = 0;
  bool interactable = true;
  bool debugTint = false;
  // Lets every piece change the cursor when the pointer comes over it.
  bool pieceCursors = false;
  // Draws the framework's cursor into the composed frame (for snapshots).
  bool drawCursor = true;
};

class SigilWheelDemoScene {
 public:
  SigilWheelDemoScene() = delete;

  static constexpr const char* SCENE_NAME = "SigilWheel";
  static constexpr int MAXPIECES = 6;

  // Layout in world units.
  static constexpr float CAMERAHEIGHT = 10.0f;
  static constexpr float VIEWHALFHEIGHT = 5.0f;
  static constexpr float WHEELRADIUS = 3.1f;
  static constexpr float SOCKETRADIUS = 2.15f;
  static constexpr float PIECEHEIGHT = 4.0f;
  static constexpr float PIECESIZE = 1.2f;
  static constexpr float PIECECOLLIDERRADIUS = 0.56f;
  static constexpr float TRAYROWSPACING = 2.5f;
  static constexpr float TRAYCOLUMNSPACING = 2.3f;

  static Vector3 WheelCentre();
  // Where a piece must be dropped: over the socket under the gate.
  static Vector3 GatePosition();
  // A piece's resting place in the tray, at piece height.
  static Vector3 RestPosition(int piece, int pieceCount);

  // "Sigil Sun", "Sigil Moon", "Sigil Eye", "Sigil Star", "Sigil Diamond", "Sigil Hourglass".
  static std::string PieceName(int piece);
  // The wheel index at which the piece locks.
  static int CorrectIndex(int piece);

  // Builds the room into the world (call it from a scene builder).
  static void Build(World& world, const SigilWheelDemoOptions& options = {});
  // Registers the room under SCENE_NAME.
  static void Register(World& world, const SigilWheelDemoOptions& options = {});
};

}  // namespace quillow
