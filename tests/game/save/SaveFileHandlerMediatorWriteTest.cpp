// The game's save-file handler on the desktop build's plain files: labels and time strings, saving
// with the identical-save skip, loading, deleting and the autosave duplicate.
#include <gtest/gtest.h>

#include <regex.h>
#include <optional>
#include <string>
#include <vector>

#include "tests/game/save/MediatorTestSupport.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;
using testing::MediatorTest;
using testing::ReadText;
using testing::SetAge;
using testing::WriteText;

// Whether the whole text matches the POSIX extended pattern (std::regex would add seconds to
// this file's build for one check).
bool MatchesWhole(const std::string& text, const std::string& pattern) {
  // The added ^ and $ make a partial match fail. They bind tighter than a top-level |, so a
  // pattern with alternatives would need its own parentheses. REG_NOSUB asks for no match
  // positions, which is why regexec gets 0 and nullptr. A pattern that does not compile counts as
  // no match, and regfree runs only after a successful regcomp.
  regex_t compiled;
  if (regcomp(&compiled, ("^" + pattern + "$").c_str(), REG_EXTENDED | REG_NOSUB) != 0) return false;
  const bool matches = regexec(&compiled, text.c_str(), 0, nullptr, 0) == 0;
  regfree(&compiled);
  return matches;
}

struct TimeCase {
  const char* label;
  SaveTimeDisplay mode;
  const char* culture;
  const char* customFormat;
  std::string timeString;    // for 5 March 2024, 14:07
  std::string labelOfSave2;  // a pattern for the default label of save 2, made now
};

TEST_F(MediatorTest, TimeStringsAndDefaultLabelsFollowTheDisplayModeAndTheCulture) {
  const TimeCase cases[] = {
      {"date, en-US", SaveTimeDisplay::DateOnly, "en-US", "", " (3/5/24)",
       R"(Save 2 \([0-9]{1,2}/[0-9]{1,2}/[0-9][0-9]\))"},
      {"date, de-DE", SaveTimeDisplay::DateOnly, "de-DE", "", " (05.03.24)",
       R"(Save 2 \([0-9][0-9]\.[0-9][0-9]\.[0-9][0-9]\))"},
      {"time and date, en-US", SaveTimeDisplay::TimeAndDate, "en-US", "", " (3/5/24 2:07\u202FPM)",
       "Save 2 \\([0-9]{1,2}/[0-9]{1,2}/[0-9][0-9] [0-9]{1,2}:[0-9][0-9]\u202F[AP]M\\)"},
      {"time and date, de-DE", SaveTimeDisplay::TimeAndDate, "de-DE", "", " (05.03.24 14:07)",
       R"(Save 2 \([0-9][0-9]\.[0-9][0-9]\.[0-9][0-9] [0-9][0-9]:[0-9][0-9]\))"},
      {"none", SaveTimeDisplay::None, "en-US", "", "", "Save 2"},
      {"custom, day first", SaveTimeDisplay::CustomFormat, "en-US", "dd/MM/yy hh:mm", " (05/03/24 02:07)",
       R"(Save 2 \([0-9][0-9]/[0-9][0-9]/[0-9][0-9] [0-9][0-9]:[0-9][0-9]\))"},
      {"custom, month first", SaveTimeDisplay::CustomFormat, "de-DE", "MM/dd/yy hh:mm", " (03/05/24 02:07)",
       R"(Save 2 \([0-9][0-9]/[0-9][0-9]/[0-9][0-9] [0-9][0-9]:[0-9][0-9]\))"},
  };
  // One mediator serves all rows, so it has to pick up mode, format and culture at each call; a
  // value kept from an earlier row would fail the next one.
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.label);
    fw().Settings().saveTimeDisplay = c.mode;
    fw().Settings().customSaveFormat = c.customFormat;
    world().System().SetCultureName(c.culture);
    EXPECT_EQ(mediator->GetTimeString(testing::FixedLocalTime()), c.timeString);
    // This label carries the current time, so only its shape can be checked; the exact text is
    // checked above with the fixed time.
    EXPECT_TRUE(MatchesWhole(mediator->GetDefaultSaveLabel(2), c.labelOfSave2)) << mediator->GetDefaultSaveLabel(2);
    const std::string autosave = mediator->GetDefaultSaveLabel(0);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(autosave.rfind("Autosave", 0), 0u) << autosave;
    // "Autosave" has 8 characters and "Save 2" has 6; what remains is the time part. For a date
    // such as " (05.03.24)" that is 19 - 8 = 17 - 6 = 11. Lengths are compared, not the
    // characters.
    EXPECT_EQ(autosave.size() - 8, mediator->GetDefaultSaveLabel(2).size() - 6) << "the same time string";
  }
}

