// Saving and loading through the game menus as a player does it: a save made in a room, loaded
// from the title of a fresh run, brings back the same game state through the loading scene; the
// slots keep to their range; Continue and the demo check; rooms whose saves take the autosave.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/save/ActionCheckIfSavegameIsFromDemo.h"
#include "game/shell/ActionGameMenu.h"
#include "game/shell/ActionSaveWhenSafe.h"
#include "game/shell/GameMenus.h"
#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/framework/GameStateDigest.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;

class GameSavingTest : public testing::WorldFixture {
 protected:
  testing::InputDriver input{*this};
  std::vector<std::string> scenesLoaded;
  Subscription loaded;

  Framework& fw() { return world().Get<Framework>(); }
  bool On(const char* menu) {
    const Menu* m = fw().Menus().Find(menu);
    return m && m->IsOn();
  }
  MenuElement* Element(const char* menu, const std::string& element) {
    Menu* m = fw().Menus().Find(menu);
    return m ? m->GetElementWithName(element) : nullptr;
  }
  bool Click(const char* menu, const std::string& element) {
    Menu* m = fw().Menus().Find(menu);
    MenuElement* e = Element(menu, element);
    if (!m || !m->IsOn() || !e || !e->isVisible) return false;
    input.Click(e->ScreenRect().Center());
    StepSeconds(0.3);
    return true;
  }
  void Escape() {
    input.TapKey("escape");
    StepSeconds(0.3);
  }
  fs::path Data() const { return dataFolder().Path(); }

  // The title, the loading scene and three rooms in build order; a key and a map to carry.
  void RegisterGame(GameMenus::RoomSaving saving = {}) {
    fw().Settings().scenesInBuild = {"Intro", "Study", "Greenhouse1", "EngineRoom"};
    fw().Inventory().DefineItem(4, "Key");
    fw().Inventory().DefineItem(7, "Map");
    world().RegisterScene("Intro", [](World& w) {
      w.Get<GameMenus>().AddToRoom();
      w.Get<GameMenus>().AddTitleMenu(nullptr, nullptr);
    });
    world().RegisterScene("Loading", [](World&) {});
    for (const char* room : {"Study", "Greenhouse1", "EngineRoom"})
      world().RegisterScene(room, [saving](World& w) {
        w.CreateObject("Player").AddComponent<Character>().isPlayer = true;
        w.Get<GameMenus>().AddToRoom(saving);
      });
    loaded = world().SceneLoaded.Subscribe([this](const std::string& name) { scenesLoaded.push_back(name); });
  }
  void Enter(const char* scene) {
    world().LoadSceneNow(scene);
    StepFrames(2);
  }
  // Some progress: the player moved, an item carried, a puzzle solved.
  void MakeProgress(Vector3 at, int item, int variable) {
    fw().Player()->GetTransform().SetPosition(at);
    fw().Inventory().Add(item);
    fw().Variables().SetBool(variable, true);
    fw().Variables().SetInt(100, variable * 10);
  }
  void SaveByHand(int slot) {
    Escape();
    ASSERT_TRUE(Click(GameMenus::ESCAPE, "Save"));
    ASSERT_TRUE(Click(GameMenus::SAVE, "SlotName" + std::to_string(slot)));
  }
  void Autosave() {
    auto list = std::make_shared<ActionListAsset>("Solved");
    list->actionListType = ActionListType::RunInBackground;
    list->Add<ActionSaveWhenSafe>();
    fw().ActionLists().Run(list);
    StepFrames(3);
  }
};

