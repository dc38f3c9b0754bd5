#pragma once
// "Intro": the title. The title picture, the start-up settings (on the first start the language
// comes from the system language and is stored), the title menu of the game menus (New game,
// Continue, Load, Options, Credits, Quit), the achievements button and the credits. Escape here
// opens the escape menu in its title form (Quit ends the program).
// Its title sequence runs the autosave's demo check.
namespace quillow {
class World;
}

namespace quillow::rooms {

class IntroRoom {
 public:
  IntroRoom() = delete;
  static constexpr const char* TITLE_SEQUENCE = "TitleSequence";
  static constexpr const char* ACHIEVEMENTS_MENU = "TitleAchievements";
  // What the title sequence logs when the autosave has the demo's room numbers.
  static constexpr const char* DEMO_NUMBERING_LINE = "The autosave has the demo's room numbers";
  static void Build(World& world);
};

}  // namespace quillow::rooms
