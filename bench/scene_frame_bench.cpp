// The frames a player feels in each built-in scene, one frame per measurement: the frame at rest
// (pointer resting on the next press point), the frame that carries a press and the frame that
// carries its release, all driven through the input manager exactly as the hosts drive it.
// Between measured frames the scene settles untimed, so every press lands on a resting scene.
// Each benchmark also reports the heap allocations made inside the measured frame (this program
// replaces operator new to count them). Goals: no allocation at rest in any scene; under 20 us
// for the press and release frames of the slide and circle puzzles.
//
// What each scene's press does: slide shuttles one piece between two cells; circle turns wheel 1
// with "Number 1" and back with "Number 4"; sigil steps the wheel right and left; chase clicks the
// floor of the start so Daroraraz walks there and back; fog points at the vault floor and presses
// space (the vault's walk key; its mouse click only stands in for the interaction button); signal
// clicks the control room; menus opens and closes the shield harmonica with its button; shell
// picks "What is that music?" in the captain's conversation; achievements opens the achievements
// screen with its button and clicks it away; bugreport clicks the title field of the open report
// form and then its description field.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "app/AppOptions.h"
#include "app/AutoplayDriver.h"
#include "app/DemoSceneCatalog.h"
#include "bench/AllocationCounter.h"
#include "game/achievements/AchievementHandler.h"
#include "game/bugreport/UIManager.h"
#include "game/bugreport/UsageExample.h"
#include "game/puzzles/buffer/chase/ChaseGoal.h"
#include "game/puzzles/mechanical/sigil_wheel/SigilWheelSolution.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleButton.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "game/rooms/ChaseDemoScene.h"
#include "game/rooms/CirclePuzzleDemoScene.h"
#include "game/rooms/FogDemoScene.h"
#include "game/rooms/MenusDemoScene.h"
#include "game/rooms/SlidePuzzleDemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Character.h"
#include "platform/framework/Framework.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/input/InputManager.h"
#include "platform/services/playgames/AchievementsScreen.h"
#include "platform/ui/Gui.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace {

using namespace quillow;
using quillow::bench::allocations;

enum class Measured { Rest, Press, Release };

// A built-in scene under a headless host, with what it takes to press somewhere useful and to
// wait until the press has played out.
class SceneRun {
 public:
  explicit SceneRun(const std::string& name) {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillow-scene-frame-bench";
    app::AppOptions options;
    WorldConfig config = app::MakeWorldConfig(options, folder.string());
    config.device.rawDataPath = (folder / "raw").string();
    host_ = std::make_unique<HeadlessHost>(config);
    driver_ = std::make_unique<app::AutoplayDriver>(*host_);
    World& world = host_->GetWorld();
    for (const auto& scene : app::DemoSceneCatalog())
      if (scene.name == name) world.RegisterScene(scene.name, scene.build);
    world.LoadSceneNow(name);
    if (name == "slide") SetUpSlide();
    else if (name == "circle") SetUpCircle();
    else if (name == "sigil") SetUpSigil();
    else if (name == "chase") SetUpChase();
    else if (name == "signal") SetUpSignal();
    else if (name == "fog") SetUpFog();
    else if (name == "menus") SetUpMenus();
    else if (name == "shell") SetUpShell();
    else if (name == "achievements") SetUpAchievements();
    else if (name == "bugreport") SetUpBugReport();
    else failure = "no press point is known for this scene";
    host_->StepFrames(2);
  }

  World& GetWorld() { return host_->GetWorld(); }
  InputManager& Input() { return GetWorld().Get<InputManager>(); }

  // One cycle: settle with the pointer over the next press point, then the press frame, then
  // the release frame. Only the frame asked for is timed; the rest run untimed.
  double Cycle(Measured measured, long& frameAllocations) {
    const Vector2 point = nextPoint_();
    Input().SetMousePosition(point);
    host_->StepFrames(2);
    double seconds = 0;
    if (measured == Measured::Rest) seconds = TimedFrame(frameAllocations);
    press_(true);
    if (measured == Measured::Press) seconds = TimedFrame(frameAllocations);
    else host_->StepFrame();
    press_(false);
    if (measured == Measured::Release) seconds = TimedFrame(frameAllocations);
    else host_->StepFrame();
    settle_();
    return seconds;
  }

  // Why the scene cannot be measured (it could not be set up, or the press did not do what it
  // should, or the puzzle got solved); empty while all is well.
  std::string failure;
  std::function<bool()> broken = [] { return false; };

 private:
  [[gnu::noinline]] double TimedFrame(long& frameAllocations) {
    const long before = allocations.load(std::memory_order_relaxed);
    const auto begin = std::chrono::steady_clock::now();
    host_->StepFrame();
    const auto end = std::chrono::steady_clock::now();
    frameAllocations += allocations.load(std::memory_order_relaxed) - before;
    return std::chrono::duration<double>(end - begin).count();
  }

