// A room with an "Achievements" button whose action list runs "Call Gamecenter". Autoplay waits
// for the sign-in, presses the button, looks at the achievements screen and clicks it away. Played
// after the puzzles, the screen shows what their solved lists unlocked.
#include "app/scenes/DemoScenes.h"
#include "game/achievements/AchievementHandler.h"
#include "game/achievements/ActionCallGamecenter.h"
#include "game/shell/GameTexts.h"
#include "game/shell/RoomMusic.h"
#include "platform/core/Behaviour.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Framework.h"
#include "platform/services/playgames/AchievementsScreen.h"
#include "platform/ui/Gui.h"

namespace quillow::app {

namespace {

const Rect BUTTON{40, 40, 220, 48};

// The room's button, drawn by the immediate-mode GUI while the achievements screen is closed.
class AchievementsButton : public Behaviour {
 public:
  Ref<ActionList> onPress;
  void OnGUI() override {
    if (GetWorld().FindObjectOfType<AchievementsScreen>()) return;
    // The texts of the language of the moment, made again only when it changes.
    const int language = GetWorld().Get<Framework>().Options().GetLanguage();
    if (language != language_) {
      language_ = language;
      hint_ = GuiContent(GameTexts::Get("achievements.hint", language));
      label_ = GuiContent(GameTexts::Get("title.achievements", language));
    }
    Gui& gui = GetWorld().Get<Gui>();
    gui.Label(Rect{40, 100, 600, 30}, hint_);
    if (gui.Button(BUTTON, label_))
      if (ActionList* list = onPress.Get()) list->Interact();
  }

 private:
  // Kept between frames: the GUI is drawn every frame.
  int language_ = -1;
  GuiContent hint_;
  GuiContent label_;
};

void Build(World& world) {
  AddSceneCommon(world);
  RoomMusic::AddTo(world, "Credits");
  auto& shelf = world.CreateObject("TrophyShelf");
  auto& list = world.CreateObject("Open achievements").AddComponent<ActionList>();
  list.Add<ActionCallGamecenter>();
  shelf.AddComponent<AchievementsButton>().onPress = Ref<ActionList>(&list);
}

bool Autoplay(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  if (!driver.StepUntil([] { return AchievementHandler::AuthenticationWorked(); }, 120)) return false;
  driver.StepFrames(2);
  // The button by the label it shows in the language of the run.
  const auto button = world.Get<Gui>().FindControl(
      GameTexts::Get("title.achievements", world.Get<Framework>().Options().GetLanguage()));
  if (!button) return false;
  const Gui& gui = world.Get<Gui>();
  driver.Click(gui.GuiToScreenPoint(button->rect.Center()));
  if (!driver.StepUntil([&] { return world.FindObjectOfType<AchievementsScreen>() != nullptr; }, 60)) return false;
  driver.StepFrames(2);
  driver.Snapshot("screen");
  driver.Click(gui.GuiToScreenPoint({BUTTON.x + 600, BUTTON.y + 300}));
  return driver.StepUntil([&] { return world.FindObjectOfType<AchievementsScreen>() == nullptr; }, 60);
}

}  // namespace

DemoScene MakeAchievementsScene() {
  return {"achievements", "a button that opens the achievements screen (\"Call Gamecenter\")", Build, Autoplay};
}

}  // namespace quillow::app
