// The language switch reaches every text on screen: in the shell room with every menu on, the
// conversation open, a line spoken and the credits rolling, a switch to Russian, Korean, Chinese
// or Japanese leaves no English word on any menu element or canvas text.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/DemoScenes.h"
#include "game/shell/ActionSpeechText.h"
#include "game/shell/GameMenus.h"
#include "game/shell/GameTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/ui/Text.h"
#include "tests/support/WorldFixture.h"

namespace quillow::app {
namespace {

// Runs of two or more Latin letters, but for names and units that stay as they are.
std::vector<std::string> EnglishWords(const std::string& text) {
  static const std::set<std::string> KEPT{"Esc", "dpi", "OK", "Quillow", "QUILLOW", "DejaVu", "Noto", "CJK"};
  std::vector<std::string> words;
  std::string word;
  const auto flush = [&] {
    if (word.size() >= 2 && !KEPT.count(word)) words.push_back(word);
    word.clear();
  };
  for (const char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c))) word += c;
    else flush();
  }
  flush();
  return words;
}

class LanguageSwitchTest : public testing::WorldFixture {};

TEST_F(LanguageSwitchTest, NoEnglishWordIsLeftOnScreenInTheNonLatinLanguages) {
  LoadScene("shell", MakeShellScene().build);
  StepFrames(2);
  Framework& fw = world().Get<Framework>();
  GameMenus& menus = world().Get<GameMenus>();
  menus.AddTitleMenu(std::make_shared<ActionListAsset>("New"), std::make_shared<ActionListAsset>("Credits"));
  ASSERT_TRUE(fw.Saves().SaveGame(1));  // a slot with a name and a time
  menus.Refresh();
  // Everything at once: every menu, the conversation's options, a spoken line, the credits.
  world().FindObjectOfType<Conversation>()->Interact();
  auto say = std::make_shared<ActionListAsset>("Say");
  say->actionListType = ActionListType::RunInBackground;
  say->Add<ActionSpeechText>("shell.greet", Ref<Character>(), false, 30.0f);
  fw.ActionLists().Run(say);
  GameObject* credits = world().FindIncludingInactive("Credits");
  ASSERT_NE(credits, nullptr);
  credits->SetActive(true);
  for (const auto& menu : fw.Menus().All()) menu->TurnOn(false);
  StepFrames(2);

  std::set<std::string> languageNames;
  for (int language = 1; language <= 10; ++language) languageNames.insert(GameTexts::NativeLanguageName(language));
  for (const int language : {7, 8, 9, 10}) {
    SCOPED_TRACE("language " + std::to_string(language));
    fw.Options().SetLanguage(language);
    menus.Refresh();
    StepFrames(2);
    int looked = 0;
    for (const auto& menu : fw.Menus().All())
      for (const auto& element : menu->Elements()) {
        if (!element->isVisible) continue;
        std::string text = element->GetLabel(language);
        // The language buttons name each language in its own words.
        for (const std::string& name : languageNames)
          if (text == name || text == "[" + name + "]") text.clear();
        ++looked;
        EXPECT_EQ(EnglishWords(text), std::vector<std::string>{})
            << menu->Title() << "/" << element->Title() << ": " << text;
      }
    for (Text* text : world().FindObjectsOfType<Text>()) {
      ++looked;
      EXPECT_EQ(EnglishWords(text->GetText()), std::vector<std::string>{})
          << text->GetGameObject().Name() << ": " << text->GetText();
    }
    EXPECT_GT(looked, 80);
  }
  // And back: English again everywhere the player looks first.
  fw.Options().SetLanguage(1);
  StepFrames(2);
  EXPECT_EQ(fw.Menus().Find(GameMenus::ESCAPE)->GetElementWithName("Resume")->GetLabel(1), "Resume");
  EXPECT_EQ(world().Find("TitlePanel")->GetComponent<Text>()->GetText(), "The captain's cabin");
}

// The bug reporter's form and messages, and the puzzle menus' room, with every part shown.
TEST_F(LanguageSwitchTest, TheBugReporterAndThePuzzleMenusFollowTheLanguage) {
  for (const DemoScene& scene : {MakeBugReportScene(), MakeMenusScene()}) {
    SCOPED_TRACE(scene.name);
    NewWorld();
    LoadScene(scene.name, scene.build);
    StepFrames(2);
    Framework& fw = world().Get<Framework>();
    for (const auto& object : world().Objects()) object->SetActive(true);
    for (const auto& menu : fw.Menus().All()) {
      menu->TurnOn(false);
      for (const auto& element : menu->Elements()) element->isVisible = true;
    }
    StepFrames(2);
    for (const int language : {7, 9}) {
      fw.Options().SetLanguage(language);
      StepFrames(2);
      int looked = 0;
      for (const auto& menu : fw.Menus().All())
        for (const auto& element : menu->Elements()) {
          ++looked;
          EXPECT_EQ(EnglishWords(element->GetLabel(language)), std::vector<std::string>{})
              << menu->Title() << "/" << element->Title() << ": " << element->GetLabel(language);
        }
      for (Text* text : world().FindObjectsOfType<Text>()) {
        // The report types are the names of the Trello board's lists, sent as they are shown.
        if (text->GetText() == "Bug" || text->GetText() == "Idea" || text->GetText() == "Crash") continue;
        ++looked;
        EXPECT_EQ(EnglishWords(text->GetText()), std::vector<std::string>{})
            << text->GetGameObject().Name() << ": " << text->GetText();
      }
      EXPECT_GT(looked, 10);
    }
  }
}

}  // namespace
}  // namespace quillow::app