TEST_F(MediatorTest, SavesGoToTheSlotsFileAndAnIdenticalRepeatIsSkippedUntilTheFileChanges) {
  const std::string one = SavePath("Quillow_1.save");
  auto writtenAt = [](const std::string& path) { return fs::last_write_time(path); };

  mediator->Save(Record(1, "ignored: the name comes from the save ID"), "text A");
  EXPECT_EQ(ReadText(one), "text A");
  EXPECT_EQ(fw().Log().Count("Saved the game to slot 1"), 1u);

  // Moving the file a minute into the past makes a rewrite visible: it would stamp the present
  // time, however coarse the file system's clock is.
  SetAge(one, 60);
  const auto before = writtenAt(one);
  mediator->Save(Record(1), "text A");
  EXPECT_EQ(writtenAt(one), before) << "an identical repeat is not written";
  EXPECT_EQ(fw().Log().Count("Saved the game to slot 1"), 1u) << "and the framework is not told";

  mediator->Save(Record(2), "text A");
  EXPECT_EQ(ReadText(SavePath("Quillow_2.save")), "text A");
  mediator->Save(Record(1), "text A");  // the last save was slot 2: slot 1 is written again
  EXPECT_NE(writtenAt(one), before);
  EXPECT_EQ(fw().Log().Count("Saved the game to slot 1"), 2u);

  // Something else replaced the file (the autosave copied over it): the same save must land.
  WriteText(one, "the autosave's text");
  // ID and text equal those of the previous save, so a skip based on these two alone would leave
  // the foreign text in place.
  mediator->Save(Record(1), "text A");
  EXPECT_EQ(ReadText(one), "text A");
  EXPECT_EQ(mediator->previousSaveID, 1);
  EXPECT_EQ(mediator->previousSaveDataLength, 6);
}

TEST_F(MediatorTest, LoadAndImportHandTheFileToTheFrameworkAndLogTheReadOnlyWhenAsked) {
  const std::string path = SavePath("Quillow_1.save");
  WriteText(path, SaveTextWithFlag(true));
  world().RegisterScene("Study", [](World&) {});

  // The import must set the variable without the "loading" line, and must come before the Load
  // below, which does write it.
  mediator->Import(Record(1, path), false);
  EXPECT_TRUE(fw().Variables().GetBool(5));
  EXPECT_FALSE(fw().Log().Contains("File read: "));
  EXPECT_FALSE(LogContains("loading"));

  mediator->Load(Record(1, path), true);
  EXPECT_TRUE(LogContains("loading"));
  // The import above read the same file with logging off, so the single line belongs to this load.
  EXPECT_EQ(fw().Log().Count("File read: " + path), 1u);
  EXPECT_TRUE(fw().Saves().IsLoading());

  // A missing file hands "" to the framework, which loads nothing; no read is logged.
  const std::string missing = SavePath("Quillow_4.save");
  mediator->Load(Record(4, missing), true);
  // The full path is needed here, since the load of slot 1 has already logged a "File read: "
  // line.
  EXPECT_FALSE(fw().Log().Contains("File read: " + missing));
  EXPECT_TRUE(fw().Log().Contains("Could not load save 4 (" + missing + ")"));
}

