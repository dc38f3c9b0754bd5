#include "game/rooms/RoomHero.h"

#include "game/rooms/RoomPictures.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Character.h"

namespace quillow::rooms {

Character& RoomHero::Add(World& world, Vector3 position, bool flat) {
  GameObject& hero = world.CreateObject(NAME);
  hero.GetTransform().SetPosition(position);
  auto& character = hero.AddComponent<Character>();
  character.isPlayer = true;
  character.walkSpeed = 3;
  RoomPictures::Sprite(world, "HeroPicture", RoomPictures::Figure(48, {240, 200, 110, 255}, {110, 60, 30, 255}), 0.7f,
                       {0, 0, 0}, flat, 60, &hero.GetTransform());
  return character;
}

}  // namespace quillow::rooms
