#include "game/rooms/MenusDemoScene.h"

#include <array>
#include <memory>

#include "game/puzzles/buffer/menus/ActionCallScene.h"
#include "game/puzzles/buffer/menus/Coral3FpsDetector.h"
#include "game/puzzles/buffer/menus/FlowerArrangerAdjuster.h"
#include "game/puzzles/buffer/menus/G2InstructionsMenuActivator.h"
#include "game/puzzles/buffer/menus/PuzzleMenuPainter.h"
#include "game/puzzles/buffer/menus/SignalSyncMenuActivator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace quillow {
namespace {

constexpr std::array<const char*, 10> LANGUAGES{"EN", "DE", "ES", "FR", "IT", "PT", "RU", "KO", "CN", "JP"};

Color32 Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

// A button picture: the kind's colour, brighter when lit, with a band whose place tells the
// language apart even without its name.
std::shared_ptr<Texture> ButtonPicture(int kind, bool lit, int language, const std::string& name) {
  static const Color32 KINDCOLOURS[3] = {Rgb(60, 90, 200), Rgb(200, 70, 60), Rgb(60, 170, 90)};
  constexpr int W = 64, H = 32;
  auto picture = std::make_shared<Texture>(W, H, false);
  picture->SetName(name);
  const Color32 base = KINDCOLOURS[kind];
  const auto lift = [lit](std::uint8_t c) { return static_cast<std::uint8_t>(lit ? std::min(255, c + 70) : c); };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const bool rim = x < 2 || y < 2 || x >= W - 2 || y >= H - 2;
      const bool band = x >= language * 6 && x < language * 6 + 4 && y < 6;
      const Color32 c = rim ? Rgb(20, 20, 24) : band ? Rgb(250, 240, 200) : Color32{lift(base.r), lift(base.g), lift(base.b), 255};
      picture->SetPixel(x, y, c);
    }
  picture->Apply(false);
  return picture;
}

std::shared_ptr<Texture>* PictureField(FlowerArrangerAdjuster& a, int kind, bool lit, int language) {
  std::array<std::shared_ptr<Texture>*, 10> fields{};
  switch (kind * 2 + (lit ? 1 : 0)) {
    case 0: fields = {&a.QuantumButtonEN, &a.QuantumButtonDE, &a.QuantumButtonES, &a.QuantumButtonFR, &a.QuantumButtonIT, &a.QuantumButtonPT, &a.QuantumButtonRU, &a.QuantumButtonKO, &a.QuantumButtonCN, &a.QuantumButtonJP}; break;
    case 1: fields = {&a.QuantumButtonON_EN, &a.QuantumButtonON_DE, &a.QuantumButtonON_ES, &a.QuantumButtonON_FR, &a.QuantumButtonON_IT, &a.QuantumButtonON_PT, &a.QuantumButtonON_RU, &a.QuantumButtonON_KO, &a.QuantumButtonON_CN, &a.QuantumButtonON_JP}; break;
    case 2: fields = {&a.AttackButtonEN, &a.AttackButtonDE, &a.AttackButtonES, &a.AttackButtonFR, &a.AttackButtonIT, &a.AttackButtonPT, &a.AttackButtonRU, &a.AttackButtonKO, &a.AttackButtonCN, &a.AttackButtonJP}; break;
    case 3: fields = {&a.AttackButtonON_EN, &a.AttackButtonON_DE, &a.AttackButtonON_ES, &a.AttackButtonON_FR, &a.AttackButtonON_IT, &a.AttackButtonON_PT, &a.AttackButtonON_RU, &a.AttackButtonON_KO, &a.AttackButtonON_CN, &a.AttackButtonON_JP}; break;
    case 4: fields = {&a.ProtectButtonEN, &a.ProtectButtonDE, &a.ProtectButtonES, &a.ProtectButtonFR, &a.ProtectButtonIT, &a.ProtectButtonPT, &a.ProtectButtonRU, &a.ProtectButtonKO, &a.ProtectButtonCN, &a.ProtectButtonJP}; break;
    default: fields = {&a.ProtectButtonON_EN, &a.ProtectButtonON_DE, &a.ProtectButtonON_ES, &a.ProtectButtonON_FR, &a.ProtectButtonON_IT, &a.ProtectButtonON_PT, &a.ProtectButtonON_RU, &a.ProtectButtonON_KO, &a.ProtectButtonON_CN, &a.ProtectButtonON_JP}; break;
  }
  return fields[static_cast<std::size_t>(language)];
}

