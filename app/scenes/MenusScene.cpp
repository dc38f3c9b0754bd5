// The greenhouse with the puzzle-scene menus. Autoplay clicks the room's control buttons: German,
// then the shield harmonica opens with the German pictures; Japanese and the harmonica again;
// both instruction texts; the signal sync menu fading in.
#include "app/scenes/DemoScenes.h"
#include "game/puzzles/buffer/BufferSounds.h"
#include "game/puzzles/buffer/menus/Coral3FpsDetector.h"
#include "game/rooms/MenusDemoScene.h"
#include "game/shell/RoomMusic.h"
#include "platform/framework/Framework.h"
#include "platform/render/Texture.h"

namespace quillow::app {

namespace {

void Build(World& world) {
  AddSceneCommon(world);
  RoomMusic::AddTo(world, "Greenhouse1");  // the second greenhouse plays the first's tune
  MenusDemoScene::Build(world);
  BufferSounds::AddToPuzzleMenus(world);
}

// Gives the name of the texture an element of the harmonica menu shows now. Menu, element and
// texture are each tested before use, so a missing one is not dereferenced.
std::string Picture(World& world, const char* element) {
  Menu* menu = world.Get<Framework>().Menus().Find("ShieldHarmonica");
  MenuElement* e = menu ? menu->GetElementWithName(element) : nullptr;
  return e && e->backgroundTexture ? e->backgroundTexture->Name() : "";
}

bool Autoplay(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  auto press = [&](const char* button) {
    driver.Click(MenusDemoScene::ButtonPoint(world, button));
    driver.StepFrames(2);
  };
  press("LanguageButton");  // German
  press("HarmonicaButton");
  const bool german =
      Picture(world, "QuantumOn") == "QuantumButtonDE" && Picture(world, "ProtectHighlight") == "ProtectButtonON_DE";
  driver.Snapshot("harmonica-german");
  press("HarmonicaButton");
  press("LanguageButton");  // Japanese
  press("HarmonicaButton");
  const bool japanese = Picture(world, "AttackOnOff") == "AttackButtonJP";
  driver.Snapshot("harmonica-japanese");
  press("OpenHintButton");
  press("MoveHintButton");
  press("SyncButton");
  driver.StepSeconds(0.6);
  Framework& fw = world.Get<Framework>();
  Menu* instructions = fw.Menus().Find("Greenhouse2instructions");
  const bool hints = instructions && instructions->GetElementWithName("G2instructionsText3Open")->isVisible &&
                     instructions->GetElementWithName("G2instructionsText4Move")->isVisible;
  const bool synced = fw.Menus().Find("SignalSync") && fw.Menus().Find("SignalSync")->IsOn();
  driver.Snapshot("instructions-and-sync");
  const auto* fps = world.FindObjectOfType<Coral3FpsDetector>();
  return german && japanese && hints && synced && fps && fps->Measuring() && world.Log().Contains("fps: ");
}

}  // namespace

DemoScene MakeMenusScene() {
  return {"menus",
          "puzzle menus: the shield harmonica in the current language, instruction texts, the signal sync menu", Build,
          Autoplay};
}

}  // namespace quillow::app
