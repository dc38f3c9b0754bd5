// --language sets up a device in that language: its system language, culture and language list.
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace quillow::app {
namespace {

// Feeds language names through ParseCommandLine and compares what comes out with tables of
// expected values. The first test goes on through MakeWorldConfig to the device settings, the
// second stops at the parsed language, and the third reads the error text of names that are
// refused. A failed parse gives a result that tests false and puts its reason in the string passed
// along, so each case starts with an empty string of its own.
TEST(LanguageOptionTest, EachGameLanguageGivesItsCultureAndLanguageList) {
  struct Case {
    const char* name;
    SystemLanguage language;
    const char* culture;
  };
  const Case cases[] = {
      {"English", SystemLanguage::English, "en-US"}, {"German", SystemLanguage::German, "de-DE"},
      {"Spanish", SystemLanguage::Spanish, "es-ES"}, {"French", SystemLanguage::French, "fr-FR"},
      {"Italian", SystemLanguage::Italian, "it-IT"}, {"Portuguese", SystemLanguage::Portuguese, "pt-BR"},
      {"Russian", SystemLanguage::Russian, "ru-RU"}, {"Korean", SystemLanguage::Korean, "ko-KR"},
      {"Chinese", SystemLanguage::Chinese, "zh-CN"}, {"Japanese", SystemLanguage::Japanese, "ja-JP"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto options = ParseCommandLine({"autoplay", "--language", c.name}, error);
    ASSERT_TRUE(options) << error;
    const WorldConfig config = MakeWorldConfig(*options, "/tmp/unused");
    EXPECT_EQ(config.device.systemLanguage, c.language) << c.name;
    EXPECT_EQ(config.device.cultureName, c.culture) << c.name;
    // Calling front() or back() on an empty vector is undefined, so an empty list has to end the
    // test here.
    ASSERT_FALSE(config.device.systemLanguages.empty());
    EXPECT_EQ(config.device.systemLanguages.front(), c.culture) << c.name;
    // English closes the list whatever the language: German needs "de-DE" first and "en-US" last,
    // so at least two entries, while for English one entry can be both.
    EXPECT_EQ(config.device.systemLanguages.back(), "en-US") << c.name;
  }
}

TEST(LanguageOptionTest, TakesTheEnglishNameTheOwnNameAndTheCodeInAnyCase) {
  struct Case {
    const char* name;
    SystemLanguage language;
  };
  // Case is ignored beyond ASCII too ("РУССКИЙ", "ESPAÑOL"), and "JA_jp" shows an underscore
  // standing for the hyphen.
  const Case cases[] = {
      {"japanese", SystemLanguage::Japanese}, {"日本語", SystemLanguage::Japanese},
      {"ja", SystemLanguage::Japanese},       {"ja-JP", SystemLanguage::Japanese},
      {"JA_jp", SystemLanguage::Japanese},    {"GERMAN", SystemLanguage::German},
      {"deutsch", SystemLanguage::German},    {"DE", SystemLanguage::German},
      {"русский", SystemLanguage::Russian},   {"РУССКИЙ", SystemLanguage::Russian},
      {"ru-ru", SystemLanguage::Russian},     {"ESPAÑOL", SystemLanguage::Spanish},
      {"français", SystemLanguage::French},   {"Português", SystemLanguage::Portuguese},
      {"pt-br", SystemLanguage::Portuguese},  {"한국어", SystemLanguage::Korean},
      {"ko-kr", SystemLanguage::Korean},      {"中文", SystemLanguage::Chinese},
      {"zh-CN", SystemLanguage::Chinese},     {"italiano", SystemLanguage::Italian},
      {"en-us", SystemLanguage::English},     {"dutch", SystemLanguage::Dutch},
  };
  for (const Case& c : cases) {
    std::string error;
    // Joins name and value with "=", where the other tests pass them as two arguments.
    const auto options = ParseCommandLine({"autoplay", "--language=" + std::string(c.name)}, error);
    ASSERT_TRUE(options) << c.name << ": " << error;
    EXPECT_EQ(options->language, c.language) << c.name;
  }
}

TEST(LanguageOptionTest, ARefusalNamesTheLanguageAndListsTheAcceptedOnes) {
  // Near misses: the start of a code or name, a code with nothing after its hyphen, a trailing
  // space. A name must match whole, untrimmed.
  for (const char* name : {"Klingon", "j", "ja-", "日本", "japanese "}) {
    std::string error;
    EXPECT_FALSE(ParseCommandLine({"autoplay", "--language", name}, error)) << name;
    EXPECT_NE(error.find(std::string("unknown language '") + name + "'"), std::string::npos) << error;
    for (const char* accepted : {"English/en", "German/Deutsch/de", "Russian/Русский/ru", "Japanese/日本語/ja"})
      EXPECT_NE(error.find(accepted), std::string::npos) << accepted << " in " << error;
    // The list of accepted names has to stay on the same line as the refusal.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace quillow::app
