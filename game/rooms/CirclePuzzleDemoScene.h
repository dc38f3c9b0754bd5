#pragma once
// A complete circle-puzzle room built in code, for the tests, the benchmark and the quillow
// program: three crossing wheels (each passes through the other two's hubs), four targets that
// must be solved, two junctions, a spawn target and a spawn dot per wheel, number buttons,
// arrow buttons, a camera, generated pictures, sounds and action lists that log.
//
// Every wheel turns in steps of 60 degrees between six stations. Going anticlockwise from its
// spawn target a wheel's pieces pass a crossing, two hubs and another crossing; the station after
// that holds the wheel's spawn dot, which no piece may pass.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class ActionList;
class Camera;
class CirclePuzzleButton;
class CirclePuzzleController;
class CirclePuzzleTargetPos;
class CirclePuzzleWheel;
class GameObject;
class Sound;
class World;

class CirclePuzzleDemoScene {
 public:
  static constexpr const char* SCENE_NAME = "CirclePuzzle";
  static constexpr float WHEEL_RADIUS = 1.7f;
  static constexpr float STEP_DEGREES = 60.0f;
  static constexpr int WHEEL_COUNT = 3;
  // Leave this long between presses: a turn takes 0.5 s and its contacts settle a step later.
  static constexpr float PRESS_INTERVAL_SECONDS = 0.8f;
  // From the puzzle's activation until its introduction has handed the buttons back (6.8 s).
  static constexpr float INTRODUCTION_SECONDS = 7.0f;

  struct Options {
    // Open the puzzle when the scene starts (the introduction then plays at once).
    bool activateOnStart = true;
  };

  // Handles to what a built scene holds.
  struct Handles {
    Ref<GameObject> root;
    Ref<CirclePuzzleController> controller;
    Ref<Camera> camera;
    std::array<Ref<CirclePuzzleWheel>, WHEEL_COUNT> wheels;
    // TargetLeft (wheels 1 and 2), TargetRight (1 and 3), TargetBottom (2 and 3), TargetTop (2 and 3).
    std::array<Ref<CirclePuzzleTargetPos>, 4> targets;
    // JunctionLeft (wheels 1 and 3), JunctionRight (1 and 2).
    std::array<Ref<CirclePuzzleTargetPos>, 2> junctions;
    std::array<Ref<CirclePuzzleTargetPos>, WHEEL_COUNT> spawnTargets;
    // Number 1 .. Number 6: wheel 1 has 1 and 4, wheel 2 has 2 and 5, wheel 3 has 3 and 6.
    std::array<Ref<CirclePuzzleButton>, 6> numberButtons;
    Ref<ActionList> completion;
    Ref<Sound> completionSound;
  };

  // Builds the scene into the world (call it from a scene builder).
  static Handles Build(World& world);
  static Handles Build(World& world, const Options& options);
  // Registers the scene under SCENE_NAME.
  static void Register(World& world);
  static void Register(World& world, const Options& options);

  // The buttons to press, by object name, that solve the puzzle from its first state once the
  // introduction is over.
  static const std::vector<std::string>& Solution();
  // The centre of a button of the scene on the screen (pixels, origin bottom left), found by its
  // object's name among the active objects; nothing when there is no such button.
  static std::optional<Vector2> ButtonScreenPoint(World& world, std::string_view buttonName);

  // Where a wheel's station lies (wheel 0..2, station 0..5 anticlockwise from the spawn target),
  // while the wheels stand as they were built or have turned by whole steps.
  static Vector3 StationPosition(int wheel, int station);
};

}  // namespace quillow
