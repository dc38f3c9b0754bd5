// A bug report carries what the player did in the scene, with the save it started from, as
// "Replay.qrec" after the save; played back, it reaches the scene and the frame of the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "game/bugreport/BugReporterPanel.h"
#include "game/bugreport/UsageExample.h"
#include "platform/input/InputManager.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/RecordingFile.h"
#include "platform/replay/RunReplay.h"
#include "platform/services/trello/FakeTrelloServer.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;

// Drives about on the keys and the mouse, from where the run's seed puts it.
class Cart : public Behaviour {
 public:
  // The start comes from the world's random numbers, so a replay that doesn't restore the run's
  // seed puts the cart somewhere else from the first frame.
  void Awake() override { GetTransform().SetLocalPosition({GetWorld().Random().Range(-5.0f, 5.0f), 0, 0}); }
  // The position adds up over all frames from the key axis times the frame's length, the mouse
  // movement and the clicks. One lost input or a different frame time therefore shows in the final
  // position.
  void Update() override {
    InputManager& in = GetWorld().Get<InputManager>();
    Vector3 p = GetTransform().LocalPosition();
    p.x += in.GetAxis("Horizontal") * GetWorld().Clock().DeltaTime() + in.GetAxis("Mouse X");
    if (in.GetMouseButtonDown(0)) p.y += 1;
    GetTransform().SetLocalPosition(p);
  }
};

// Builds the scene for both the live run and the replay, so the two start from the same objects.
void BuildCart(World& w) { w.CreateObject("Cart").AddComponent<Cart>(); }

class ReplayAttachmentTest : public testing::WorldFixture {
 protected:
  static constexpr const char* KEY = "k3y-replay-4a1";
  static constexpr const char* TOKEN = "t0k-replay-77c";
  testing::InputDriver input{*this};
};

TEST_F(ReplayAttachmentTest, TheReportsReplayReachesTheSceneAndFrameOfTheReport) {
  FakeTrelloServer server(KEY, TOKEN);
  ASSERT_TRUE(server.Start());
  server.AddList(server.AddBoard("Quillow Bugs"), "Bug");
  BugReporterSettings settings;
  settings.key = KEY;
  settings.token = TOKEN;
  settings.trelloUrl = server.BaseUrl();
  settings.timeouts = {10000, 15000, 15000};
  settings.reportTypes = {"Bug"};
  // Written before the scene loads, since the recording has to carry the save the run started
  // from. The temporary stream closes at the end of the statement, which puts the text on disk.
  std::ofstream(dataFolder().Path() / "Quillow_0.save") << "the autosave||";

  // Called for its effect alone: the recorder has to be there before LoadScene for the run to be
  // recorded from its start.
  world().Get<InputRecorder>();
  BugReporterPanel::Parts parts;
  LoadScene("Workshop", [&](World& w) {
    BuildCart(w);
    w.CreateObject("EventSystem").AddComponent<EventSystem>();
    parts = BugReporterPanel::Build(w, settings);
  });
  // The server answers in real time, so the wait goes by the real clock and not by a fixed number
  // of frames.
  ASSERT_TRUE(host().StepUntilRealTime([&] { return parts.reporter->IsConnected(); }));
  input.PressKey("right");
  StepFrames(20);
  input.ReleaseKey("right");
  input.MoveMouse({300, 200});
  input.Click({350, 220});
  // Frame and position are taken just before sending. More frames pass while the report uploads,
  // and the replay must end here, not after them.
  const std::int64_t reportFrame = world().Clock().FrameCount();
  const Vector3 cartAt = world().Find("Cart")->GetTransform().LocalPosition();

  ASSERT_TRUE(parts.reporter->SendReport("Ada", "Cart lost", "It drove off", "Bug", {}));
  ASSERT_TRUE(host().StepUntilRealTime([&] { return !parts.inProgress->ActiveSelf(); }));
  const auto cards = server.Cards();
  ASSERT_EQ(cards.size(), 1u);
  std::vector<std::string> names;
  for (const auto& a : cards[0].attachments) names.push_back(a.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Simple_Log.txt", "Quillow_TrelloBug.save", "Replay.qrec"}));
  const std::string& sent = cards[0].attachments.back().bytes;

  // The report folder keeps the same bytes.
  std::string kept;
  // The report folder's name isn't assumed: any folder in the data folder that holds a Replay.qrec
  // will do. If there is none, kept stays empty and the comparison fails.
  for (const auto& e : fs::directory_iterator(dataFolder().Path()))
    if (e.is_directory() && fs::exists(e.path() / "Replay.qrec"))
      kept = [&] {
        std::ifstream in(e.path() / "Replay.qrec", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
      }();
  EXPECT_EQ(kept, sent);

  std::string error;
  const auto recording =
      RecordingFile::Decode(std::span(reinterpret_cast<const std::uint8_t*>(sent.data()), sent.size()), error);
  ASSERT_TRUE(recording) << error;
  ASSERT_EQ(recording->runs.size(), 1u);
  const RecordedRun& run = recording->runs[0];
  EXPECT_EQ(run.scene, "Workshop");
  ASSERT_FALSE(run.files.empty());
  EXPECT_EQ(run.files[0].path, "Quillow_0.save");
  EXPECT_EQ(run.files[0].contents, "the autosave||");

  // Played without the reporter (a replay sends nothing): the cart is where it was at the report.
  testing::TempFolder folder;
  // The replay gets an empty folder of its own, so the save found there at the end can only have
  // come from the recording. The folder is declared first and so outlives the replay that uses it.
  RunReplay replay(run, folder.Path());
  ASSERT_TRUE(replay.LoadScene(BuildCart));
  while (replay.StepFrame()) {
  }
  EXPECT_EQ(replay.GetWorld().ActiveSceneName(), "Workshop");
  EXPECT_EQ(replay.GetWorld().Clock().FrameCount(), reportFrame);
  // Compared exactly, without a tolerance: the same seed, frame times and inputs must give the
  // same floats.
  EXPECT_EQ(replay.GetWorld().Find("Cart")->GetTransform().LocalPosition(), cartAt);
  EXPECT_TRUE(fs::exists(folder.Path() / "Quillow_0.save"));
}

}  // namespace
}  // namespace quillow
