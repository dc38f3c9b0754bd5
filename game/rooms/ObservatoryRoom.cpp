/*
 * Builds the last room around one usable object, the telescope, made as a door whose action list
 * replaces the change of room. The parts are chained back to front: the list that returns to the
 * title goes into the credits, the credits into the ending, and the ending into the telescope.
 * Each must exist before the next one can refer to it.
 */
#include "game/rooms/ObservatoryRoom.h"

#include <memory>
#include <random>

#include "game/achievements/ActionTriggerAchievement.h"
#include "game/rooms/ActionSetProgress.h"
#include "game/rooms/CreditsRoll.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/RoomDoor.h"
#include "game/rooms/RoomHero.h"
#include "game/rooms/RoomPictures.h"
#include "game/rooms/RoomShell.h"
#include "game/rooms/RoomTexts.h"
#include "game/shell/ActionChangeObjectState.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/Texture.h"

namespace quillow::rooms {

namespace {

// The night sky through the dome's slit, with a few hundred stars: the same sky on every visit,
// whatever the run's random numbers went to before.
std::shared_ptr<Texture> PaintSky(int w, int h) {
  // A generator of its own with a fixed seed; drawing from a shared one would make the stars
  // depend on earlier draws.
  std::minstd_rand stars(1969);
  auto sky = std::make_shared<Texture>(w, h, false);
  for (int y = 0; y < h; ++y) {
    const float t = static_cast<float>(y) / static_cast<float>(h);
    // The row's share t stays below 1, so the parts never pass 28, 24 and 70 and fit a byte.
    const Color32 c{static_cast<std::uint8_t>(8 + 20 * t), static_cast<std::uint8_t>(10 + 14 * t),
                    static_cast<std::uint8_t>(30 + 40 * t), 255};
    for (int x = 0; x < w; ++x) sky->SetPixel(x, y, y < h / 5 ? Color32{46, 36, 30, 255} : c);
  }
  for (int i = 0; i < 300; ++i) {
    // Both draws are separate statements, which fixes their order and so the star pattern.
    const int x = static_cast<int>(stars() % static_cast<unsigned>(w));
    // Keeps stars two rows clear of the floor band: with h = 360 they fall on rows 74 to 359. The
    // height must leave at least one row there, or the remainder would divide by zero.
    const int y = h / 5 + 2 + static_cast<int>(stars() % static_cast<unsigned>(h - h / 5 - 2));
    sky->SetPixel(x, y, {240, 236, 210, 255});
  }
  sky->Apply(false);
  return sky;
}

}  // namespace

void ObservatoryRoom::Build(World& world) {
  RoomShell::AddTo(world, RoomShellOptions{true, false});
  GameObject& eye = world.CreateObject("Main Camera");
  eye.GetTransform().SetPosition({0, 0, -10});
  auto& camera = eye.AddComponent<Camera>();
  camera.isMain = true;
  camera.orthographic = true;
  camera.orthographicSize = 3.6f;
  camera.backgroundColor = {0.02f, 0.02f, 0.05f, 1};
  const Vector2 half{6.4f, 3.6f};
  // Upright, the hero and the telescope stand closer together, and the room shows twice as large.
  const float uprightHalfWidth = 3.2f;
  CameraFit::On(camera, CameraFit::Around(half.x, half.y), CameraFit::Around(uprightHalfWidth, half.y));
  // The sky reaches past the room, for screens wider than it.
  RoomPictures::Sprite(world, "NightSky", PaintSky(960, 360), 6 * half.x, {0, 0, 1}, false, 0);
  // Comes to -2.7. The hero starts at x = -5.4 on a lying screen and at -2.4 on an upright one,
  // each inside its own half width.
  const float floorY = -half.y + 0.9f;
  RoomHero::Add(world, {-half.x + 1.0f, floorY, 0}, false, {-uprightHalfWidth + 0.8f, floorY, 0});

  // The credits go back to the title.
  auto back = std::make_shared<ActionListAsset>("Back to the title");
  back->actionListType = ActionListType::RunInBackground;
  back->Add<ActionChangeScene>(INTRO);
  GameObject& credits = CreditsRoll::Build(world, back);

  auto ending = std::make_shared<ActionListAsset>(ENDING);
  ending->actionListType = ActionListType::PauseGameplay;
  // The text is picked while the room is built, in the language set at that moment.
  ending->Add<ActionSpeech>(RoomTexts::Get("ending.line", world.Get<Framework>().Options().GetLanguage()),
                            Ref<Character>(), true, 2.5f);
  ending->Add<ActionSetProgress>(JOURNEY_DONE);
  ending->Add<ActionTriggerAchievement>(JOURNEY_ACHIEVEMENT);
  ending->Add<ActionMenuState>("Keepables", false);
  ending->Add<ActionChangeObjectState>(Ref<GameObject>(credits), true);
  RoomDoor::Build(world, [&] {
    DoorSettings d;
    d.name = TELESCOPE;
    d.label = "Telescope";
    d.centre = {half.x - 1.6f, floorY + 0.6f, 0.1f};
    d.size = {1.0f, 2.2f};
    // One unit to the left of the telescope's centre, as is the upright step: 3.8 beside 4.8 here,
    // 1.2 beside 2.2 upright.
    d.step = {half.x - 2.6f, floorY, 0};
    d.movesUpright = true;
    d.uprightCentre = {uprightHalfWidth - 1.0f, floorY + 0.6f, 0.1f};
    d.uprightStep = {uprightHalfWidth - 2.0f, floorY, 0};
    d.colour = {150, 140, 120, 255};
    d.use = ending;
    return d;
  }());
}

}  // namespace quillow::rooms
