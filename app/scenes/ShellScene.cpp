// The game shell in one room: the escape menu and its sub-menus, a conversation with subtitles
// and the delayed autosave, music and a sound under the player's volumes, a language menu with
// the ten languages, and the credits. Its menus are built in ShellSceneMenus.cpp; autoplay
// (ShellSceneAutoplay.cpp) plays it with keys and mouse clicks only.
#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <fmt/format.h>

#include "app/scenes/DemoScenes.h"
#include "app/scenes/ShellScene.h"
#include "game/achievements/ActionTriggerAchievement.h"
#include "game/input/DebugUIRender.h"
#include "game/shell/ActionChangeLanguage.h"
#include "game/shell/ActionChangeObjectState.h"
#include "game/shell/ActionSaveWhenSafe.h"
#include "game/shell/ActionSpeechText.h"
#include "game/shell/AdjustBestFitForCJ.h"
#include "game/shell/AspectRatioAdjust.h"
#include "game/shell/ChangeFontForRussian.h"
#include "game/shell/CreditsController.h"
#include "game/shell/DialogueMenuAdjuster.h"
#include "game/shell/GameMenus.h"
#include "game/shell/GameTexts.h"
#include "game/shell/MusicVolumeCorrector.h"
#include "game/shell/StartupSettings.h"
#include "game/shell/TranslateItem.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/DataFolders.h"
#include "platform/framework/Framework.h"
#include "platform/framework/MenuPainter.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeAreaAnchors.h"
#include "platform/ui/Text.h"

namespace quillow::app {

namespace shell {

// The HUD and the autoplay both judge by this file whether a save happened, so the name has to
// stay the one that the Autosave mode of ActionSaveOrLoad writes.
std::filesystem::path AutosavePath(World& world) {
  return std::filesystem::path(world.Folders().PersistentDataPath()) / "Quillow_0.save";
}

// When the autosave was last written, if it is there.
std::optional<std::filesystem::file_time_type> AutosaveStamp(const std::filesystem::path& path) {
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return stamp;
}
std::optional<std::filesystem::file_time_type> AutosaveStamp(World& world) {
  return AutosaveStamp(AutosavePath(world));
}

}  // namespace shell

namespace {

using shell::DEVICE_MENU;
using shell::LANGUAGE_MENU;
using shell::List;
using shell::SCREEN_STRIP;

// Gives back the framework's input once the credits' debug renderer is gone.
class ActionRestoreInput : public Action {
 public:
  ActionRestoreInput() { title = "Restore input"; }
  float Run() override {
    // The closing list of the credits runs this after it has set the credits object, with the
    // debug renderer on it, inactive. Moved ahead of that step, it would switch the input on while
    // the renderer is still active.
    GetFramework().Input().SetInputSystemOn(true);
    return 0;
  }
};

// A line of facts in a corner: the two volumes and whether this visit wrote the autosave yet.
// The strip of always-there buttons steps aside while a menu that covers it is on (on a phone
// with a home-button bar the conversation sits low, over the strip; on a small screen the
// language menu, grown to a finger's size, reaches down to it) and comes back after the last.
class StripGivesWay : public Behaviour {
 public:
  std::string strip = "Keepables";
  std::vector<std::string> over{"Conversation", "Subtitles", LANGUAGE_MENU, DEVICE_MENU};
  void Awake() override {
    FrameworkEvents& events = GetWorld().Get<Framework>().Events();
    on_ = events.MenuTurnOn.Subscribe([this](Menu& menu, bool) { Follow(menu, true); });
    off_ = events.MenuTurnOff.Subscribe([this](Menu& menu, bool) { Follow(menu, false); });
  }
  // A menu the room showed before this woke (the device panel) counts as well.
  void Start() override {
    for (const std::string& name : over)
      if (Menu* menu = GetWorld().Get<Framework>().Menus().Find(name); menu && menu->IsOn()) Follow(*menu, true);
  }
  void OnDestroy() override {
    on_.Reset();
    off_.Reset();
  }