TEST_F(MediatorTest, DeleteRemovesOnlyAnExistingSaveFileAndKeepsItsScreenshot) {
  const std::string save = SavePath("Quillow_2.save");
  WriteText(save, "x");
  WriteText(Data() / "Quillow_2.jpg", "picture");
  world().Log().Clear();

  EXPECT_FALSE(mediator->Delete(Record(3, SavePath("Quillow_3.save"))));
  // Slot 2's file is on disk, so the refusal shows that Delete goes by the record's file name and
  // does not work one out from the ID, as Save does.
  EXPECT_FALSE(mediator->Delete(Record(2, "")));
  EXPECT_TRUE(fw().Log().Entries().empty());
  EXPECT_TRUE(world().Log().Entries().empty());

  SaveFile record = Record(2, save);
  // The record names the picture, so Delete could find it and must still leave it alone.
  record.screenshotFilename = SavePath("Quillow_2.jpg");
  EXPECT_TRUE(mediator->Delete(record));
  EXPECT_FALSE(fs::exists(save));
  EXPECT_TRUE(fs::exists(Data() / "Quillow_2.jpg"));
  EXPECT_EQ(fw().Log().Count("File deleted: " + save), 1u);

  WriteText(Data() / "Quillow_0.save", "x");
  WriteText(Data() / "Quillow_4.save", "x");
  // Slots 2 and 3 have no file at this point, so a gap must not stop the sweep before slot 4, and
  // the autosave in slot 0 goes too.
  mediator->DeleteAll(0);
  EXPECT_FALSE(fs::exists(Data() / "Quillow_0.save"));
  EXPECT_FALSE(fs::exists(Data() / "Quillow_4.save"));
}

struct DuplicateCase {
  const char* label;
  std::vector<int> slots;  // saves on disk, each a real save holding "save <ID>"
  // Put into the options as it stands, so it may name a slot without a file. With saves 0, 1, 3
  // and the value 2, a lookup by list position would hit slot 3, while a lookup by ID finds
  // nothing.
  int lastSaveID;
  int changedSlot;  // the slot that ends up with the autosave's text, -1 for none
  // nullopt and "" differ: nullopt leaves slot 0 as the slots list made it, "" replaces it with an
  // empty file.
  std::optional<std::string> autosaveText = std::nullopt;  // in place of the autosave's real text
};

TEST_F(MediatorTest, DuplicateCopiesTheAutosaveOverTheSaveWrittenLastOnly) {
  const std::string good = testing::SaveTextHolding("save 0");
  const DuplicateCase cases[] = {
      {"over the last save", {0, 1, 3}, 3, 3},
      {"the last save by its ID, not its place in the list", {0, 1, 3}, 2, -1},
      {"no autosave: never one save over another", {1, 3}, 3, -1},
      {"the autosave itself was last", {0, 1}, 0, -1},
      {"nothing saved yet", {0, 1}, -1, -1},
      {"no saves at all", {}, 1, -1},
      // An autosave that is no save must never replace the player's last save.
      {"an empty autosave", {0, 1, 3}, 3, -1, ""},
      {"an autosave cut short", {0, 1, 3}, 3, -1, good.substr(0, good.size() - 10)},
      {"an autosave that is not a save", {0, 1, 3}, 3, -1, "{\"level\":3}||{}"},
  };
  const auto name = [](int slot) { return "Quillow_" + std::to_string(slot) + ".save"; };
  for (const DuplicateCase& c : cases) {
    SCOPED_TRACE(c.label);
    // The rows share one data folder, so files of the row before must go first.
    for (int slot = 0; slot < 4; ++slot) fs::remove(Data() / name(slot));
    for (int slot : c.slots) WriteText(Data() / name(slot), testing::SaveTextHolding("save " + std::to_string(slot)));
    // Must follow the loop above, which would otherwise put the real autosave text back.
    if (c.autosaveText) WriteText(Data() / name(0), *c.autosaveText);
    const std::string autosave = ReadText(Data() / name(0)).value_or("");
    fw().Options().EnsureLoaded().lastSaveID = c.lastSaveID;
    // The files were written behind the framework's back, so its list has to be gathered again
    // before the duplicate is asked for.
    fw().Saves().GatherSaveFiles();
    world().Log().Clear();

    mediator->DuplicateAutosaveToSave();
    EXPECT_TRUE(LogContains("DuplicateAutosaveToSave"));
    for (int slot : c.slots) {
      if (slot == 0) continue;
      // In the first row slot 3 must hold the text of "save 0" while slot 1 keeps "save 1".
      const std::string expected =
          slot == c.changedSlot ? autosave : testing::SaveTextHolding("save " + std::to_string(slot));
      EXPECT_EQ(ReadText(Data() / name(slot)), expected) << slot;
    }
    // Only a broken autosave with some text in it is reported as unreadable; an empty or absent
    // one leaves the saves alone without this line. Clearing the log in each row keeps an earlier
    // report from counting here.
    EXPECT_EQ(LogContains("cannot be read as a save"), c.autosaveText.has_value() && !c.autosaveText->empty());
  }
}

}  // namespace
}  // namespace quillow
