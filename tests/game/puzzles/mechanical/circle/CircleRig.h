/*
 * Builds a small puzzle scene and gives tests direct references to its parts. BuildRig has to come
 * first: it makes a new world, runs Build as the scene's content and steps a frame, and the
 * accessors only look up the pointers Build stored. A test then presses number buttons and turns
 * wheels, each call stepping time so that contacts and settling can happen, and reads the outcome
 * from the components or the log. The stored pointers belong to the latest rig, so a reference
 * kept from an earlier one must not be used after the next BuildRig.
 */
#pragma once
// A small circle puzzle for the tests: concentric wheels of radius 1 around the origin, each
// creating its pieces at its own angle (wheel i at 90 + 45 i degrees), and targets, junctions and
// spawn dots wherever a test wants them. The puzzle is open from the start, its introduction
// already seen. Pieces are made through ClickedButton and moved by turning their wheels, so they
// meet the targets through the physics' trigger contacts, frame by frame.
//
// Every action list writes one line to the log: "snapped <target>", "solved <target>",
// "turn <wheel>", "arrow pressed", "puzzle complete", "locked <junction>".
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/puzzles/mechanical/circle/CirclePuzzleButton.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleCenterArrowBtn.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleCenterArrowsAnimation.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleCreatorDot.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleMovingPiece.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleTargetPos.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleWheel.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/actions/ActionLogLine.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

inline const Color RED{0.9f, 0.2f, 0.2f, 1};
inline const Color BLUE{0.2f, 0.3f, 0.9f, 1};
inline const Color GREEN{0.2f, 0.8f, 0.3f, 1};
inline const Color YELLOW{0.9f, 0.9f, 0.1f, 1};

// The name serves as map key, as object name and as the tail of the log lines, so it has to be
// unique within a layout: a second target of the same name would take over the first one's entry
// in targets_.
struct RigTarget {
  std::string name;
  float angle = 0;  // on the unit circle, degrees
  // Zero also leaves the target's number text empty at the start; any other value starts it as
  // "0".
  int correctNumber = 0;
  Color correct1 = Color::White();
  Color correct2 = Color::White();
  // A junction also gets one arrow per wheel, a locked object and the arrows' animation.
  bool junction = false;
  // An unlisted target is still built, with its trigger, and target() finds it; only the
  // controller's list lacks it.
  bool listed = true;  // in the controller's targets
};

struct RigLayout {
  int wheels = 3;
  std::vector<RigTarget> targets;
  std::vector<float> dots;  // spawn dots, by angle
};

class CircleRigTest : public WorldFixture {
 protected:
  // Two triggers meet when their centres are closer than the sum of their radii. For a piece and a
  // target that is 0.35, which on the unit circle is about 20 degrees of arc. Two pieces meet at
  // 0.4, about 23 degrees, so pieces fresh at neighbouring spawn angles, 45 degrees apart, do not
  // touch.
  static constexpr float PIECE_RADIUS = 0.2f;
  static constexpr float TARGET_RADIUS = 0.15f;

  // The angles come round after eight wheels: wheel 8 gives 450 degrees, the same point as wheel 0
  // at 90.
  static float SpawnAngle(int wheel) { return 90.0f + 45.0f * static_cast<float>(wheel); }
  // Counter-clockwise from the x axis in the z = 0 plane: 0 gives (1, 0, 0) and 90 gives (0, 1,
  // 0), up to rounding.
  static Vector3 OnCircle(float degrees) {
    const float r = glm::radians(degrees);
    return {std::cos(r), std::sin(r), 0};
  }

  // A fresh run with the rig in it.
  void BuildRig(const RigLayout& layout) {
    NewWorld();
    // The layout is captured by value, so the scene's builder does not depend on the caller's
    // object staying alive.
    LoadScene("CircleRig", [this, layout](World& w) { Build(w, layout); });
    StepFrames(1);
  }

