#include "app/web/WebTestHooks.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "game/bugreport/UIManager.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleSolver.h"
#include "game/rooms/CirclePuzzleDemoScene.h"
#include "game/rooms/SlidePuzzleDemoScene.h"
#include "game/shell/GameTexts.h"
#include "platform/audio/AudioMixer.h"
#include "platform/framework/Framework.h"
#include "platform/framework/MenuElement.h"
#include "platform/input/InputManager.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace quillow::app {

namespace {

World* testWorld = nullptr;
std::string testScene;
// Every touch began or ended as the game saw it: frame number, phase, screen position.
nlohmann::json touchLog = nlohmann::json::array();

// A point of the game's screen (bottom-left origin, device pixels) in the canvas's CSS pixels.
nlohmann::json CssPoint(Vector2 screen, double cssWidth, double cssHeight) {
  const double x = screen.x * cssWidth / testWorld->Screen().Width();
  const double y = (testWorld->Screen().Height() - 1 - screen.y) * cssHeight / testWorld->Screen().Height();
  return {{"x", x}, {"y", y}};
}

}  // namespace

void SetWebTestScene(World& world, std::string scene) {
  testWorld = &world;
  testScene = std::move(scene);
  world.AddFrameHook(FramePhase::BeforeUpdate, [&world] {
    InputManager& input = world.Get<InputManager>();
    for (int i = 0; i < input.TouchCount() && touchLog.size() < 1000; ++i) {
      const Touch t = input.GetTouch(i);
      if (t.phase != TouchPhase::Began && t.phase != TouchPhase::Ended) continue;
      touchLog.push_back({{"frame", world.Clock().FrameCount()},
                          {"seconds", world.Clock().UnscaledTime()},
                          {"phase", t.phase == TouchPhase::Began ? "began" : "ended"},
                          {"finger", t.fingerId}});
    }
  });
}

}  // namespace quillow::app

extern "C" {

// JSON for the scene being played:
//   slide:  {"presses": [the solver's moves from the board as it is now], "solved": bool, "part": 1|2}
//   circle: {"presses": [the solution's buttons], "intro": s, "interval": s}
EMSCRIPTEN_KEEPALIVE const char* quillow_test_plan(double cssWidth, double cssHeight) {
  using namespace quillow;
  using namespace quillow::app;
  static std::string text;
  nlohmann::json plan = {{"scene", testScene}, {"presses", nlohmann::json::array()}, {"touches", touchLog}};
  // The menu element a pad or the arrow keys steer to, by its title (null when none is focused).
  if (testWorld)
    if (const MenuElement* focused = testWorld->Get<Framework>().Menus().FocusedElement())
      plan["focus"] = focused->Title();
  if (testWorld && testScene == "slide") {
    if (SlidePuzzleController* board = SlidePuzzleDemoScene::FindController(*testWorld)) {
      plan["solved"] = board->puzzleSolved;
      plan["part"] = board->secondPart ? 2 : 1;
      plan["ready"] = !board->secondPart || board->initializedSecond;
      if (!board->puzzleSolved)
        if (auto moves = SlidePuzzleSolver::Solve(*board))
          for (const auto& move : *moves)
            plan["presses"].push_back(CssPoint(
                SlidePuzzleDemoScene::CellScreenPoint(*testWorld, *board, move.row, move.column), cssWidth, cssHeight));
    }
  } else if (testWorld && testScene == "bugreport") {
    // The form's parts by name (the toggle shows after Shift+B).
    auto centre = [&](const char* name, GameObject* object) {
      if (object) plan[name] = CssPoint(RectTransform::Ensure(*object).ScreenRect().Center(), cssWidth, cssHeight);
    };
    centre("toggle", testWorld->Find("BugReporter/ShowReportBugUIToggle"));
    centre("screenshot", testWorld->Find("BugReporter/ReportPanel/TakeScreenshot"));
    centre("send", testWorld->Find("BugReporter/ReportPanel/Send"));
    if (UIManager* form = UIManager::Instance(*testWorld)) {
      if (InputField* f = form->inputPlayerName.Get()) centre("playerName", &f->GetGameObject());
      if (InputField* f = form->inputTitle.Get()) centre("title", &f->GetGameObject());
      if (InputField* f = form->inputDescription.Get()) centre("description", &f->GetGameObject());
    }
  } else if (testWorld && testScene == "circle") {
    plan["intro"] = CirclePuzzleDemoScene::INTRODUCTION_SECONDS;
    plan["interval"] = CirclePuzzleDemoScene::PRESS_INTERVAL_SECONDS;
    // Null for a button not shown yet (a junction's arrow waits for its piece).
    for (const auto& button : CirclePuzzleDemoScene::Solution()) {
      const auto point = CirclePuzzleDemoScene::ButtonScreenPoint(*testWorld, button);
      plan["presses"].push_back(point ? CssPoint(*point, cssWidth, cssHeight) : nlohmann::json());
    }
  }
  text = plan.dump();
  return text.c_str();
}

// The browser test turns the music down to hear a puzzle's own sound (0 effects, 1 music, 2 speech).
EMSCRIPTEN_KEEPALIVE void quillow_test_set_group_volume(int group, double volume) {
  if (quillow::app::testWorld && group >= 0 && group < static_cast<int>(quillow::AudioMixerGroup::Count))
    quillow::app::testWorld->Get<quillow::AudioMixer>().SetGroupVolume(static_cast<quillow::AudioMixerGroup>(group),
                                                                       static_cast<float>(volume));
}

// The browser test hears a line of the game's texts spoken in the player's language, as the
// shell's captain says it.
EMSCRIPTEN_KEEPALIVE void quillow_test_say(const char* key) {
  if (!quillow::app::testWorld) return;
  quillow::Framework& framework = quillow::app::testWorld->Get<quillow::Framework>();
  framework.Speech().StartSpeech(nullptr, quillow::GameTexts::Get(key, framework.Options().GetLanguage()), -1, 2.0f,
                                 {});
}

}  // extern "C"
