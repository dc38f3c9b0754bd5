#pragma once
// The built-in scenes of the quillow program, each with its autoplay script.
#include "app/DemoScene.h"

namespace quillow::app {

DemoScene MakeSlideScene();
DemoScene MakeCircleScene();
DemoScene MakeSigilWheelScene();
DemoScene MakeChaseScene();
DemoScene MakeSignalScene();
DemoScene MakeFogScene();
DemoScene MakeMenusScene();
DemoScene MakeShellScene();
DemoScene MakeAchievementsScene();
DemoScene MakeBugReportScene();
// The bug report scene may send to the real Trello when the player's settings name it (play).
void AllowRealTrello(World& world);

// What every built-in scene has besides its puzzle: the game's input module (a gamepad plugged
// into the window attaches to it), the achievement handler with the run's Play Games set-up, and
// a solved list that also writes the autosave and unlocks the scene's achievement.
void AddSceneCommon(World& world);

}  // namespace quillow::app
