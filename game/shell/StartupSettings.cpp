#include "game/shell/StartupSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/shell/LanguageIndex.h"
#include "platform/core/Dbug.h"
#include "platform/core/World.h"
#include "platform/device/PreferenceStore.h"
#include "platform/device/ScreenSides.h"
#include "platform/framework/Framework.h"

namespace quillow {

namespace {
// A dpi outside this range is not believed; the density then counts as 150.
constexpr float MIN_PLAUSIBLE_DPI = 25;
constexpr float MAX_PLAUSIBLE_DPI = 1000;
constexpr float DEFAULT_DENSITY = 150;
// Screens from this wide (longer side over shorter) take the phone sizes.
constexpr float PHONE_RATIO = 1.7f;

StartupSettings::Statics& StaticsOfRun() { return World::Current().Get<StartupSettings::Statics>(); }
}  // namespace

float StartupSettings::ScreenW() { return World::Current().Get<ScreenSides>().Width(); }
float StartupSettings::ScreenH() { return World::Current().Get<ScreenSides>().Height(); }

// The cached answers are computed from the sides that ScreenSides holds, so both are dropped
// together; clearing one alone could mix old and new measurements.
void StartupSettings::ResetStatics() {
  StaticsOfRun() = Statics{};
  World::Current().Get<ScreenSides>().Forget();
}

bool StartupSettings::HasVirtualHomeButton() {
  Statics& statics = StaticsOfRun();
  if (statics.virtualSetBefore) return statics.isVirtualHomeButton;
  const Rect safe = World::Current().Screen().SafeArea();
  bool reduced = false;
  // An empty safe area means the whole screen is safe. The safe area comes in the screen's current
  // orientation while ScreenW is always the longer side: compare long with long, short with short.
  if (safe.width > 0 && safe.height > 0) {
    const float longSide = std::max(safe.width, safe.height);
    const float shortSide = std::min(safe.width, safe.height);
    // One shortened side is enough. On a 2400 by 1080 screen, a safe area of 1080 by 2300 compares
    // 2300 with 2400 and counts as reduced.
    reduced = longSide < ScreenW() || shortSide < ScreenH();
  }
  statics.isVirtualHomeButton = reduced;
  statics.virtualSetBefore = true;
  return reduced;
}

bool StartupSettings::IsTablet() {
  Statics& statics = StaticsOfRun();
  if (statics.tabletSetBefore) return statics.isTablet;
  const float dpi = World::Current().Screen().Dpi();
  const bool plausible = dpi >= MIN_PLAUSIBLE_DPI && dpi <= MAX_PLAUSIBLE_DPI;
  const float density = plausible ? dpi : DEFAULT_DENSITY;
  // The diagonal in inches, by Pythagoras: 1280 by 720 at 320 dpi is 4 by 2.25 inches, about 4.6,
  // and not a tablet; 2048 by 1536 at 264 dpi is about 9.7 and is one.
  const float diagonal = std::sqrt(std::pow(ScreenH() / density, 2.0f) + std::pow(ScreenW() / density, 2.0f));
  // With the assumed density the limit is higher, 5.5 inches instead of 5.
  statics.isTablet = (!plausible && diagonal > 5.5f) || (plausible && diagonal > 5.0f);
  statics.tabletSetBefore = true;
  return statics.isTablet;
}

void StartupSettings::Start() {
  Framework& framework = GetWorld().Get<Framework>();
  framework.Cursor().SetGamepadCursorPosition({0.5f * ScreenW(), 0.2f * ScreenH()});
  framework.Cursor().SetCursorSystemOn(true);
  RecalculateMenus();

  // The stored language counts only once SetLanguage has left its mark in the preferences. If the
  // mark is there but no language is chosen, the system language decides, as on a first start.
  if (!GetWorld().Preferences().GetString("firstStart").empty()) {
    const int index = framework.Options().GetLanguage();
    GetWorld().Log().Info(std::to_string(index));
    if (index != LanguageIndex::NONE) {
      SetLanguage(index);
      return;
    }
  }
  const SystemLanguage system = GetWorld().System().Language();
  Dbug::Log(std::string("currentLanuage: ") + SystemLanguageName(system));
  SetLanguage(LanguageForSystemLanguage(system));
}

int StartupSettings::LanguageForSystemLanguage(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
      return LanguageIndex::CHINESE;
    case SystemLanguage::French:
      return LanguageIndex::FRENCH;
    case SystemLanguage::German:
      return LanguageIndex::GERMAN;
    case SystemLanguage::Italian:
      return LanguageIndex::ITALIAN;
    case SystemLanguage::Japanese:
      return LanguageIndex::JAPANESE;
    case SystemLanguage::Korean:
      return LanguageIndex::KOREAN;
    case SystemLanguage::Portuguese:
      return LanguageIndex::PORTUGUESE;
    case SystemLanguage::Russian:
      return LanguageIndex::RUSSIAN;
    case SystemLanguage::Spanish:
      return LanguageIndex::SPANISH;
    default:
      return LanguageIndex::ENGLISH;
  }
}

