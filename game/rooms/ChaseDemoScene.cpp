/*
 * Lays out the chase level from the tables at the top, and the accessors read the same tables, so
 * code that asks for a position or radius stays in step with what is built. The level lies in the
 * x/z plane and is seen from above, with sorting orders deciding which picture covers which. Build
 * creates each object before those that link to it: the sections before the gate's wiring, the
 * goal before the shield lists that report to it, and Daroraraz's pictures before her navigation.
 */
#include "game/rooms/ChaseDemoScene.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "game/puzzles/buffer/chase/ActionMarkShieldCollected.h"
#include "game/puzzles/buffer/chase/BufferStreamPuzzleController.h"
#include "game/puzzles/buffer/chase/ChaseGoal.h"
#include "game/puzzles/buffer/chase/ChaseTextures.h"
#include "game/puzzles/buffer/chase/HolobaitShield.h"
#include "game/puzzles/buffer/chase/HologhoulHitDetector.h"
#include "game/puzzles/buffer/chase/HologhoulKickBackDetector.h"
#include "game/puzzles/buffer/chase/HologhoulMovement.h"
#include "game/puzzles/buffer/navigation/BufferStreamFollowPlayer.h"
#include "game/puzzles/buffer/navigation/DaroRarazBufferNavUnlockPart.h"
#include "game/puzzles/buffer/navigation/DaroRarazBufferNavigation.h"
#include "game/puzzles/buffer/navigation/DaroRarazBufferUnlocker.h"
#include "game/rooms/UprightOnScreen.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Character.h"
#include "platform/framework/actions/ActionLogLine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/CoverView.h"
#include "platform/render/Light.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace quillow {
namespace {

// Pictures lie flat on the ground: their up is the ground's +z, the screen's up.
const Vector3 FLAT{90, 0, 0};

// Drawing order, back to front.
constexpr int BACKDROPORDER = -10;
constexpr int SECTIONORDER = -5;
constexpr int MARKERORDER = -3;
constexpr int SHIELDORDER = 0;
constexpr int CATCHZONEORDER = 1;
constexpr int HOLOGHOULORDER = 3;
// Above the sections, shields and hologhouls, so that whatever lies under the cover stays hidden,
// yet below Daroraraz, who is drawn over it.
constexpr int COVERORDER = 4;
constexpr int DARORARAZORDER = 5;
constexpr int CARRIEDORDER = 6;

// Sections are both generated and drawn at this density, so one 4 units wide gets 256 pixels and
// comes out 4 units wide again.
constexpr float PIXELSPERUNIT = 64.0f;
// How far the view turns on an upright screen (the start at the bottom).
constexpr float UPRIGHTROLL = -90.0f;

// The rectangle's y holds the world's z: {-8, -3, 4, 6} covers x from -8 to -4 and z from -3 to 3.
struct SectionLayout {
  const char* name;
  Rect area;  // x, z, width, depth
  bool enabled;
  bool gate;
};
// Indices into the table below; reordering its rows without changing these would tie the gate's
// cover and wiring to the wrong section.
constexpr int START = 0, HALL = 1, GATE = 2, VAULT = 3;
// The areas join edge to edge along x, at -4, 1.5 and 3, so a click on the way from the start to
// the vault finds no gap between them. The gate and the vault start disabled.
const std::array<SectionLayout, 4> SECTIONS{{{"Section Start", {-8.0f, -3.0f, 4.0f, 6.0f}, true, false},
                                             {"Section Hall", {-4.0f, -3.5f, 5.5f, 7.0f}, true, false},
                                             {"Section Gate", {1.5f, -1.2f, 1.5f, 2.4f}, false, true},
                                             {"Section Vault", {3.0f, -3.0f, 5.0f, 6.0f}, false, false}}};

// Indexed by shield id. A smaller shield count takes the leading entries, and the first three
// already put one shield each in the start, the hall and the vault.
const std::array<Vector3, ChaseDemoScene::MAXSHIELDS> SHIELDS{{{-6.2f, 0, 2.2f},
                                                               {-2.4f, 0, 2.8f},
                                                               {5.2f, 0, 1.8f},
                                                               {-7.2f, 0, -2.2f},
                                                               {-3.4f, 0, -2.9f},
                                                               {0.4f, 0, 3.0f},
                                                               {4.0f, 0, -2.2f},
                                                               {6.8f, 0, 2.4f},
                                                               {7.2f, 0, -2.4f}}};

// The sensing radius belongs to the trigger on the walking root, the catching radius to the zone
// hung below it. In the table the sensing radius is the larger of the two in each row.
struct GhoulLayout {
  const char* name;
  Vector3 home;
  float sensing;
  float catching;
};
// Filled from the front like the shields, so a count of 1 builds just the one by the gate. From x
// 0.6 its sensing radius of 3.5 reaches from -2.9 to 4.1 and takes in the whole gate section.
const std::array<GhoulLayout, ChaseDemoScene::MAXHOLOGHOULS> GHOULS{
    {{"Hologhoul Gate", {0.6f, 0, 0}, 3.5f, 1.0f},
     {"Hologhoul Sentry", {-1.6f, 0, -2.2f}, 1.5f, 0.8f},
     {"Hologhoul Vault", {5.5f, 0, -1.0f}, 1.5f, 0.7f},
     {"Hologhoul Start", {-6.0f, 0, -2.0f}, 1.2f, 0.6f}}};

// The first entry is also Daroraraz's starting place, so moving that marker moves her start with
// it.
const std::array<Vector3, 2> CHECKPOINTS{{{-6.5f, 0, 0}, {-3.4f, 0, 0.8f}}};

// Hangs the picture on a child of its own, so the turn that lays it flat leaves the parent's axes
// alone. The renderer is returned so that callers can add components to the picture's object.
SpriteRenderer& AddFlatPicture(World& world, Transform& parent, const char* name, std::shared_ptr<Texture> texture,
                               float worldWidth, int order, Vector3 offset = {0, 0, 0}) {
  GameObject& picture = world.CreateObject(name, &parent);
  picture.GetTransform().SetLocalPosition(offset);
  picture.GetTransform().SetEulerAngles(FLAT);
  SpriteRenderer& renderer = picture.AddComponent<SpriteRenderer>();
  // Pixels per unit follow from the wanted width: 64 pixels over 0.8 units give 80. The height
  // keeps the texture's proportions. This must be read before the texture pointer is moved away on
  // the next line.
  const float ppu = static_cast<float>(texture->Width()) / worldWidth;
  renderer.SetSprite(Sprite::Create(std::move(texture), {0.5f, 0.5f}, ppu));
  renderer.SetSortingOrder(order);
  return renderer;
}

SphereCollider& AddTrigger(GameObject& object, float radius) {
  SphereCollider& sphere = object.AddComponent<SphereCollider>();
  sphere.isTrigger = true;
  sphere.radius = radius;
  return sphere;
}

// The log line comes first, and callers append what should follow it. The list gets an object of
// its own, so other code can find it by name and add to it.
ActionList& AddList(World& world, const std::string& name, const std::string& line) {
  ActionList& list = world.CreateObject(name).AddComponent<ActionList>();
  list.actionListType = ActionListType::RunInBackground;
  list.Add<ActionLogLine>(line);
  return list;
}

// The fraction is cut off: 2.4 units give 153 pixels, not 153.6. The lower bound of 8 keeps a very
// small size from asking for an empty texture.
int TexturePixels(float worldSize) { return std::max(8, static_cast<int>(worldSize * PIXELSPERUNIT)); }

// A shield object lying flat: its picture and trigger on the object itself.
GameObject& BuildShield(World& world, const std::string& name, const Vector3& position,
                        const std::shared_ptr<Texture>& picture) {
  // Serves both the spawn-point shields and the template given to the navigation, so the
  // spawnPoint flag and the ID are left for the caller to set.
  GameObject& object = world.CreateObject(name);
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetEulerAngles(FLAT);
  SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
  // Dividing the pixel width by 0.7 makes the shield 0.7 units wide whatever the size of its
  // texture.
  renderer.SetSprite(Sprite::Create(picture, {0.5f, 0.5f}, static_cast<float>(picture->Width()) / 0.7f));
  renderer.SetSortingOrder(SHIELDORDER);
  SphereCollider& sphere = AddTrigger(object, HolobaitShield::STARTRADIUS);
  HolobaitShield& shield = object.AddComponent<HolobaitShield>();
  object.AddComponent<UprightOnScreen>();
  shield.colliderC = &sphere;
  shield.cSpriteRenderer = &renderer;
  return object;
}

}  // namespace

