// quillow play opens a real window (under a virtual X display) and shows the scene in it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/core/FileIO.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"
#include "tests/support/TempFolder.h"

namespace {

bool HaveCommand(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(WindowPlayTest, PlaySlideOpensAWindowThatShowsTheScene) {
  if (!HaveCommand("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (test.sh installs it)";
  quillow::testing::TempFolder folder;
  const auto shot = folder.Path() / "window.png";
  // Leak reports are off for this one program: SDL's GL driver (Mesa) and D-Bus keep a few
  // allocations of their own, and the driver is unloaded before the report could name it.
  // Every other sanitizer check stays on, and the in-process tests still look for our leaks.
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x800x24' ") +
                              QUILLOW_BINARY + " play slide --seconds 2 --screenshot " + shot.string() +
                              " --data-dir " + (folder.Path() / "data").string() + " > " +
                              (folder.Path() / "out.txt").string() + " 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_EQ(status, 0) << "quillow play failed; see its output";
  ASSERT_TRUE(std::filesystem::exists(shot));

  const std::optional<std::string> file = quillow::ReadWholeFile(shot);
  ASSERT_TRUE(file.has_value());
  const quillow::DecodedImage image = quillow::ImageCodec::Decode(
      std::span(reinterpret_cast<const std::uint8_t*>(file->data()), file->size()), quillow::Texture::MAX_SIDE);
  ASSERT_TRUE(image.Ok()) << image.error;
  const int w = image.width;
  const int h = image.height;
  const auto* pixels = reinterpret_cast<const unsigned char*>(image.pixels.data());
  EXPECT_GT(w, 100);
  EXPECT_GT(h, 100);
  // Not blank: the picture holds clearly different colours (board pieces on a background).
  int minSum = 255 * 3;
  int maxSum = 0;
  int distinct = 0;
  unsigned last = 0xFFFFFFFFu;
  for (int i = 0; i < w * h; i += 97) {
    const unsigned char* p = pixels + 4 * i;
    const int sum = p[0] + p[1] + p[2];
    minSum = std::min(minSum, sum);
    maxSum = std::max(maxSum, sum);
    const unsigned rgb = (p[0] << 16) | (p[1] << 8) | p[2];
    if (rgb != last) ++distinct;
    last = rgb;
  }
  EXPECT_GT(maxSum - minSum, 120);
  EXPECT_GT(distinct, 20);
}

}  // namespace
