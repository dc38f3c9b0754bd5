// The game's options handler: profile names, where the options land, the identical-options skip
// and its log, loading, deleting, and the fixed active profile.
#include <gtest/gtest.h>

#include <string>

#include "game/save/OptionsFileHandlerMediator.h"
#include "tests/game/save/SaveTestSupport.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;
using testing::FilesIn;
using testing::ReadText;

// Calls the handler directly and compares the files in the options folder with what it logs.
// Successes go to the framework's log and storage failures to the world's log, so the tests read
// both. The handler remembers its last write, which makes the order of calls matter: a repeat is
// skipped only while profile and text are the same and the stored file is still there. A test that
// makes a new world also needs a new handler, since each one is bound to a framework.
class OptionsTest : public testing::SaveFixture {
 protected:
  OptionsFileHandlerMediator options{fw()};
  std::size_t FrameworkLogCount(const std::string& text) { return fw().Log().Count(text); }
};

TEST_F(OptionsTest, EachProfileHasANameMadeFromTheSaveFileName) {
  struct Case {
    const char* saveFileName;
    int profileID;
    const char* name;
  };
  // Spaces become underscores, and an empty save file name is replaced by "Profile". One handler
  // gives all four names, so the setting is read at each call and not kept from construction.
  const Case cases[] = {
      {"Quillow", 0, "Tavo_Quillow_0"},
      {"Quillow", 3, "Tavo_Quillow_3"},
      {"Quillow Deluxe", 0, "Tavo_Quillow_Deluxe_0"},
      {"", 0, "Tavo_Profile_0"},
  };
  for (const Case& c : cases) {
    fw().Settings().saveFileName = c.saveFileName;
    EXPECT_EQ(options.GetPrefKeyName(c.profileID), c.name) << "'" << c.saveFileName << "'";
  }
}

TEST_F(OptionsTest, AnIdenticalRepeatForTheSameProfileIsStoredAndLoggedOnce) {
  const fs::path profile0 = Data() / "options" / "Tavo_Quillow_0";
  options.SaveOptions(0, "{\"language\":2}", false);
  // The last argument differs from the first call, yet this still counts as a repeat: profile and
  // text decide.
  options.SaveOptions(0, "{\"language\":2}", true);
  EXPECT_EQ(ReadText(profile0), "{\"language\":2}");
  EXPECT_EQ(FrameworkLogCount("'Tavo_Quillow_0' saved"), 1u);
  // The options sit in their own folder of the data folder: never loose among the save files.
  EXPECT_TRUE(FilesIn(Data()).empty());

  // The text equals the last one written, so only the other profile ID makes this a new write.
  options.SaveOptions(1, "{\"language\":2}", false);
  EXPECT_EQ(ReadText(Data() / "options" / "Tavo_Quillow_1"), "{\"language\":2}");
  EXPECT_EQ(FrameworkLogCount("'Tavo_Quillow_1' saved"), 1u);

  options.SaveOptions(0, "{\"language\":3}", false);
  EXPECT_EQ(ReadText(profile0), "{\"language\":3}");
  EXPECT_EQ(FrameworkLogCount("'Tavo_Quillow_0' saved"), 2u);
  EXPECT_EQ(options.previousProfileID, 0);

  // Deleted in between: the same text must be stored again, not skipped.
  options.DeleteOptions(0);
  options.SaveOptions(0, "{\"language\":3}", false);
  EXPECT_EQ(ReadText(profile0), "{\"language\":3}");
}

TEST_F(OptionsTest, LoadingAndDeletingLogOnlyWhatWasThere) {
  // A profile without a file answers with empty text, and deleting it does nothing; neither counts
  // as an error worth logging.
  EXPECT_EQ(options.LoadOptions(0, true), "");
  EXPECT_FALSE(options.DoesProfileExist(0));
  options.DeleteOptions(0);
  EXPECT_TRUE(fw().Log().Entries().empty());

  options.SaveOptions(0, "{\"lastSaveID\":4}", false);
  EXPECT_TRUE(options.DoesProfileExist(0));
  EXPECT_EQ(options.LoadOptions(0, false), "{\"lastSaveID\":4}");
  EXPECT_EQ(FrameworkLogCount("'Tavo_Quillow_0' loaded "), 1u);

  options.DeleteOptions(0);
  EXPECT_FALSE(options.DoesProfileExist(0));
  EXPECT_EQ(FrameworkLogCount("'Tavo_Quillow_0' deleted"), 1u);
}

TEST_F(OptionsTest, TheActiveProfileIsAlwaysTheFirst) {
  // Both a plausible ID and a negative one leave the answer at 0, so the argument has no effect.
  for (int profile : {3, -1, 0}) {
    options.SetActiveProfile(profile);
    EXPECT_EQ(options.GetActiveProfile(), 0);
  }
}

TEST_F(OptionsTest, WithoutStorageNothingIsClaimedAsSaved) {
  NewWorld(ConfigFor(TargetPlatform::Android));
  // The fixture's own handler belongs to the framework that NewWorld has just replaced.
  OptionsFileHandlerMediator phone(fw());
  phone.SaveOptions(0, "{}", false);
  EXPECT_FALSE(fw().Log().Contains("saved"));
  EXPECT_TRUE(LogContains("Could not save options 'Tavo_Quillow_0'"));
  EXPECT_EQ(phone.LoadOptions(0, false), "");
}

TEST_F(OptionsTest, StorageErrorsAreLoggedAndLeaveNothingRemembered) {
  // The profile's name is taken by a folder.
  fs::create_directories(Data() / "options" / "Tavo_Quillow_0" / "inside");
  // The inner folder keeps the blocking one from being empty, so it cannot simply be removed or
  // replaced to make room for the file.
  options.SaveOptions(0, "{}", false);
  EXPECT_TRUE(LogContains("Could not save options 'Tavo_Quillow_0': "));
  // -1 means no write is remembered. If the failed one were, the next identical call could be
  // skipped as already stored.
  EXPECT_EQ(options.previousProfileID, -1);
  EXPECT_EQ(options.LoadOptions(0, false), "");
  EXPECT_TRUE(LogContains("Could not load options 'Tavo_Quillow_0': "));
}

}  // namespace
}  // namespace quillow
