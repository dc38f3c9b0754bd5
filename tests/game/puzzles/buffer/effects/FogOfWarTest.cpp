#include "game/puzzles/buffer/effects/FogOfWarManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <memory>
#include <vector>

#include "game/puzzles/buffer/effects/Revealer.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/AlphaTiles.h"
#include "platform/render/Camera.h"
#include "platform/render/QuadRenderer.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

constexpr int FOGLAYER = 9;
constexpr Vector3 FLAT{90, 0, 0};

// Integer offsets within r of the centre, as the disc counts them.
long DiscPixels(int r, int cx, int cy, int size) {
  long count = 0;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (dx * dx + dy * dy <= r * r && cx + dx >= 0 && cx + dx < size && cy + dy >= 0 && cy + dy < size) ++count;
  return count;
}

// A camera looking down on the floor (screen up is +z), a fog plane 16 units square at the
// origin (16 fog pixels a unit, the centre pixel (128, 128)) and revealers on the floor.
class FogOfWarTest : public WorldFixture {
 protected:
  struct Setup {
    bool material = true;
    float scale = 16;
    Vector3 managerAt{0, 0.5f, 0};
  };

  void Build() { Build(Setup{}); }
  void Build(Setup setup) {
    LoadScene("Vault", [this, setup](World& w) {
      GameObject& eye = w.CreateObject("Main Camera");
      eye.GetTransform().SetPosition({0, 10, 0});
      eye.GetTransform().SetEulerAngles(FLAT);
      auto& camera = eye.AddComponent<Camera>();
      camera.orthographic = true;
      camera.orthographicSize = 9;
      GameObject& fog = w.CreateObject("Fog");
      fog.SetLayer(FOGLAYER);
      fog.GetTransform().SetPosition(setup.managerAt);
      fog.GetTransform().SetEulerAngles(FLAT);
      fog.GetTransform().SetLocalScale({setup.scale, setup.scale, 1});
      quad = &fog.AddComponent<QuadRenderer>();
      if (setup.material) quad->SetMaterial(std::make_shared<Material>());
      quad->SetEnabled(false);
      fog.AddComponent<BoxCollider>().size = {1, 1, 0};
      manager = &fog.AddComponent<FogOfWarManager>();
      manager->mRenderer = quad;
      manager->_fogOfWarColor = {0.1f, 0.1f, 0.2f, 0.9f};
      manager->_fogOfWarLayer = Physics::LayerMask({FOGLAYER});
    });
  }

  Revealer& AddRevealer(const char* name, Vector3 at, int radius) {
    GameObject& object = world().CreateObject(name);
    object.GetTransform().SetPosition(at);
    auto& revealer = object.AddComponent<Revealer>();
    revealer.radius = radius;
    return revealer;
  }

  // What the screen would show: the uploaded fog.
  Color32 FogAt(int x, int y) const {
    const Texture& t = *manager->FogTexture();
    return t.UploadedPixels()[static_cast<std::size_t>(y) * t.Width() + x];
  }
  long ClearedPixels() const {
    long count = 0;
    for (const Color32 p : manager->FogTexture()->UploadedPixels()) count += p == Color32{0, 0, 0, 0};
    return count;
  }

  QuadRenderer* quad = nullptr;
  FogOfWarManager* manager = nullptr;
  InputDriver input{*this};
};

TEST_F(FogOfWarTest, SetUpMakesAClampedFogTextureOnTheMaterialAndSwitchesTheRendererOn) {
  Build();
  StepFrames(1);
  EXPECT_EQ(FogOfWarManager::Instance(), manager);
  EXPECT_TRUE(quad->Enabled());
  ASSERT_TRUE(manager->IsReady());
  const auto& texture = manager->FogTexture();
  EXPECT_EQ(quad->GetMaterial()->MainTexture(), texture);
  EXPECT_EQ(texture->Width(), 256);
  EXPECT_FALSE(texture->HasMipmaps());
  EXPECT_EQ(texture->WrapMode(), TextureWrapMode::Clamp);
  EXPECT_EQ(manager->PixelsPerUnit(), 16);
  EXPECT_EQ(manager->CenterPixel(), Vector2(128, 128));
  // No revealer: fog everywhere.
  EXPECT_EQ(FogAt(0, 0), Color32::FromColor({0.1f, 0.1f, 0.2f, 0.9f}));
  EXPECT_EQ(ClearedPixels(), 0);
}