  CirclePuzzleController& puzzle() { return *controller_; }
  // Here and in the lookups below, at() throws on an unknown index or name, so a mistyped one
  // fails the test at once instead of yielding a null reference.
  CirclePuzzleWheel& wheel(int i) { return *wheels_.at(static_cast<std::size_t>(i)); }
  CirclePuzzleTargetPos& target(const std::string& name) { return *targets_.at(name); }
  // The key has the form Build writes, for example "J>1" for the arrow of junction J to wheel 1.
  // Targets that are not junctions have no entries.
  GameObject& junctionArrow(const std::string& junction, int toWheel) {
    return *arrows_.at(junction + ">" + std::to_string(toWheel));
  }
  CirclePuzzleCenterArrowBtn& arrowRecord(const std::string& junction, int toWheel) {
    return *junctionArrow(junction, toWheel).GetComponent<CirclePuzzleCenterArrowBtn>();
  }
  const std::shared_ptr<Sprite>& highlightSprite() const { return highlight_; }
  const std::shared_ptr<Sprite>& defaultSprite() const { return default_; }

  // A number button of the wheel, made on first use and kept, as a scene would have it.
  CirclePuzzleButton& numberButton(int wheelIndex, int number, Color colour) {
    // The colour is not part of the key: asking again for the same wheel and number returns the
    // first button with its first colour, whatever colour is passed.
    const std::string key = std::to_string(wheelIndex) + "/" + std::to_string(number);
    auto found = buttons_.find(key);
    if (found != buttons_.end() && found->second) return *found->second;
    GameObject& o = world().CreateObject("Number " + key);
    auto& b = o.AddComponent<CirclePuzzleButton>();
    b.Cpc = controller_;
    b.number = number;
    b.wheelHighlightColor = colour;
    b.AttachedWheels.emplace_back(&wheel(wheelIndex));
    // The button spawns its piece at the wheel's own angle, which is the angle a test should pass
    // to TurnTo as the start.
    b.SpawnPoint = OnCircle(SpawnAngle(wheelIndex));
    buttons_[key] = &b;
    return b;
  }

  // Presses a number button and lets the next fixed steps see the new piece.
  void Press(int wheelIndex, int number, Color colour) {
    puzzle().ClickedButton(&numberButton(wheelIndex, number, colour));
    StepFrames(3);
  }
  // One press of an arrow button: the turn and its settling.
  void Turn(int wheelIndex, float degrees) {
    wheel(wheelIndex).Rotate(degrees);
    StepSeconds(0.7);
  }
  // Brings the wheel's newest piece from its spawn angle to the angle given, turning clockwise.
  void TurnTo(int wheelIndex, float fromAngle, float toAngle) { Turn(wheelIndex, -WrapDegrees(fromAngle - toAngle)); }

  // The world is only reachable through a non-const call, hence the cast. Pieces already marked
  // destroyed but still returned by the search are left out, so counts reflect the pieces really
  // in play.
  std::vector<CirclePuzzleMovingPiece*> LivePieces() const {
    std::vector<CirclePuzzleMovingPiece*> out;
    for (auto* p : const_cast<CircleRigTest*>(this)->world().FindObjectsOfType<CirclePuzzleMovingPiece>())
      if (!p->GetGameObject().IsDestroyed()) out.push_back(p);
    return out;
  }
  // Gives the first match in search order when several pieces carry the number, and null when none
  // does, so callers should check before using it.
  CirclePuzzleMovingPiece* PieceNumbered(int number) const {
    for (auto* p : LivePieces())
      if (p->number == number) return p;
    return nullptr;
  }
  float WheelAngle(int i) { return wheel(i).GetTransform().EulerAngles().z; }

