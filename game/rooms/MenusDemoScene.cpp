/*
 * Paints a greenhouse backdrop, sets up the puzzle menus with the components that drive them, and
 * lays out a row of buttons to try them. The menus belong to the framework and outlast the room,
 * while the objects and components are created anew on each build. Menu settings are therefore
 * written again every time, but elements are added only to a menu that has none. The button
 * callbacks find menus and components when pressed instead of holding pointers to them.
 */
#include "game/rooms/MenusDemoScene.h"

#include <array>
#include <memory>

#include "game/puzzles/buffer/menus/ActionCallScene.h"
#include "game/puzzles/buffer/menus/Coral3FpsDetector.h"
#include "game/puzzles/buffer/menus/FlowerArrangerAdjuster.h"
#include "game/puzzles/buffer/menus/G2InstructionsMenuActivator.h"
#include "game/puzzles/buffer/menus/PuzzleMenuPainter.h"
#include "game/puzzles/buffer/menus/SignalSyncMenuActivator.h"
#include "game/rooms/HarmonicaButtonPictures.h"
#include "game/shell/GameTexts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace quillow {
namespace {

// Each part must lie in 0..255, since the cast to a byte would wrap a larger value: 256 would
// become 0.
Color32 Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

// Paints in layers: first the background for every pixel, then six plant blocks over it, and a
// single Apply once all pixels are set.
std::shared_ptr<Texture> PaintGreenhouse() {
  constexpr int W = 320, H = 180;
  auto room = std::make_shared<Texture>(W, H, false);
  room->SetFilterMode(FilterMode::Point);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Bars two pixels wide start at every 40th column and every 36th row. The floor test below
      // comes first, so no bar shows in the lowest 40 rows.
      const bool pane = x % 40 < 2 || y % 36 < 2;
      // Stays well inside a byte: the last row, 179, gives 70 + 59 = 129.
      const int g = 70 + y / 3;
      room->SetPixel(x, y, y < 40 ? Rgb(60, 46, 34) : pane ? Rgb(40, 60, 50) : Rgb(30, g, 70 + y / 5));
    }
  // Blocks are 24 pixels wide and start 50 apart. The last one covers columns 270 to 293, inside
  // the width of 320; a seventh would start at 320 and fall outside.
  for (int i = 0; i < 6; ++i)
    for (int y = 28; y < 52; ++y)
      for (int x = 20 + i * 50; x < 44 + i * 50; ++x)
        room->SetPixel(x, y, y > 44 ? Rgb(120, 60, 40) : Rgb(50, 140 + i * 10, 60));
  room->Apply(false);
  return room;
}

// Places a button by its column index. Index 4 starts at 1 + 78 = 79 and ends at 97, just inside
// the Controls menu's width of 98, so a sixth button needs a new layout. The call is moved into a
// list that the button shares ownership of, so whatever it captures must stay valid as long as the
// menu does.
MenuElement& Button(Menu& menu, const std::string& name, const char* textKey, int index, std::function<void()> call) {
  MenuElement& button = menu.AddElement(name);
  button.kind = MenuElementKind::Button;
  GameTexts::Label(button, textKey);
  button.slotSize = {18, 8};
  button.relativePosition = {1.0f + 19.5f * static_cast<float>(index), 2};
  button.clickActionList = std::make_shared<ActionListAsset>(name + " pressed");
  button.clickActionList->Add<ActionCallScene>(std::move(call));
  return button;
}

}  // namespace

// Built on the first call and kept for the run, so the returned reference stays valid.
// LanguageButton divides by the list's size, so the list must not be empty.
const std::vector<int>& MenusDemoScene::LanguageCycle() {
  static const std::vector<int> cycle{2, 10, 8, 1};
  return cycle;
}