struct DiscCase {
  const char* what;
  Vector3 at;  // the revealer on the floor
  int radius;
  int cx, cy;  // the disc's centre pixel
};

// Test names show the case, not its bytes.
void PrintTo(const DiscCase& c, std::ostream* os) { *os << c.what; }

class FogDiscs : public FogOfWarTest, public ::testing::WithParamInterface<DiscCase> {};

TEST_P(FogDiscs, TheDiscLiesUnderTheRevealerWithItsRadiusAndIsCutAtTheEdge) {
  const DiscCase& c = GetParam();
  Build();
  AddRevealer("Hero", c.at, c.radius);
  StepFrames(1);
  const int r = c.radius * 16;
  EXPECT_EQ(ClearedPixels(), DiscPixels(r, c.cx, c.cy, 256)) << c.what;
  if (c.cx >= 0 && c.cx < 256 && c.cy >= 0 && c.cy < 256) {
    EXPECT_EQ(FogAt(c.cx, c.cy).a, 0) << c.what;
  }
  // Just past the rim along x stays fogged where it lies inside the texture.
  if (c.cx + r + 1 < 256) {
    EXPECT_NE(FogAt(c.cx + r + 1, std::clamp(c.cy, 0, 255)).a, 0) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(
    PlaceSizeClip, FogDiscs,
    ::testing::Values(DiscCase{"at the centre", {0, 0, 0}, 1, 128, 128},
                      DiscCase{"off centre: x and z move it", {2, 0, -3}, 2, 160, 80},
                      DiscCase{"halves round to even", {0.03125f, 0, 0.09375f}, 1, 128, 130},
                      DiscCase{"cut at the right edge, nothing wraps to the left", {7.5f, 0, 0}, 1, 248, 128},
                      DiscCase{"cut at a corner", {-7.9f, 0, 7.9f}, 2, 2, 254},
                      DiscCase{"radius 0 clears one pixel", {1, 0, 1}, 0, 144, 144}));

// A radius far larger than the fog must not cost more than the fog: the loop is cut to the
// texture before it starts.
TEST_F(FogOfWarTest, AHugeRadiusClearsTheWholeFogWithoutWalkingItsWholeSquare) {
  Build();
  AddRevealer("Hero", {0, 0, 0}, 100000);
  StepFrames(1);
  EXPECT_EQ(ClearedPixels(), 256L * 256L);
}

TEST_F(FogOfWarTest, TheFogIsRestoredEveryFrameSoTheDiscFollowsAndAMissClearsNothing) {
  Build();
  Revealer& hero = AddRevealer("Hero", {-4, 0, 0}, 1);
  StepFrames(1);
  EXPECT_EQ(FogAt(64, 128).a, 0);
  hero.GetTransform().SetPosition({4, 0, 0});
  StepFrames(1);
  EXPECT_NE(FogAt(64, 128).a, 0);
  EXPECT_EQ(FogAt(192, 128).a, 0);
  // Off the fog plane the camera ray through the revealer misses it: no disc this frame.
  hero.GetTransform().SetPosition({8.5f, 0, 0});
  StepFrames(1);
  EXPECT_EQ(ClearedPixels(), 0);
}

// A walk: each frame uploads only the rows and columns the last disc and the new one cover. The
// uploaded fog and its alpha tiles must be, frame after frame, those of the fog drawn afresh
// with the disc where it now is, also where the disc is cut at the fog's edges and when it
// jumps far.
TEST_F(FogOfWarTest, AWalkingDiscUploadsTheFogAndTilesOfAFreshFogEveryFrame) {
  Build();
  Revealer& hero = AddRevealer("Hero", {-4, 0, 0}, 2);
  StepFrames(1);
  const Color32 fog = Color32::FromColor(manager->_fogOfWarColor);
  const Vector3 walk[] = {{-3.9f, 0, 0.07f}, {-3.75f, 0, 0.2f}, {-3.5f, 0, 0.5f}, {-7.6f, 0, -7.7f}, {-7.9f, 0, -7.95f},
                          {7.8f, 0, 7.6f},   {0.3f, 0, 0},      {0.35f, 0, 0},    {0.3f, 0, 0}};
  for (const Vector3& at : walk) {
    SCOPED_TRACE(::testing::Message() << "at " << at.x << ", " << at.z);
    hero.GetTransform().SetPosition(at);
    StepFrames(1);
    const Texture& texture = *manager->FogTexture();
    // The fog afresh: every pixel the fog colour but for the disc around the revealer's pixel.
    const int cx = RoundToEvenInt(128 + at.x * 16), cy = RoundToEvenInt(128 + at.z * 16), r = 2 * 16;
    std::vector<Color32> fresh(256 * 256, fog);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) fresh[static_cast<std::size_t>(y) * 256 + x] = {};
    const std::span<const Color32> uploaded = texture.UploadedPixels();
    ASSERT_EQ(uploaded.size(), fresh.size());
    int differ = 0;
    for (std::size_t i = 0; i < fresh.size(); ++i) differ += !(uploaded[i] == fresh[i]);
    EXPECT_EQ(differ, 0);
    const AlphaTiles expected = AlphaTiles::Of(fresh, 256, 256);
    const AlphaTiles& tiles = texture.UploadedAlphaTiles();
    ASSERT_EQ(tiles.Columns(), expected.Columns());
    ASSERT_EQ(tiles.Rows(), expected.Rows());
    int wrongTiles = 0;
    for (int ty = 0; ty < tiles.Rows(); ++ty)
      for (int tx = 0; tx < tiles.Columns(); ++tx)
        wrongTiles += tiles.At(tx * AlphaTiles::SIDE, ty * AlphaTiles::SIDE) !=
                      expected.At(tx * AlphaTiles::SIDE, ty * AlphaTiles::SIDE);
    EXPECT_EQ(wrongTiles, 0);
  }
}

// A revealer made before the manager finds no manager at its first enable; its first
// activation, once the whole scene is made, registers it.
TEST_F(FogOfWarTest, ARevealerMadeBeforeTheManagerRegistersWhenItFirstBecomesActive) {
  LoadScene("Vault", [this](World& w) {
    GameObject& hero = w.CreateObject("Hero");
    hero.GetTransform().SetPosition({-4, 0, 0});
    hero.AddComponent<Revealer>().radius = 1;
    GameObject& eye = w.CreateObject("Main Camera");
    eye.GetTransform().SetPosition({0, 10, 0});
    eye.GetTransform().SetEulerAngles(FLAT);
    auto& camera = eye.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 9;
    GameObject& fog = w.CreateObject("Fog");
    fog.SetLayer(FOGLAYER);
    fog.GetTransform().SetPosition({0, 0.5f, 0});
    fog.GetTransform().SetEulerAngles(FLAT);
    fog.GetTransform().SetLocalScale({16, 16, 1});
    quad = &fog.AddComponent<QuadRenderer>();
    quad->SetMaterial(std::make_shared<Material>());
    fog.AddComponent<BoxCollider>().size = {1, 1, 0};
    manager = &fog.AddComponent<FogOfWarManager>();
    manager->_fogOfWarLayer = Physics::LayerMask({FOGLAYER});
  });
  StepFrames(1);
  ASSERT_EQ(manager->Revealers().size(), 1u);
  EXPECT_EQ(FogAt(64, 128).a, 0);
}

TEST_F(FogOfWarTest, OnlyTheRevealerRegisteredLastClearsTheFog) {
  Build();
  Revealer& first = AddRevealer("First", {-4, 0, 0}, 1);
  AddRevealer("Second", {4, 0, 0}, 1);
  StepFrames(1);
  EXPECT_NE(FogAt(64, 128).a, 0);
  EXPECT_EQ(FogAt(192, 128).a, 0);
  EXPECT_EQ(manager->Revealers().size(), 1u);

  first.SetEnabled(false);
  first.SetEnabled(true);
  StepFrames(1);
  EXPECT_EQ(FogAt(64, 128).a, 0);
  EXPECT_NE(FogAt(192, 128).a, 0);

  // The one revealer gone: nobody clears the fog.
  world().Destroy(first.GetGameObject());
  StepFrames(2);
  EXPECT_EQ(ClearedPixels(), 0);
}

struct FailedSetUp {
  const char* what;
  bool material;
  float scale;
  const char* line;
};

// Test names show the case, not its bytes.
void PrintTo(const FailedSetUp& c, std::ostream* os) { *os << c.what; }

class FogFailedSetUps : public FogOfWarTest, public ::testing::WithParamInterface<FailedSetUp> {};

TEST_P(FogFailedSetUps, LeaveTheManagerInert) {
  const FailedSetUp& c = GetParam();
  Build({.material = c.material, .scale = c.scale});
  AddRevealer("Hero", {0, 0, 0}, 1);
  StepFrames(3);
  EXPECT_TRUE(LogContains(c.line)) << c.what;
  EXPECT_FALSE(manager->IsReady()) << c.what;
  EXPECT_EQ(manager->FogTexture(), nullptr) << c.what;
  EXPECT_TRUE(manager->Revealers().empty()) << c.what;
  if (quad->GetMaterial()) {
    EXPECT_EQ(quad->GetMaterial()->MainTexture(), nullptr) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FogFailedSetUps,
                         ::testing::Values(FailedSetUp{"no material", false, 16, "Material for Fog Of War not found!"},
                                           FailedSetUp{"a world scale of 0", true, 0, "gives no fog pixels per unit"}));

TEST_F(FogOfWarTest, PixelsPerUnitRoundHalvesToEven) {
  struct Case {
    float scale;
    int expected;
  };
  for (const Case& c : {Case{102.4f, 2}, Case{512, 0}, Case{16, 16}, Case{256, 1}, Case{-32, -8}}) {
    Build({.scale = c.scale});
    StepFrames(1);
    EXPECT_EQ(manager->PixelsPerUnit(), c.expected) << c.scale;
  }
}

TEST_F(FogOfWarTest, TheInstanceGoesWithItsSceneAndALaterRevealerFindsNone) {
  Build();
  StepFrames(1);
  LoadScene("Open Air", [](World& w) { w.CreateObject("Hero").AddComponent<Revealer>().radius = 1; });
  StepFrames(2);
  EXPECT_EQ(FogOfWarManager::Instance(), nullptr);
}

// The revealer passes the player's input on: a click becomes an interaction at the mouse, and
// space walks the player to the floor point under the mouse, keeping the player's height.
TEST_F(FogOfWarTest, AClickInteractsAtTheMouseAndSpaceWalksThePlayerThere) {
  Build();
  Character* player = nullptr;
  {
    GameObject& hero = world().CreateObject("Hero");
    hero.GetTransform().SetPosition({-2, 0.25f, 0});
    player = &hero.AddComponent<Character>();
    player->isPlayer = true;
    hero.AddComponent<Revealer>().radius = 1;
  }
  StepFrames(1);
  Camera& camera = *Camera::Main(world());
  const Vector3 floorPoint{3, 0, 2};
  const Vector3 screen = camera.WorldToScreenPoint(floorPoint);
  Framework& fw = world().Get<Framework>();

  input.PressMouse({screen.x, screen.y});
  EXPECT_EQ(fw.Cursor().GamepadCursorPosition(), Vector2(screen.x, screen.y));
  StepFrames(1);
  EXPECT_TRUE(fw.Input().GetButtonDown("InteractionA"));
  input.ReleaseMouse();

  input.PressKey("space");
  input.ReleaseKey("space");
  EXPECT_TRUE(player->IsMovingAlongPath());
  StepSeconds(6);
  EXPECT_FALSE(player->IsMovingAlongPath());
  EXPECT_LT(FlatDistance(player->Position(), floorPoint), 0.15f);
  EXPECT_FLOAT_EQ(player->Position().y, 0.25f);
  EXPECT_EQ(FogAt(128 + 48, 128 + 32).a, 0);  // the disc came along
}

}  // namespace
}  // namespace quillow::testing
