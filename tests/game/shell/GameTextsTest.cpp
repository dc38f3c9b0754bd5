// The game's string table: every text in all ten languages, its placeholders kept in every
// translation, and the answers for languages and keys the table does not know.
#include "game/shell/GameTexts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/framework/MenuElement.h"

namespace quillow {
namespace {

// Counts the "{}" pairs in a text. The search resumes two characters past each hit, so pairs never
// overlap: "{}{}" gives 2, and an empty text gives 0.
std::size_t Placeholders(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2)) ++count;
  return count;
}

TEST(GameTextsTest, EveryKeyHasTenTextsWithTheSamePlaceholders) {
  const auto keys = GameTexts::Keys();
  // With no keys the loops below would run zero times and the test would pass without checking a
  // text.
  ASSERT_FALSE(keys.empty());
  for (std::size_t i = 0; i < keys.size(); ++i)
    for (std::size_t j = i + 1; j < keys.size(); ++j) EXPECT_NE(keys[i], keys[j]) << "twice in the table";
  for (std::string_view key : keys) {
    // Find returns a pointer, null for an unknown key; it is dereferenced unchecked because the
    // key comes from the table's own list.
    const GameTexts::Words& words = *GameTexts::Find(key);
    for (int language = 1; language <= 10; ++language) {
      // Languages count from 1 but the array from 0: language 10 reads words[9].
      const std::string_view text = words[static_cast<std::size_t>(language - 1)];
      EXPECT_FALSE(text.empty()) << key << " " << language;
      // The English text, words[0], sets the count, because Format fills by position and a
      // translation with fewer pairs would lose an argument.
      EXPECT_EQ(Placeholders(text), Placeholders(words[0])) << key << " " << language;
    }
  }
}

TEST(GameTextsTest, LanguagesOutsideTheTenReadEnglishAndUnknownKeysReadThemselves) {
  // Besides four real languages, the cases take 0 and 11, the nearest numbers outside the range,
  // and a negative one.
  struct Case {
    int language;
    const char* expected;
  } cases[] = {{1, "Resume"}, {2, "Weiter"},  {7, "Продолжить"}, {10, "再開"},
               {0, "Resume"}, {11, "Resume"}, {-1, "Resume"}};
  for (const Case& c : cases) EXPECT_EQ(GameTexts::Get("menu.resume", c.language), c.expected) << c.language;
  EXPECT_EQ(GameTexts::Get("no.such.text", 3), "no.such.text");
  EXPECT_EQ(GameTexts::Find("no.such.text"), nullptr);
}

TEST(GameTextsTest, FormatFillsEachPlaceholderInTurn) {
  EXPECT_EQ(GameTexts::Format("save.slot", 2, "3"), "Spielstand 3");
  EXPECT_EQ(GameTexts::Format("shell.hud", 1, {"0.40", "0.67", "written"}),
            "music 0.40   drip 0.67   autosave: written");
  // Too few arguments leave the rest; too many are dropped.
  EXPECT_EQ(GameTexts::Format("shell.hud", 1, {"1"}), "music 1   drip {}   autosave: {}");
  EXPECT_EQ(GameTexts::Format("menu.back", 1, {"x", "y"}), "Back");
  // An argument holding "{}" is not filled again.
  EXPECT_EQ(GameTexts::Format("shell.hud", 1, {"{}", "b", "c"}), "music {}   drip b   autosave: c");
}

TEST(GameTextsTest, AMenuElementCarriesAllTenTexts) {
  MenuElement element("Resume");
  GameTexts::Label(element, "menu.resume");
  EXPECT_EQ(element.label, "Resume");
  for (int language = 1; language <= 10; ++language)
    EXPECT_EQ(element.GetLabel(language), GameTexts::Get("menu.resume", language)) << language;
  // The element already carries the "menu.resume" texts, so this also shows that a second
  // labelling replaces the first.
  GameTexts::LabelFormat(element, "save.slot", "7");
  EXPECT_EQ(element.GetLabel(9), "存档 7");
}

}  // namespace
}  // namespace quillow
