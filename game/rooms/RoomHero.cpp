/*
 * Makes the player character and hangs its picture under it as a child, so the figure moves along.
 * When an upright spot is given, an extra component remembers the screen shape it last placed the
 * hero for and moves them again only when that shape changes.
 */
#include "game/rooms/RoomHero.h"

#include "game/rooms/RoomPictures.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Character.h"

namespace quillow::rooms {

namespace {

// Puts the hero where the room wants them for the screen's shape, as the room comes up and
// whenever the screen turns; walking in between is left alone.
class HeroSpot : public Behaviour {
 public:
  Vector3 lying{0, 0, 0}, upright{0, 0, 0};
  void Start() override { Place(); }
  void LateUpdate() override {
    if (Upright() != placedUpright_) Place();
  }

 private:
  // A square screen counts as lying.
  bool Upright() { return GetWorld().Screen().Height() > GetWorld().Screen().Width(); }
  void Place() {
    placedUpright_ = Upright();
    // Ends any walk first, so a path begun for the old shape does not go on from the new spot.
    if (auto* hero = GetGameObject().GetComponent<Character>()) hero->EndPath();
    GetTransform().SetPosition(placedUpright_ ? upright : lying);
  }
  bool placedUpright_ = false;
};

}  // namespace

// The plain version places the hero at the lying spot; HeroSpot then corrects this in its Start.
Character& RoomHero::Add(World& world, Vector3 position, bool flat, Vector3 upright) {
  Character& character = Add(world, position, flat);
  auto& spot = character.GetGameObject().AddComponent<HeroSpot>();
  spot.lying = position;
  spot.upright = upright;
  return character;
}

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
