#pragma once
// Prepares a run when the first scene's objects become active: parks the gamepad cursor, switches
// the framework's cursor system on, sizes a fixed set of menus for the device's screen and, on the
// first start, picks the game's language from the device's system language.
//
// The screen facts are computed once per run and shared: ScreenW/ScreenH (the longer and the
// shorter side), HasVirtualHomeButton (the safe area is smaller than the screen) and IsTablet.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/device/SystemLanguage.h"
#include "platform/framework/Menu.h"

namespace quillow {

class StartupSettings : public Behaviour {
 public:
  using MenuTable = std::vector<std::pair<std::string, int>>;

  // The once-per-run answers (the screen sides themselves live in ScreenSides, where the input
  // module reads them too).
  struct Statics {
    bool virtualSetBefore = false;
    bool isVirtualHomeButton = false;
    bool tabletSetBefore = false;
    bool isTablet = false;
  };

  // What a menu sized for the device looked like before it was first sized: the framework's menus
  // live for the whole run, so a later start (a room entered again) sizes them from these and not
  // from what the last start left, which would scale them again every time.
  struct DesignSizes {
    struct Element {
      Vector2 slotSize;
      float fontScaleFactor = 1;
      Vector2 position;
      Vector2 size;
    };
    struct Menu {
      MenuSizeType sizeType = MenuSizeType::Manual;
      Vector2 manualSize;
      std::map<const MenuElement*, Element> elements;
    };
    std::map<const quillow::Menu*, Menu> menus;
  };

  static float ScreenW();
  static float ScreenH();
  static bool HasVirtualHomeButton();
  static bool IsTablet();
  // Forgets every cached answer of the current run (tests that change the screen).
  static void ResetStatics();

  // Menu heights written unchanged into the menu's manual height.
  MenuTable changeSizeOnHomeButtonYAxis{{"Kew1", 28},       {"Kew2", 28},      {"Kew3", 28},       {"Kew4", 28},
                                        {"Kew5", 28},       {"MakingQC1", 25}, {"MakingQC1B", 25}, {"MakingQC1C", 25},
                                        {"MakingQC1D", 25}, {"MakingQC1E", 25}};
  MenuTable changeSizeOnNonHomeButtonYAxis{
      {"Kew1", 20},      {"Kew2", 20},       {"Kew3", 20},       {"Kew4", 20},       {"Kew5", 20},
      {"MakingQC1", 18}, {"MakingQC1B", 18}, {"MakingQC1C", 18}, {"MakingQC1D", 18}, {"MakingQC1E", 18}};
  // Menu heights in percent of the screen height; the width follows in proportion.
  MenuTable changeSizeByPercentOfHeightOnHomeButtonXAndYAxisTablet{{"ShieldHarmonica", 62}, {"CaptainPuzzle", 62}};
  MenuTable changeSizeByPercentOfHeightOnHomeButtonXAndYAxisPhone{{"ShieldHarmonica", 73}, {"CaptainPuzzle", 80}};

  void Start() override;

  void ChangeMenusForHomeButton();
  void ChangeMenusForNonHomeButton();
  void ChangeMenusForDevice(const MenuTable& deviceList);
  void ChangeMenusForTablet() { ChangeMenusForDevice(changeSizeByPercentOfHeightOnHomeButtonXAndYAxisTablet); }
  void ChangeMenusForPhone() { ChangeMenusForDevice(changeSizeByPercentOfHeightOnHomeButtonXAndYAxisPhone); }
  void RecalculateMenus();
  void SetLanguage(int lang);

  // The language index a system language starts the game in.
  static int LanguageForSystemLanguage(SystemLanguage language);

 private:
  void SetMenuHeights(const MenuTable& table);
};

}  // namespace quillow