  // A mouse click at a screen point, as a player makes it (untimed set-up steps).
  void Click(Vector2 point) { driver_->Click(point); }
  static Vector2 Centre(const Component& c) { return RectTransform::Ensure(c.GetGameObject()).ScreenRect().Center(); }
  bool MenuOn(const char* name) {
    Menu* menu = GetWorld().Get<Framework>().Menus().Find(name);
    return menu && menu->IsOn();
  }
  bool ClickElement(const char* menuName, const char* elementName) {
    Menu* menu = GetWorld().Get<Framework>().Menus().Find(menuName);
    MenuElement* element = menu ? menu->GetElementWithName(elementName) : nullptr;
    if (!menu || !menu->IsOn() || !element) return false;
    Click(element->ScreenRect().Center());
    host_->StepFrames(2);
    return true;
  }

  // One piece shuttles between the two right-hand cells of the bottom row.
  void SetUpSlide() {
    SlidePuzzleController* board = SlidePuzzleDemoScene::FindController(GetWorld());
    nextPoint_ = [this, board] {
      const auto& row = board->PiecesGrid[2].horizontalGridObj;
      const int column = row[3].gameObj ? 3 : 2;
      return SlidePuzzleDemoScene::CellScreenPoint(GetWorld(), *board, 2, column);
    };
    settle_ = [this, board] {
      host_->StepUntil(
          [board] {
            for (const auto& row : board->PiecesGrid)
              for (const auto& cell : row.horizontalGridObj)
                if (GameObject* piece = cell.gameObj.Get())
                  if (piece->GetComponent<SlidePuzzleButton>()->isMoving) return false;
            return true;
          },
          120);
      host_->StepFrames(2);
    };
    broken = [board] { return board->puzzleSolved; };
  }

  // Wheel 1 turns one way and back with its two number buttons.
  void SetUpCircle() {
    host_->StepSeconds(CirclePuzzleDemoScene::INTRODUCTION_SECONDS);
    nextPoint_ = [this] {
      const char* button = (presses_++ % 2 == 0) ? "Number 1" : "Number 4";
      return CirclePuzzleDemoScene::ButtonScreenPoint(GetWorld(), button).value_or(Vector2{0, 0});
    };
    settle_ = [this] { host_->StepSeconds(CirclePuzzleDemoScene::PRESS_INTERVAL_SECONDS); };
  }

  // The wheel steps one way and back.
  void SetUpSigil() {
    nextPoint_ = [this] { return SigilWheelSolution::WheelPoint(GetWorld(), presses_++ % 2 == 0); };
    settle_ = [this] { host_->StepSeconds(SigilWheelSolution::CLICKINTERVAL); };
  }

  // Daroraraz walks from her start to a point of the start section and back, clicked on the
  // floor; the shield and the hologhouls are out of the way.
  void SetUpChase() {
    Character* she = GetWorld().Get<Framework>().Player();
    auto* goal = GetWorld().FindObjectOfType<ChaseGoal>();
    if (!she || !goal) {
      failure = "the chase level has no player or goal";
      return;
    }
    const Vector3 home = ChaseDemoScene::DarorarazStart();
    const Vector3 away = home + Vector3(1.2f, 0, -1.0f);
    nextPoint_ = [this, home, away] { return driver_->ScreenOf(presses_++ % 2 == 0 ? away : home); };
    settle_ = [this, she] {
      host_->StepUntil([she] { return !she->IsMovingAlongPath(); }, 300);
      host_->StepFrames(3);
    };
    broken = [this, goal] { return goal->solved || GetWorld().Log().Contains("caught Daroraraz"); };
  }

  // A click on the control room (it has nothing to press; the sheet keeps crackling).
  void SetUpSignal() {
    nextPoint_ = [this] {
      const Vector2 screen{static_cast<float>(GetWorld().Screen().Width()),
                           static_cast<float>(GetWorld().Screen().Height())};
      return Vector2{screen.x * 0.5f, screen.y * 0.4f};
    };
    settle_ = [this] { host_->StepFrames(2); };
  }

  // The vault's walk: the pointer on the floor and space pressed, there and back.
  void SetUpFog() {
    Character* player = GetWorld().Get<Framework>().Player();
    if (!player) {
      failure = "the vault has no player";
      return;
    }
    const Vector3 start = FogDemoScene::PlayerStart();
    const Vector3 away = start + Vector3(2.0f, 0, 1.0f);
    nextPoint_ = [this, start, away] { return driver_->ScreenOf(presses_++ % 2 == 0 ? away : start); };
    press_ = [this](bool down) { Input().SetKey("space", down); };
    settle_ = [this, player] {
      host_->StepUntil([player] { return !player->IsMovingAlongPath(); }, 600);
      host_->StepFrames(2);
    };
  }

  // The shield harmonica opened and closed with its button.
  void SetUpMenus() {
    nextPoint_ = [this] { return MenusDemoScene::ButtonPoint(GetWorld(), "HarmonicaButton"); };
    settle_ = [this] { host_->StepSeconds(0.5); };
  }