std::shared_ptr<Texture> PaintGreenhouse() {
  constexpr int W = 320, H = 180;
  auto room = std::make_shared<Texture>(W, H, false);
  room->SetFilterMode(FilterMode::Point);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const bool pane = x % 40 < 2 || y % 36 < 2;
      const int g = 70 + y / 3;
      room->SetPixel(x, y, y < 40 ? Rgb(60, 46, 34) : pane ? Rgb(40, 60, 50) : Rgb(30, g, 70 + y / 5));
    }
  for (int i = 0; i < 6; ++i)
    for (int y = 28; y < 52; ++y)
      for (int x = 20 + i * 50; x < 44 + i * 50; ++x) room->SetPixel(x, y, y > 44 ? Rgb(120, 60, 40) : Rgb(50, 140 + i * 10, 60));
  room->Apply(false);
  return room;
}

MenuElement& Button(Menu& menu, const std::string& name, const std::string& label, int index,
                    std::function<void()> call) {
  MenuElement& button = menu.AddElement(name);
  button.kind = MenuElementKind::Button;
  button.label = label;
  button.slotSize = {18, 8};
  button.relativePosition = {1.0f + 19.5f * static_cast<float>(index), 2};
  button.clickActionList = std::make_shared<ActionListAsset>(name + " pressed");
  button.clickActionList->Add<ActionCallScene>(std::move(call));
  return button;
}

}  // namespace

const std::vector<int>& MenusDemoScene::LanguageCycle() {
  static const std::vector<int> cycle{2, 10, 8, 1};
  return cycle;
}

void MenusDemoScene::AddPuzzleMenus(World& world) {
  Framework& fw = world.Get<Framework>();
  // Menus live for the whole run: a second visit finds them made.
  Menu& harmonica = fw.Menus().CreateMenu("ShieldHarmonica");
  harmonica.positionType = MenuPositionType::Manual;
  harmonica.manualPosition = {30, 58};
  harmonica.manualSize = {54, 62};
  harmonica.transitionTime = 0;
  if (harmonica.Elements().empty()) {
    const char* kinds[] = {"Quantum", "Attack", "Protect"};
    const char* parts[] = {"OnOff", "On", "HighlightOff", "Highlight"};
    for (int k = 0; k < 3; ++k)
      for (int p = 0; p < 4; ++p) {
        MenuElement& element = harmonica.AddElement(std::string(kinds[k]) + parts[p]);
        element.kind = MenuElementKind::Graphic;
        element.slotSize = {12, 17};
        element.relativePosition = {1.5f + 13.0f * static_cast<float>(p), 3 + 20.0f * static_cast<float>(k)};
      }
  }

  Menu& instructions = fw.Menus().CreateMenu("Greenhouse2instructions");
  instructions.positionType = MenuPositionType::Manual;
  instructions.manualPosition = {79, 45};
  instructions.manualSize = {36, 26};
  if (instructions.Elements().empty()) {
    MenuElement& open = instructions.AddElement("G2instructionsText3Open");
    open.label = "Open the hatch with the lever";
    open.SetLabel(2, "Die Luke mit dem Hebel öffnen");
    open.slotSize = {34, 10};
    open.relativePosition = {1, 2};
    MenuElement& move = instructions.AddElement("G2instructionsText4Move");
    move.label = "Move the pots onto the shelf";
    move.SetLabel(2, "Die Töpfe aufs Regal stellen");
    move.slotSize = {34, 10};
    move.relativePosition = {1, 13};
  }
  for (const auto& element : instructions.Elements()) element->isVisible = false;
  instructions.TurnOn(false);

  Menu& sync = fw.Menus().CreateMenu("SignalSync");
  sync.positionType = MenuPositionType::Manual;
  sync.manualPosition = {79, 76};
  sync.manualSize = {36, 14};
  sync.transitionTime = 0.4f;
  if (sync.Elements().empty()) {
    MenuElement& title = sync.AddElement("SignalSyncTitle");
    title.label = "Signal in sync";
    title.slotSize = {34, 10};
    title.relativePosition = {1, 2};
  }

  // The components, as the scene would hold them.
  GameObject& scripts = world.CreateObject("Greenhouse Scripts");
  auto& adjuster = scripts.AddComponent<FlowerArrangerAdjuster>();
  const char* kindNames[] = {"Quantum", "Attack", "Protect"};
  for (int k = 0; k < 3; ++k)
    for (const bool lit : {false, true})
      for (int l = 0; l < 10; ++l)
        *PictureField(adjuster, k, lit, l) =
            ButtonPicture(k, lit, l, std::string(kindNames[k]) + "Button" + (lit ? "ON_" : "") + LANGUAGES[static_cast<std::size_t>(l)]);
  scripts.AddComponent<G2InstructionsMenuActivator>();
  auto& syncActivator = scripts.AddComponent<SignalSyncMenuActivator>();
  syncActivator.MenuName = "SignalSync";

  GameObject& bubbles = world.CreateObject("Coral Bubbles");
  auto& effect = bubbles.AddComponent<ParticleSystem>();
  auto& fps = scripts.AddComponent<Coral3FpsDetector>();
  fps.particleSystems.emplace_back(effect);

  PuzzleMenuPainter::Install(world);
}

