// The pictures in docs/snapshots are what the build draws: the runs of docs/snapshots/runs.txt
// are played here as scripts/update-doc-pictures.sh plays them, and every picture of the folder
// is compared with the one the run drew now. The folder is held to the build once
// docs/snapshots/CHECKED is there (scripts/update-doc-pictures.sh --enforce); until then, while
// several branches change what the scenes draw, the test says so and skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/QuillowProgram.h"
#include "platform/core/FileIO.h"
#include "platform/render/ImageCodec.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

namespace fs = std::filesystem;

const fs::path DOCS = fs::path(QUILLOW_SOURCE_DIR) / "docs" / "snapshots";

struct DocRun {
  std::vector<std::string> args;
  std::string renameFrom, renameTo;
};

std::vector<DocRun> Runs() {
  std::vector<DocRun> runs;
  std::ifstream in(DOCS / "runs.txt");
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    std::istringstream words(line);
    DocRun run;
    for (std::string word; words >> word;) {
      if (word == "rename") {
        words >> run.renameFrom >> run.renameTo;
        break;
      }
      run.args.push_back(word);
    }
    if (!run.args.empty()) runs.push_back(run);
  }
  return runs;
}

DecodedImage Decode(const fs::path& path) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return {};
  return ImageCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), 8192);
}

// How many pixels differ by more than a step of 2 in a channel (what a different vector path
// might round otherwise); -1 when the sizes differ.
long long PixelsApart(const DecodedImage& a, const DecodedImage& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  long long apart = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const Color32 p = a.pixels[i], q = b.pixels[i];
    apart += std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2 || std::abs(p.a - q.a) > 2;
  }
  return apart;
}

TEST(DocPicturesTest, EveryPictureInTheDocsIsWhatTheBuildDraws) {
  if (!fs::exists(DOCS / "CHECKED"))
    GTEST_SKIP() << "docs/snapshots is not held to the build yet (scripts/update-doc-pictures.sh --enforce)";
  quillow::testing::TempFolder folder;
  std::map<std::string, fs::path> drawn;
  int number = 0;
  for (const DocRun& run : Runs()) {
    ++number;
    const fs::path shots = folder.Path() / ("run-" + std::to_string(number));
    std::vector<std::string> args = run.args;
    for (const std::string& extra :
         {std::string("--data-dir"), (folder.Path() / ("data-" + std::to_string(number))).string(),
          std::string("--snapshots"), shots.string()})
      args.push_back(extra);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunQuillow(args, out, err), 0) << out.str() << err.str();
    for (const auto& entry : fs::directory_iterator(shots)) {
      std::string name = entry.path().filename().string();
      if (!run.renameFrom.empty() && name.rfind(run.renameFrom, 0) == 0)
        name = run.renameTo + name.substr(run.renameFrom.size());
      drawn[name] = entry.path();
    }
  }
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(DOCS)) {
    if (entry.path().extension() != ".png") continue;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const auto it = drawn.find(name);
    ASSERT_NE(it, drawn.end()) << "no run draws docs/snapshots/" << name;
    const DecodedImage kept = Decode(entry.path());
    const DecodedImage now = Decode(it->second);
    ASSERT_TRUE(kept.ok && now.ok) << kept.error << now.error;
    EXPECT_EQ(PixelsApart(kept, now), 0) << "docs/snapshots/" << name
                                         << " is stale: run scripts/update-doc-pictures.sh";
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace quillow::app
