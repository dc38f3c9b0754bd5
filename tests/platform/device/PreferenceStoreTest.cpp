/*
 * Checks that stored settings and whole files survive restarts, damaged data and failed writes.
 * The fixture tests write through world().Preferences() and then call NewWorld(), so that the next
 * read depends on what reached the disk and not on what the earlier world still held. The
 * FileIOTest cases call WriteFileAtomically directly with a target and a staging folder; after a
 * failure they look at the error text, at the target and at whether the staging folder is empty. A
 * last test resolves the data folder from an argument or from the environment.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/device/PreferenceStore.h"
#include "platform/framework/Framework.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class PreferenceStoreTest : public testing::WorldFixture {};

TEST_F(PreferenceStoreTest, ValuesWrittenInOneRunAreReadInTheNext) {
  world().Preferences().SetString("firstStart", "hasalreadyRan");
  world().Preferences().SetInt("reportAchievement_Bookworm", 1);
  NewWorld();
  EXPECT_EQ(world().Preferences().GetString("firstStart"), "hasalreadyRan");
  EXPECT_EQ(world().Preferences().GetInt("reportAchievement_Bookworm"), 1);
  EXPECT_EQ(world().Preferences().GetString("missing"), "");
  EXPECT_EQ(world().Preferences().GetInt("missing"), 0);
  EXPECT_EQ(world().Preferences().GetInt("firstStart"), 0);  // a string read as int
}

TEST_F(PreferenceStoreTest, TheStoreLivesOutsideTheSaveFolderItself) {
  world().Preferences().SetString("k", "v");
  // The iterator does not go down into subfolders, so a file inside a folder such as preferences
  // is allowed; only a regular file directly in the data folder fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(dataFolder().Path()))
    EXPECT_FALSE(entry.is_regular_file()) << entry.path();
}

TEST_F(PreferenceStoreTest, AFileCutShortOnDiskIsAnsweredAsEmptyValues) {
  world().Preferences().SetString("firstStart", "hasalreadyRan");
  const auto file = world().Preferences().File();
  const auto text = ReadWholeFile(file).value();
  {
    // The inner block closes the stream, so the shortened text is on disk before the next world
    // reads it.
    std::ofstream cut(file, std::ios::binary | std::ios::trunc);
    // Half of the bytes stay, which makes this the case of a file that exists and has content but
    // ends too early, not that of a missing or empty one.
    cut << text.substr(0, text.size() / 2);
  }
  NewWorld();
  EXPECT_EQ(world().Preferences().GetString("firstStart"), "");
  EXPECT_TRUE(LogContains("could not be read"));
  world().Preferences().SetString("firstStart", "again");  // the store still works
  NewWorld();
  EXPECT_EQ(world().Preferences().GetString("firstStart"), "again");
}

TEST_F(PreferenceStoreTest, AValueThatIsNotValidTextStillSavesWithTheOthers) {
  // A name cut to a byte count can end in half a character.
  const std::string cut = std::string("Ren\xC3\xA9").substr(0, 4);
  world().Preferences().SetString("firstStart", "hasalreadyRan");
  // The cut string is the letters R, e, n and the byte C3, which opens a two-byte UTF-8 character
  // whose second byte is gone. One good value is written before it and one after it, so both must
  // outlive the bad one.
  EXPECT_NO_THROW(world().Preferences().SetString("playerName", cut));
  EXPECT_EQ(world().Preferences().GetString("playerName"), cut);  // as given, for this run
  EXPECT_NO_THROW(world().Preferences().SetInt("volume", 7));
  NewWorld();
  EXPECT_EQ(world().Preferences().GetString("firstStart"), "hasalreadyRan");
  EXPECT_EQ(world().Preferences().GetInt("volume"), 7);
  // Only the first three letters are compared after the restart: the broken last byte may come
  // back in another form.
  EXPECT_EQ(world().Preferences().GetString("playerName").substr(0, 3), "Ren");
  EXPECT_FALSE(LogContains("could not be read"));
}

TEST(FileIOTest, AFailedReplaceLeavesTheOldFileAsItWas) {
  testing::TempFolder folder;
  const auto target = folder.Path() / "Quillow_1.save";
  std::string error;
  // There must be old content to lose, so the test stops here if the first write fails.
  ASSERT_TRUE(WriteFileAtomically(target, "old", folder.Path() / "staging", &error)) << error;
  // The staging folder cannot be made (a file is in its place): the write must fail cleanly.
  { std::ofstream block(folder.Path() / "blocked"); }
  EXPECT_FALSE(WriteFileAtomically(target, "new", folder.Path() / "blocked" / "staging", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadWholeFile(target).value(), "old");
  // A folder where the file should be.
  std::filesystem::create_directory(folder.Path() / "Quillow_2.save");
  // The staging folder is usable this time, so the failure comes from the target: a file cannot be
  // renamed over a directory.
  EXPECT_FALSE(WriteFileAtomically(folder.Path() / "Quillow_2.save", "x", folder.Path() / "staging", &error));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "Quillow_2.save"));
  // No temporary files are left behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "staging"));
}

TEST(FileIOTest, AReplaceThatCannotHappenSaysWhyAndLeavesNothingBehind) {
  testing::TempFolder folder;
  const auto staging = folder.Path() / "staging";
  struct Case {
    const char* name;
    std::filesystem::path target;
    std::filesystem::path staging;
    // An errno value; its message text has to appear in the reported error.
    int cause;
  };
  std::vector<Case> cases{
      {"the target's folder is missing", folder.Path() / "gone" / "Quillow_1.save", staging, ENOENT}};
  // Shared memory is a file system of its own on Linux: a rename from there cannot work.
  struct stat shm {
  }, tmp{};
  // The second case is added only where it can be produced: /dev/shm must exist and its device
  // number must differ from that of the temporary folder. If both were on one file system, the
  // rename would work and the case would prove nothing.
  if (::stat("/dev/shm", &shm) == 0 && ::stat(folder.Path().c_str(), &tmp) == 0 && shm.st_dev != tmp.st_dev)
    cases.push_back({"staging on another file system", folder.Path() / "Quillow_2.save",
                     std::filesystem::path("/dev/shm") / folder.Path().filename(), EXDEV});
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(c.target, "new", c.staging, &error)) << c.name;
    // The message is built from the errno value, so the test looks for the real cause without
    // fixing the wording around it.
    EXPECT_NE(error.find(std::generic_category().message(c.cause)), std::string::npos) << c.name << ": " << error;
    EXPECT_FALSE(std::filesystem::exists(c.target)) << c.name;
    // is_empty throws for a path that does not exist, so this also requires the staging folder to
    // have been made, even where the target's own folder is missing.
    EXPECT_TRUE(std::filesystem::is_empty(c.staging)) << c.name;
    std::error_code ec;
    // The shared memory folder lies outside the temporary folder and is removed here by hand. With
    // the error code argument a failed removal does not throw.
    if (c.staging != staging) std::filesystem::remove_all(c.staging, ec);
  }
}

// A process number no live process has, for temporary files whose writer is gone.
int DeadProcess() {
  // Signal 0 sends nothing and only asks whether the process exists. Only ESRCH counts as dead:
  // EPERM also makes kill fail, but then the process is there and belongs to someone else.
  for (int pid = 4194000; pid > 100000; pid -= 997)
    if (::kill(pid, 0) != 0 && errno == ESRCH) return pid;
  // Zero means that no number was found, and the caller then skips its test.
  return 0;
}

// The parent folder must exist already, because ofstream makes no folders and its failure would go
// unnoticed here.
void Touch(const std::filesystem::path& file) { std::ofstream(file) << "left over"; }

TEST_F(PreferenceStoreTest, StartUpRemovesWhatEndedWritesLeftAndNeverFollowsALink) {
  const int dead = DeadProcess();
  if (dead == 0) GTEST_SKIP() << "no free process number";
  // A leftover carries the name of the file being written, then its writer's process number, a
  // further number and .tmp, for example preferences.json.4194000.3.tmp.
  const std::string leftover = "preferences.json." + std::to_string(dead) + ".3.tmp";
  const auto data = dataFolder().Path();
  // The preference store's own folder and the staging folder are both cleaned.
  world().Preferences().SetString("firstStart", "hasalreadyRan");
  Touch(data / "preferences" / leftover);
  std::filesystem::create_directories(data / "staging");
  Touch(data / "staging" / ("Quillow_1.save." + std::to_string(dead) + ".0.tmp"));
  // A link inside the staging folder, named like a leftover, pointing at a player's file.
  std::filesystem::create_directories(data / "elsewhere");
  Touch(data / "elsewhere" / "keep.txt");
  const auto link = data / "staging" / ("Quillow_2.save." + std::to_string(dead) + ".0.tmp");
  std::filesystem::create_symlink(data / "elsewhere" / "keep.txt", link);
  NewWorld();
  world().Get<Framework>();
  StepFrames(1);  // the framework's start-up clean-up runs with its first frame
  EXPECT_FALSE(std::filesystem::exists(data / "preferences" / leftover));
  EXPECT_FALSE(std::filesystem::exists(data / "staging" / ("Quillow_1.save." + std::to_string(dead) + ".0.tmp")));
  // is_symlink looks at the link itself, while exists would follow it. Together with the next
  // check this shows that both the link and the file it points to were kept.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::exists(data / "elsewhere" / "keep.txt"));
  EXPECT_EQ(world().Preferences().GetString("firstStart"), "hasalreadyRan");

  // A staging folder that is a link to another folder: nothing in that folder is touched.
  testing::TempFolder outside;
  const auto victim = outside.Path() / ("Quillow_1.save." + std::to_string(dead) + ".0.tmp");
  Touch(victim);
  // The name must be free before a link can take it. remove_all deletes the link inside the
  // folder, not the file it points to.
  std::filesystem::remove_all(data / "staging");
  std::filesystem::create_directory_symlink(outside.Path(), data / "staging");
  NewWorld();
  StepFrames(1);
  EXPECT_TRUE(std::filesystem::exists(victim));
}

TEST(FileIOTest, AFailingCloseAfterAGoodSyncIsAFailedWrite) {
  testing::TempFolder folder;
  const auto target = folder.Path() / "Quillow_1.save";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(target, "old", folder.Path() / "staging", &error)) << error;
  // CloseForWrites gives back a reference, so assigning to it changes the function that later
  // writes close with. The real one is kept here to be put back.
  const detail::CloseFunction realClose = detail::CloseForWrites();
  // The descriptor is really closed, so none leaks. errno is set after that call, because close
  // may change it itself.
  detail::CloseForWrites() = [](int fd) {
    ::close(fd);
    errno = EIO;
    return -1;
  };
  const bool written = WriteFileAtomically(target, "new", folder.Path() / "staging", &error);
  // Put back before the checks, so that no later write meets the failing close.
  detail::CloseForWrites() = realClose;
  EXPECT_FALSE(written);
  EXPECT_NE(error.find(std::generic_category().message(EIO)), std::string::npos) << error;
  // The old content shows that the result of the close counts before the target is replaced, not
  // after.
  EXPECT_EQ(ReadWholeFile(target).value(), "old");
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path() / "staging"));
}

TEST(DataFoldersTest, TheExplicitFolderWinsThenTheEnvironment) {
  EXPECT_EQ(DataFolders::ResolvePersistentDataPath("/x/y"), "/x/y");
  setenv("QUILLOW_DATA_DIR", "/from/env", 1);
  // An empty argument means that no explicit folder was given, so the environment decides.
  EXPECT_EQ(DataFolders::ResolvePersistentDataPath(""), "/from/env");
  unsetenv("QUILLOW_DATA_DIR");
  setenv("XDG_DATA_HOME", "/xdg", 1);
  // XDG_DATA_HOME is a base folder for many programs, so a folder name is added to it, while
  // QUILLOW_DATA_DIR is taken as it stands.
  EXPECT_EQ(DataFolders::ResolvePersistentDataPath(""), "/xdg/quillow");
}

}  // namespace
}  // namespace quillow
