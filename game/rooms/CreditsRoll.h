#pragma once
// The credits as the title and the last room show them: a dark canvas whose panel of names the
// `CreditsController` scrolls up, then runs `backList`. Built inactive; switching the returned
// object on starts the scroll.
#include <memory>

namespace quillow {
class ActionListAsset;
class GameObject;
class World;
}  // namespace quillow

namespace quillow::rooms {

class CreditsRoll {
 public:
  CreditsRoll() = delete;
  static constexpr const char* NAME = "Credits";
  static GameObject& Build(World& world, std::shared_ptr<ActionListAsset> backList);
};

}  // namespace quillow::rooms
