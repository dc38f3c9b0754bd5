/*
 * Builds a vault seen from straight above out of textures painted in code, with fog, a storm and a
 * spark vent laid over it. The player object carries the revealer, while a separate plane carries
 * the fog manager. The storm's light links two components that don't know each other: one gets it
 * as its target, the other as its source. Register stores a builder that runs the same Build
 * later.
 */
#include "game/rooms/FogDemoScene.h"

#include <cmath>
#include <memory>

#include "game/puzzles/buffer/effects/Cleanup.h"
#include "game/puzzles/buffer/effects/FogOfWarManager.h"
#include "game/puzzles/buffer/effects/Lightning.h"
#include "game/puzzles/buffer/effects/LightningGlow.h"
#include "game/puzzles/buffer/effects/PlayEffect.h"
#include "game/puzzles/buffer/effects/Revealer.h"
#include "game/rooms/UprightOnScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace quillow {
namespace {

// How far the view turns on an upright screen (the vault's left wall at the bottom).
constexpr float UPRIGHTROLL = -90.0f;

// Lying flat on the floor, seen from above.
constexpr Vector3 FLAT{90, 0, 0};

// The casts keep just the low eight bits, so each channel must already lie in 0..255; 256 would
// turn into 0.
Color32 Rgb(int r, int g, int b, int a = 255) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
          static_cast<std::uint8_t>(a)};
}

// Stone flags with dark seams and a few glowing buffer runes.
std::shared_ptr<Texture> PaintFloor() {
  constexpr int W = 256, H = 144;
  auto floor = std::make_shared<Texture>(W, H, false);
  floor->SetFilterMode(FilterMode::Point);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Flags are 32 by 24 pixels, and odd rows shift by half a flag. At y = 30 (row 1) the
      // upright seams fall at x = 16, 48 and so on, while row 0 has them at 0, 32, 64.
      const bool seam = y % 24 == 0 || (x + ((y / 24) % 2) * 16) % 32 == 0;
      // The shade stays within 70..102, so the tinted channels reach from 64 to 112 and fit a
      // byte.
      const int shade = 70 + ((x * 7 + y * 13) % 17) + ((x / 32 + y / 24) % 3) * 8;
      floor->SetPixel(x, y, seam ? Rgb(30, 28, 36) : Rgb(shade, shade - 6, shade + 10));
    }
  // Forty steps of 0.157 radians add up to 6.28, one full circle. The centres stay within x
  // 20..236 and y 20..85, so a radius of 6 never leaves the texture; more runes or a wider step
  // would need checking against that.
  for (int i = 0; i < 7; ++i) {
    const int cx = 20 + i * 36, cy = 20 + (i * 53) % 100;
    for (int a = 0; a < 40; ++a) {
      const double t = a * 0.157;
      floor->SetPixel(cx + static_cast<int>(std::lround(6 * std::cos(t))),
                      cy + static_cast<int>(std::lround(6 * std::sin(t))), Rgb(90, 210, 200));
    }
  }
  floor->Apply(false);
  return floor;
}

// Paints a disc around 7.5, the point between the middle pixels, which keeps it symmetric. On row
// 7, pixel 3 is 4.5 away and gets the body colour, pixel 2 is just over 5.5 away and gets the rim,
// and pixel 0 is just over 7.5 away and is not painted.
std::shared_ptr<Texture> PaintFigure(Color32 body, Color32 rim) {
  constexpr int S = 16;
  auto figure = std::make_shared<Texture>(S, S, false);
  figure->SetFilterMode(FilterMode::Point);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      const float d = std::hypot(x - 7.5f, y - 7.5f);
      if (d < 5.5f) figure->SetPixel(x, y, body);
      else if (d < 7.5f) figure->SetPixel(x, y, rim);
    }
  figure->Apply(false);
  return figure;
}

GameObject& FlatSprite(World& world, const char* name, std::shared_ptr<Texture> texture, float unitsWide,
                       Vector3 position, Transform* parent = nullptr) {
  GameObject& object = world.CreateObject(name, parent);
  object.GetTransform().SetPosition(position);
  object.GetTransform().SetEulerAngles(FLAT);
  // The width has to be read here, before the next line moves the texture away. A 16 pixel figure
  // shown 0.8 units wide comes to 20 pixels per unit.
  const float ppu = static_cast<float>(texture->Width()) / unitsWide;
  object.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(std::move(texture), {0.5f, 0.5f}, ppu));
  return object;
}

}  // namespace

// Heights order the flat sprites under the camera: floor at 0, vent at 0.1, player at 0.2, so the
// player is the nearer one when crossing the vent.
Vector3 FogDemoScene::PlayerStart() { return {-4.5f, 0.2f, -1.5f}; }
Vector3 FogDemoScene::VentPosition() { return {4.0f, 0.1f, 2.0f}; }

// Adds a Revealer to the caller's object, so a second call with the same object would give it
// another one.
FogOfWarManager& FogDemoScene::AddFog(World& world, Vector3 centre, float side, GameObject& revealer,
                                      int revealRadius) {
  revealer.AddComponent<Revealer>().radius = revealRadius;
  // The fog plane: its own renderer carries the material whose main texture the manager fills.
  GameObject& fog = world.CreateObject("Fog Of War");
  // The manager's layer mask below names just this layer; change the two together.
  fog.SetLayer(FOGLAYER);
  fog.GetTransform().SetPosition(centre);
  fog.GetTransform().SetEulerAngles(FLAT);
  fog.GetTransform().SetLocalScale({side, side, 1});
  auto& fogQuad = fog.AddComponent<QuadRenderer>();
  fogQuad.SetMaterial(std::make_shared<Material>());
  // The size is in local units, so the plane's scale stretches the collider to side by side, with
  // no thickness.
  fog.AddComponent<BoxCollider>().size = {1, 1, 0};
  auto& manager = fog.AddComponent<FogOfWarManager>();
  manager.mRenderer = fogQuad;
  manager._fogOfWarColor = {0.04f, 0.05f, 0.09f, 0.93f};
  manager._fogOfWarLayer = Physics::LayerMask({FOGLAYER});
  return manager;
}

