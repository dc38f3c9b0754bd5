// The shell room's menus: the strip of always-there buttons, the language menu and the device
// panel, set up afresh in the framework's kept menus whenever the shell is entered.
// clicks only.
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

namespace quillow::app::shell {

namespace {

// The framework keeps its menus for the whole run, so the shell entered again finds its elements
// there: each is set up afresh in place, never added a second time.
MenuElement& KeptElement(Menu& menu, const std::string& name) {
  if (MenuElement* kept = menu.GetElementWithName(name)) return *kept;
  return menu.AddElement(name);
}

MenuElement& Button(Menu& menu, const std::string& name, Vector2 position, Vector2 size,
                    std::shared_ptr<ActionListAsset> click) {
  MenuElement& element = KeptElement(menu, name);
  element.kind = MenuElementKind::Button;
  element.relativePosition = position;
  element.slotSize = size;
  element.clickActionList = std::move(click);
  element.fontScaleFactor = 1.3f;
  return element;
}

MenuElement& Caption(Menu& menu, const std::string& name, Vector2 position, Vector2 size) {
  MenuElement& element = KeptElement(menu, name);
  element.relativePosition = position;
  element.slotSize = size;
  return element;
}

std::shared_ptr<ActionListAsset> Switch(const std::string& name, const char* off, const char* on) {
  auto list = List(name);
  if (off) list->Add<ActionMenuState>(off, false);
  if (on) list->Add<ActionMenuState>(on, true);
  return list;
}

Menu& NewMenu(Framework& fw, const std::string& title, Vector2 size, Vector2 centre) {
  Menu& menu = fw.Menus().CreateMenu(title);
  menu.sizeType = MenuSizeType::Manual;
  menu.manualSize = size;
  menu.positionType = MenuPositionType::Manual;
  menu.manualPosition = centre;
  menu.transitionTime = 0.15f;
  return menu;
}
}  // namespace

std::shared_ptr<ActionListAsset> List(const std::string& name) {
  auto list = std::make_shared<ActionListAsset>(name);
  list->actionListType = ActionListType::RunInBackground;
  return list;
}

void BuildMenus(World& world, GameObject& titlePanel) {
  Framework& fw = world.Get<Framework>();
  world.Get<MenuPainter>();

  Menu& keepables = NewMenu(fw, "Keepables", {96, 10}, {50, 93});
  GameTexts::Label(Button(keepables, "Talk", {2, 1.5f}, {29, 7}, nullptr), "shell.talk");
  GameTexts::Label(
      Button(keepables, "Language", {33.5f, 1.5f}, {29, 7}, Switch("OpenLanguage", nullptr, LANGUAGE_MENU)),
      "options.language");
  GameTexts::Label(Button(keepables, "Credits", {65, 1.5f}, {29, 7}, nullptr), "title.credits");
  keepables.TurnOn(false);

  Menu& conversation = NewMenu(fw, "Conversation", {80, 30}, {50, 50});
  conversation.transitionTime = 0;
  for (int i = 1; i <= 4; ++i)
    Button(conversation, "DialogueList" + std::to_string(i), {2, 1 + 7.2f * static_cast<float>(i - 1)}, {76, 6.5f},
           nullptr);
  // The subtitle fades out over a moment, so the conversation is back on screen before it is gone:
  // no frame between a line and the options counts as safe for the delayed autosave.
  Menu& subtitles = NewMenu(fw, "Subtitles", {100, 17}, {50, 74});
  subtitles.transitionTime = 0.3f;
  Caption(subtitles, "SubsLineLabel", {10, 0}, {80, 17});

  // The language menu: each button switches the language and shows the room's title again, so
  // the title's adjusters (translation, Russian font, fixed CJK size) take it up.
  // Grown to the safe area on a lying phone, each button (9.8 of 74) is a finger's height.
  Menu& languages = NewMenu(fw, LANGUAGE_MENU, {64, 74}, {50, 46});
  GameTexts::Label(Caption(languages, "Title", {2, 1}, {60, 7}), "options.language");
  for (int i = 0; i < 10; ++i) {
    auto list = List("Set language " + GameTexts::NativeLanguageName(i + 1));
    list->Add<ActionChangeLanguage>(i + 1);
    list->Add<ActionChangeObjectState>(Ref<GameObject>(titlePanel), false);
    list->Add<ActionChangeObjectState>(Ref<GameObject>(titlePanel), true);
    MenuElement& button =
        Button(languages, "Lang" + std::to_string(i + 1),
               {2 + 31 * static_cast<float>(i % 2), 10 + 10.6f * static_cast<float>(i / 2)}, {29, 9.8f}, list);
    GameTexts::LabelSame(button, GameTexts::NativeLanguageName(i + 1));
  }
  GameTexts::Label(
      Button(languages, "Back", {17, 63.4f}, {30, 9.8f}, Switch("Close languages", LANGUAGE_MENU, nullptr)),
      "menu.back");

  // Sized by the start-up settings for the screen: a panel of 73 % (phone) or 62 % (tablet) of
  // the shorter side, and a strip 20 % high (28 % where the safe area is reduced).
  Menu& device = fw.Menus().CreateMenu(DEVICE_MENU);
  device.sizeType = MenuSizeType::AbsolutePixels;
  device.manualSize = {400, 400};
  device.transitionTime = 0;
  const float w = StartupSettings::ScreenW(), h = StartupSettings::ScreenH();
  // Elements are placed in percent of the screen: lay them out as parts of the panel as it is
  // before the start-up settings scale it, so they scale with it and stay inside it.
  // (A menu sized in pixels lays its elements out on the safe area's sides in landscape order.)
  const Rect safe = world.Screen().SafeArea();
  const float panelW = 400.0f / std::max(safe.width, safe.height) * 100;
  const float panelH = 400.0f / std::min(safe.width, safe.height) * 100;
  const auto at = [&](float x, float y) { return Vector2{x * panelW, y * panelH}; };
  const auto line = [&](const char* name, float y) -> MenuElement& {
    MenuElement& element = Caption(device, name, at(0.04f, y), at(0.92f, 0.11f));
    element.fontScaleFactor = 0.6f;
    return element;
  };
  GameTexts::Label(line("Title", 0.04f), "device.title");
  GameTexts::LabelSame(line("Screen", 0.2f), fmt::format("{:.0f} × {:.0f} · {:.0f} dpi", w, h, world.Screen().Dpi()));
  GameTexts::Label(line("Kind", 0.33f), StartupSettings::IsTablet() ? "device.tablet" : "device.phone");
  GameTexts::LabelFormat(line("Share", 0.46f), "device.panel", std::to_string((w / h) < 1.7f ? 62 : 73));
  GameTexts::Label(line("SafeArea", 0.59f), StartupSettings::HasVirtualHomeButton() ? "device.reduced" : "device.full");
  auto closeDevice = Switch("Close device panel", DEVICE_MENU, nullptr);
  closeDevice->Add<ActionMenuState>(SCREEN_STRIP, false);
  MenuElement& ok = Button(device, "OK", at(0.3f, 0.76f), at(0.4f, 0.16f), closeDevice);
  GameTexts::Label(ok, "device.ok");
  ok.fontScaleFactor = 0.6f;
  device.TurnOn(false);
  Menu& strip = NewMenu(fw, SCREEN_STRIP, {30, 10}, {18, 48});
  strip.transitionTime = 0;
  GameTexts::Label(Caption(strip, "Strip", {1, 1}, {28, 6}), "device.strip");
  strip.TurnOn(false);
}

}  // namespace quillow::app::shell
