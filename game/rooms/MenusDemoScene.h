#pragma once
// A small greenhouse room for the puzzle-scene menu components, built from code: a camera, a
// painted backdrop, the framework menus "ShieldHarmonica" (its twelve button elements),
// "Greenhouse2instructions" (two instruction texts, hidden at first) and "SignalSync", and a
// "Controls" menu whose buttons call the components the way scene scripting would: the next
// language, the harmonica on and off, each instruction text on and off, the sync menu on and
// off. `FlowerArrangerAdjuster` carries sixty generated button pictures named after their
// fields; `Coral3FpsDetector` watches the room's "Coral Bubbles" particle effect. The menus are
// drawn into the frame by `PuzzleMenuPainter`.
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace quillow {

class World;

class MenusDemoScene {
 public:
  MenusDemoScene() = delete;

  static constexpr const char* SCENE_NAME = "Greenhouse2";
  // The languages the "LanguageButton" steps through, in order, starting over after the last.
  static const std::vector<int>& LanguageCycle();

  static void Build(World& world);
  // The puzzle menus alone ("ShieldHarmonica", "Greenhouse2instructions", "SignalSync") with the
  // components that look after them and their painter; for other rooms.
  static void AddPuzzleMenus(World& world);
  static void Register(World& world);

  // The screen point of a button of the "Controls" menu ("LanguageButton", "HarmonicaButton",
  // "OpenHintButton", "MoveHintButton", "SyncButton"); (-1, -1) when it is not there.
  static Vector2 ButtonPoint(World& world, const std::string& button);
};

}  // namespace quillow
