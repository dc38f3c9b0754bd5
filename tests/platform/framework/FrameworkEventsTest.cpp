/*
 * Checks that scene changes and speech raise the framework's events, and that the framework's log
 * is kept apart. The event handlers turn what they receive into strings, so one comparison covers
 * the order, the number and the arguments of the calls.
 */
#include <gtest/gtest.h>

#include "tests/platform/framework/FrameworkTestSupport.h"

namespace quillow {
namespace {

class FrameworkEventsTest : public testing::FrameworkFixture {};

TEST_F(FrameworkEventsTest, ASceneChangeRaisesAfterSceneChangeWithoutTheLoadingFlag) {
  std::vector<std::string> seen;
  // The suffix would show up if the flag were set, so plain scene names prove it was false.
  auto sub = fw().Events().AfterSceneChange.Subscribe(
      [&](bool loading) { seen.push_back(world().ActiveSceneName() + (loading ? " loading" : "")); });
  world().RegisterScene("Intro", [](World&) {});
  world().RegisterScene("Study", [](World&) {});
  world().LoadSceneNow("Intro");
  auto list = std::make_shared<ActionListAsset>("Go");
  list->Add<ActionChangeScene>("Study");
  // No scene has this name, so the action logs a message, raises no event and leaves Study in
  // place.
  list->Add<ActionChangeScene>("Attic");
  fw().ActionLists().Run(list);
  EXPECT_EQ(world().ActiveSceneName(), "Intro") << "the change waits for the end of the frame";
  StepFrames(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Intro", "Study"}));
  EXPECT_EQ(fw().CurrentSceneName(), "Study");
  EXPECT_TRUE(LogContains("No scene named 'Attic' to change to"));
}

TEST_F(FrameworkEventsTest, ASpokenLineRaisesStartOfSpeechAndLastsItsTime) {
  Character* speaker = nullptr;
  LoadScene("Study", [&](World& w) { speaker = &w.CreateObject("Daroraraz").AddComponent<Character>(); });
  std::vector<std::string> seen;
  auto sub = fw().Events().StartSpeech.Subscribe([&](Character* who, const std::string& text, int line) {
    seen.push_back((who ? who->Name() : std::string("narrator")) + ": " + text + " #" + std::to_string(line));
  });
  fw().Speech().StartSpeech(speaker, "Hello there", 12, 1.0f);
  // A line without a speaker is narration; it becomes the current text although the first line's
  // time isn't over.
  fw().Speech().StartSpeech(nullptr, "Meanwhile", 13, 1.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"Daroraraz: Hello there #12", "narrator: Meanwhile #13"}));
  EXPECT_TRUE(fw().Speech().IsSpeaking());
  EXPECT_EQ(fw().Speech().CurrentText(), "Meanwhile");
  StepSeconds(1.1);
  EXPECT_FALSE(fw().Speech().IsSpeaking());
}

TEST_F(FrameworkEventsTest, TheFrameworkLogIsAChannelOfItsOwn) {
  fw().Log().Info("File read: somewhere");
  EXPECT_TRUE(fw().Log().Contains("File read: somewhere"));
  // LogContains searches a different log, where the line must not turn up.
  EXPECT_FALSE(LogContains("File read: somewhere"));
}

}  // namespace
}  // namespace quillow
