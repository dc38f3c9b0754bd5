// What the recorder keeps of a scene replays, in a fresh run, to the same state: the same
// objects where they were, the same text in the same field, the same frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/PreferenceStore.h"
#include "platform/input/InputManager.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/RecordingFile.h"
#include "platform/replay/RunReplay.h"
#include "platform/replay/WorldDigest.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Moves with every kind of input there is, from a place the run's seed chooses, so a replay that
// loses or shifts any of it ends somewhere else.
class Rover : public Behaviour {
 public:
  void Awake() override { GetTransform().SetLocalPosition({GetWorld().Random().Range(0.0f, 100.0f), 0, 0}); }
  void Update() override {
    InputManager& in = GetWorld().Get<InputManager>();
    Vector3 p = GetTransform().LocalPosition();
    p.x += in.GetAxis("Horizontal") * GetWorld().Clock().DeltaTime() * 50 + in.GetAxis("Mouse X");
    p.y += in.TouchCount() * 0.5f + in.Acceleration().x + in.MouseScrollDelta().y;
    if (in.GetKeyUp("space")) p.z += 1;
    if (in.GetKeyDown("left")) p.y -= 100;
    if (in.GetButtonDown("Fire1")) p.z *= -2;
    if (!in.GetJoystickNames().empty() && !in.GetJoystickNames()[0].empty()) p.z += 0.25f;
    p.z += static_cast<float>(GetWorld().Clock().RealtimeSinceStartup()) * 0.01f;
    GetTransform().SetLocalPosition(p);
    if (in.GetButtonDown("Jump")) GetTransform().Find("Flag")->GetGameObject().SetActive(false);
  }
};

void BuildForm(World& w) {
  GameObject& rover = w.CreateObject("Rover");
  rover.AddComponent<Rover>();
  w.CreateObject("Flag", &rover.GetTransform());
  GameObject& canvas = testing::MakeCanvas(w, "Canvas");
  GameObject& title = testing::MakeImage(w, "Title", canvas, {100, 300, 300, 40});
  auto& field = title.AddComponent<InputField>();
  GameObject& shown = w.CreateObject("Text", &title.GetTransform());
  field.SetTextComponent(&shown.AddComponent<Text>());
  testing::MakeEventSystem(w);
}

void BuildHall(World& w) { w.CreateObject("Rover").AddComponent<Rover>(); }

class InputRecorderTest : public testing::WorldFixture {
 protected:
  // Plays what the player would: typing into the field, keys, mouse, fingers, a pad, tilt.
  void Play() {
    input.Click({150, 320});
    host().TypeText("Crash in the gr");
    input.PressKey("right");
    StepFrames(10);
    host().TypeText("eenhouse");
    input.ReleaseKey("right");
    input.TapKey("space");
    input.MoveMouse({400, 300});
    input.MoveMouse({410, 280});
    input.Click({700, 100});
    input.TouchBegin({50, 50});
    input.TouchBegin({60, 60}, 1);
    input.TouchMove({80, 50});
    StepFrames(3);
    input.TouchEnd(1);
    input.TouchEnd();
    input.ConnectJoystick(1);
    input.SetJoystickAxis(1, 0, -0.8f);
    input.Manager().SetMouseScrollDelta({0, 2});
    input.SetAcceleration({0.3f, -1, 0});
    StepFrames(7);
    input.TapJoystickButton(1, 3);  // Y: "Jump"
    host().SetFrameSeconds(0.05f);  // a slow stretch, as a window has
    StepFrames(4);
  }

  // Replays a recording (through its file form) in a fresh folder; the digest of where it ends.
  std::uint64_t Replay(const RecordedRun& run, void (*build)(World&), std::string* fieldText = nullptr) {
    Recording recording{RecordingFile::BUILD_VERSION, {run}};
    std::string error;
    const auto read = RecordingFile::Decode(RecordingFile::Encode(recording), error);
    EXPECT_TRUE(read) << error;
    if (!read) return 0;
    testing::TempFolder folder;
    RunReplay replay(read->runs[0], folder.Path() / "data");
    EXPECT_TRUE(replay.LoadScene(build));
    while (replay.StepFrame()) {
    }
    EXPECT_EQ(replay.FramesPlayed(), run.frameCount);
    if (fieldText) *fieldText = FieldText(replay.GetWorld());
    lastReplayFrame = replay.GetWorld().Clock().FrameCount();
    return WorldDigest::Of(replay.GetWorld());
  }

  static std::string FieldText(World& w) {
    GameObject* title = w.Find("Canvas/Title");
    return title ? title->GetComponent<InputField>()->GetText() : "";
  }

