// The chase and the navigation together in the demo level, played through clicks only: a catch
// sends Daroraraz back to the checkpoint she walked through last, a collected shield shows in her
// hands, and a shield dropped at her feet lures the gate guard away.
#include <gtest/gtest.h>

#include "game/puzzles/buffer/chase/BufferStreamPuzzleController.h"
#include "game/puzzles/buffer/chase/HolobaitShield.h"
#include "game/puzzles/buffer/chase/HologhoulMovement.h"
#include "game/puzzles/buffer/navigation/DaroRarazBufferNavigation.h"
#include "game/rooms/ChaseDemoScene.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Plays the demo level from the player's side: points on the ground are turned into screen clicks,
// and the tests then read what the navigation, the shields and the hologhouls made of them. Load
// has to come first in a test, since it fills the two pointers the walking and alpha helpers go
// through. A route is a chain of walks, each waited for before the next click, so shields,
// checkpoints and catching zones are met in a known order.
class ChaseLevelTest : public testing::WorldFixture {
 protected:
  testing::InputDriver input{*this};
  Character* she = nullptr;
  DaroRarazBufferNavigation* navigation = nullptr;

  void Load(ChaseDemoOptions options = {}) {
    LoadScene(ChaseDemoScene::SCENE_NAME, [options](World& w) { ChaseDemoScene::Build(w, options); });
    StepFrames(1);
    she = world().Get<Framework>().Player();
    navigation = world().FindObjectOfType<DaroRarazBufferNavigation>();
    ASSERT_NE(she, nullptr);
    ASSERT_NE(navigation, nullptr);
  }
  // The camera turns the point into the pixel to click, so the walk starts the way a player's
  // would. The loop ends with the walk or after 300 frames; the two further frames let contacts at
  // the end point take effect before the caller looks.
  void WalkTo(const Vector3& point) {
    const Vector3 s = Camera::Main(world())->WorldToScreenPoint(point);
    input.Click({s.x, s.y});
    for (int frame = 0; frame < 300 && she->IsMovingAlongPath(); ++frame) StepFrames(1);
    StepFrames(2);
  }
  HolobaitShield& Spawn(int id) {
    return *world().Find(ChaseDemoScene::ShieldName(id))->GetComponent<HolobaitShield>();
  }
  HologhoulMovement& Ghoul(int index) {
    return *world().Find(ChaseDemoScene::HologhoulName(index))->GetComponent<HologhoulMovement>();
  }
  float CarriedAlpha() { return navigation->shieldSprite->GetColor().a; }
};

TEST_F(ChaseLevelTest, ACatchSendsHerBackToTheLastCheckpointSheWalkedThrough) {
  Load();
  WalkTo(ChaseDemoScene::ShieldPosition(0));
  ASSERT_TRUE(navigation->caryingShield);
  EXPECT_EQ(CarriedAlpha(), 1.0f) << "the collected shield shows in her hands";
  EXPECT_FALSE(Spawn(0).toBePickedUp);
  WalkTo({-4.2f, 0, 1.6f});
  WalkTo(ChaseDemoScene::CheckpointPosition(1));
  const Vector3 checkpoint = ChaseDemoScene::CheckpointPosition(1);
  // The stored point is expected on the ground, with y 0, whatever height the marker has.
  EXPECT_EQ(navigation->checkpointPoint, Vector3(checkpoint.x, 0, checkpoint.z));

  // Into the sentry's catching zone.
  WalkTo({-1.6f, 0, -1.2f});
  ASSERT_TRUE(LogContains("Chase: a hologhoul caught Daroraraz"));
  EXPECT_FALSE(navigation->caryingShield) << "a catch costs her the shield";
  EXPECT_EQ(CarriedAlpha(), 0.0f);
  EXPECT_TRUE(Spawn(0).toBePickedUp) << "and puts the spawn points back";
  // The catch does not move her at once: she is still within 1.2 units of the sentry's home here,
  // and the return is over by the end of the 1.8 seconds stepped next.
  EXPECT_LT(FlatDistance(she->Position(), ChaseDemoScene::HologhoulHome(ChaseDemoScene::SENTRY)), 1.2f);
  StepSeconds(1.8);
  EXPECT_TRUE(VectorsEqual(she->Position(), {checkpoint.x, 0, checkpoint.z})) << "back where she registered";
  EXPECT_EQ(navigation->darorarazSprite->GetColor().a, 1.0f);
  // Still playable: the next click moves her.
  WalkTo(ChaseDemoScene::ShieldPosition(1));
  EXPECT_TRUE(navigation->caryingShield);
}