// May run again for another visit or another room: positions and sizes are simply set again, and
// the tests for empty element lists keep the elements from being added twice. The objects and
// components at the end have no such test, so they are made on every call.
void MenusDemoScene::AddPuzzleMenus(World& world) {
  Framework& fw = world.Get<Framework>();
  // Menus live for the whole run: a second visit finds them made.
  Menu& harmonica = fw.Menus().CreateMenu("ShieldHarmonica");
  harmonica.positionType = MenuPositionType::Manual;
  harmonica.manualPosition = {30, 58};
  harmonica.manualSize = {54, 62};
  harmonica.transitionTime = 0;
  // Its pictures carry the words: upright they keep the shape they were painted in.
  harmonica.keepsLyingShape = true;
  if (harmonica.Elements().empty()) {
    const char* kinds[] = {"Quantum", "Attack", "Protect"};
    const char* parts[] = {"OnOff", "On", "HighlightOff", "Highlight"};
    // Each kind is a row and each part a column. With k = 1 and p = 2 the element is
    // "AttackHighlightOff" at 27.5, 23. The last row ends at 43 + 17 = 60, within the menu's
    // height of 62.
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
    GameTexts::Label(open, "greenhouse.open");
    open.slotSize = {34, 10};
    open.relativePosition = {1, 2};
    MenuElement& move = instructions.AddElement("G2instructionsText4Move");
    GameTexts::Label(move, "greenhouse.move");
    move.slotSize = {34, 10};
    move.relativePosition = {1, 13};
  }
  // Outside the test above on purpose: the menu survives a visit, so a text left showing then has
  // to be hidden again.
  for (const auto& element : instructions.Elements()) element->isVisible = false;
  instructions.TurnOn(false);

  Menu& sync = fw.Menus().CreateMenu("SignalSync");
  sync.positionType = MenuPositionType::Manual;
  sync.manualPosition = {79, 76};
  sync.manualSize = {36, 14};
  sync.transitionTime = 0.4f;
  if (sync.Elements().empty()) {
    MenuElement& title = sync.AddElement("SignalSyncTitle");
    GameTexts::Label(title, "signal.sync");
    title.slotSize = {34, 10};
    title.relativePosition = {1, 2};
  }

  // The components, as the scene would hold them.
  GameObject& scripts = world.CreateObject("Greenhouse Scripts");
  auto& adjuster = scripts.AddComponent<FlowerArrangerAdjuster>();
  // The buttons' pictures carry their word in each language.
  HarmonicaButtonPictures::Fill(adjuster);
  scripts.AddComponent<G2InstructionsMenuActivator>();
  auto& syncActivator = scripts.AddComponent<SignalSyncMenuActivator>();
  // Must be the name the menu was created under above; the SyncButton looks the menu up by that
  // name too.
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
  CameraFit::On(camera, CameraFit::Around(6.4f, 3.6f));
  GameObject& backdrop = world.CreateObject("Greenhouse");
  // At 25 pixels to the unit the 320 by 180 picture is 12.8 by 7.2 units, twice the half extents
  // given to the camera fit, so it fills that view exactly.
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
  // The callbacks keep this raw pointer for as long as the Controls menu lives, so the world must
  // outlive the menu.
  World* run = &world;
  if (controls.Elements().empty()) {
    Button(controls, "LanguageButton", "controls.nextlanguage", 0, [run] {
      OptionsSystem& options = run->Get<Framework>().Options();
      const std::vector<int>& cycle = LanguageCycle();
      const int current = options.GetLanguage();
      // Stays 0 when the current language is not in the cycle, which then starts at its first
      // entry. From 10, at index 1, the next is 8; from 1, at index 3, (3 + 1) % 4 leads back to
      // 2.
      std::size_t next = 0;
      for (std::size_t i = 0; i < cycle.size(); ++i)
        if (cycle[i] == current) next = (i + 1) % cycle.size();
      options.SetLanguage(cycle[next]);
    });
    Button(controls, "HarmonicaButton", "controls.harmonica", 1, [run] {
      Menu* menu = run->Get<Framework>().Menus().Find("ShieldHarmonica");
      if (!menu) return;
      if (menu->IsOn()) menu->TurnOff();
      else menu->TurnOn();
    });
    // Shared by both hint buttons, which each hold a copy. The text's own visibility decides
    // between showing and hiding, so no second flag can drift from it; the bool picks the open or
    // the move pair of calls.
    const auto hint = [run](const char* element, bool open) {
      auto* hints = run->FindObjectOfType<G2InstructionsMenuActivator>();
      Menu* menu = run->Get<Framework>().Menus().Find("Greenhouse2instructions");
      MenuElement* text = menu ? menu->GetElementWithName(element) : nullptr;
      // In a room without the activator the button does nothing, though the menu and its text may
      // still exist.
      if (!hints || !text) return;
      if (open) text->isVisible ? hints->DisableOpen() : hints->EnableOpen();
      else text->isVisible ? hints->DisableMove() : hints->EnableMove();
    };
    Button(controls, "OpenHintButton", "controls.openhint", 2, [hint] { hint("G2instructionsText3Open", true); });
    Button(controls, "MoveHintButton", "controls.movehint", 3, [hint] { hint("G2instructionsText4Move", false); });
    Button(controls, "SyncButton", "controls.sync", 4, [run] {
      auto* activator = run->FindObjectOfType<SignalSyncMenuActivator>();
      Menu* menu = run->Get<Framework>().Menus().Find("SignalSync");
      if (!activator || !menu) return;
      menu->IsOn() ? activator->DisableMenu() : activator->EnableMenu();
    });
  }
  controls.TurnOn(false);
  fw.Menus().RecalculateAll();
}

// The builder takes the world it is given and captures nothing from this call.
void MenusDemoScene::Register(World& world) {
  world.RegisterScene(SCENE_NAME, [](World& w) { Build(w); });
}

// Gives the middle of the button's rectangle: one at 100, 20 that is 60 wide and 40 high yields
// 130, 40. A missing Controls menu and an unknown button name end in the same result.
Vector2 MenusDemoScene::ButtonPoint(World& world, const std::string& button) {
  Menu* controls = world.Get<Framework>().Menus().Find("Controls");
  MenuElement* element = controls ? controls->GetElementWithName(button) : nullptr;
  if (!element) return {-1, -1};
  const Rect& r = element->ScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace quillow
