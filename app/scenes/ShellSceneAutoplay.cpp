// The shell room's autoplay script: the escape menu and its sub-menus, a save by hand, the
// conversation and its delayed autosave, the ten languages and the credits, with keys and mouse
// clicks only.
#include <string>

#include "app/AutoplayDriver.h"
#include "app/scenes/ShellScene.h"
#include "platform/framework/Framework.h"

namespace quillow::app::shell {

namespace {

// The centre of a menu element on screen, where a click hits it.
bool ClickElement(AutoplayDriver& driver, const char* menuName, const std::string& elementName) {
  Menu* menu = driver.GetWorld().Get<Framework>().Menus().Find(menuName);
  MenuElement* element = menu ? menu->GetElementWithName(elementName) : nullptr;
  if (!menu || !menu->IsOn() || !element) return false;
  driver.Click(element->ScreenRect().Center());
  driver.StepFrames(2);
  return true;
}

// A player waits for a line still fading out over the option they want to tap.
void WaitUntilUncovered(AutoplayDriver& driver, const char* menuName, const std::string& elementName) {
  Framework& fw = driver.GetWorld().Get<Framework>();
  Menu* menu = fw.Menus().Find(menuName);
  Menu* subtitles = fw.Menus().Find("Subtitles");
  MenuElement* element = menu ? menu->GetElementWithName(elementName) : nullptr;
  if (!element || !subtitles) return;
  driver.StepUntil(
      [&] {
        const Rect a = subtitles->ScreenRect();
        const Rect b = element->ScreenRect();
        const bool overlap = a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
        return !subtitles->IsVisible() || !overlap;
      },
      60);
}

bool IsOn(World& world, const char* menuName) {
  Menu* menu = world.Get<Framework>().Menus().Find(menuName);
  return menu && menu->IsOn();
}

}  // namespace

bool Autoplay(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  // The data folder may hold an autosave of an earlier scene: what counts is a new one.
  const auto before = AutosaveStamp(world);
  const auto AutosaveWritten = [&](World& w) { return AutosaveStamp(w) != before; };
  driver.StepSeconds(0.5);
  // The device panel, sized for this screen, goes away with its button.
  if (!ClickElement(driver, DEVICE_MENU, "OK")) return false;

  // Escape opens the menu; a sub-menu opened from it is closed first by the next press, and only
  // the press after that opens the escape menu again.
  driver.TapKey("escape");
  driver.StepSeconds(0.3);
  if (!IsOn(world, "EscapeMenu")) return false;
  driver.Snapshot("escape-menu");
  if (!ClickElement(driver, "EscapeMenu", "Options")) return false;
  driver.StepSeconds(0.3);
  if (!IsOn(world, "Options") || IsOn(world, "EscapeMenu")) return false;
  driver.Snapshot("options");
  driver.TapKey("escape");
  driver.StepSeconds(0.3);
  if (IsOn(world, "Options") || IsOn(world, "EscapeMenu")) return false;
  driver.TapKey("escape");
  driver.StepSeconds(0.3);
  if (!IsOn(world, "EscapeMenu")) return false;
  // A save by hand to slot 1 closes the menus; the Load menu then lists it with its picture.
  if (!ClickElement(driver, "EscapeMenu", "Save")) return false;
  driver.StepSeconds(0.3);
  driver.Snapshot("save-menu");
  if (!ClickElement(driver, "Save", "SlotName1")) return false;
  driver.StepSeconds(0.3);
  // A slot 1 left in the data folder by an earlier run asks first; the player says yes.
  if (IsOn(world, "Overwrite")) {
    driver.Snapshot("overwrite-question");
    if (!ClickElement(driver, "Overwrite", "Yes")) return false;
    driver.StepSeconds(0.3);
  }
  if (IsOn(world, "Save") || IsOn(world, "EscapeMenu")) return false;
  driver.TapKey("escape");
  driver.StepSeconds(0.3);
  if (!ClickElement(driver, "EscapeMenu", "Load")) return false;
  driver.StepSeconds(0.3);
  driver.Snapshot("load-menu");
  if (!ClickElement(driver, "Load", "Back")) return false;
  driver.StepSeconds(0.3);
  if (!IsOn(world, "EscapeMenu")) return false;
  driver.TapKey("escape");
  driver.StepSeconds(0.3);
  if (IsOn(world, "EscapeMenu")) return false;

  // The conversation: ask for a save while talking; it is written only once the talk is over.
  if (AutosaveWritten(world)) return false;
  if (!ClickElement(driver, "Keepables", "Talk")) return false;
  driver.StepSeconds(1.0);
  driver.Snapshot("greeting-subtitle");
  if (!driver.StepUntil([&] { return IsOn(world, "Conversation"); }, 300)) return false;
  driver.StepFrames(2);
  driver.Snapshot("conversation");
  WaitUntilUncovered(driver, "Conversation", "DialogueList1");
  if (!ClickElement(driver, "Conversation", "DialogueList1")) return false;
  driver.StepSeconds(1.0);
  driver.Snapshot("save-asked-during-talk");
  if (AutosaveWritten(world)) return false;
  if (!driver.StepUntil([&] { return IsOn(world, "Conversation"); }, 300)) return false;
  driver.StepFrames(2);
  if (AutosaveWritten(world)) return false;
  WaitUntilUncovered(driver, "Conversation", "DialogueList3");
  if (!ClickElement(driver, "Conversation", "DialogueList3")) return false;
  driver.StepFrames(10);
  if (AutosaveWritten(world)) return false;
  if (!driver.StepUntil([&] { return AutosaveWritten(world); }, 300)) return false;
  if (IsOn(world, "Subtitles") || IsOn(world, "Conversation")) return false;
  driver.StepFrames(2);
  driver.Snapshot("saved-after-talk");

  // The ten languages, one after the other.
  if (!ClickElement(driver, "Keepables", "Language")) return false;
  driver.StepSeconds(0.3);
  const char* pictured[11] = {nullptr, nullptr,   nullptr,  nullptr,   nullptr,   nullptr,
                              nullptr, "russian", "korean", "chinese", "japanese"};
  for (int i = 1; i <= 10; ++i) {
    if (!ClickElement(driver, LANGUAGE_MENU, "Lang" + std::to_string(i))) return false;
    if (world.Get<Framework>().Options().GetLanguage() != i) return false;
    if (pictured[i]) driver.Snapshot(std::string("language-") + pictured[i]);
  }
  if (!ClickElement(driver, LANGUAGE_MENU, "Lang1") || !ClickElement(driver, LANGUAGE_MENU, "Back")) return false;
  driver.StepSeconds(0.3);

  // The credits, to their end: the list back to the main menu closes them.
  if (!ClickElement(driver, "Keepables", "Credits")) return false;
  GameObject* credits = world.FindIncludingInactive("Credits");
  if (!credits || !credits->ActiveSelf()) return false;
  driver.StepSeconds(5);
  driver.Snapshot("credits");
  if (!driver.StepUntil([&] { return !credits->ActiveSelf(); }, 60 * 8)) return false;
  return world.Log().Contains("Back to the main menu");
}

}  // namespace quillow::app::shell