 private:
  void Follow(Menu& menu, bool turnedOn) {
    if (std::find(over.begin(), over.end(), menu.Title()) == over.end()) return;
    Menu* held = GetWorld().Get<Framework>().Menus().Find(strip);
    if (!held) return;
    if (turnedOn && (held->IsOn() || !covering_.empty()) && Overlap(held->ScreenRect(), menu.ScreenRect())) {
      covering_.insert(menu.Title());
      held->TurnOff(false);
    } else if (!turnedOn && covering_.erase(menu.Title()) > 0 && covering_.empty()) {
      held->TurnOn(false);
    }
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
  }
  Subscription on_;
  Subscription off_;
  std::set<std::string> covering_;
};

// The "menu strip" stands beside the device panel, in the wider free band of the safe area: left
// of the panel on a lying screen, below it on an upright one; laid out again on a screen change.
class StripBesidePanel : public Behaviour {
 public:
  void Start() override {
    laidOutFor_ = GetWorld().Screen().SafeArea();
    screenChanged_ = GetWorld().Screen().Changed.Subscribe([this] {
      KeepPanelElements();
      Place();
    });
    Place();
  }
  void OnDestroy() override { screenChanged_.Reset(); }

 private:
  // The panel is sized in pixels, its lines in percent of the safe area: on a new safe area the
  // lines keep their pixels, so they stay inside the panel.
  void KeepPanelElements() {
    const Rect now = GetWorld().Screen().SafeArea();
    Menu* panel = GetWorld().Get<Framework>().Menus().Find(DEVICE_MENU);
    if (!panel || now.width <= 0 || now.height <= 0 || laidOutFor_.width <= 0 || laidOutFor_.height <= 0) return;
    // In landscape order, as the panel lays out its lines: a turn alone changes nothing.
    const auto lying = [](const Rect& r) { return Vector2{std::max(r.width, r.height), std::min(r.width, r.height)}; };
    const Vector2 f = lying(laidOutFor_) / lying(now);
    for (const auto& element : panel->Elements()) {
      element->relativePosition *= f;
      element->SetSize(element->GetSize() * f);
    }
    laidOutFor_ = now;
    panel->Recalculate();
  }
  void Place() {
    MenuSystem& menus = GetWorld().Get<Framework>().Menus();
    Menu* panel = menus.Find(DEVICE_MENU);
    Menu* strip = menus.Find(SCREEN_STRIP);
    if (!panel || !strip) return;
    panel->Recalculate();
    strip->Recalculate();
    const Rect safe = GetWorld().Screen().SafeArea();
    const Rect p = panel->ScreenRect();
    const Rect s = strip->ScreenRect();
    const bool overlaps = s.x < p.XMax() && p.x < s.XMax() && s.y < p.YMax() && p.y < s.YMax();
    if (!overlaps || safe.width <= 0 || safe.height <= 0) return;
    const float left = p.x - safe.x;
    // Below the panel, down to the strip of buttons along the bottom (the title is above it).
    const Menu* buttons = menus.Find("Keepables");
    const float floor = buttons && buttons->IsOn() ? std::max(safe.y, buttons->ScreenRect().YMax()) : safe.y;
    const float below = p.y - floor;
    // Percent of the safe area, y from the top, with a small gap to the panel and the edge.
    if (left / safe.width >= below / safe.height) {
      const float width = std::min(strip->manualSize.x, (left / safe.width) * 100 - 2);
      strip->manualSize.x = std::max(1.0f, width);
      strip->SetCentre({(left / safe.width) * 50, strip->manualPosition.y});
    } else {
      const float height = std::min(strip->manualSize.y, (below / safe.height) * 100 - 2);
      strip->manualSize.y = std::max(1.0f, height);
      strip->SetCentre({50, (safe.YMax() - (floor + p.y) / 2) / safe.height * 100});
    }
    // Its captions shrink with it.
    for (const auto& element : strip->Elements()) {
      const Vector2 size = element->GetSize();
      const float room = strip->manualSize.x - element->relativePosition.x - 1;
      if (size.x > room) element->SetSize({std::max(1.0f, room), size.y});
    }
    strip->Recalculate();
  }
  Rect laidOutFor_{};
  Subscription screenChanged_;
};

class ShellHud : public Behaviour {
 public:
  Ref<Text> text;
  Ref<AudioSource> music;
  Ref<AudioSource> drip;
  void Start() override {
    autosave_ = shell::AutosavePath(GetWorld());
    before_ = shell::AutosaveStamp(autosave_);
  }
  // Worked out every frame in the language of the moment, and handed to the text only when it
  // reads differently, so a steady HUD does not lay its text out again.
  void LateUpdate() override {
    Text* line = text.Get();
    if (!line) return;
    const bool saved = shell::AutosaveStamp(autosave_) != before_;
    facts_.clear();
    const int language = GetWorld().Get<Framework>().Options().GetLanguage();
    const std::string musicVolume = fmt::format("{:.2f}", music ? music->Volume() : 0.0f);
    const std::string dripVolume = fmt::format("{:.2f}", drip ? drip->Volume() : 0.0f);
    const std::string state = GameTexts::Get(saved ? "shell.written" : "shell.notyet", language);
    facts_ = GameTexts::Format("shell.hud", language, {musicVolume, dripVolume, state});
    if (line->GetText() != facts_) line->SetText(facts_);
  }

