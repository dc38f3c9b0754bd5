#ifdef QUILLOW_HAVE_WINDOW
// The sound card's side of the window host: the callback hands out the game's samples in order,
// waits for 50 ms before it starts and again after running dry, and the ring never holds more
// than 150 ms. Driven through the callback itself, no device needed.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/window/SdlAudioOutput.h"
#include "platform/host/window/SdlLibrary.h"

namespace quillow {
namespace {

// Pulls frames the way SDL's thread would; returns the left channel.
std::vector<float> Pull(SdlAudioOutput& output, int frames) {
  std::vector<float> card(static_cast<std::size_t>(frames) * 2, -1.0f);
  SdlAudioOutput::Callback(&output, reinterpret_cast<Uint8*>(card.data()),
                           static_cast<int>(card.size() * sizeof(float)));
  std::vector<float> left;
  for (int f = 0; f < frames; ++f) left.push_back(card[static_cast<std::size_t>(f) * 2]);
  return left;
}

// Frames numbered 1, 2, 3, ... on both channels.
void Push(SdlAudioOutput& output, int from, int frames) {
  std::vector<float> block;
  for (int f = 0; f < frames; ++f) block.insert(block.end(), 2, static_cast<float>(from + f));
  output.Write(block.data(), frames);
}

TEST(SdlAudioOutputTest, TheCardGetsTheSamplesInOrderAfterAShortWaitAndAgainAfterRunningDry) {
  SdlLibrary none{};
  SdlAudioOutput output(none);
  Push(output, 1, 1000);
  EXPECT_EQ(Pull(output, 512), std::vector<float>(512, 0.0f)) << "less than 50 ms waiting: silence";
  Push(output, 1001, 2000);
  const std::vector<float> first = Pull(output, 1024);
  for (int f = 0; f < 1024; ++f) ASSERT_EQ(first[static_cast<std::size_t>(f)], static_cast<float>(f + 1));
  // 1976 left: the next pull runs dry part-way, then the card waits for 50 ms again.
  const std::vector<float> dry = Pull(output, 2048);
  EXPECT_EQ(dry[1975], 3000.0f);
  EXPECT_EQ(dry[1976], 0.0f);
  EXPECT_EQ(output.Underruns(), 1u);
  Push(output, 3001, 1000);
  EXPECT_EQ(Pull(output, 256), std::vector<float>(256, 0.0f));
}

TEST(SdlAudioOutputTest, AGameRunningAheadOfTheCardIsCutAt150Milliseconds) {
  SdlLibrary none{};
  SdlAudioOutput output(none);
  Push(output, 1, 10000);
  const std::vector<float> heard = Pull(output, 8000);
  EXPECT_EQ(heard[static_cast<std::size_t>(SdlAudioOutput::MOST_FRAMES) - 1],
            static_cast<float>(SdlAudioOutput::MOST_FRAMES));
  EXPECT_EQ(heard[SdlAudioOutput::MOST_FRAMES], 0.0f) << "what was beyond 150 ms was dropped";
}

}  // namespace
}  // namespace quillow
#endif