void MenusDemoScene::Build(World& world) {
  GameObject& eye = world.CreateObject("Main Camera");
  eye.GetTransform().SetPosition({0, 0, -10});
  auto& camera = eye.AddComponent<Camera>();
  camera.isMain = true;
  camera.orthographic = true;
  camera.orthographicSize = 3.6f;
  GameObject& backdrop = world.CreateObject("Greenhouse");
  backdrop.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(PaintGreenhouse(), {0.5f, 0.5f}, 25));

  AddPuzzleMenus(world);
  Framework& fw = world.Get<Framework>();

  // The buttons look the components up when pressed: the menus outlive the room, and a later
  // visit brings new components.
  Menu& controls = fw.Menus().CreateMenu("Controls");
  controls.positionType = MenuPositionType::Manual;
  controls.manualPosition = {50, 9};
  controls.manualSize = {98, 12};
  controls.transitionTime = 0;
  World* run = &world;
  if (controls.Elements().empty()) {
    Button(controls, "LanguageButton", "Next language", 0, [run] {
      OptionsSystem& options = run->Get<Framework>().Options();
      const std::vector<int>& cycle = LanguageCycle();
      const int current = options.GetLanguage();
      std::size_t next = 0;
      for (std::size_t i = 0; i < cycle.size(); ++i)
        if (cycle[i] == current) next = (i + 1) % cycle.size();
      options.SetLanguage(cycle[next]);
    });
    Button(controls, "HarmonicaButton", "Shield harmonica", 1, [run] {
      Menu* menu = run->Get<Framework>().Menus().Find("ShieldHarmonica");
      if (!menu) return;
      if (menu->IsOn()) menu->TurnOff();
      else menu->TurnOn();
    });
    const auto hint = [run](const char* element, bool open) {
      auto* hints = run->FindObjectOfType<G2InstructionsMenuActivator>();
      Menu* menu = run->Get<Framework>().Menus().Find("Greenhouse2instructions");
      MenuElement* text = menu ? menu->GetElementWithName(element) : nullptr;
      if (!hints || !text) return;
      if (open) text->isVisible ? hints->DisableOpen() : hints->EnableOpen();
      else text->isVisible ? hints->DisableMove() : hints->EnableMove();
    };
    Button(controls, "OpenHintButton", "Open hint", 2, [hint] { hint("G2instructionsText3Open", true); });
    Button(controls, "MoveHintButton", "Move hint", 3, [hint] { hint("G2instructionsText4Move", false); });
    Button(controls, "SyncButton", "Signal sync", 4, [run] {
      auto* activator = run->FindObjectOfType<SignalSyncMenuActivator>();
      Menu* menu = run->Get<Framework>().Menus().Find("SignalSync");
      if (!activator || !menu) return;
      menu->IsOn() ? activator->DisableMenu() : activator->EnableMenu();
    });
  }
  controls.TurnOn(false);
  fw.Menus().RecalculateAll();
}

void MenusDemoScene::Register(World& world) { world.RegisterScene(SCENE_NAME, [](World& w) { Build(w); }); }

Vector2 MenusDemoScene::ButtonPoint(World& world, const std::string& button) {
  Menu* controls = world.Get<Framework>().Menus().Find("Controls");
  MenuElement* element = controls ? controls->GetElementWithName(button) : nullptr;
  if (!element) return {-1, -1};
  const Rect& r = element->ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace quillow