  testing::InputDriver input{*this};
  std::int64_t lastReplayFrame = 0;
};

TEST_F(InputRecorderTest, TheCurrentSceneReplaysToTheSameStateWhetherFirstOrLoadedLater) {
  for (const bool loadedLater : {false, true}) {
    SCOPED_TRACE(loadedLater ? "loaded after another scene" : "first scene");
    WorldConfig config = DefaultConfig();
    config.seed = loadedLater ? 77 : 5;
    NewWorld(config);
    InputRecorder& recorder = world().Get<InputRecorder>();
    if (loadedLater) {
      LoadScene("Hall", BuildHall);
      input.PressKey("left");  // held into the next scene
      StepFrames(30);
    }
    LoadScene("Form", BuildForm);
    Play();
    ASSERT_EQ(FieldText(world()), "Crash in the greenhouse");
    ASSERT_FALSE(world().Find("Rover/Flag"));

    const RecordedRun run = recorder.SceneRecording();
    EXPECT_EQ(run.scene, "Form");
    EXPECT_EQ(run.frameCount, recorder.SceneFrames());
    EXPECT_EQ(run.framesLeftOut, 0);
    EXPECT_EQ(run.seed, config.seed);
    std::string replayedText;
    EXPECT_EQ(Replay(run, BuildForm, &replayedText), WorldDigest::Of(world()));
    EXPECT_EQ(replayedText, "Crash in the greenhouse");
    EXPECT_EQ(lastReplayFrame, world().Clock().FrameCount());
  }
}

TEST_F(InputRecorderTest, ALongSceneKeepsItsLastMinutesAndAWholeRunKeepsEverything) {
  host().SetFrameSeconds(1.0f);
  InputRecorder& recorder = world().Get<InputRecorder>();
  recorder.StartRun("Hall");
  LoadScene("Hall", BuildHall);
  const int frames = 2 * static_cast<int>(InputRecorder::CHUNK_FRAMES) + 500;
  for (int i = 0; i < frames; ++i) {
    input.Manager().SetKey("right", i % 7 < 3);
    StepFrames(1);
  }
  const RecordedRun scene = recorder.SceneRecording();
  EXPECT_GT(scene.framesLeftOut, 0);
  EXPECT_EQ(scene.framesLeftOut + scene.frameCount, frames);
  EXPECT_GE(scene.frameCount * 1.0, InputRecorder::RING_SECONDS);
  EXPECT_LE(scene.frameCount, InputRecorder::RING_SECONDS + InputRecorder::CHUNK_FRAMES);
  // The kept end starts afresh and plays to its last frame.
  Replay(scene, BuildHall);

  const RecordedRun whole = recorder.FinishRun();
  EXPECT_EQ(whole.framesLeftOut, 0);
  EXPECT_EQ(whole.frameCount, frames);
  EXPECT_EQ(Replay(whole, BuildHall), WorldDigest::Of(world()));
}

TEST_F(InputRecorderTest, TheSavesAndPreferencesTheSceneStartedFromGoBackWithTheReplay) {
  const auto data = dataFolder().Path();
  auto write = [&](const char* name, const char* text, int minutesAgo) {
    std::ofstream(data / name) << text;
    std::filesystem::last_write_time(data / name,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
  };
  // Quillow_0 is older than Quillow_3 though its name sorts first: the newest must stay newest.
  write("Quillow_0.save", "autosave||", 10);
  write("Quillow_3.save", "third||", 5);
  write("output_log.txt", "not a save", 1);
  world().Preferences().SetString("firstStart", "hasalreadyRan");
  InputRecorder& recorder = world().Get<InputRecorder>();
  LoadScene("Hall", BuildHall);
  StepFrames(2);
  // What happens to the folder after the scene started is not what it started from.
  write("Quillow_0.save", "overwritten later||", 0);

  const RecordedRun run = recorder.SceneRecording();
  testing::TempFolder folder;
  RunReplay replay(run, folder.Path());
  ASSERT_EQ(replay.Error(), "");
  auto read = [&](const char* name) {
    std::ifstream in(folder.Path() / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read("Quillow_0.save"), "autosave||");
  EXPECT_EQ(read("Quillow_3.save"), "third||");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "output_log.txt"));
  EXPECT_LT(std::filesystem::last_write_time(folder.Path() / "Quillow_0.save"),
            std::filesystem::last_write_time(folder.Path() / "Quillow_3.save"));
  EXPECT_EQ(replay.GetWorld().Preferences().GetString("firstStart"), "hasalreadyRan");
}

}  // namespace
}  // namespace quillow
