#pragma once
// What the chase asks of Daroraraz without knowing how she moves: her object (the framework's
// player), the named messages to it and its children, ending her walk, and the carried-shield
// picture ("Holobait_shield") switching on. A missing piece is skipped with a warning; every
// other effect of the same call still happens.
#include <any>
#include <string_view>

namespace quillow {

class GameObject;
class World;

class BufferStreamPlayer {
 public:
  BufferStreamPlayer() = delete;

  // The player character's object, or null (logged) when the scene has none.
  static GameObject* Object(World& world);
  // Delivers the message to every receiver on her object and its active children.
  static void Send(World& world, std::string_view message, const std::any& argument = {});
  // She stops where she stands.
  static void EndPath(World& world);
  // The carried-shield object plays "HoloShieldOn".
  static void PlayCarriedShieldOn(World& world);
};

}  // namespace quillow
