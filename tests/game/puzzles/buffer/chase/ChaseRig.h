#pragma once
// A small buffer level for the chase's own tests, built piece by piece: a camera looking down,
// a stand-in Daroraraz whose child records the three messages she is sent, the carried-shield
// object with its animator, the controller, shields and hologhouls. Contacts come from the
// engine: objects are placed or walked onto each other and frames are stepped.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "game/puzzles/buffer/chase/BufferStreamPuzzleController.h"
#include "game/puzzles/buffer/chase/HolobaitShield.h"
#include "game/puzzles/buffer/chase/HologhoulHitDetector.h"
#include "game/puzzles/buffer/chase/HologhoulKickBackDetector.h"
#include "game/puzzles/buffer/chase/HologhoulMovement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Framework.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

// Hears what the chase sends to Daroraraz (it sits on a child of her object).
class MessageProbe : public Behaviour {
 public:
  void Awake() override {
    for (const char* name : {"ShowShield", "JumpToCheckpoint"})
      ReceiveMessage(name, [this, name](const std::any&) { messages.emplace_back(name); });
    ReceiveMessage("RegisterCheckpoint", [this](const std::any& argument) {
      messages.emplace_back("RegisterCheckpoint");
      checkpoints.push_back(std::any_cast<Vector3>(argument));
    });
  }
  std::vector<std::string> messages;
  std::vector<Vector3> checkpoints;
};

// Runs a check from inside an action list, to see the level as the list sees it.
class ActionProbe : public Action {
 public:
  explicit ActionProbe(std::function<void()> probe) : probe_(std::move(probe)) {}
  float Run() override {
    probe_();
    return 0;
  }

 private:
  std::function<void()> probe_;
};

class ChaseRig : public WorldFixture {
 protected:
  InputDriver input{*this};
  // Far from everything the tests place.
  static constexpr Vector3 AWAY{40, 0, 40};

  Character* player = nullptr;
  MessageProbe* probe = nullptr;
  Animator* carriedShield = nullptr;
  BufferStreamPuzzleController* controller = nullptr;

  // The level with a controller and no shields or hologhouls yet; `more` adds scene content.
  void Build(const std::function<void(World&)>& more = {}) {
    LoadScene("BufferStream", [this, more](World& w) {
      GameObject& cameraObject = w.CreateObject("Main Camera");
      cameraObject.GetTransform().SetPosition({0, 10, 0});
      cameraObject.GetTransform().SetEulerAngles({90, 0, 0});
      Camera& camera = cameraObject.AddComponent<Camera>();
      camera.orthographic = true;
      camera.orthographicSize = 5;
      camera.isMain = true;

      GameObject& daroraraz = w.CreateObject("Daroraraz");
      daroraraz.GetTransform().SetPosition(AWAY);
      player = &daroraraz.AddComponent<Character>();
      player->isPlayer = true;
      Trigger(daroraraz, 0.25f);
      probe = &w.CreateObject("Navigation", &daroraraz.GetTransform()).AddComponent<MessageProbe>();
      carriedShield = &w.CreateObject("Holobait_shield", &daroraraz.GetTransform()).AddComponent<Animator>();

      controller = &w.CreateObject("BufferStreamController").AddComponent<BufferStreamPuzzleController>();
      if (more) more(w);
    });
    StepFrames(1);
  }

  static SphereCollider& Trigger(GameObject& object, float radius) {
    SphereCollider& sphere = object.AddComponent<SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = radius;
    return sphere;
  }

  // A shield as the scene or the dropped-shield template makes it. Spawn points join the
  // controller's list (call while building).
  HolobaitShield& AddShield(World& w, const std::string& name, const Vector3& position, bool spawnPoint, int id = 0) {
    GameObject& object = w.CreateObject(name);
    object.GetTransform().SetPosition(position);
    HolobaitShield& shield = object.AddComponent<HolobaitShield>();
    shield.colliderC = &Trigger(object, 1);
    shield.cSpriteRenderer = &object.AddComponent<SpriteRenderer>();
    shield.spawnPoint = spawnPoint;
    shield.ID = id;
    if (spawnPoint) controller->ShieldSpawnPoints.emplace_back(&shield);
    return shield;
  }

  // A dropped shield laid down at run time, then marked as bait by her touch (she stands on it
  // for a step, then goes away again).
  HolobaitShield& DropBait(const Vector3& position) {
    GameObject& object = world().CreateObject("HoloShield");
    object.GetTransform().SetPosition(position);
    HolobaitShield& shield = object.AddComponent<HolobaitShield>();
    shield.colliderC = &Trigger(object, 1);
    shield.cSpriteRenderer = &object.AddComponent<SpriteRenderer>();
    PlaceHer(position);
    StepFrames(2);
    PlaceHer(AWAY);
    StepFrames(1);
    return shield;
  }

  // A hologhoul as the chase level has it (walking a unit a second): the walking root senses shields, its child
  // "hologhoul" is the body that reaches them, its child "CatchZone" catches Daroraraz.
  HologhoulMovement& AddGhoul(World& w, const std::string& name, const Vector3& home, float sensing = 2,
                              float catching = 0.5f) {
    GameObject& root = w.CreateObject(name);
    root.GetTransform().SetPosition(home);
    Character& character = root.AddComponent<Character>();
    character.walkSpeed = 1;  // slower than her, as in the level
    Trigger(root, sensing);
    HologhoulMovement& ghoul = root.AddComponent<HologhoulMovement>();
    ghoul.hologhoul = &character;
    Light& light = w.CreateObject("Glow", &root.GetTransform()).AddComponent<Light>();
    light.SetEnabled(false);
    ghoul.cLight = &light;
    Trigger(w.CreateObject("hologhoul", &root.GetTransform()), 0.3f);
    GameObject& zone = w.CreateObject("CatchZone", &root.GetTransform());
    Trigger(zone, catching);
    zone.AddComponent<HologhoulHitDetector>().HologhoulMove = &ghoul;
    return ghoul;
  }

  ActionList& AddList(World& w, const std::string& name) {
    ActionList& list = w.CreateObject(name).AddComponent<ActionList>();
    list.actionListType = ActionListType::RunInBackground;
    return list;
  }

  Framework& fw() { return world().Get<Framework>(); }
  void PlaceHer(const Vector3& position) { player->GetTransform().SetPosition(position); }
  Character& CharacterOf(HologhoulMovement& ghoul) { return *ghoul.hologhoul; }
  Vector3 PositionOf(HologhoulMovement& ghoul) { return ghoul.hologhoul->Position(); }
  bool Lit(HologhoulMovement& ghoul) { return ghoul.cLight->IsActiveAndEnabled(); }

  Vector2 ScreenOf(const Vector3& point) {
    const Vector3 s = Camera::Main(world())->WorldToScreenPoint(point);
    return {s.x, s.y};
  }
  // Steps until the condition holds, at most the given game seconds; whether it held.
  bool StepUntil(const std::function<bool()>& condition, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) + 1; ++frame) {
      if (condition()) return true;
      StepFrames(1);
    }
    return condition();
  }
};

}  // namespace quillow::testing
