#include "game/rooms/RoomShell.h"

#include <algorithm>

#include "game/achievements/AchievementHandler.h"
#include "game/bugreport/BugReportFormLayout.h"
#include "game/bugreport/BugReporterPanel.h"
#include "game/bugreport/UsageExample.h"
#include "game/input/ControllerInputModule.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/GameRoomServices.h"
#include "game/shell/EscapeButtonPressDetect.h"
#include "game/shell/GameMenus.h"
#include "game/shell/MenuSounds.h"
#include "game/shell/MusicVolumeCorrector.h"
#include "game/shell/RoomMusic.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/ScreenInfo.h"
#include "platform/framework/Framework.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace quillow::rooms {

namespace {

struct RunPrepared {
  bool done = false;
};

// The reporter's toggle is shown and hidden by its picture alone (shift+B in every room); its
// words go with the picture.
class ToggleWordsFollowPicture : public Behaviour {
 public:
  Ref<Image> picture;
  Ref<GameObject> words;
  void LateUpdate() override {
    GameObject* w = words.Get();
    Image* p = picture.Get();
    if (w && p && w->ActiveSelf() != p->Enabled()) w->SetActive(p->Enabled());
  }
};

// The reporter's toggle stands below the rooms' menu button in the top right corner, also where
// that button has grown to a finger's height. Placed again when the screen changes (the menus
// have been laid out for it by then, so both move in the same frame) and after every frame, for
// a menu bar turned on or off.
class ToggleBelowMenuButton : public Behaviour {
 public:
  Ref<BugReportFormLayout> layout;
  void OnEnable() override {
    screenChanged_ = GetWorld().Screen().Changed.Subscribe([this] { Place(); });
    Place();
  }
  void OnDisable() override { screenChanged_.Reset(); }
  void LateUpdate() override { Place(); }

 private:
  void Place() {
    BugReportFormLayout* l = layout.Get();
    if (!l) return;
    const Rect safe = GetWorld().Screen().SafeArea();
    float top = DESIGN_TOP;
    const Menu* bar = GetWorld().Get<Framework>().Menus().Find(GameMenus::KEEPABLES);
    if (bar && bar->IsOn() && safe.height > 0) top = std::min(top, (bar->ScreenRect().y - safe.y) / safe.height - GAP);
    if (top == top_) return;
    top_ = top;
    l->SetToggleDesign({0.84f, top - HEIGHT}, {0.99f, top});
  }

  static constexpr float DESIGN_TOP = 0.865f;
  static constexpr float HEIGHT = 0.065f;
  static constexpr float GAP = 0.01f;
  float top_ = -1;
  Subscription screenChanged_;
};

// The reporter as the rooms have it: its toggle stands in the scene hidden, so the escape-menu
// object's shift+B can find it and show it.
void AddBugReporter(World& world, const BugReporterSettings& settings) {
  const BugReporterPanel::Parts parts = BugReporterPanel::Build(world, settings);
  Toggle* toggle = parts.toggle.Get();
  if (!toggle) return;
  GameObject& object = toggle->GetGameObject();
  object.SetActive(true);
  // Below the rooms' menu button, which takes the top right corner.
  if (auto* layout = world.FindObjectOfType<BugReportFormLayout>()) {
    layout->SetToggleDesign({0.84f, 0.80f}, {0.99f, 0.865f});
    object.AddComponent<ToggleBelowMenuButton>().layout = layout;
  }
  Image* picture = object.GetComponent<Image>();
  if (picture) picture->SetEnabled(false);
  toggle->SetInteractable(false);
  auto& follow = object.AddComponent<ToggleWordsFollowPicture>();
  follow.picture = picture;
  if (Text* words = object.GetComponentInChildren<Text>(true)) follow.words = &words->GetGameObject();
}

void AddOnePerRun(World& world) {
  GameRoomServices& services = world.Get<GameRoomServices>();
  if (RunPrepared& prepared = world.Get<RunPrepared>(); !prepared.done) {
    prepared.done = true;
    if (services.prepareRun) services.prepareRun(world);
  }
  if (!ControllerInputModule::me()) world.CreateObject("ControllerInputModule").AddComponent<ControllerInputModule>();
  if (!AchievementHandler::Instance()) world.CreateObject("AchievementHandler").AddComponent<AchievementHandler>();
  if (!UsageExample::Existing(world))
    AddBugReporter(world, services.bugReporter ? services.bugReporter(world) : BugReporterSettings{});
}

}  // namespace

void RoomShell::AddTo(World& world, const RoomShellOptions& options) {
  AddOnePerRun(world);
  if (!EventSystem::Current(world)) world.CreateObject("EventSystem").AddComponent<EventSystem>();

  // Every room starts with no menu open; the buffer level's puzzle menus come up only there.
  GameMenus& menus = world.Get<GameMenus>();
  menus.TurnAllOff();
  Framework& fw = world.Get<Framework>();
  for (const char* puzzleMenu : {"SignalSync", "ShieldHarmonica", "Greenhouse2instructions", "TitleAchievements"})
    if (Menu* menu = fw.Menus().Find(puzzleMenu)) menu->TurnOff(false);
  GameMenus::RoomSaving saving;
  saving.manualSavesTakeTheAutosave = options.manualSavesTakeTheAutosave;
  menus.AddToRoom(saving);
  const std::string& scene = world.ActiveSceneName();
  if (scene == INTRO || scene == LOADING)
    if (Menu* keepables = fw.Menus().Find(GameMenus::KEEPABLES)) keepables->TurnOff(false);
  GameObject& shell = world.CreateObject("RoomShell");
  shell.AddComponent<MusicVolumeCorrector>();

  if (options.music) RoomMusic::AddTo(world, scene);
  MenuSounds::AddTo(world);
}

}  // namespace quillow::rooms