void StartupSettings::SetLanguage(int lang) {
  Framework& framework = GetWorld().Get<Framework>();
  framework.Options().SetLanguage(lang);
  // Any non-empty text works as the mark, since Start only tests for emptiness.
  GetWorld().Preferences().SetString("firstStart", "hasalreadyRan");
  // The options record may not be there yet early in a run: then the index itself is told.
  const OptionsData* options = framework.Options().Data();
  GetWorld().Log().Info(std::to_string(options ? options->language : lang));
}

void StartupSettings::RecalculateMenus() {
  if (HasVirtualHomeButton()) ChangeMenusForHomeButton();
  else ChangeMenusForNonHomeButton();
  // Without a screen yet the ratio, and every size below, would be infinite.
  if (ScreenW() <= 0 || ScreenH() <= 0) return;
  // ScreenW is the longer side, so the ratio is at least 1: 2048 by 1536 gives 1.33 and the tablet
  // sizes, 1920 by 1080 gives 1.78 and the phone sizes.
  const float ratio = ScreenW() / ScreenH();
  if (ratio < PHONE_RATIO) ChangeMenusForTablet();
  else ChangeMenusForPhone();
}

void StartupSettings::ChangeMenusForHomeButton() { SetMenuHeights(changeSizeOnHomeButtonYAxis); }
void StartupSettings::ChangeMenusForNonHomeButton() { SetMenuHeights(changeSizeOnNonHomeButtonYAxis); }

void StartupSettings::SetMenuHeights(const MenuTable& table) {
  MenuSystem& menus = GetWorld().Get<Framework>().Menus();
  for (const auto& [name, height] : table) {
    Menu* menu = menus.Find(name);
    if (!menu) continue;
    // Only the height comes from the table; the width stays as it was.
    menu->manualSize = {menu->manualSize.x, static_cast<float>(height)};
    menu->Recalculate();
  }
}

void StartupSettings::ChangeMenusForDevice(const MenuTable& deviceList) {
  const float w = ScreenW();
  const float h = ScreenH();
  if (w <= 0 || h <= 0) return;
  MenuSystem& menus = GetWorld().Get<Framework>().Menus();
  DesignSizes& designs = GetWorld().Get<DesignSizes>();
  for (const auto& [name, percent] : deviceList) {
    Menu* menu = menus.Find(name);
    if (!menu) continue;
    // The first time a menu is sized here its own numbers are kept; every later start sizes it
    // from those, so it comes out the same however often a room with these settings is entered.
    auto [entry, first] = designs.menus.try_emplace(menu);
    StartupSettings::DesignSizes::Menu& design = entry->second;
    if (first) {
      design.sizeType = menu->sizeType;
      design.manualSize = menu->manualSize;
    }
    // Both size types are brought to fractions of the screen: pixels over the screen's sides,
    // a manual size's percent over 100.
    float sx = design.manualSize.x;
    float sy = design.manualSize.y;
    if (design.sizeType == MenuSizeType::AbsolutePixels) {
      sx /= w;
      sy /= h;
    } else {
      sx /= 100;
      sy /= 100;
    }
    if (!(sy > 0)) {
      GetWorld().Log().Warning("StartupSettings: menu \"" + name + "\" has no height to scale from");
      continue;
    }
    const float p = static_cast<float>(percent) / 100;
    const float d = p / sy;
    menu->manualSize = {sx * d * w, p * h};
    menu->sizeType = MenuSizeType::AbsolutePixels;
    for (const auto& element : menu->Elements()) {
      if (!element) continue;
      // An element added since the menu was last sized has not been scaled yet: its numbers are
      // its own.
      const auto [kept, added] = design.elements.try_emplace(
          element.get(), StartupSettings::DesignSizes::Element{element->slotSize, element->fontScaleFactor,
                                                               element->relativePosition, element->GetSize()});
      const StartupSettings::DesignSizes::Element& own = kept->second;
      const Vector2 size = own.size;
      const Vector2 used = (size.x == 0 || size.y == 0) ? own.slotSize : size;
      element->slotSize = {d * used.x, d * used.y};
      element->fontScaleFactor = d * own.fontScaleFactor;
      // The corner less the size (cx - w, cy - h) is the element's own position.
      element->SetPosition({d * own.position.x, d * own.position.y});
      element->RecalculateSize(menu->source);
    }
    menu->Recalculate();
  }
}

}  // namespace quillow
