#include "game/rooms/IntroRoom.h"

#include "game/rooms/CreditsRoll.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/RoomShell.h"
#include "game/save/ActionCheckIfSavegameIsFromDemo.h"
#include "game/shell/ActionChangeObjectState.h"
#include "game/shell/ActionDebugLog.h"
#include "game/shell/StartupSettings.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quillow::rooms {

namespace {

// Opens the main menu as the title comes up, shows "Continue" only when there is a save to
// continue from, and runs the title sequence.
class TitleMenu : public Behaviour {
 public:
  Ref<ActionList> titleSequence;
  void Start() override {
    Framework& fw = GetWorld().Get<Framework>();
    fw.Saves().GatherSaveFiles();
    if (Menu* main = fw.Menus().Find("MainMenu")) {
      if (MenuElement* resume = main->GetElementWithName("Continue"))
        resume->isVisible = !fw.Saves().FoundSaveFiles().empty();
      main->TurnOn(false);
    }
    if (ActionList* sequence = titleSequence.Get()) sequence->Interact();
  }
  // The main menu comes back whenever nothing else is open on the title (a sub-menu closed by
  // its button or by escape, the credits over).
  void LateUpdate() override {
    MenuSystem& menus = GetWorld().Get<Framework>().Menus();
    for (const char* other : {"Load", "Options", "QuitIntro", "MainMenu"})
      if (Menu* menu = menus.Find(other); menu && !menu->IsOff()) return;
    if (GameObject* c = credits.Get(); c && c->ActiveSelf()) return;
    if (Menu* main = menus.Find("MainMenu")) main->TurnOn();
  }
  Ref<GameObject> credits;
};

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
  RoomShell::AddTo(world, RoomShellOptions{"Title theme", 90, nullptr});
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
  Line(world, canvas, "Subtitle", {0.05f, 0.79f}, {0.95f, 0.85f}, "A journey through the house", 24, "Fonts/Pretty_Neat");

  world.CreateObject("StartupSettings").AddComponent<StartupSettings>();

  // The credits from the main menu come back to it.
  auto back = Background("Back to the main menu");
  GameObject& credits = CreditsRoll::Build(world, back);
  back->Add<ActionChangeObjectState>(Ref<GameObject>(credits), false);
  auto roll = Background("Roll the credits");
  roll->Add<ActionMenuState>("MainMenu", false);
  roll->Add<ActionChangeObjectState>(Ref<GameObject>(credits), true);
  if (Menu* main = world.Get<Framework>().Menus().Find("MainMenu"))
    if (MenuElement* element = main->GetElementWithName("Credits")) element->clickActionList = roll;

  // The title sequence: an autosave with the demo's room numbers (1 "Study", 2 "Greenhouse1")
  // is said so in the log; this build numbers its rooms the same way, so it is kept.
  GameObject& sequenceObject = world.CreateObject(TITLE_SEQUENCE);
  auto& sequence = sequenceObject.AddComponent<ActionList>();
  sequence.actionListType = ActionListType::RunInBackground;
  sequence.Add<ActionCheckIfSavegameIsFromDemo>();
  sequence.Add<ActionDebugLog>(DEMO_NUMBERING_LINE);
  auto& title = world.CreateObject("TitleMenu").AddComponent<TitleMenu>();
  title.titleSequence = &sequence;
  title.credits = &credits;
}

}  // namespace quillow::rooms
