#pragma once
// "Intro": the title. The title picture, the start-up settings (on the first start the language
// comes from the system language and is stored), the main menu (New game, Continue, Load,
// Options, Credits, Achievements, Quit) and the credits. Escape here asks whether to leave.
// Its title sequence runs the autosave's demo check.
namespace quillow {
class World;
}

namespace quillow::rooms {

class IntroRoom {
 public:
  IntroRoom() = delete;
  static constexpr const char* TITLE_SEQUENCE = "TitleSequence";
  // What the title sequence logs when the autosave has the demo's room numbers.
  static constexpr const char* DEMO_NUMBERING_LINE = "The autosave has the demo's room numbers";
  static void Build(World& world);
};

}  // namespace quillow::rooms
