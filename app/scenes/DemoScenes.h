#pragma once
// The built-in scenes of the quillow program, each with its autoplay script.
#include <string>

#include "app/DemoScene.h"
#include "game/bugreport/BugReporterPanel.h"

namespace quillow {
class SlidePuzzleController;
}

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

// Where the bug report scene (and the game) sends reports: the real Trello where allowed and
// configured, else a fake one on 127.0.0.1 started for the run.
BugReporterSettings DemoBugReporterSettings(World& world);

// The scenes' autoplay scripts, which the game's journey plays in its rooms too.
bool PlaySlidePart(AutoplayDriver& driver, SlidePuzzleController& board, const char* label);
bool AutoplayCircle(AutoplayDriver& driver);
bool AutoplaySigilWheel(AutoplayDriver& driver);
bool AutoplayChase(AutoplayDriver& driver);
// Shift+B, the form filled in, two screenshots, a stroke painted, sent; true when the card
// arrived at the fake Trello with its attachments.
bool AutoplayBugReport(AutoplayDriver& driver);
// The whole game from the title to the credits and back (the `game` scene).
DemoScene MakeGameScene();
// The game from the title's Continue (the newest save) on to the credits and back.
bool AutoplayGameFromSave(AutoplayDriver& driver);

// What every built-in scene has besides its puzzle: the game's input module (a gamepad plugged
// into the window attaches to it), the achievement handler with the run's Play Games set-up, and
// a solved list that also writes the autosave and unlocks the scene's achievement.
void AddSceneCommon(World& world);

}  // namespace quillow::app
