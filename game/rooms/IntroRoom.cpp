#include "game/rooms/IntroRoom.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/achievements/ActionCallGamecenter.h"
#include "game/rooms/ActionStartNewGame.h"
#include "game/rooms/CreditsRoll.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/RoomShell.h"
#include "game/rooms/RoomTexts.h"
#include "game/save/ActionCheckIfSavegameIsFromDemo.h"
#include "game/shell/ActionChangeObjectState.h"
#include "game/shell/ActionDebugLog.h"
#include "game/shell/GameMenus.h"
#include "game/shell/StartupSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/ScreenInfo.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaAnchors.h"
#include "platform/ui/Text.h"

namespace quillow::rooms {

namespace {

// Runs the title sequence as the title comes up, and shows the achievements button only beside
// the title menu (the other menus may take its corner).
class TitleSequenceStarter : public Behaviour {
 public:
  Ref<ActionList> titleSequence;
  void Start() override {
    if (ActionList* sequence = titleSequence.Get()) sequence->Interact();
  }
  void LateUpdate() override {
    MenuSystem& menus = GetWorld().Get<Framework>().Menus();
    Menu* title = menus.Find(GameMenus::TITLE);
    Menu* corner = menus.Find(IntroRoom::ACHIEVEMENTS_MENU);
    if (!title || !corner) return;
    if (title->IsOn() && corner->IsOff()) corner->TurnOn(false);
    else if (!title->IsOn() && corner->IsOn()) corner->TurnOff(false);
  }
};

// Lying on a phone the title menu, each button grown to a finger's height, reaches up over the
// title where it was designed to stand (above the menu, both centred). The screen is then laid
// out for lying: the title and its subtitle on the left half, one under the other in the middle
// of the height; the menu on the right, clear of the achievements corner. Everything goes back
// to its designed place when the menu does not cover the title there (16 : 9, tablets, upright)
// or is off.
class TitleBesideMenu : public Behaviour {
 public:
  struct Line {
    Text* text = nullptr;
    SafeAreaAnchors* anchors = nullptr;
    Vector2 min{0, 0}, max{1, 1};              // where it stands when nothing covers it, in the safe area
    Vector2 besideMin{0, 0}, besideMax{1, 1};  // its height on the left half (x: the band)
    int size = 0;
  };
  std::vector<Line> lines;

  void Awake() override {
    screenChanged_ = GetWorld().Screen().Changed.Subscribe([this] { Arrange(); });
  }
  void OnDestroy() override { screenChanged_.Reset(); }
  void LateUpdate() override { Arrange(); }

  bool Beside() const { return beside_; }

 private:
  static constexpr float MARGIN = 0.02f;
  static constexpr float MIN_BAND = 0.3f;
  static constexpr int MIN_FONT_SIZE = 10;

  void Arrange() {
    const ScreenInfo& screen = GetWorld().Screen();
    MenuSystem& menus = GetWorld().Get<Framework>().Menus();
    Menu* title = menus.Find(GameMenus::TITLE);
    if (!title) return;
    const bool on = title->IsOn();
    if (revision_ == screen.Revision() && on == wasOn_) return;
    revision_ = screen.Revision();
    wasOn_ = on;
    if (!designKnown_) {
      designCentre_ = title->manualPosition;
      designKnown_ = true;
    }
    // Where the menu stands as designed, and whether it covers the title there.
    title->manualPosition = designCentre_;
    title->Recalculate();
    const Rect safe = screen.SafeArea();
    bool beside = false;
    if (on && screen.Width() > screen.Height() && safe.width > 0 && safe.height > 0) {
      const Rect menu = title->ScreenRect();
      for (const Line& line : lines) {
        const Rect place{safe.x + line.min.x * safe.width, safe.y + line.min.y * safe.height,
                         (line.max.x - line.min.x) * safe.width, (line.max.y - line.min.y) * safe.height};
        beside = beside ||
                 (place.x < menu.XMax() && menu.x < place.XMax() && place.y < menu.YMax() && menu.y < place.YMax());
      }
      // The menu on the right half, its right edge clear of the achievements corner.
      float right = safe.XMax() - MARGIN * safe.width;
      if (Menu* corner = menus.Find(IntroRoom::ACHIEVEMENTS_MENU)) {
        corner->Recalculate();
        const Rect c = corner->ScreenRect();
        if (c.width > 0 && c.y < menu.YMax()) right = std::min(right, c.x - MARGIN * safe.width);
      }
      const float left = right - menu.width;
      const float band = (left - safe.x) / safe.width - MARGIN;
      beside = beside && band >= MARGIN + MIN_BAND;
      if (beside) {
        title->manualPosition.x = (left + menu.width / 2 - safe.x) / safe.width * 100;
        title->Recalculate();
        bandEnd_ = band;
      }
    }
    beside_ = beside;
    for (const Line& line : lines) {
      if (beside) {
        line.anchors->SetDesignAnchors({MARGIN, line.besideMin.y}, {bandEnd_, line.besideMax.y});
        line.text->SetResizeTextForBestFit(true);
        line.text->SetResizeTextMinSize(MIN_FONT_SIZE);
        line.text->SetResizeTextMaxSize(line.size);
      } else {
        line.anchors->SetDesignAnchors(line.min, line.max);
        line.text->SetResizeTextForBestFit(false);
      }
    }
  }