Vector3 ChaseDemoScene::DarorarazStart() { return CHECKPOINTS[0]; }
// The index is clamped here and in the hologhoul and checkpoint accessors, so -1 gives the first
// entry and a number past the end the last one, instead of reading outside the table.
Vector3 ChaseDemoScene::ShieldPosition(int id) {
  return SHIELDS[static_cast<std::size_t>(std::clamp(id, 0, MAXSHIELDS - 1))];
}
Vector3 ChaseDemoScene::HologhoulHome(int index) {
  return GHOULS[static_cast<std::size_t>(std::clamp(index, 0, MAXHOLOGHOULS - 1))].home;
}
float ChaseDemoScene::SensingRadius(int index) {
  return GHOULS[static_cast<std::size_t>(std::clamp(index, 0, MAXHOLOGHOULS - 1))].sensing;
}
float ChaseDemoScene::CatchRadius(int index) {
  return GHOULS[static_cast<std::size_t>(std::clamp(index, 0, MAXHOLOGHOULS - 1))].catching;
}
Vector3 ChaseDemoScene::CheckpointPosition(int index) {
  return CHECKPOINTS[static_cast<std::size_t>(std::clamp(index, 0, 1))];
}
Vector3 ChaseDemoScene::EndPosition() { return {6.8f, 0, 0}; }
Rect ChaseDemoScene::GateArea() { return SECTIONS[GATE].area; }
std::string ChaseDemoScene::HologhoulName(int index) {
  return GHOULS[static_cast<std::size_t>(std::clamp(index, 0, MAXHOLOGHOULS - 1))].name;
}
// Names count from 1 while ids count from 0: id 0 is "ShieldSpawn 1".
std::string ChaseDemoScene::ShieldName(int id) { return "ShieldSpawn " + std::to_string(id + 1); }

