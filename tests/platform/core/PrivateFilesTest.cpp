/*
 * Checks on the real file system that files written or copied atomically end up with mode 0600,
 * and the folders made for them with 0700. Everything is created first under one temporary folder,
 * and only then are the modes read back. Folders that already exist and paths blocked by a file
 * come last.
 */
#include "platform/core/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/device/DataFolders.h"
#include "tests/support/TempFolder.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;

// A failed stat gives 0, which matches none of the expected modes, so a missing file fails its
// check.
unsigned ModeOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

TEST(PrivateFilesTest, FilesAreTheOwnersOnlyAndMissingFoldersAreMadeSo) {
  testing::TempFolder temp;
  // Under 022 a file asked for as 0666 comes out 0644 and a folder asked for as 0777 comes out
  // 0755.
  const mode_t before = ::umask(022);  // the usual umask, which would leave files readable by all
  const fs::path data = temp.Path() / "share" / "quillow";
  DeviceConfig device;
  device.persistentDataPath = data.string();
  DataFolders folders(device);
  const fs::path staging = folders.EngineFolder("staging");
  ASSERT_TRUE(WriteFileAtomically(data / "Quillow_1.save", "a save", staging));
  ASSERT_TRUE(WriteFileAtomically(data / "Quillow_1.jpg", "a picture", staging));
  ASSERT_TRUE(CopyFileAtomically(data / "Quillow_1.save", data / "Quillow_2.save", staging));
  ASSERT_TRUE(CreatePrivateFolders(data / "Report01041122" / "inner"));
  ::umask(before);

  for (const char* file : {"Quillow_1.save", "Quillow_1.jpg", "Quillow_2.save"})
    EXPECT_EQ(ModeOf(data / file), 0600u) << file;
  // "share" is never asked for by name; it is made as a missing parent.
  for (const fs::path& folder :
       {temp.Path() / "share", data, staging, data / "Report01041122", data / "Report01041122" / "inner"})
    EXPECT_EQ(ModeOf(folder), 0700u) << folder;

  // A folder that was there already keeps its mode; a file in the way is not a folder.
  fs::create_directories(temp.Path() / "shared");
  fs::permissions(temp.Path() / "shared", fs::perms(0755));
  EXPECT_TRUE(CreatePrivateFolders(temp.Path() / "shared"));
  EXPECT_EQ(ModeOf(temp.Path() / "shared"), 0755u);
  std::string error;
  EXPECT_FALSE(CreatePrivateFolders(data / "Quillow_1.save" / "x", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace quillow