  Subscription screenChanged_;
  Vector2 designCentre_{50, 50};
  bool designKnown_ = false;
  int revision_ = -1;
  bool wasOn_ = false;
  bool beside_ = false;
  float bandEnd_ = 0.5f;
};

// The title's achievements button, in a corner of its own: it shows the achievements screen.
void AddAchievementsButton(World& world) {
  Framework& fw = world.Get<Framework>();
  Menu& corner = fw.Menus().CreateMenu(IntroRoom::ACHIEVEMENTS_MENU);
  if (corner.Elements().empty()) {
    corner.sizeType = MenuSizeType::Manual;
    corner.manualSize = {20, 9};
    corner.positionType = MenuPositionType::Manual;
    corner.manualPosition = {88, 92};
    corner.transitionTime = 0;
    MenuElement& button = corner.AddElement("Achievements");
    button.kind = MenuElementKind::Button;
    RoomTexts::Label(button, "title.achievements");
    button.relativePosition = {1, 1};
    button.slotSize = {18, 7};
    auto open = std::make_shared<ActionListAsset>("Open achievements");
    open->actionListType = ActionListType::RunInBackground;
    open->Add<ActionCallGamecenter>();
    button.clickActionList = open;
  }
  corner.TurnOn(false);
}

std::shared_ptr<ActionListAsset> Background(const std::string& name) {
  auto list = std::make_shared<ActionListAsset>(name);
  list->actionListType = ActionListType::RunInBackground;
  return list;
}

Text& Line(World& world, GameObject& canvas, const char* name, Vector2 min, Vector2 max, const char* words, int size,
           const char* font) {
  GameObject& object = world.CreateObject(name, &canvas.GetTransform());
  RectTransform& rt = RectTransform::Ensure(object);
  rt.SetAnchors(min, max);
  rt.SetSizeDelta({0, 0});
  // Its anchors are parts of the safe area: upright on a phone, clear of the camera cut-out.
  object.AddComponent<SafeAreaAnchors>();
  Text& text = object.AddComponent<Text>();
  text.SetText(words);
  text.SetFont(world.Get<FontLibrary>().Load(font));
  text.SetFontSize(size);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetColor({0.98f, 0.90f, 0.70f, 1});
  return text;
}

}  // namespace

void IntroRoom::Build(World& world) {
  RoomShell::AddTo(world, RoomShellOptions{true, false});
  GameObject& eye = world.CreateObject("Main Camera");
  auto& camera = eye.AddComponent<Camera>();
  camera.isMain = true;
  camera.backgroundColor = {0.10f, 0.08f, 0.14f, 1};

  GameObject& canvas = world.CreateObject("Title");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>();
  GameObject& sky = world.CreateObject("TitleSky", &canvas.GetTransform());
  RectTransform& skyRect = RectTransform::Ensure(sky);
  skyRect.SetAnchors({0, 0}, {1, 0.35f});
  skyRect.SetSizeDelta({0, 0});
  sky.AddComponent<Image>().SetColor({0.20f, 0.14f, 0.22f, 1});
  Line(world, canvas, "TitleText", {0.05f, 0.84f}, {0.95f, 0.97f}, "Quillow", 64, "Fonts/Pretty_Neat_CondencedBold");
  RoomTexts::Translate(Line(world, canvas, "Subtitle", {0.05f, 0.79f}, {0.95f, 0.85f}, "", 24, "Fonts/Pretty_Neat"),
                       "title.subtitle");

  auto& beside = world.CreateObject("TitleBesideMenu").AddComponent<TitleBesideMenu>();
  // Beside the menu the title stands above the middle of the height, its subtitle on one line
  // below it.
  const std::pair<const char*, std::pair<float, float>> heights[] = {{"TitleText", {0.54f, 0.74f}},
                                                                     {"Subtitle", {0.36f, 0.48f}}};
  for (const auto& [name, height] : heights) {
    GameObject* object = world.Find(name);
    if (!object) continue;
    // The anchors it was given, before the safe area takes them over.
    const RectTransform& rect = RectTransform::Ensure(*object);
    Text* text = object->GetComponent<Text>();
    beside.lines.push_back({text,
                            object->GetComponent<SafeAreaAnchors>(),
                            rect.AnchorMin(),
                            rect.AnchorMax(),
                            {0, height.first},
                            {1, height.second},
                            text->FontSize()});
  }

  world.CreateObject("StartupSettings").AddComponent<StartupSettings>();

  // The credits from the title menu come back to it.
  auto back = Background("Back to the main menu");
  GameObject& credits = CreditsRoll::Build(world, back);
  back->Add<ActionChangeObjectState>(Ref<GameObject>(credits), false);
  back->Add<ActionMenuState>(GameMenus::TITLE, true);
  auto roll = Background("Roll the credits");
  roll->Add<ActionChangeObjectState>(Ref<GameObject>(credits), true);
  auto newGame = Background("New game");
  newGame->Add<ActionStartNewGame>();
  newGame->Add<ActionChangeScene>(STUDY);
  world.Get<GameMenus>().AddTitleMenu(newGame, roll);
  AddAchievementsButton(world);

  // The title sequence: an autosave with the demo's room numbers (1 "Study", 2 "Greenhouse1")
  // is said so in the log; this build numbers its rooms the same way, so it is kept.
  GameObject& sequenceObject = world.CreateObject(TITLE_SEQUENCE);
  auto& sequence = sequenceObject.AddComponent<ActionList>();
  sequence.actionListType = ActionListType::RunInBackground;
  sequence.Add<ActionCheckIfSavegameIsFromDemo>();
  sequence.Add<ActionDebugLog>(DEMO_NUMBERING_LINE);
  world.CreateObject("TitleSequenceStarter").AddComponent<TitleSequenceStarter>().titleSequence = &sequence;
}

}  // namespace quillow::rooms
