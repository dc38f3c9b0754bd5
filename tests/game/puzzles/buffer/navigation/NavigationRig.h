/*
 * Builds a complete small scene in code and drives it from outside. Build creates the camera, the
 * player and her children, wires the navigation's references, lets the caller add sections and
 * then runs one frame. ClickAt turns a world point into a screen position through that camera and
 * hands it to the input driver, so a test speaks in ground coordinates while the game receives an
 * ordinary click. The pointers kept here belong to the current world: after NewWorld, Build must
 * run again before they are used.
 */
#pragma once
// A small buffer level for the navigation's own tests: a camera looking down, Daroraraz with her
// navigation child, her two pictures and her unlocker, and sections laid out as the test needs.
// Clicks go through the input manager and frames.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/puzzles/buffer/chase/HolobaitShield.h"
#include "game/puzzles/buffer/navigation/DaroRarazBufferNavUnlockPart.h"
#include "game/puzzles/buffer/navigation/DaroRarazBufferNavigation.h"
#include "game/puzzles/buffer/navigation/DaroRarazBufferUnlocker.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Framework.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

class NavigationRig : public WorldFixture {
 protected:
  InputDriver input{*this};

  // Borrowed from the world, which owns the objects. Null until Build has run, and replaced by
  // each later Build.
  Character* player = nullptr;
  DaroRarazBufferNavigation* navigation = nullptr;
  SpriteRenderer* body = nullptr;
  SpriteRenderer* carried = nullptr;

  // Her level; `more` adds sections and the rest while the scene builds.
  void Build(const Vector3& start, const std::function<void(World&)>& more = {}) {
    LoadScene("BufferStream", [this, start, more](World& w) {
      GameObject& cameraObject = w.CreateObject("Main Camera");
      // Ten units up and turned 90 degrees about x, so it looks straight down. Being orthographic
      // as well, it shows a point at the same screen position whatever its height, and a click on
      // her lands at her x and z even when she is raised.
      cameraObject.GetTransform().SetPosition({0, 10, 0});
      cameraObject.GetTransform().SetEulerAngles({90, 0, 0});
      Camera& camera = cameraObject.AddComponent<Camera>();
      camera.orthographic = true;
      camera.orthographicSize = 5;
      camera.isMain = true;

      GameObject& daroraraz = w.CreateObject("Daroraraz");
      daroraraz.GetTransform().SetPosition(start);
      player = &daroraraz.AddComponent<Character>();
      player->isPlayer = true;
      body = &w.CreateObject("DarorarazPicture", &daroraraz.GetTransform()).AddComponent<SpriteRenderer>();
      carried = &w.CreateObject("Holobait_shield", &daroraraz.GetTransform()).AddComponent<SpriteRenderer>();
      // Alpha 0 is the empty-handed state. ShowShield brings it to 1, and dropping the shield or
      // jumping to a checkpoint returns it to 0.
      carried->SetColor({1, 1, 1, 0});
      GameObject& unlocker = w.CreateObject("Unlocker", &daroraraz.GetTransform());
      SphereCollider& reach = unlocker.AddComponent<SphereCollider>();
      reach.isTrigger = true;
      reach.radius = 0.5f;
      unlocker.AddComponent<DaroRarazBufferUnlocker>();

      // Sits on a child of the player, so messages must be broadcast from her object to reach it.
      navigation = &w.CreateObject("Navigation", &daroraraz.GetTransform()).AddComponent<DaroRarazBufferNavigation>();
      navigation->shieldSprite = carried;
      navigation->darorarazSprite = body;
      // The first name is the one tests search for after a drop. The factory returns a reference
      // to an object that the given world owns.
      navigation->shieldTemplate = Template{"HoloShield", [](World& world) -> GameObject& {
                                              GameObject& shield = world.CreateObject("HoloShield Template");
                                              shield.AddComponent<SphereCollider>().isTrigger = true;
                                              shield.AddComponent<HolobaitShield>();
                                              return shield;
                                            }};
      // Runs last, when the camera, the player and the navigation already exist, so the caller's
      // code can rely on them. An empty function is allowed.
      if (more) more(w);
    });
    // As the level's controller has it: walks end on their point.
    fw().Settings().destinationAccuracy = 1;
    StepFrames(1);
  }

  // A flat section over the ground: Rect{x, z, width, depth}.
  static DaroRarazBufferNavUnlockPart& AddSection(World& w, const std::string& name, const Rect& area, bool enabled,
                                                  bool gate = false) {
    // Rect is flat, so its y stands for z: {-4, -4, 4.5, 8} has its centre at x = -1.75, z = 0.
    // The box is 0.1 thick and centred at y = -0.05, which puts its top exactly at ground level, y
    // = 0.
    GameObject& object = w.CreateObject(name);
    const Vector2 centre = area.Center();
    object.GetTransform().SetPosition({centre.x, -0.05f, centre.y});
    object.AddComponent<BoxCollider>().size = {area.width, 0.1f, area.height};
    DaroRarazBufferNavUnlockPart& part = object.AddComponent<DaroRarazBufferNavUnlockPart>();
    part.partEnabled = enabled;
    part.GatePart = gate;
    return part;
  }

  Framework& fw() { return world().Get<Framework>(); }
  Vector3 Her() { return player->Position(); }
  // Needs a main camera, so Build must come first. The depth of the projected point is dropped.
  void ClickAt(const Vector3& point) {
    const Vector3 s = Camera::Main(world())->WorldToScreenPoint(point);
    input.Click({s.x, s.y});
  }
};

}  // namespace quillow::testing