TEST_F(ChaseLevelTest, AShieldDroppedAtHerFeetLuresTheGateGuardAway) {
  Load();
  WalkTo(ChaseDemoScene::ShieldPosition(0));
  WalkTo({-4.2f, 0, 1.6f});
  WalkTo(ChaseDemoScene::ShieldPosition(1));
  const Vector3 bait{-2.6f, 0, 2.0f};
  WalkTo(bait);
  ASSERT_TRUE(navigation->caryingShield);
  // Clicking where she already stands drops the shield instead of starting a walk.
  WalkTo(she->Position());  // a click on her own feet
  GameObject* dropped = world().Find("HoloShield");
  ASSERT_NE(dropped, nullptr);
  // The raw pointer dangles once the bait is used up, so the wait below tests this reference,
  // which turns false when the object is gone.
  const Ref<GameObject> droppedRef(dropped);
  EXPECT_FALSE(navigation->caryingShield);
  StepSeconds(0.15);  // a new shield's trigger is off for its first tenth of a second
  EXPECT_TRUE(dropped->GetComponent<HolobaitShield>()->dropped) << "her touch made it bait";
  WalkTo({-4.2f, 0, 1.6f});  // out of the way

  HologhoulMovement& guard = Ghoul(ChaseDemoScene::GATEGUARD);
  for (int frame = 0; frame < 600 && droppedRef; ++frame) StepFrames(1);
  EXPECT_FALSE(droppedRef) << "the guard reached the bait";
  // Colliders touch before centres meet, so the guard only has to be near the bait, not on it.
  EXPECT_LT(FlatDistance(guard.hologhoul->Position(), bait), 1.5f);
  // Reaching the bait resets the level, which makes the spawn point she emptied collectable again.
  EXPECT_TRUE(Spawn(1).toBePickedUp);
  for (int frame = 0; frame < 600 && guard.hologhoul->IsMovingAlongPath(); ++frame) StepFrames(1);
  EXPECT_TRUE(VectorsEqual(guard.hologhoul->Position(), ChaseDemoScene::HologhoulHome(ChaseDemoScene::GATEGUARD)));
  EXPECT_FALSE(LogContains("Chase: a hologhoul caught Daroraraz"));
}

TEST_F(ChaseLevelTest, TheFullLevelHasNineSpawnPointsAndFourHologhoulsOnTheGround) {
  Load({.shieldCount = 9, .hologhoulCount = 4});
  const auto* controller = world().FindObjectOfType<BufferStreamPuzzleController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_EQ(controller->ShieldSpawnPoints.size(), 9u);
  for (int id = 0; id < 9; ++id) {
    // Position in the controller's list and shield ID must agree, from 0 to 8.
    EXPECT_EQ(controller->ShieldSpawnPoints[static_cast<std::size_t>(id)]->ID, id);
    EXPECT_TRUE(controller->ShieldSpawnPoints[static_cast<std::size_t>(id)]->toBePickedUp);
  }
  EXPECT_EQ(controller->hologhouls.size(), 4u);
  EXPECT_EQ(world().Get<Framework>().Settings().destinationAccuracy, 1.0f);
  EXPECT_EQ(she->Position().y, 0.0f);
}

}  // namespace
}  // namespace quillow
