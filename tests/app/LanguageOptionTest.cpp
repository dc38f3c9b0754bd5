// --language sets up a device in that language: its system language, culture and language list.
#include <gtest/gtest.h>

#include "app/AppOptions.h"

namespace quillow::app {
namespace {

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
    // An ASSERT, because the options are dereferenced on the next line.
    ASSERT_TRUE(options) << error;
    const WorldConfig config = MakeWorldConfig(*options, "/tmp/unused");
    EXPECT_EQ(config.device.systemLanguage, c.language) << c.name;
    EXPECT_EQ(config.device.cultureName, c.culture) << c.name;
    // front() and back() need at least one element, so an empty list ends the test here.
    ASSERT_FALSE(config.device.systemLanguages.empty());
    EXPECT_EQ(config.device.systemLanguages.front(), c.culture) << c.name;
    // English can meet both checks with one entry, "en-US", as first and last. German needs at
    // least two: "de-DE" in front and "en-US" at the end as the fallback.
    EXPECT_EQ(config.device.systemLanguages.back(), "en-US") << c.name;
  }
  std::string error;
  // A fresh error string, so the name looked for below can only come from this refusal, which has
  // to quote the word it did not know.
  EXPECT_FALSE(ParseCommandLine({"autoplay", "--language", "Klingon"}, error));
  EXPECT_NE(error.find("Klingon"), std::string::npos);
}

}  // namespace
}  // namespace quillow::app