void FogDemoScene::Build(World& world, const FogDemoOptions& options) {
  GameObject& eye = world.CreateObject("Main Camera");
  eye.GetTransform().SetPosition({0, CAMERAHEIGHT, 0});
  eye.GetTransform().SetEulerAngles(FLAT);
  auto& camera = eye.AddComponent<Camera>();
  camera.isMain = true;
  camera.orthographic = true;
  camera.orthographicSize = VIEWHALFHEIGHT;
  camera.backgroundColor = {0, 0, 0, 1};
  // Upright, the vault runs up the screen (the view turns a quarter round): it shows almost twice
  // as large as across.
  CameraFit::On(camera, CameraFit::Around(VIEWHALFWIDTH, VIEWHALFHEIGHT),
                CameraFit::Around(VIEWHALFHEIGHT, VIEWHALFWIDTH))
      .portraitRollDegrees = UPRIGHTROLL;

  // The floor is 256 pixels across 16 units, 16 pixels per unit, which makes its 144 rows 9 units
  // tall.
  FlatSprite(world, "Vault Floor", PaintFloor(), 16.0f, {0, 0, 0});

  // The player walks the floor; the framework takes it as the player.
  GameObject& player =
      FlatSprite(world, "Wanderer", PaintFigure(Rgb(236, 200, 120), Rgb(120, 70, 40)), 0.8f, PlayerStart());
  player.AddComponent<Character>().isPlayer = true;
  player.AddComponent<UprightOnScreen>();
  AddFog(world, {0, FOGHEIGHT, 0}, FOGSIDE, player, options.revealRadius);

  // The storm: a light that flashes with thunder, and the sheet that shows it.
  GameObject& storm = world.CreateObject("Storm Light");
  storm.GetTransform().SetPosition({0, 6, 0});
  auto& light = storm.AddComponent<Light>();
  // The storm starts dark, and its thunder is kept from playing on load.
  light.SetIntensity(0);
  light.SetColor({0.75f, 0.85f, 1.0f, 1});
  GameObject& thunder = world.CreateObject("Thunder", &storm.GetTransform());
  auto& thunderSound = thunder.AddComponent<AudioSource>();
  thunderSound.SetPlayOnAwake(false);
  auto& lightning = storm.AddComponent<Lightning>();
  lightning.TargetLight = light;
  lightning.MinWaitTime = options.minFlashWait;
  lightning.MaxWaitTime = options.maxFlashWait;
  lightning.Sound = thunderSound;

  GameObject& glow = world.CreateObject("Lightning Glow");
  glow.GetTransform().SetPosition({0, CAMERAHEIGHT - 1, 0});
  glow.GetTransform().SetEulerAngles(FLAT);
  auto& glowQuad = glow.AddComponent<QuadRenderer>();
  // Covers a 16:9 view with a quarter unit to spare on each side: a half height of 4.5 would give
  // 16.5 by 9.5.
  glowQuad.size = {2 * VIEWHALFHEIGHT * 16.0f / 9.0f + 0.5f, 2 * VIEWHALFHEIGHT + 0.5f};
  glowQuad.SetSortingOrder(1);
  auto glowMaterial = std::make_shared<Material>();
  // Fully transparent at first, so the sheet hides nothing before a flash.
  glowMaterial->SetColor(Color::Clear());
  glowQuad.SetMaterial(glowMaterial);
  glow.AddComponent<LightningGlow>().source = light;

  // The ember vent and its sparks.
  GameObject& vent =
      FlatSprite(world, "Ember Vent", PaintFigure(Rgb(60, 30, 30), Rgb(150, 60, 30)), 1.0f, VentPosition());
  vent.AddComponent<UprightOnScreen>();
  // Copied to a local because the spawn function below outlives this call, and the options
  // reference may not.
  const float lifetime = options.sparkLifetime;
  auto& spawner = vent.AddComponent<PlayEffect>();
  spawner.Node = vent;
  spawner.OverrideTime = options.sparkInterval;
  // The copy takes the vent's placement, so it lies flat like the vent.
  spawner.Effect = Template{"Spark Burst", [lifetime](World& w) -> GameObject& {
                              GameObject& burst = w.CreateObject("Spark Burst");
                              auto sparks = PaintFigure(Rgb(255, 210, 90), Rgb(255, 120, 40, 160));
                              // Each burst paints its own texture, scaled to 0.7 units wide: 16 /
                              // 0.7 is about 22.9 pixels per unit.
                              const float ppu = static_cast<float>(sparks->Width()) / 0.7f;
                              burst.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(sparks, {0.5f, 0.5f}, ppu));
                              burst.AddComponent<ParticleSystem>();
                              burst.AddComponent<Cleanup>().TimeBeforeCleanup = lifetime;
                              return burst;
                            }};
}

void FogDemoScene::Register(World& world, const FogDemoOptions& options) {
  // The options are captured by value, since the builder can run after the caller's object is
  // gone.
  world.RegisterScene(SCENE_NAME, [options](World& w) { Build(w, options); });
}

}  // namespace quillow
