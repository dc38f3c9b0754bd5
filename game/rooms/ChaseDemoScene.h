#pragma once
// A playable buffer level, built from code and seen from straight above (an orthographic camera
// looking down: screen right is +x, screen up is +z). Daroraraz walks by clicks over four
// sections: the start, the hall, a gate and the vault behind it, which a cover hides until her
// unlocker touches the gate. Spawn-point shields lie about, hologhouls guard the hall (one in
// front of the gate), two checkpoint markers register where a catch sends her back, and the end
// of the vault solves the level once every shield was collected.
//
// Everything stands at ground height (y = 0): the click ray comes down from the camera's plane
// onto the sections' flat boxes, and walks keep her on the ground.
#include <string>

#include "platform/core/MathUtil.h"

namespace quillow {

class World;

struct ChaseDemoOptions {
  // 1 to 9 spawn-point shields; the first three lie in the start, the hall and the vault.
  int shieldCount = 3;
  // 0 to 4 hologhouls: the gate guard, the hall sentry, then two more in the vault and the start.
  int hologhoulCount = 2;
};

class ChaseDemoScene {
 public:
  ChaseDemoScene() = delete;

  static constexpr const char* SCENE_NAME = "BufferStream";
  static constexpr int MAXSHIELDS = 9;
  static constexpr int MAXHOLOGHOULS = 4;
  static constexpr float CAMERAHEIGHT = 10.0f;
  // Half the view's height, or more where the screen is too narrow for the level's half width.
  static constexpr float VIEWHALFHEIGHT = 5.0f;
  static constexpr float LEVELHALFWIDTH = 8.6f;
  // Hologhouls walk slower than Daroraraz (2 units a second at her scale of 2: 4).
  static constexpr float HOLOGHOULWALKSPEED = 1.2f;
  static constexpr float DARORARAZRADIUS = 0.25f;
  static constexpr float UNLOCKERRADIUS = 0.5f;
  static constexpr float BODYRADIUS = 0.35f;

  // The hologhouls: 0 guards the gate, 1 the hall's south side.
  static constexpr int GATEGUARD = 0;
  static constexpr int SENTRY = 1;

  static Vector3 DarorarazStart();
  static Vector3 ShieldPosition(int id);
  static Vector3 HologhoulHome(int index);
  static float SensingRadius(int index);
  static float CatchRadius(int index);
  // 0 at the start (where she stands first), 1 at the hall's entrance.
  static Vector3 CheckpointPosition(int index);
  static Vector3 EndPosition();
  // The gate section over the ground: Rect{x, z, width, depth}.
  static Rect GateArea();

  static std::string HologhoulName(int index);
  static std::string ShieldName(int id);

  static void Build(World& world, const ChaseDemoOptions& options = {});
  static void Register(World& world, const ChaseDemoOptions& options = {});
};

}  // namespace quillow