 private:
  std::filesystem::path autosave_;
  std::optional<std::filesystem::file_time_type> before_;
  std::string facts_;
};

// With a size delta and a position of zero, the rectangle is exactly the area between the two
// anchors, given as fractions of the parent. It therefore follows the parent when the screen
// changes size.
void Stretch(GameObject& object, Vector2 min, Vector2 max) {
  RectTransform& rt = RectTransform::Ensure(object);
  rt.SetAnchors(min, max);
  rt.SetPivot({0.5f, 0.5f});
  rt.SetAnchoredPosition({0, 0});
  rt.SetSizeDelta({0, 0});
}

GameObject& Block(World& world, const std::string& name, GameObject& parent, Vector2 min, Vector2 max, Color color) {
  GameObject& object = world.CreateObject(name, &parent.GetTransform());
  Stretch(object, min, max);
  object.AddComponent<Image>().SetColor(color);
  return object;
}

// A text on the canvas that follows the language: the key's ten texts on a TranslateItem.
Text& Words10(GameObject& object, const char* key) {
  Text& text = object.AddComponent<Text>();
  GameTexts::Follow(text, key);
  return text;
}

void Build(World& world) {
  AddSceneCommon(world);
  Framework& fw = world.Get<Framework>();
  FontLibrary& fonts = world.Get<FontLibrary>();

  GameObject& cameraObject = world.CreateObject("Main Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.isMain = true;
  camera.backgroundColor = {0.12f, 0.10f, 0.09f, 1};

  // The cabin, drawn on a canvas that scales with the screen.
  GameObject& canvasObject = world.CreateObject("Room");
  canvasObject.AddComponent<Canvas>();
  canvasObject.AddComponent<CanvasScaler>();
  canvasObject.AddComponent<AspectRatioAdjust>();
  auto& russian = canvasObject.AddComponent<ChangeFontForRussian>();
  russian.normalFont = fonts.Load("Fonts/Pretty_Neat");
  russian.boldFont = fonts.Load("Fonts/Pretty_Neat_CondencedBold");
  russian.normalFontRU = fonts.Load("Fonts/Pretty_Neat_Rus");
  russian.boldFontRU = fonts.Load("Fonts/Pretty_Neat_Bold_Rus");
  Block(world, "Wall", canvasObject, {0, 0.3f}, {1, 1}, {0.36f, 0.25f, 0.18f, 1});
  Block(world, "Floor", canvasObject, {0, 0}, {1, 0.3f}, {0.22f, 0.15f, 0.10f, 1});
  Block(world, "Porthole", canvasObject, {0.72f, 0.55f}, {0.86f, 0.78f}, {0.45f, 0.62f, 0.78f, 1});
  Block(world, "Desk", canvasObject, {0.08f, 0.22f}, {0.38f, 0.36f}, {0.48f, 0.33f, 0.20f, 1});
  Block(world, "CaptainBody", canvasObject, {0.55f, 0.18f}, {0.63f, 0.46f}, {0.16f, 0.20f, 0.34f, 1});
  Block(world, "CaptainHead", canvasObject, {0.565f, 0.47f}, {0.615f, 0.55f}, {0.86f, 0.70f, 0.56f, 1});

  GameObject& titlePanel = world.CreateObject("TitlePanel", &canvasObject.GetTransform());
  Stretch(titlePanel, {0.03f, 0.84f}, {0.97f, 0.97f});
  titlePanel.AddComponent<SafeAreaAnchors>();
  Text& title = Words10(titlePanel, "shell.room");
  title.SetFont(fonts.Load("Fonts/Pretty_Neat_CondencedBold"));
  title.SetResizeTextForBestFit(true);
  title.SetResizeTextMaxSize(44);
  title.SetColor({0.98f, 0.90f, 0.70f, 1});
  titlePanel.AddComponent<AdjustBestFitForCJ>().textSizeWhenAdjusted = 34;
  GameObject& hint = world.CreateObject("Hint", &canvasObject.GetTransform());
  Stretch(hint, {0.03f, 0.78f}, {0.97f, 0.84f});
  hint.AddComponent<SafeAreaAnchors>();
  Text& hintText = Words10(hint, "shell.hint");
  hintText.SetFont(fonts.Load("Fonts/Pretty_Neat"));
  hintText.SetFontSize(18);
  hintText.SetColor({0.92f, 0.88f, 0.80f, 1});
  GameObject& hud = world.CreateObject("Hud", &canvasObject.GetTransform());
  Stretch(hud, {0.42f, 0.72f}, {0.99f, 0.77f});
  hud.AddComponent<SafeAreaAnchors>();
  Text& hudText = hud.AddComponent<Text>();
  hudText.SetFontSize(14);
  hudText.SetAlignment(TextAnchor::MiddleRight);
  hudText.SetColor({0.80f, 0.95f, 0.80f, 1});

  // The player, and the captain who talks.
  world.CreateObject("Player").AddComponent<Character>().isPlayer = true;
  Character& captain = world.CreateObject("Captain").AddComponent<Character>();

  // Music (a long clip) and a dripping tap (a short one) under the player's volumes.
  GameObject& musicObject = world.CreateObject("Gramophone");
  auto& music = musicObject.AddComponent<AudioSource>();
  music.SetClip(AudioClip::Create("sea shanty", 150));
  music.SetLoop(true);
  auto& musicSound = musicObject.AddComponent<Sound>();
  musicSound.soundType = SoundType::Music;
  musicSound.relativeVolume = 0.8f;
  GameObject& dripObject = world.CreateObject("Drip");
  auto& drip = dripObject.AddComponent<AudioSource>();
  drip.SetClip(AudioClip::Create("drip", 1.5f));
  drip.SetLoop(true);
  drip.SetVolume(0.9f);
  fw.Options().EnsureLoaded().musicVolume = 0.5f;
  fw.Options().EnsureLoaded().sfxVolume = 0.75f;
  world.CreateObject("MusicVolumeCorrector").AddComponent<MusicVolumeCorrector>();
  auto& shellHud = hud.AddComponent<ShellHud>();
  shellHud.text = &hudText;
  shellHud.music = &music;
  shellHud.drip = &drip;

  shell::BuildMenus(world, titlePanel);

  // The conversation: asking for a save, and the save written only once the talking is over.
  Conversation& talk = world.CreateObject("CaptainTalk").AddComponent<Conversation>();
  auto again = [&](std::shared_ptr<ActionListAsset> list) {
    list->Add<ActionConversation>(Ref<Conversation>(talk));
    return list;
  };
  auto askSave = List("Ask for a save");
  askSave->Add<ActionSaveWhenSafe>();
  askSave->Add<ActionSpeechText>("shell.reply.save", Ref<Character>(captain), true, 2.5f);
  auto askMusic = List("Ask about the music");
  askMusic->Add<ActionSpeechText>("shell.reply.music", Ref<Character>(captain), true, 2.5f);
  auto bye = List("Say goodbye");
  bye->Add<ActionSpeechText>("shell.reply.bye", Ref<Character>(captain), true, 1.5f);
  const auto option = [](const char* key, std::shared_ptr<ActionListAsset> list) {
    std::map<int, std::string> translations;
    for (int language = 1; language <= 10; ++language) translations[language] = GameTexts::Get(key, language);
    return Conversation::Option{GameTexts::Get(key, 1), std::move(translations), std::move(list)};
  };
  talk.options = {option("shell.ask.save", again(askSave)), option("shell.ask.music", again(askMusic)),
                  option("shell.bye", bye)};
  auto greet = List("Talk to the captain");
  greet->Add<ActionSpeechText>("shell.greet", Ref<Character>(captain), true, 2.0f);
  greet->Add<ActionConversation>(Ref<Conversation>(talk));
  fw.Menus().Find("Keepables")->GetElementWithName("Talk")->clickActionList = greet;

  // The credits, with the debug renderer that keeps the room's input off while they run.
  GameObject& credits = world.CreateObject("Credits");
  credits.AddComponent<Canvas>().SetSortingOrder(20);
  credits.AddComponent<CanvasScaler>();
  Block(world, "CreditsBackground", credits, {0, 0}, {1, 1}, {0.03f, 0.03f, 0.06f, 0.94f});
  GameObject& panel = world.CreateObject("CreditsPanel", &credits.GetTransform());
  RectTransform& panelRect = RectTransform::Ensure(panel);
  panelRect.SetAnchors({0.5f, 0}, {0.5f, 0});
  panelRect.SetPivot({0.5f, 1});
  panelRect.SetSizeDelta({600, 2600});
  // Headings follow the language; names stay as they are.
  const char* lines[] = {"QUILLOW",          "credits.story",    "credits.team",
                         "credits.engine",   "credits.alsoteam", "credits.fonts",
                         "DejaVu, Noto CJK", "credits.thanks",   "한국어 · 中文 · 日本語 · Русский"};
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    GameObject& line = world.CreateObject("CreditLine", &panel.GetTransform());
    RectTransform& rt = RectTransform::Ensure(line);
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetAnchoredPosition({0, -300.0f - 260.0f * static_cast<float>(i)});
    rt.SetSizeDelta({0, 60});
    Text& text = GameTexts::Find(lines[i]) ? Words10(line, lines[i]) : line.AddComponent<Text>();
    if (!GameTexts::Find(lines[i])) text.SetText(lines[i]);
    text.SetFont(fonts.Load(i == 0 ? "Fonts/Pretty_Neat_CondencedBold" : "Fonts/Pretty_Neat"));
    text.SetFontSize(i == 0 ? 48 : 30);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor({0.95f, 0.92f, 0.84f, 1});
  }
  GameObject& uiCamera = world.CreateObject("UICamera", &credits.GetTransform());
  uiCamera.AddComponent<Camera>().depth = 1;
  credits.AddComponent<DebugUIRender>().UICamera = uiCamera.GetComponent<Camera>();
  auto& controller = credits.AddComponent<CreditsController>();
  controller.rt = &panelRect;
  controller.actionlistBackToMainMenu = List("Back to the main menu");
  controller.actionlistBackToMainMenu->Add<ActionChangeObjectState>(Ref<GameObject>(credits), false);
  controller.actionlistBackToMainMenu->Add<ActionRestoreInput>();
  controller.actionlistBackToMainMenu->Add<ActionMenuState>("Keepables", true);
  controller.actionlistBackToMainMenu->Add<ActionLogLine>("Back to the main menu");
  controller.actionlistBackToMainMenu->Add<ActionTriggerAchievement>("25_Heros_Journey");
  credits.SetActive(false);
  auto roll = List("Roll the credits");
  roll->Add<ActionMenuState>("Keepables", false);
  roll->Add<ActionChangeObjectState>(Ref<GameObject>(credits), true);
  fw.Menus().Find("Keepables")->GetElementWithName("Credits")->clickActionList = roll;

  // The shell's own objects.
  world.CreateObject("StartupSettings").AddComponent<StartupSettings>();
  world.CreateObject("DialogueMenuAdjuster").AddComponent<DialogueMenuAdjuster>();
  // After the adjuster, so it sees the conversation where the adjuster put it; after the start-up
  // settings, so the strip is placed beside the panel as they sized it.
  world.CreateObject("StripGivesWay").AddComponent<StripGivesWay>();
  world.CreateObject("StripBesidePanel").AddComponent<StripBesidePanel>();
  // The game's menus (escape, options, save, load, quit) as every room has them.
  world.Get<GameMenus>().AddToRoom();
}

}  // namespace

DemoScene MakeShellScene() {
  return {"shell", "the game shell: escape menu, conversation and delayed autosave, ten languages, credits", Build,
          shell::Autoplay};
}

}  // namespace quillow::app