TEST_F(GameSavingTest, ASaveLoadedFromTheTitleOfAFreshRunBringsTheGameStateBackThroughTheLoadingScene) {
  RegisterGame();
  Enter("Study");
  MakeProgress({2.5f, 0, -1.25f}, 4, 1);
  SaveByHand(3);
  EXPECT_FALSE(On(GameMenus::SAVE));
  EXPECT_FALSE(On(GameMenus::ESCAPE));
  ASSERT_TRUE(fs::exists(Data() / "Quillow_3.save"));
  EXPECT_TRUE(fs::exists(Data() / "Quillow_3.jpg"));  // the room's picture
  const std::string saved = GameStateDigest::Describe(fw());

  // A fresh run: the save is listed on the title's Load menu, with its picture and time.
  NewWorld();
  RegisterGame();
  Enter("Intro");
  ASSERT_TRUE(Click(GameMenus::TITLE, "Load"));
  EXPECT_FALSE(Element(GameMenus::LOAD, "NoSaves")->isVisible);
  EXPECT_FALSE(Element(GameMenus::LOAD, "SlotName1")->isVisible);
  ASSERT_TRUE(Element(GameMenus::LOAD, "SlotName3")->isVisible);
  EXPECT_EQ(Element(GameMenus::LOAD, "SlotName3")->GetLabel(2), "Spielstand 3");
  EXPECT_NE(Element(GameMenus::LOAD, "SlotPicture3")->backgroundTexture, nullptr);
  EXPECT_FALSE(Element(GameMenus::LOAD, "SlotTime3")->label.empty());
  scenesLoaded.clear();
  ASSERT_TRUE(Click(GameMenus::LOAD, "SlotName3"));
  StepFrames(3);
  EXPECT_EQ(scenesLoaded, (std::vector<std::string>{"Loading", "Study"}));
  EXPECT_EQ(GameStateDigest::Describe(fw()), saved);
  EXPECT_FALSE(On(GameMenus::LOAD));
  EXPECT_FALSE(On(GameMenus::TITLE));
  EXPECT_TRUE(LogContains("OnLoadingBefore Hook for reloading current scene"));
}

TEST_F(GameSavingTest, LoadingInTheSameRunUndoesLaterProgress) {
  RegisterGame();
  Enter("Study");
  MakeProgress({1, 0, 1}, 4, 1);
  SaveByHand(1);
  const std::uint64_t saved = GameStateDigest::Of(fw());
  Enter("Greenhouse1");
  MakeProgress({-3, 0, 2}, 7, 2);
  ASSERT_NE(GameStateDigest::Of(fw()), saved);
  Escape();
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Load"));
  ASSERT_TRUE(Click(GameMenus::LOAD, "SlotPicture1"));
  StepFrames(3);
  EXPECT_EQ(GameStateDigest::Of(fw()), saved) << GameStateDigest::Describe(fw());
  EXPECT_FALSE(fw().State().IsPaused());
}

TEST_F(GameSavingTest, ASaveThatDoesNotReadAsOneLeavesThePlayerOnTheTitleWithItsMenu) {
  RegisterGame();
  Enter("Study");
  MakeProgress({1, 0, 1}, 4, 1);
  SaveByHand(2);
  ASSERT_TRUE(WriteFileAtomically(Data() / "Quillow_2.save", "{\"mainData\":{", Data() / "staging"));
  NewWorld();
  RegisterGame();
  Enter("Intro");
  ASSERT_TRUE(Click(GameMenus::TITLE, "Load"));
  ASSERT_TRUE(Click(GameMenus::LOAD, "SlotName2"));
  StepFrames(3);
  EXPECT_EQ(fw().CurrentSceneName(), "Intro");
  EXPECT_TRUE(On(GameMenus::TITLE));
  EXPECT_TRUE(LogContains("Game menus: the save in slot 2 could not be loaded"));
  EXPECT_FALSE(fw().Inventory().IsCarrying(4));
}

TEST_F(GameSavingTest, SlotsKeepToTheFrameworksRange) {
  fw().Settings().maxSaves = 4;
  RegisterGame();
  Enter("Study");
  for (int id = 1; id <= 3; ++id) EXPECT_NE(Element(GameMenus::SAVE, "SlotName" + std::to_string(id)), nullptr) << id;
  EXPECT_EQ(Element(GameMenus::SAVE, "SlotName0"), nullptr);  // the autosave is not saved by hand
  EXPECT_EQ(Element(GameMenus::SAVE, "SlotName4"), nullptr);
  EXPECT_NE(Element(GameMenus::LOAD, "SlotName0"), nullptr);
  EXPECT_EQ(Element(GameMenus::LOAD, "SlotName4"), nullptr);

  // Steps outside the range, or of a slot with no save, change nothing and say so.
  for (const auto& [step, slot] :
       std::vector<std::pair<ActionGameMenu::Step, int>>{{ActionGameMenu::Step::SaveSlot, 4},
                                                         {ActionGameMenu::Step::SaveSlot, -3},
                                                         {ActionGameMenu::Step::LoadSlot, 2},
                                                         {ActionGameMenu::Step::LoadSlot, ActionGameMenu::NEWEST}}) {
    auto list = std::make_shared<ActionListAsset>("Out of range");
    list->Add<ActionGameMenu>(step, "", slot);
    fw().ActionLists().Run(list);
    StepFrames(2);
    EXPECT_EQ(fw().CurrentSceneName(), "Study") << slot;
  }
  EXPECT_FALSE(fs::exists(Data() / "Quillow_4.save"));
  EXPECT_EQ(world().Log().Count("Game menus: the game could not be saved"), 2u);
  EXPECT_EQ(world().Log().Count("Game menus: no save to load"), 2u);
  // An empty slot reads so in every language.
  EXPECT_EQ(Element(GameMenus::SAVE, "SlotName2")->GetLabel(10), "空きスロット");
}

