/*
 * Moves and clicks the pointer over two trigger boxes and checks which mouse callbacks their
 * objects receive. The fixture sets up an orthographic main camera and the boxes, ScreenOf turns a
 * world x into a pixel, and the driver sends the input. Both objects write to one shared journal,
 * so the order between them is checked too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Camera.h"
#include "tests/platform/physics/PhysicsObjects.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// The journal has to be assigned before the first callback, since the callbacks write through the
// pointer unchecked.
class PointerJournal : public Behaviour {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnMouseEnter() override { journal->push_back(Name() + " enter"); }
  void OnMouseExit() override { journal->push_back(Name() + " exit"); }
  void OnMouseDown() override { journal->push_back(Name() + " down"); }
  void OnMouseUp() override { journal->push_back(Name() + " up"); }
};

class PointerOverCollidersTest : public testing::WorldFixture {
 protected:
  void SetUp() override {
    // 1920 x 1080 screen, orthographic size 5: one world unit is 108 pixels, origin at the centre.
    LoadScene("Board", [this](World& w) {
      auto& cam = w.CreateObject("Main Camera");
      cam.GetTransform().SetPosition({0, 0, -10});
      auto& camera = cam.AddComponent<Camera>();
      camera.orthographic = true;
      camera.isMain = true;
      // The boxes are one unit wide, so they cover x -2.5..-1.5 and 1.5..2.5 and leave the middle
      // of the screen free.
      for (auto [name, x] : {std::pair{"Left", -2.0f}, std::pair{"Right", 2.0f}}) {
        auto& box = testing::AddBox(w, name, {.position = {x, 0, 0}}, {1, 1, 1}, true);
        box.GetGameObject().AddComponent<PointerJournal>().journal = &journal;
      }
    });
  }
  // World x -2 becomes 960 - 216 = 744 pixels; y stays at the middle row.
  static Vector2 ScreenOf(float x) { return {960 + x * 108, 540}; }
  std::vector<std::string> journal;
  testing::InputDriver input{*this};
};

TEST_F(PointerOverCollidersTest, EnterLeaveAndPressFollowThePointer) {
  input.MoveMouse(ScreenOf(-2));
  input.MoveMouse(ScreenOf(-2.2f));  // moving within the same collider says nothing new
  input.Click(ScreenOf(-2));
  input.MoveMouse(ScreenOf(2));
  // The middle lies over neither box, so leaving the right one brings an exit with no enter after
  // it.
  input.MoveMouse(ScreenOf(0));
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Left enter", "Left down", "Left up", "Left exit", "Right enter", "Right exit"}));
}

TEST_F(PointerOverCollidersTest, AClickBesideEveryColliderReachesNobody) {
  input.Click(ScreenOf(0));
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace quillow