  // The device panel goes away, the captain is asked to talk, and then "What is that music?"
  // is picked again and again: he answers and the conversation comes back.
  void SetUpShell() {
    host_->StepSeconds(0.5);
    if (!ClickElement("ShieldHarmonica", "OK") || !ClickElement("Keepables", "Talk") ||
        !host_->StepUntil([this] { return MenuOn("Conversation"); }, 600)) {
      failure = "the captain's conversation did not open";
      return;
    }
    host_->StepFrames(2);
    nextPoint_ = [this] {
      Menu* menu = GetWorld().Get<Framework>().Menus().Find("Conversation");
      return menu->GetElementWithName("DialogueList2")->ScreenRect().Center();
    };
    settle_ = [this] {
      host_->StepFrames(10);
      host_->StepUntil([this] { return MenuOn("Conversation"); }, 600);
      host_->StepFrames(2);
    };
    broken = [this] { return !MenuOn("Conversation"); };
  }

  // The achievements screen opened with the room's button, then clicked away.
  void SetUpAchievements() {
    if (!host_->StepUntil([] { return AchievementHandler::AuthenticationWorked(); }, 120)) {
      failure = "the achievements sign-in did not work";
      return;
    }
    host_->StepFrames(2);
    nextPoint_ = [this] {
      const Gui& gui = GetWorld().Get<Gui>();
      if (GetWorld().FindObjectOfType<AchievementsScreen>()) return gui.GuiToScreenPoint({640, 360});
      const auto button = gui.FindControl("Achievements");
      return button ? gui.GuiToScreenPoint(button->rect.Center()) : Vector2{0, 0};
    };
    settle_ = [this] { host_->StepFrames(3); };
  }

  // The report form opened (Shift+B, then its toggle), then its title and description fields
  // clicked in turn.
  void SetUpBugReport() {
    World& world = GetWorld();
    UsageExample* reporter = UsageExample::Instance(world);
    UIManager* form = UIManager::Instance(world);
    if (!reporter || !form || !host_->StepUntilRealTime([&] { return reporter->IsConnected(); }, 20.0)) {
      failure = "the bug reporter did not connect to its fake Trello";
      return;
    }
    Input().SetKey("left shift", true);
    host_->StepFrame();
    Input().SetKey("b", true);
    host_->StepFrame();
    Input().SetKey("b", false);
    Input().SetKey("left shift", false);
    host_->StepFrame();
    GameObject* toggleObject = world.Find("BugReporter/ShowReportBugUIToggle");
    Toggle* toggle = toggleObject ? toggleObject->GetComponent<Toggle>() : nullptr;
    if (!toggle) {
      failure = "the bug reporter's toggle did not show";
      return;
    }
    Click(Centre(*toggle));
    if (!toggle->IsOn()) {
      failure = "the report form did not open";
      return;
    }
    host_->StepFrames(2);
    nextPoint_ = [this, form] {
      const InputField* field = (presses_++ % 2 == 0) ? form->inputTitle.Get() : form->inputDescription.Get();
      return Centre(*field);
    };
    settle_ = [this] { host_->StepFrames(2); };
    broken = [toggle] { return !toggle->IsOn(); };
  }

  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<app::AutoplayDriver> driver_;
  std::function<Vector2()> nextPoint_ = [] { return Vector2{0, 0}; };
  std::function<void(bool)> press_ = [this](bool down) { Input().SetMouseButton(0, down); };
  std::function<void()> settle_ = [] {};
  long presses_ = 0;
};

void SceneFrame(benchmark::State& state, const std::string& scene, Measured measured) {
  SceneRun run(scene);
  if (!run.failure.empty()) {
    state.SkipWithError(run.failure.c_str());
    return;
  }
  long frameAllocations = 0;
  // One cycle before the run, so first-time work (caches, the first press) is not measured.
  run.Cycle(measured, frameAllocations);
  frameAllocations = 0;
  for (auto _ : state) {
    state.SetIterationTime(run.Cycle(measured, frameAllocations));
    if (run.broken()) {
      state.SkipWithError("the press stopped doing what it should (or the puzzle was solved) during the run");
      break;
    }
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(frameAllocations), benchmark::Counter::kAvgIterations);
}

// Every scene the program has, so a new one shows up here (as an error until it gets a press).
void Register() {
  for (const auto& catalogScene : app::DemoSceneCatalog()) {
    for (auto [name, measured] : {std::pair{"Rest", Measured::Rest}, std::pair{"Press", Measured::Press},
                                  std::pair{"Release", Measured::Release}}) {
      const Measured m = measured;
      const std::string s = catalogScene.name;
      benchmark::RegisterBenchmark(("BM_SceneFrame/" + s + "/" + name).c_str(),
                                   [s, m](benchmark::State& state) { SceneFrame(state, s, m); })
          ->UseManualTime()
          ->Unit(benchmark::kMicrosecond)
          ->Iterations(200)
          ->Repetitions(5)
          ->ReportAggregatesOnly(true);
    }
  }
}

const int registered = (Register(), 0);

}  // namespace