TEST_F(GameSavingTest, TheDemoCheckOnRealAutosavesAndContinueOnTheTitle) {
  RegisterGame();
  // An autosave of each room, checked as the title's story sequence checks it.
  const auto check = [&]() {
    auto result = std::make_shared<int>(-1);
    auto list = std::make_shared<ActionListAsset>("Check");
    auto& demo = list->Add<ActionCheckIfSavegameIsFromDemo>();
    demo.ifTrue = ActionOutcome::SkipTo(1);
    demo.ifFalse = ActionOutcome::SkipTo(2);
    struct Put : Action {
      std::shared_ptr<int> to;
      int value;
      Put(std::shared_ptr<int> t, int v) : to(std::move(t)), value(v) {}
      float Run() override {
        *to = value;
        return 0;
      }
    };
    list->Add<Put>(result, 1).after = ActionOutcome::Stop();
    list->Add<Put>(result, 0);
    fw().ActionLists().Run(list);
    return *result;
  };
  Enter("Study");
  MakeProgress({1, 0, 0}, 4, 1);
  SaveByHand(2);
  Autosave();
  ASSERT_TRUE(fs::exists(Data() / "Quillow_0.save"));
  EXPECT_EQ(check(), 1);
  Enter("Greenhouse1");
  Autosave();
  EXPECT_EQ(check(), 1);

  // Continue takes the newest save: this build's own autosave of Greenhouse1, whatever the check
  // says (the build numbers its rooms as the demo did).
  Enter("Intro");
  ASSERT_TRUE(Click(GameMenus::TITLE, "Continue"));
  StepFrames(3);
  EXPECT_EQ(fw().CurrentSceneName(), "Greenhouse1");
  EXPECT_TRUE(fw().Inventory().IsCarrying(4));

  // The newest save but the autosave, for a title that passes a demo's autosave over.
  auto byHand = std::make_shared<ActionListAsset>("Newest by hand");
  byHand->Add<ActionGameMenu>(ActionGameMenu::Step::LoadSlot, "", ActionGameMenu::NEWEST_BY_HAND);
  fw().ActionLists().Run(byHand);
  StepFrames(3);
  EXPECT_EQ(fw().CurrentSceneName(), "Study");

  // An autosave of a later room: the check says it is not the demo's, and Continue takes it.
  Enter("EngineRoom");
  fw().Variables().SetBool(3, true);
  Autosave();
  EXPECT_EQ(check(), 0);
  Enter("Intro");
  ASSERT_TRUE(Click(GameMenus::TITLE, "Continue"));
  StepFrames(3);
  EXPECT_EQ(fw().CurrentSceneName(), "EngineRoom");
  EXPECT_TRUE(fw().Variables().GetBool(3));
}

TEST_F(GameSavingTest, ARoomWhoseSavesTakeTheAutosaveReplacesASaveByHandWithIt) {
  RegisterGame({.manualSavesTakeTheAutosave = true});
  Enter("EngineRoom");
  MakeProgress({1, 0, 0}, 4, 1);
  Autosave();
  MakeProgress({5, 0, 5}, 7, 2);  // progress the room cannot keep safely
  SaveByHand(2);
  const auto autosave = ReadWholeFile((Data() / "Quillow_0.save").string());
  const auto byHand = ReadWholeFile((Data() / "Quillow_2.save").string());
  ASSERT_TRUE(autosave && byHand);
  EXPECT_EQ(*byHand, *autosave);
}

}  // namespace
}  // namespace quillow