 private:
  // Puts a list with a single log action on a child of the parent, named after the line itself. It
  // runs in the background.
  ActionList& LogList(GameObject& parent, const std::string& line) {
    GameObject& o = world().CreateObject(line, &parent.GetTransform());
    auto& list = o.AddComponent<ActionList>();
    list.actionListType = ActionListType::RunInBackground;
    list.Add<ActionLogLine>(line);
    return list;
  }
  // Each call makes a separate sprite, so tests can tell the resting one from the lit one by
  // pointer or by name.
  static std::shared_ptr<Sprite> TinySprite(const std::string& name) {
    auto texture = std::make_shared<Texture>(2, 2);
    auto sprite = Sprite::Create(texture);
    sprite->SetName(name);
    return sprite;
  }

  // The order matters: the controller comes first because wheels and targets point to it, and the
  // wheels come before the targets because the junction arrows take their wheel from wheels_.
  void Build(World& w, const RigLayout& layout) {
    default_ = TinySprite("button at rest");
    highlight_ = TinySprite("button lit");
    GameObject& root = w.CreateObject("Puzzle");
    controller_ = &root.AddComponent<CirclePuzzleController>();
    controller_->isFirstTime = false;
    controller_->CanBeInteracted = true;
    controller_->ArrowPressed = &LogList(root, "arrow pressed");
    controller_->PuzzleCompletelySolved = &LogList(root, "puzzle complete");
    wheels_.clear();
    targets_.clear();
    arrows_.clear();
    // Buttons are made lazily by numberButton, so without this a later rig would be handed a
    // button of the earlier one.
    buttons_.clear();
    for (int i = 0; i < layout.wheels; ++i) {
      GameObject& o = w.CreateObject("Wheel" + std::to_string(i), &root.GetTransform());
      auto& wheel = o.AddComponent<CirclePuzzleWheel>();
      wheel.Cpc = controller_;
      // The red share grows by 0.1 per wheel, so wheel 2 gets (0.2, 0.5, 0.9) and each wheel's
      // colour can be told from its neighbour's.
      wheel.originalColour = Color{0.1f * i, 0.5f, 0.9f, 1};
      wheel.wheelSpriteR =
          &w.CreateObject("Wheel" + std::to_string(i) + " Picture", &o.GetTransform()).AddComponent<SpriteRenderer>();
      wheel.centerArrow =
          &w.CreateObject("Wheel" + std::to_string(i) + " Arrow", &o.GetTransform()).AddComponent<SpriteRenderer>();
      // Made without a parent, unlike the picture and the arrow above, so the button does not go
      // round with the wheel.
      wheel.spriteRbutton = &w.CreateObject("Wheel" + std::to_string(i) + " Button").AddComponent<SpriteRenderer>();
      wheel.spriteRbutton->SetSprite(default_);
      wheel.spriteDefault = default_;
      wheel.spriteHighlight = highlight_;
      wheel.WheelStartRotating = &LogList(o, "turn Wheel" + std::to_string(i));
      // Added in index order, so a wheel has the same position here as in wheels_.
      controller_->wheels.emplace_back(&o);
      wheels_.push_back(&wheel);
    }
    for (const RigTarget& t : layout.targets) {
      GameObject& o = w.CreateObject(t.name, &root.GetTransform());
      o.GetTransform().SetPosition(OnCircle(t.angle));
      auto& target = o.AddComponent<CirclePuzzleTargetPos>();
      target.Cpc = controller_;
      target.correctNumber = t.correctNumber;
      target.correctColour1 = t.correct1;
      target.correctColour2 = t.correct2;
      target.spriteR = &o.AddComponent<SpriteRenderer>();
      target.Txt = &w.CreateObject(t.name + " Number", &o.GetTransform()).AddComponent<Text>();
      target.Txt->SetText(t.correctNumber ? "0" : "");
      target.solvedSprite = &w.CreateObject(t.name + " Marker", &o.GetTransform()).AddComponent<SpriteRenderer>();
      target.solvedSpriteRing = &w.CreateObject(t.name + " Ring", &o.GetTransform()).AddComponent<SpriteRenderer>();
      target.SolvedTxt = &w.CreateObject(t.name + " Goal", &o.GetTransform()).AddComponent<Text>();
      target.snappedInPlace = &LogList(o, "snapped " + t.name);
      target.solvedInteraction = &LogList(o, "solved " + t.name);
      auto& trigger = o.AddComponent<SphereCollider>();
      trigger.isTrigger = true;
      trigger.radius = TARGET_RADIUS;
      if (t.junction) {
        GameObject& arrows = w.CreateObject(t.name + " Arrows", &o.GetTransform());
        GameObject& locked = w.CreateObject(t.name + " Locked", &o.GetTransform());
        auto& animation = o.AddComponent<CirclePuzzleCenterArrowsAnimation>();
        for (int i = 0; i < layout.wheels; ++i) {
          GameObject& a = w.CreateObject(t.name + " To " + std::to_string(i), &arrows.GetTransform());
          a.GetTransform().SetLocalScale(Vector3(CirclePuzzleCenterArrowsAnimation::REST_SCALE));
          auto& record = a.AddComponent<CirclePuzzleCenterArrowBtn>();
          record.objButton = &target;
          record.objWheel = wheels_[static_cast<std::size_t>(i)];
          arrows_[t.name + ">" + std::to_string(i)] = &a;
          // The animation is given the first six arrows at most. With seven wheels, the arrow to
          // wheel 6 still exists and can be looked up, but is not handed to the animation.
          if (i < 6) animation.arrowsToAnimate[static_cast<std::size_t>(i)] = &a;
        }
        // The arrows share one parent, so this hides them all at once. junctionArrow still finds
        // them, because it uses stored pointers and no scene search.
        arrows.SetActive(false);
        target.Arrows = &arrows;
        target.ArrowsInactive = &locked;
        target.CenterArrowsAnimation = &animation;
      }
      if (t.listed) controller_->targets.emplace_back(&target);
      targets_[t.name] = &target;
    }
    // Dots have the same trigger radius as targets, so a piece meets them at the same 0.35. They
    // are not stored, and the controller gets no list of them here.
    for (std::size_t i = 0; i < layout.dots.size(); ++i) {
      GameObject& o = w.CreateObject("Dot" + std::to_string(i), &root.GetTransform());
      o.GetTransform().SetPosition(OnCircle(layout.dots[i]));
      o.AddComponent<CirclePuzzleCreatorDot>();
      auto& trigger = o.AddComponent<SphereCollider>();
      trigger.isTrigger = true;
      trigger.radius = TARGET_RADIUS;
    }
    // The recipe captures nothing from the rig and runs anew for each piece. It sets neither
    // position, number nor colour; those are left to whoever makes the piece.
    controller_->movingPieceTemplate =
        Template{"Piece", [](World& world) -> GameObject& {
                   GameObject& o = world.CreateObject("Piece");
                   auto& piece = o.AddComponent<CirclePuzzleMovingPiece>();
                   piece.spriteR = &o.AddComponent<SpriteRenderer>();
                   piece.txt = &world.CreateObject("Piece Number", &o.GetTransform()).AddComponent<Text>();
                   auto& trigger = o.AddComponent<SphereCollider>();
                   trigger.isTrigger = true;
                   trigger.radius = PIECE_RADIUS;
                   return o;
                 }};
  }

  // The raw pointers own nothing; the objects live in the world.
  CirclePuzzleController* controller_ = nullptr;
  std::vector<CirclePuzzleWheel*> wheels_;
  std::map<std::string, CirclePuzzleTargetPos*> targets_;
  std::map<std::string, GameObject*> arrows_;
  std::map<std::string, CirclePuzzleButton*> buttons_;
  std::shared_ptr<Sprite> default_;
  std::shared_ptr<Sprite> highlight_;
};

}  // namespace quillow::testing
