#pragma once
// A playable buffer-world vault under a fog of war, built from code: a camera looking down on
// the floor (screen right is +x, screen up is +z), the painted floor, the fog plane with its
// `FogOfWarManager` (its quad renderer shows the fog texture, its flat box on FOGLAYER takes the
// reveal ray), the player "Wanderer" with a `Revealer`, a storm light with `Lightning` and its
// thunder, a glow sheet that shows the light's flashes on screen (`LightningGlow`), and an ember
// vent whose `PlayEffect` spawns "Spark Burst" copies that remove themselves (`Cleanup`).
#include "platform/core/MathUtil.h"

namespace quillow {

class FogOfWarManager;
class GameObject;
class World;

struct FogDemoOptions {
  int revealRadius = 2;
  float minFlashWait = 1.0f;
  float maxFlashWait = 2.5f;
  float sparkInterval = 1.2f;
  float sparkLifetime = 0.8f;
};

class FogDemoScene {
 public:
  FogDemoScene() = delete;

  static constexpr const char* SCENE_NAME = "FogVault";
  static constexpr int FOGLAYER = 9;
  static constexpr float CAMERAHEIGHT = 10.0f;
  static constexpr float VIEWHALFHEIGHT = 4.5f;
  // The vault's floor, seen whole on every screen.
  static constexpr float VIEWHALFWIDTH = 8.0f;
  // The fog plane: FOGSIDE world units square, a little above the floor.
  static constexpr float FOGSIDE = 16.0f;
  static constexpr float FOGHEIGHT = 0.5f;

  static Vector3 PlayerStart();
  static Vector3 VentPosition();

  static void Build(World& world, const FogDemoOptions& options = {});
  // The fog plane alone, `side` world units square lying at `centre`, cleared around `revealer`
  // (which gets its `Revealer`); for other rooms seen from above.
  static FogOfWarManager& AddFog(World& world, Vector3 centre, float side, GameObject& revealer, int revealRadius);
  static void Register(World& world, const FogDemoOptions& options = {});
};

}  // namespace quillow
