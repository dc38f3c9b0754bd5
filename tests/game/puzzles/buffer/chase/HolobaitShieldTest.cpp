// Shields through contacts, clicks and frames: the contact rules in their order, the collider's
// off/on runs in real time and the radius they leave, and the click on a dropped shield.
#include "tests/game/puzzles/buffer/chase/ChaseRig.h"

#include <algorithm>

namespace quillow {
namespace {

class HolobaitShieldTest : public testing::ChaseRig {
 protected:
  int Count(const std::string& message) {
    return static_cast<int>(std::count(probe->messages.begin(), probe->messages.end(), message));
  }
  // Puts an object of that name on the point and lets the contacts be found.
  void Visit(const std::string& name, const Vector3& point) {
    if (name == "Daroraraz") {
      PlaceHer(point);
    } else {
      GameObject& visitor = world().CreateObject(name);
      visitor.GetTransform().SetPosition(point);
      Trigger(visitor, 0.3f);
    }
    StepSeconds(0.3);  // past a collider run that may hold the shield's trigger off
  }
};

TEST_F(HolobaitShieldTest, ContactsFollowTheRulesInTheirOrder) {
  enum Effect { Nothing, HitByGhoul, MarkedDropped, TakenBack, Collected };
  struct Case {
    const char* name;
    const char* visitor;
    bool spawnPoint;
    bool toBePickedUp;
    Effect effect;
  };
  const Case cases[] = {
      {"a hologhoul reaches a dropped shield", "hologhoul", false, false, HitByGhoul},
      {"a hologhoul reaches it even when it may be taken back", "hologhoul", false, true, HitByGhoul},
      {"a hologhoul passes a spawn point", "hologhoul", true, true, Nothing},
      {"she touches a shield not to be picked up", "Daroraraz", false, false, MarkedDropped},
      {"she touches a collected spawn point", "Daroraraz", true, false, MarkedDropped},
      {"she touches a dropped shield she may take", "Daroraraz", false, true, TakenBack},
      {"she touches a collectable spawn point", "Daroraraz", true, true, Collected},
      {"something else comes by", "Visitor", false, true, Nothing},
      {"a name is compared exactly", "hologhoul (1)", false, false, Nothing},
  };
  const Vector3 spot{1, 0, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    HolobaitShield* shield = nullptr;
    HolobaitShield* other = nullptr;  // a collected spawn point elsewhere, to see the level reset
    ActionList* collectedList = nullptr;
    Build([&](World& w) {
      shield = &AddShield(w, c.spawnPoint ? "ShieldSpawn" : "HoloShield", spot, c.spawnPoint, 0);
      other = &AddShield(w, "ShieldSpawn Far", {-3, 0, -3}, true, 1);
      collectedList = &AddList(w, "CollectedShield1");
      controller->collectedShield1 = collectedList;
    });
    StepSeconds(0.3);
    other->toBePickedUp = false;  // as if collected before
    shield->toBePickedUp = c.toBePickedUp;
    const Ref<HolobaitShield> ref(shield);
    const std::int64_t plays = carriedShield->PlayCount();

    Visit(c.visitor, spot);
    const bool gone = !ref;
    EXPECT_EQ(gone, c.effect == HitByGhoul || c.effect == TakenBack);
    if (!gone) {
      // A collected spawn point she still stands on hears her again in its next run.
      if (c.effect != Collected) {
        EXPECT_EQ(shield->dropped, c.effect == MarkedDropped);
      }
      EXPECT_EQ(shield->cSpriteRenderer->Enabled(), c.effect != Collected);
      EXPECT_EQ(shield->toBePickedUp, c.effect == Collected ? false : c.toBePickedUp);
    }
    EXPECT_EQ(Count("ShowShield"), c.effect == TakenBack || c.effect == Collected ? 1 : 0);
    EXPECT_EQ(carriedShield->PlayCount() - plays, c.effect == TakenBack || c.effect == Collected ? 1 : 0);
    if (carriedShield->PlayCount() > plays) {
      EXPECT_EQ(carriedShield->CurrentState(), "HoloShieldOn");
    }
    EXPECT_EQ(controller->lastShieldCollected, c.effect == Collected ? 0 : -1);
    EXPECT_EQ(LogCount("HolobaitShield"), 0u);
    // Only a reached bait puts the collected spawn points back.
    EXPECT_EQ(other->toBePickedUp, c.effect == HitByGhoul);
  }
}

TEST_F(HolobaitShieldTest, ColliderRunsGoInRealTimeAndSettleTheRadiusAfterTheFifth) {
  struct Case {
    const char* name;
    bool spawnPoint;  // the controller's start adds a run of its own beside the shield's
    double settlesAfter;
  };
  for (const Case& c : {Case{"dropped shield", false, 1.0}, Case{"spawn point", true, 0.6}}) {
    SCOPED_TRACE(c.name);
    NewWorld();
    HolobaitShield* shield = nullptr;
    Build([&](World& w) { shield = &AddShield(w, "Shield", {0, 0, 0}, c.spawnPoint); });
    // Game time stands still; the runs go on in real time.
    world().Clock().SetTimeScale(0);
    const double gameTime = world().Clock().Time();
    SphereCollider& sphere = *shield->colliderC;
    EXPECT_FALSE(sphere.Enabled()) << "the first run switches it off at once";
    EXPECT_EQ(sphere.radius, HolobaitShield::STARTRADIUS);
    StepSeconds(0.05);
    EXPECT_FALSE(sphere.Enabled());
    StepSeconds(0.1);
    EXPECT_TRUE(sphere.Enabled()) << "on again after 0.1 s";
    StepSeconds(c.settlesAfter - 0.2);
    EXPECT_EQ(sphere.radius, HolobaitShield::STARTRADIUS) << "still wide before the fifth run ends";
    StepSeconds(0.1);
    EXPECT_EQ(sphere.radius, HolobaitShield::SETTLEDRADIUS);
    EXPECT_GE(shield->counter, 5);
    EXPECT_TRUE(sphere.Enabled());
    EXPECT_EQ(world().Clock().Time(), gameTime);

    // A later re-enabling gives one run and leaves the radius as it is.
    const int counter = shield->counter;
    shield->EnableShield();
    EXPECT_FALSE(sphere.Enabled());
    StepSeconds(0.3);
    EXPECT_TRUE(sphere.Enabled());
    EXPECT_EQ(shield->counter, counter + 1);
    EXPECT_EQ(sphere.radius, HolobaitShield::SETTLEDRADIUS);
  }
}

TEST_F(HolobaitShieldTest, SwitchingTheColliderOffAndOnReportsHerAgainWhereSheStands) {
  // She stands on a spawn point that she collected; the re-enabling run reports her again and
  // she collects it once more without moving.
  HolobaitShield* shield = nullptr;
  Build([&](World& w) { shield = &AddShield(w, "ShieldSpawn", {0, 0, 0}, true); });
  Visit("Daroraraz", {0, 0, 0});
  ASSERT_EQ(Count("ShowShield"), 1);
  StepSeconds(1.0);
  EXPECT_EQ(Count("ShowShield"), 1) << "standing still: no further reports";
  EXPECT_TRUE(shield->dropped) << "the runs reported her while the shield was collected";
  shield->EnableShield();
  StepSeconds(0.3);
  EXPECT_EQ(Count("ShowShield"), 2);
  EXPECT_FALSE(shield->toBePickedUp);
}

TEST_F(HolobaitShieldTest, AClickOnADroppedShieldLetsHerTakeItBack) {
  struct Case {
    const char* name;
    Vector3 clickBeside;  // world units from the shield
    bool spawnPoint;
    bool takes;
  };
  const Case cases[] = {
      {"on it", {0, 0, 0}, false, true},
      {"just within reach", {0.19f, 0, 0}, false, true},
      {"within reach on a slant", {0.13f, 0, -0.13f}, false, true},
      {"just out of reach", {0.21f, 0, 0}, false, false},
      {"a spawn point never reacts", {0, 0, 0}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    HolobaitShield* spawn = nullptr;
    Build([&](World& w) {
      if (c.spawnPoint) spawn = &AddShield(w, "ShieldSpawn", {1, 0, 1}, true);
    });
    HolobaitShield* shield = spawn;
    if (!c.spawnPoint) {
      shield = &DropBait({1, 0, 1});
      ASSERT_TRUE(shield->dropped);
      ASSERT_FALSE(shield->toBePickedUp);
      PlaceHer({1, 0, 1});  // she stands on it again; it is not hers to take yet
      StepSeconds(1.2);
    } else {
      Visit("Daroraraz", {1, 0, 1});  // collected: not to be picked up
    }
    const Ref<HolobaitShield> ref(shield);
    const int shown = Count("ShowShield");
    input.Click(ScreenOf(Vector3(1, 0, 1) + c.clickBeside));
    StepSeconds(0.1);
    EXPECT_EQ(!ref, c.takes) << "taken back and gone";
    EXPECT_EQ(Count("ShowShield") - shown, c.takes ? 1 : 0);
  }
}

TEST_F(HolobaitShieldTest, AShieldSwitchedOffMidRunIsCollectableWhenItComesBack) {
  HolobaitShield* shield = nullptr;
  Build([&](World& w) { shield = &AddShield(w, "ShieldSpawn", {0, 0, 0}, true); });
  ASSERT_FALSE(shield->colliderC->Enabled());
  shield->GetGameObject().SetActive(false);
  StepSeconds(0.5);
  shield->GetGameObject().SetActive(true);
  EXPECT_TRUE(shield->colliderC->Enabled());
  Visit("Daroraraz", {0, 0, 0});
  EXPECT_EQ(Count("ShowShield"), 1);
}

}  // namespace
}  // namespace quillow
