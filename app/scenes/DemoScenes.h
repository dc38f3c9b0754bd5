#pragma once
// The built-in scenes of the quillow program, each with its autoplay script.
#include <string>

#include "app/DemoScene.h"
#include "platform/framework/Sound.h"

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

// A sound effect of the game's (by clip name, see sounds/) on an object of its own.
Sound& AddSoundEffect(World& world, const std::string& clip, float seconds);
// The scene's action list of this name plays the sound at its end; false when there is no such list.
bool PlayAtEndOf(World& world, const std::string& listName, Sound& sound);

}  // namespace quillow::app