void ChaseDemoScene::Register(World& world, const ChaseDemoOptions& options) {
  // The options are captured by value, because the scene is built later, when the caller's object
  // may be gone.
  world.RegisterScene(SCENE_NAME, [options](World& w) { Build(w, options); });
}

void ChaseDemoScene::Build(World& world, const ChaseDemoOptions& options) {
  // At least one shield is built. The goal is given this same clamped number, so it never asks for
  // more shields than the level was laid out with. Hologhouls may be left out altogether.
  const int shieldCount = std::clamp(options.shieldCount, 1, MAXSHIELDS);
  const int ghoulCount = std::clamp(options.hologhoulCount, 0, MAXHOLOGHOULS);

  // BufferStreamRoom looks up Main Camera, GateCover, ReachedEndActions and Daroraraz by name.
  // Renaming one here makes its lookup there come back empty, and the wiring that depends on it is
  // skipped without an error.
  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.GetTransform().SetPosition({0, CAMERAHEIGHT, 0});
  cameraObject.GetTransform().SetEulerAngles(FLAT);
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.orthographic = true;
  // The whole level stays in view on narrower screens too.
  const float aspect =
      static_cast<float>(world.Screen().Width()) / static_cast<float>(std::max(1, world.Screen().Height()));
  // The orthographic size is half the view's height, and half its width is that times the aspect,
  // so the larger of the two needs is taken. With half extents of 10 by 5, an aspect of 1.6 needs
  // 6.25, while at 2.5 the height of 5 decides. The lower bounds of 1 and 0.1 keep both divisions
  // away from zero.
  camera.orthographicSize = std::max(VIEWHALFHEIGHT, LEVELHALFWIDTH / std::max(aspect, 0.1f));
  camera.nearClipPlane = 0.3f;
  camera.farClipPlane = 100.0f;
  camera.backgroundColor = {0.01f, 0.02f, 0.05f, 1};
  camera.isMain = true;
  // Upright, the level runs up the screen from the start at the bottom to the vault at the top:
  // the view turns a quarter round and the level shows twice as large as it would across.
  CameraFit& fit = CameraFit::On(camera, CameraFit::Around(LEVELHALFWIDTH, VIEWHALFHEIGHT),
                                 CameraFit::Around(VIEWHALFHEIGHT, LEVELHALFWIDTH));
  // This goes with the swapped half extents of the second fit: after a quarter turn the level's
  // length runs along the screen's height.
  fit.portraitRollDegrees = UPRIGHTROLL;

  // The backdrop keeps to the camera, so it fills the view wherever the camera goes.
  GameObject& backdrop = world.CreateObject("BufferStreamBackdrop");
  backdrop.GetTransform().SetPosition({0, -1, 0});
  AddFlatPicture(world, backdrop.GetTransform(), "Picture", ChaseTextures::Backdrop(480, 270), 24.0f, BACKDROPORDER)
      .GetGameObject()
      .AddComponent<UprightOnScreen>();
  BufferStreamFollowPlayer& follow = backdrop.AddComponent<BufferStreamFollowPlayer>();
  follow.camT = &cameraObject;
  follow.followPlayer = true;
  backdrop.AddComponent<CoverView>().halfSize = {480 / 24.0f / 2, 270 / 24.0f / 2};

  // The sections: flat boxes just under the ground that the click ray lands on.
  std::array<DaroRarazBufferNavUnlockPart*, SECTIONS.size()> parts{};
  for (std::size_t i = 0; i < SECTIONS.size(); ++i) {
    const SectionLayout& layout = SECTIONS[i];
    const Vector2 centre = layout.area.Center();
    GameObject& section = world.CreateObject(layout.name);
    section.GetTransform().SetPosition({centre.x, -0.05f, centre.y});
    // With a height of 0.1 and its centre at -0.05, the box has its top face at y 0, the height at
    // which the characters and markers are placed.
    section.AddComponent<BoxCollider>().size = {layout.area.width, 0.1f, layout.area.height};
    GameObject& picture = world.CreateObject("Picture", &section.GetTransform());
    // This puts the picture at y -0.25, under the box and still above the backdrop at -1.
    picture.GetTransform().SetLocalPosition({0, -0.2f, 0});
    picture.GetTransform().SetEulerAngles(FLAT);
    SpriteRenderer& renderer = picture.AddComponent<SpriteRenderer>();
    renderer.SetSprite(Sprite::Create(
        ChaseTextures::Section(TexturePixels(layout.area.width), TexturePixels(layout.area.height), layout.gate),
        {0.5f, 0.5f}, PIXELSPERUNIT));
    renderer.SetSortingOrder(SECTIONORDER);
    DaroRarazBufferNavUnlockPart& part = section.AddComponent<DaroRarazBufferNavUnlockPart>();
    part.partEnabled = layout.enabled;
    part.GatePart = layout.gate;
    // Kept by section index, so the gate can be tied to the vault once both exist.
    parts[i] = &part;
  }

  // The cover over the gate and the vault.
  GameObject& cover = world.CreateObject("GateCover");
  // The cover runs from the gate's left edge at 1.5 to 0.3 past the vault's right edge, to 8.3,
  // which puts its centre at 4.9.
  const float coverLeft = SECTIONS[GATE].area.x;
  const float coverRight = SECTIONS[VAULT].area.XMax() + 0.3f;
  cover.GetTransform().SetPosition({(coverLeft + coverRight) * 0.5f, 0.5f, 0});
  cover.GetTransform().SetEulerAngles(FLAT);
  SpriteRenderer& coverPicture = cover.AddComponent<SpriteRenderer>();
  // Made at half density to save pixels: 6.8 units are halved to 3.4 and give 217 pixels, which at
  // 32 per unit come out about 6.8 wide again; the depth of 3.5 likewise gives 224 pixels and 7
  // units.
  coverPicture.SetSprite(
      Sprite::Create(ChaseTextures::Cover(TexturePixels((coverRight - coverLeft) / 2), TexturePixels(3.5f)),
                     {0.5f, 0.5f}, PIXELSPERUNIT / 2));
  coverPicture.SetSortingOrder(COVERORDER);
  // Nearly square (6.8 x 7 units): turned with an upright view it still covers the gate and the
  // vault, and its lock stands upright.
  cover.AddComponent<UprightOnScreen>();

  // The vault is not a gate part and has no overlay or list of its own; it is tied to the gate as
  // an attached part, and the one cover stretches over both.
  DaroRarazBufferNavUnlockPart& gate = *parts[GATE];
  gate.attachedParts.emplace_back(parts[VAULT]);
  gate.OverlayToFade = &coverPicture;
  gate.unlockSection = &AddList(world, "GateOpenActions", "Chase: the gate opens");

  // Checkpoint markers and the end.
  const std::shared_ptr<Texture> checkpointPicture = ChaseTextures::Checkpoint(64);
  for (std::size_t i = 0; i < CHECKPOINTS.size(); ++i) {
    GameObject& marker = world.CreateObject(i == 0 ? "Checkpoint Start" : "Checkpoint Hall");
    marker.GetTransform().SetPosition(CHECKPOINTS[i]);
    AddTrigger(marker, 0.4f);
    marker.AddComponent<HologhoulKickBackDetector>();
    AddFlatPicture(world, marker.GetTransform(), "Picture", checkpointPicture, 0.9f, MARKERORDER)
        .GetGameObject()
        .AddComponent<UprightOnScreen>();
  }
  GameObject& end = world.CreateObject("ChaseEnd");
  end.GetTransform().SetPosition(EndPosition());
  AddTrigger(end, 0.45f);
  ChaseGoal& goal = end.AddComponent<ChaseGoal>();
  goal.requiredShields = shieldCount;
  goal.reachedEndList = &AddList(world, "ReachedEndActions", "Chase: Daroraraz reaches the end of the buffer");
  AddFlatPicture(world, end.GetTransform(), "Picture", ChaseTextures::End(96), 1.2f, MARKERORDER)
      .GetGameObject()
      .AddComponent<UprightOnScreen>();

  // The controller, its spawn-point shields and its lists.
  GameObject& controllerObject = world.CreateObject("BufferStreamController");
  BufferStreamPuzzleController& controller = controllerObject.AddComponent<BufferStreamPuzzleController>();
  const std::shared_ptr<Texture> shieldPicture = ChaseTextures::Shield(64);
  // The controller has nine separate fields, so their addresses are gathered here for the loop to
  // fill by id. Fields beyond the shield count are left as they were. MAXSHIELDS must not exceed
  // SPAWNPOINTS, or the loop would index past this array.
  Ref<ActionList>* lists[BufferStreamPuzzleController::SPAWNPOINTS] = {
      &controller.collectedShield1, &controller.collectedShield2, &controller.collectedShield3,
      &controller.collectedShield4, &controller.collectedShield5, &controller.collectedShield6,
      &controller.collectedShield7, &controller.collectedShield8, &controller.collectedShield9};
  for (int id = 0; id < shieldCount; ++id) {
    HolobaitShield& shield = *BuildShield(world, ShieldName(id), SHIELDS[static_cast<std::size_t>(id)], shieldPicture)
                                  .GetComponent<HolobaitShield>();
    shield.spawnPoint = true;
    // One id serves as the place in ShieldSpawnPoints, as the choice among the nine list fields
    // and as the number marked at the goal, so the three must stay in the same order.
    shield.ID = id;
    controller.ShieldSpawnPoints.emplace_back(&shield);
    ActionList& list = AddList(world, "CollectedShield" + std::to_string(id + 1),
                               "Chase: shield " + std::to_string(id + 1) + " collected");
    list.Add<ActionMarkShieldCollected>(&goal, id);
    *lists[id] = &list;
  }
  controller.darorarazHitByGhoulInteraction = &AddList(world, "CaughtActions", "Chase: a hologhoul caught Daroraraz");

  // The hologhouls: the walking root senses shields, the body reaches them, the zone catches.
  const std::shared_ptr<Texture> ghoulPicture = ChaseTextures::Hologhoul(64);
  const std::shared_ptr<Texture> zonePicture = ChaseTextures::CatchZone(128);
  for (int i = 0; i < ghoulCount; ++i) {
    const GhoulLayout& layout = GHOULS[static_cast<std::size_t>(i)];
    GameObject& root = world.CreateObject(layout.name);
    root.GetTransform().SetPosition(layout.home);
    Character& character = root.AddComponent<Character>();
    character.walkSpeed = HOLOGHOULWALKSPEED;
    AddTrigger(root, layout.sensing);
    HologhoulMovement& movement = root.AddComponent<HologhoulMovement>();
    movement.hologhoul = &character;
    GameObject& glow = world.CreateObject("Glow", &root.GetTransform());
    Light& light = glow.AddComponent<Light>();
    light.SetColor({0.4f, 1.0f, 0.5f, 1});
    // Dark at the start; the movement is given the link to it just below.
    light.SetEnabled(false);
    movement.cLight = &light;

    GameObject& body = world.CreateObject("hologhoul", &root.GetTransform());
    AddTrigger(body, BODYRADIUS);
    AddFlatPicture(world, body.GetTransform(), "Picture", ghoulPicture, 0.9f, HOLOGHOULORDER)
        .GetGameObject()
        .AddComponent<UprightOnScreen>();
    GameObject& zone = world.CreateObject("CatchZone", &root.GetTransform());
    AddTrigger(zone, layout.catching);
    // The detector sits on the zone's own object, apart from the wider sensing trigger on the
    // root, so that coming within sensing range is not taken for a catch.
    zone.AddComponent<HologhoulHitDetector>().HologhoulMove = &movement;
    // Twice the radius makes the picture as wide as the trigger: the gate's hologhoul catches
    // within 1.0 and shows a zone 2 units across. Changing one without the other would mislead the
    // player.
    AddFlatPicture(world, zone.GetTransform(), "Picture", zonePicture, 2 * layout.catching, CATCHZONEORDER);
  }

  // Daroraraz: her object walks; her navigation, unlocker and pictures hang below it.
  GameObject& daroraraz = world.CreateObject("Daroraraz");
  daroraraz.GetTransform().SetPosition(DarorarazStart());
  Character& player = daroraraz.AddComponent<Character>();
  player.isPlayer = true;
  AddTrigger(daroraraz, DARORARAZRADIUS);
  SpriteRenderer& body = AddFlatPicture(world, daroraraz.GetTransform(), "DarorarazPicture",
                                        ChaseTextures::Daroraraz(64), 0.8f, DARORARAZORDER);
  SpriteRenderer& carried = AddFlatPicture(world, daroraraz.GetTransform(), "Holobait_shield", shieldPicture, 0.45f,
                                           CARRIEDORDER, {0.3f, 0, -0.2f});
  // Hidden through its alpha while the renderer stays on, so no carried shield shows at the start.
  // The navigation gets this renderer as its shieldSprite.
  carried.SetColor({1, 1, 1, 0});
  body.GetGameObject().AddComponent<UprightOnScreen>();
  carried.GetGameObject().AddComponent<UprightOnScreen>();
  carried.GetGameObject().AddComponent<Animator>();
  GameObject& unlocker = world.CreateObject("Unlocker", &daroraraz.GetTransform());
  // A trigger on a child object lets her reach for unlocking differ from the radius of her own
  // body.
  AddTrigger(unlocker, UNLOCKERRADIUS);
  unlocker.AddComponent<DaroRarazBufferUnlocker>();

  GameObject& navigationObject = world.CreateObject("Navigation", &daroraraz.GetTransform());
  DaroRarazBufferNavigation& navigation = navigationObject.AddComponent<DaroRarazBufferNavigation>();
  navigation.shieldSprite = &carried;
  navigation.darorarazSprite = &body;
  // The builder holds its own share of the texture, so the picture outlives this function and the
  // new shields use the same one. Each is made at the origin, and placing it is left to whoever
  // creates it.
  navigation.shieldTemplate = Template{"HoloShield", [shieldPicture](World& w) -> GameObject& {
                                         return BuildShield(w, "HoloShield", {0, 0, 0}, shieldPicture);
                                       }};
}

}  // namespace quillow
