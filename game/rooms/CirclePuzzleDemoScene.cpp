#include "game/rooms/CirclePuzzleDemoScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "game/puzzles/mechanical/circle/CicleMoveDownABit.h"
#include "game/puzzles/mechanical/circle/CircleCenterArrowsIndividualGrow.h"
#include "game/puzzles/mechanical/circle/CircleInactiveCenterArrowInteraction.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleButton.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleCenterArrowBtn.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleCenterArrowsAnimation.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleCreatorDot.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleMovingPiece.h"
#include "game/puzzles/mechanical/circle/CirclePuzzlePictures.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleTargetPos.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleWheel.h"
#include "game/rooms/CircleControlPads.h"
#include "game/rooms/CirclePuzzleDemoStarter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Sound.h"
#include "platform/framework/actions/ActionLogLine.h"
#include "platform/framework/actions/ActionPlaySound.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/Compositor.h"
#include "platform/render/FramePainter.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldPointAnchor.h"

namespace quillow {

namespace {

using SpritePtr = std::shared_ptr<Sprite>;

constexpr float PI = 3.14159265358979f;
constexpr float WHEEL_CENTRE_DISTANCE = CirclePuzzleDemoScene::WHEEL_RADIUS / 1.7320508f;
// Where each wheel's hub lies, seen from the middle of the puzzle.
constexpr float WHEEL_DIRECTIONS[CirclePuzzleDemoScene::WHEEL_COUNT] = {90.0f, 210.0f, 330.0f};

constexpr float PIECE_TRIGGER_RADIUS = 0.22f;
constexpr float TARGET_TRIGGER_RADIUS = 0.15f;
constexpr float DOT_TRIGGER_RADIUS = 0.12f;
constexpr float BUTTON_RADIUS = CirclePuzzlePictures::BUTTON_RADIUS;
constexpr float JUNCTION_ARROW_DISTANCE = CirclePuzzlePictures::JUNCTION_ARROW_DISTANCE;

// The pads each wheel's buttons gather into where the designed ones are too small for a finger:
// two rows of two (numbers over turns), PAD_PITCH apart, each button PAD_BUTTON wide, its
// pictures drawn PAD_PICTURE_SCALE times their designed size.
constexpr float PAD_BUTTON = 0.8f;
constexpr float PAD_PITCH = 0.9f;
constexpr float PAD_PICTURE_SCALE = 1.75f;
constexpr int NUMBER_FONT = 28;
// The pads' middles, by wheel (top, lower left, lower right): lying, in columns left and right of
// the rings (the lower corners stay free: the game's doors stand there); upright, in a row under
// the rings.
const Vector3 COMPACT_PADS[CirclePuzzleDemoScene::WHEEL_COUNT] = {
    {-3.6f, 1.83f, 0}, {-3.6f, -0.12f, 0}, {3.6f, -0.12f, 0}};
const Vector3 UPRIGHT_PADS[CirclePuzzleDemoScene::WHEEL_COUNT] = {
    {0, -3.35f, 0}, {-1.9f, -3.35f, 0}, {1.9f, -3.35f, 0}};
// What the camera shows in each layout, around where it stands (0, 0.45): the designed one, the
// compact one (rings and pad columns) and the upright one (rings over the pad row).
constexpr float CAMERA_Y = 0.45f;
const Rect DESIGNED_AREA = CameraFit::Around(3.7f, 3.3f);
const Rect COMPACT_AREA{-4.65f, -3.3f, 9.3f, 5.8f};
const Rect UPRIGHT_AREA{-2.85f, -4.75f, 5.7f, 7.25f};
// The veil over the closed puzzle: as designed it just covers a 16:9 view; with the pads it is
// drawn 2.5 times as large, so it covers the pads and its edges stay out of the longer views.
constexpr float FRAME_PADS_SCALE = 2.5f;
const Vector3 FRAME_AT{0, CAMERA_Y, -2};
const Vector3 FRAME_UPRIGHT_AT{0, -0.675f, -2};

// A centre arrow's press area as designed: over the arrow, the size of its picture; with the pads
// the arrow stands this far from its junction's middle.
constexpr float ARROW_PRESS_RADIUS = 0.14f;
constexpr float PAD_ARROW_DISTANCE = 0.58f;

// The rank of item i among the items by their direction in degrees (0 to 360), counter-clockwise.
template <class Items>
int QuadrantOrder(const Items& items, std::size_t i) {
  int rank = 0;
  for (std::size_t j = 0; j < items.size(); ++j)
    if (WrapDegrees(items[j].direction) < WrapDegrees(items[i].direction)) ++rank;
  return rank;
}

// A pad button's place: row 0 the numbers, row 1 the turns; column 0 left, 1 right.
Vector3 PadPlace(const Vector3& pad, int row, int column) {
  return pad + Vector3((column == 0 ? -0.5f : 0.5f) * PAD_PITCH, (row == 0 ? 0.5f : -0.5f) * PAD_PITCH, 0);
}

std::shared_ptr<Sprite> Larger(const std::shared_ptr<Sprite>& sprite, float scale) {
  return sprite ? Sprite::Create(sprite->GetTexture(), {0.5f, 0.5f}, sprite->PixelsPerUnit() / scale) : nullptr;
}

// Drawing order, back to front.
enum Order {
  RING = 0,
  CENTRE_ARROW = 1,
  HINT = 2,
  SPAWN = 3,
  PIECE = 5,
  TARGET = 6,
  ARROW = 8,
  BUTTON = 9,
  FRAME = 100
};

const Color WHEEL_COLOURS[CirclePuzzleDemoScene::WHEEL_COUNT] = {
    {0.93f, 0.33f, 0.30f, 1}, {0.27f, 0.52f, 0.95f, 1}, {0.98f, 0.82f, 0.22f, 1}};
const Color LABEL_DARK{0.10f, 0.10f, 0.13f, 1};
const Color GOAL_COLOUR{1.0f, 0.88f, 0.55f, 1};

Vector3 Polar(float degrees, float radius) {
  const float r = degrees * PI / 180.0f;
  return {std::cos(r) * radius, std::sin(r) * radius, 0};
}

Vector3 WheelCentre(int wheel) { return Polar(WHEEL_DIRECTIONS[wheel], WHEEL_CENTRE_DISTANCE); }

float StationAngle(int wheel, int station) {
  return WrapDegrees(WHEEL_DIRECTIONS[wheel] + 30.0f + CirclePuzzleDemoScene::STEP_DEGREES * station);
}

float AngleOf(float x, float y) { return WrapDegrees(std::atan2(y, x) * 180.0f / PI); }

Color WithAlpha(Color c, float a) {
  c.a = a;
  return c;
}

// ---- Generated pictures ------------------------------------------------------------------------

struct Pictures {
  SpritePtr ring, centreArrow, piece, target, junction, spawn, hintRing, hintGlow, dot, arrow, glint, turnDefault,
      turnHighlight, numberButton, frame;
};

// This build's own sprites and textures, made from the pixels painted once for the process.
Pictures MakePictures() {
  const CirclePuzzlePictures& painted = CirclePuzzlePictures::Shared();
  const auto make = [](const PaintedPicture& picture) { return CirclePuzzlePictures::MakeSprite(picture); };
  Pictures p;
  p.ring = make(painted.ring);
  p.centreArrow = make(painted.centreArrow);
  p.piece = make(painted.piece);
  p.target = make(painted.target);
  p.junction = make(painted.junction);
  p.spawn = make(painted.spawn);
  p.hintRing = make(painted.hintRing);
  p.hintGlow = make(painted.hintGlow);
  p.dot = make(painted.dot);
  p.arrow = make(painted.arrow);
  p.glint = make(painted.glint);
  p.turnDefault = make(painted.turnDefault);
  p.turnHighlight = make(painted.turnHighlight);
  p.numberButton = make(painted.numberButton);
  p.frame = make(painted.frame);
  return p;
}

// ---- Labels --------------------------------------------------------------------------------------

// The numbers of pieces and targets are text labels on world objects, on no canvas; this draws
// them over the sprites at their objects' places, upright, as the room's own label layer.
struct DemoLabelState {
  bool layerAdded = false;
  Ref<GameObject> root;
  Ref<SpriteRenderer> frame;
};

void DrawLabels(World& world, FramePainter& painter) {
  DemoLabelState& state = world.Get<DemoLabelState>();
  GameObject* root = state.root.Get();
  Camera* camera = Camera::Main(world);
  if (!root || root->IsDestroyed() || !root->ActiveInHierarchy() || !camera) return;
  const float veil = state.frame ? state.frame->GetColor().a : 0.0f;
  // A piece inside a target is drawn under it; the target's label tells its number. (Kept from
  // frame to frame, so drawing the labels allocates nothing.)
  thread_local std::vector<const GameObject*> covered;
  covered.clear();
  root->VisitComponentsInChildren<CirclePuzzleTargetPos>([](CirclePuzzleTargetPos* target) {
    if (GameObject* p = target->gObjAttached1.Get()) covered.push_back(p);
    if (GameObject* p = target->gObjAttached2.Get()) covered.push_back(p);
    return true;
  });
  root->VisitComponentsInChildren<Text>([&](Text* label) {
    // Labels on a canvas (the number buttons') are drawn with the user interface.
    if (!label->IsActiveAndEnabled() || label->GetText().empty() || label->GetCanvas()) return true;
    if (std::find(covered.begin(), covered.end(), &label->GetGameObject()) != covered.end()) return true;
    const Vector3 at = camera->WorldToScreenPoint(label->GetTransform().Position());
    Color colour = label->GetColor();
    colour.a *= 1.0f - 0.75f * veil;
    painter.DrawText(Rect{at.x - 100, at.y - 40, 200, 80}, label->GetText(), label->FontSize(), colour,
                     FramePainter::HorizontalAlign::Center, FramePainter::VerticalAlign::Middle, false);
    return true;
  });
}

// ---- Building ------------------------------------------------------------------------------------

class Builder {
 public:
  Builder(World& world, const CirclePuzzleDemoScene::Options& options)
      : world_(world), options_(options), pictures_(MakePictures()) {}

  CirclePuzzleDemoScene::Handles Build();

 private:
  GameObject& Object(const std::string& name, GameObject* parent, Vector3 position) {
    GameObject& o = world_.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    o.GetTransform().SetPosition(position);
    return o;
  }
  SpriteRenderer& Picture(GameObject& o, const SpritePtr& sprite, int order, Color colour = Color::White()) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingOrder(order);
    r.SetColor(colour);
    return r;
  }
  // The number shown on an object, drawn over its picture.
  static Text& Label(GameObject& o, const std::string& text, int size, Color colour) {
    auto& t = o.AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(colour);
    t.SetAlignment(TextAnchor::MiddleCenter);
    // Clicks go to the buttons, never to their numbers.
    t.SetRaycastTarget(false);
    return t;
  }
  // The buttons lie on screen-covering canvases: the room's buttons on one, each junction's
  // arrows (shown and greyed) on their own, so hiding the arrows hides their buttons too.
  static void MakeCanvas(GameObject& o) {
    o.AddComponent<Canvas>();
    o.AddComponent<GraphicRaycaster>();
  }
  // A clickable area on the canvas over the object's picture.
  Button& Clickable(GameObject& o, float radiusUnits) {
    // Placed over its picture now and again whenever the screen changes.
    o.AddComponent<WorldPointAnchor>().radiusUnits = radiusUnits;
    RectTransform::Ensure(o);
    auto& image = o.AddComponent<Image>();
    image.SetColor(Color::Clear());
    auto& button = o.AddComponent<Button>();
    button.SetTargetGraphic(&image);
    button.SetNavigation({NavigationMode::None, {}, {}, {}, {}});
    allButtons_.emplace_back(&button);
    return button;
  }
  Sound& MakeSound(const std::string& name, float seconds) {
    GameObject& o = Object("Sound " + name, sounds_, {0, 0, 0});
    auto& source = o.AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(AudioClip::Create(name, seconds));
    return o.AddComponent<Sound>();
  }
  ActionList& List(const std::string& name, const std::string& logLine, Sound* sound) {
    GameObject& o = Object(name, lists_, {0, 0, 0});
    auto& list = o.AddComponent<ActionList>();
    list.actionListType = ActionListType::RunInBackground;
    list.Add<ActionLogLine>(logLine);
    if (sound) list.Add<ActionPlaySound>(sound);
    return list;
  }

  CirclePuzzleTargetPos& Target(const std::string& name, Vector3 at, const SpritePtr& picture, int correctNumber);
  void Goal(CirclePuzzleTargetPos& target, Color a, Color b, int correctNumber);
  void Junction(CirclePuzzleTargetPos& junction, int wheelA, int wheelB);
  void Wheels();
  void Buttons();
  void Pads();
  // A button the pads move, from where the design put it to its pad.
  void PadEntry(GameObject& o, const Vector3& designed, float radiusUnits, int wheel, int row, int column);
  Template PieceTemplate();

  World& world_;
  CirclePuzzleDemoScene::Options options_;
  Pictures pictures_;
  CirclePuzzleDemoScene::Handles handles_;
  GameObject* root_ = nullptr;
  GameObject* buttons_ = nullptr;
  GameObject* lists_ = nullptr;
  GameObject* sounds_ = nullptr;
  Camera* camera_ = nullptr;
  CirclePuzzleController* controller_ = nullptr;
  ActionList* snapped_ = nullptr;
  ActionList* turns_ = nullptr;
  Sound* chime_ = nullptr;
  Sound* lockedSound_ = nullptr;
  std::array<Button*, CirclePuzzleDemoScene::WHEEL_COUNT * 2> turnButtons_{};
  std::vector<Ref<Button>> allButtons_;
  std::vector<CircleControlPads::Entry> padEntries_;
  // Pictures the pads' layouts move that no finger takes (the centre arrows' and their glints).
  std::vector<CircleControlPads::Entry> padPictures_;
  CameraFit* fit_ = nullptr;
};

void Builder::PadEntry(GameObject& o, const Vector3& designed, float radiusUnits, int wheel, int row, int column) {
  CircleControlPads::Entry entry;
  entry.object = &o;
  entry.picture = o.GetComponent<SpriteRenderer>();
  entry.anchor = o.GetComponent<WorldPointAnchor>();
  entry.label = o.GetComponent<Text>();
  const int font = entry.label ? NUMBER_FONT : 0;
  entry.lying = {designed, radiusUnits, font, false};
  const auto pad = [&](const Vector3& middle) {
    return CircleControlPads::Placement{PadPlace(middle, row, column), PAD_BUTTON / 2,
                                        static_cast<int>(std::lround(font * PAD_PICTURE_SCALE)), true};
  };
  entry.compact = pad(COMPACT_PADS[wheel]);
  entry.upright = pad(UPRIGHT_PADS[wheel]);
  padEntries_.push_back(entry);
}

void Builder::Pads() {
  // The designed layout serves a screen as long as its two closest controls (buttons and centre
  // arrows) stand a finger's width apart there.
  float closest = 1e9f;
  for (std::size_t i = 0; i < padEntries_.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      const Vector3 d = padEntries_[i].lying.position - padEntries_[j].lying.position;
      closest = std::min(closest, std::max(std::fabs(d.x), std::fabs(d.y)));
    }
  fit_->controlSpacingUnits = closest;
  fit_->compactPlayArea = COMPACT_AREA;
  fit_->portraitPlayArea = UPRIGHT_AREA;

  // The veil: as designed lying, larger with the pads (and lower upright, over the pad row).
  CircleControlPads::Entry frame;
  frame.object = &controller_->frameRenderer->GetGameObject();
  frame.picture = controller_->frameRenderer;
  frame.lying = {FRAME_AT, 0, 0, false};
  frame.compact = {FRAME_AT, 0, 0, true};
  frame.upright = {FRAME_UPRIGHT_AT, 0, 0, true};
  padEntries_.push_back(frame);

  for (CircleControlPads::Entry& picture : padPictures_) padEntries_.push_back(picture);
  auto& pads = buttons_->AddComponent<CircleControlPads>();
  pads.fit = fit_;
  pads.entries = std::move(padEntries_);
  pads.looks = {{pictures_.numberButton, Larger(pictures_.numberButton, PAD_PICTURE_SCALE)},
                {pictures_.arrow, Larger(pictures_.arrow, PAD_PICTURE_SCALE)},
                {pictures_.glint, Larger(pictures_.glint, PAD_PICTURE_SCALE)},
                {pictures_.frame, Larger(pictures_.frame, FRAME_PADS_SCALE)}};
  pads.turnDefault = {pictures_.turnDefault, Larger(pictures_.turnDefault, PAD_PICTURE_SCALE)};
  pads.turnHighlight = {pictures_.turnHighlight, Larger(pictures_.turnHighlight, PAD_PICTURE_SCALE)};
  for (const auto& wheel : handles_.wheels) pads.wheels.emplace_back(wheel);
}

CirclePuzzleTargetPos& Builder::Target(const std::string& name, Vector3 at, const SpritePtr& picture,
                                       int correctNumber) {
  GameObject& o = Object(name, root_, at);
  auto& target = o.AddComponent<CirclePuzzleTargetPos>();
  target.Cpc = controller_;
  target.correctNumber = correctNumber;
  target.spriteR = &Picture(o, picture, picture == pictures_.spawn ? SPAWN : TARGET);
  target.Txt = &Label(o, correctNumber != 0 ? "0" : "", 30, LABEL_DARK);
  auto& trigger = o.AddComponent<SphereCollider>();
  trigger.isTrigger = true;
  trigger.radius = TARGET_TRIGGER_RADIUS;
  target.snappedInPlace = snapped_;
  return target;
}

void Builder::Goal(CirclePuzzleTargetPos& target, Color a, Color b, int correctNumber) {
  GameObject& o = target.GetGameObject();
  target.correctColour1 = a;
  target.correctColour2 = b;
  target.correctCombinedColour = {(a.r + b.r) * 0.5f, (a.g + b.g) * 0.5f, (a.b + b.b) * 0.5f, 1};
  const Vector3 at = o.GetTransform().Position();
  GameObject& ring = Object(o.Name() + " Hint Ring", &o, at);
  target.solvedSpriteRing = &Picture(ring, pictures_.hintRing, HINT, target.correctCombinedColour);
  GameObject& glow = Object(o.Name() + " Hint Glow", &o, at);
  target.solvedSprite = &Picture(glow, pictures_.hintGlow, HINT, target.correctCombinedColour);
  // The sum the target wants, just outside it, away from the middle of the puzzle.
  const float len = std::max(0.001f, glm::length(at));
  GameObject& goal = Object(o.Name() + " Goal", &o, at + at / len * 0.52f);
  auto& text = goal.AddComponent<Text>();
  text.SetText(std::to_string(correctNumber));
  text.SetFontSize(26);
  text.SetColor(GOAL_COLOUR);
  text.SetRaycastTarget(false);
  target.SolvedTxt = &text;
  target.solvedInteraction = &List(o.Name() + " Solved", "Circle puzzle: " + o.Name() + " solved", chime_);
}

void Builder::Junction(CirclePuzzleTargetPos& junction, int wheelA, int wheelB) {
  GameObject& o = junction.GetGameObject();
  const Vector3 at = o.GetTransform().Position();
  GameObject& arrows = Object(o.Name() + " Arrows", &o, at);
  GameObject& locked = Object(o.Name() + " Locked", &o, at);
  arrows.GetTransform().SetLocalPosition({0, 0, CicleMoveDownABit::REST_Z});
  arrows.AddComponent<CicleMoveDownABit>();
  MakeCanvas(arrows);
  MakeCanvas(locked);
  auto& animation = o.AddComponent<CirclePuzzleCenterArrowsAnimation>();
  auto& inactive = locked.AddComponent<CircleInactiveCenterArrowInteraction>();
  inactive.ArrowPressedInactive =
      &List(o.Name() + " Locked List", "Circle puzzle: " + o.Name() + " holds no piece", lockedSound_);

  // The arrows point along the two tracks through the junction: two per wheel.
  std::vector<float> tangents;
  struct ArrowPress {
    GameObject* object;
    Vector3 designed;
    float direction;
  };
  std::vector<ArrowPress> arrowPresses;
  std::size_t slot = 0;
  for (int wheel : {wheelA, wheelB}) {
    const Vector3 fromHub = at - WheelCentre(wheel);
    const float radial = AngleOf(fromHub.x, fromHub.y);
    for (int side = 0; side < 2; ++side) {
      const float direction = WrapDegrees(radial + (side == 0 ? 90.0f : 270.0f));
      tangents.push_back(direction);
      const Vector3 place = at + Polar(direction, JUNCTION_ARROW_DISTANCE);
      const std::string suffix = std::string(side == 0 ? " A" : " B");

      const std::string name = o.Name() + " To Wheel" + std::to_string(wheel + 1) + suffix;
      GameObject& arrow = Object(name + " Arrow", &arrows, place);
      arrow.GetTransform().SetLocalEulerAngles({0, 0, direction});
      arrow.GetTransform().SetLocalScale(Vector3(CircleCenterArrowsIndividualGrow::REST_SCALE));
      Picture(arrow, pictures_.arrow, ARROW, WHEEL_COLOURS[wheel]);
      arrow.AddComponent<CircleCenterArrowsIndividualGrow>();
      auto& record = arrow.AddComponent<CirclePuzzleCenterArrowBtn>();
      record.objButton = &junction;
      record.objWheel = handles_.wheels[static_cast<std::size_t>(wheel)];
      // The press area is an object of its own beside the picture: it keeps its size while the
      // arrow ripples, and the pads' layouts move it where a finger can take it.
      GameObject& press = Object(name, &arrows, place);
      arrowPresses.push_back({&press, place, direction});
      // With the pads the arrow is drawn larger and a little further out, inside its square.
      CircleControlPads::Entry picture;
      picture.object = &arrow;
      picture.picture = arrow.GetComponent<SpriteRenderer>();
      picture.lying = {place, 0, 0, false};
      picture.compact = picture.upright = {at + Polar(direction, PAD_ARROW_DISTANCE), 0, 0, true};
      padPictures_.push_back(picture);
      Clickable(press, ARROW_PRESS_RADIUS)
          .onClick.AddListener(
              [puzzle = Ref<CirclePuzzleController>(controller_), btn = Ref<CirclePuzzleCenterArrowBtn>(&record)] {
                if (puzzle) puzzle->ClickedCenterArrowButtons(btn.Get());
              });
      animation.arrowsToAnimate[slot++] = &arrow;
    }
  }
  // With the pads, a finger takes each arrow in a square of its own round the junction: the four
  // squares make one block centred on it, each arrow in the corner its direction points to (the
  // arrows go round in order, each at most 15 degrees off its corner's diagonal).
  int bestTurn = 0;
  float bestError = 1e9f;
  for (int turn = 0; turn < 4; ++turn) {
    float worst = 0;
    for (std::size_t i = 0; i < arrowPresses.size(); ++i) {
      const float corner = 45.0f + 90.0f * static_cast<float>((QuadrantOrder(arrowPresses, i) + turn) % 4);
      worst = std::max(worst, std::fabs(DeltaAngle(corner, arrowPresses[i].direction)));
    }
    if (worst < bestError) bestError = worst, bestTurn = turn;
  }
  for (std::size_t i = 0; i < arrowPresses.size(); ++i) {
    const float corner = 45.0f + 90.0f * static_cast<float>((QuadrantOrder(arrowPresses, i) + bestTurn) % 4);
    const Vector3 inCorner = at + Polar(corner, PAD_BUTTON / 2 * 1.41421356f);
    CircleControlPads::Entry entry;
    entry.object = arrowPresses[i].object;
    entry.anchor = arrowPresses[i].object->GetComponent<WorldPointAnchor>();
    entry.lying = {arrowPresses[i].designed, ARROW_PRESS_RADIUS, 0, false};
    entry.compact = entry.upright = {inCorner, PAD_BUTTON / 2, 0, false};
    padEntries_.push_back(entry);
  }
  // While the junction is empty its arrows show greyed, in one picture, and one press anywhere on
  // them says so.
  Picture(locked, CirclePuzzlePictures::MakeSprite(CirclePuzzlePictures::LockedArrows(o.Name(), tangents)), ARROW);
  // The press area is an element of the locked arrows' canvas, over them (the canvas itself
  // covers the whole screen).
  GameObject& lockedPress = Object(o.Name() + " Locked Press", &locked, at);
  Clickable(lockedPress, JUNCTION_ARROW_DISTANCE + 0.12f)
      .onClick.AddListener([press = Ref<CircleInactiveCenterArrowInteraction>(&inactive)] {
        if (press) press->Pressed();
      });
  // Two glints on the free sides make the six points of the ripple.
  for (int j = 0; j < 6 && slot < animation.arrowsToAnimate.size(); ++j) {
    const float direction = WrapDegrees(tangents.front() + 60.0f * j);
    const bool onTrack = std::any_of(tangents.begin(), tangents.end(),
                                     [&](float t) { return std::fabs(DeltaAngle(t, direction)) < 10.0f; });
    if (onTrack) continue;
    GameObject& glint =
        Object(o.Name() + " Glint " + std::to_string(j), &arrows, at + Polar(direction, JUNCTION_ARROW_DISTANCE));
    glint.GetTransform().SetLocalScale(Vector3(CircleCenterArrowsIndividualGrow::REST_SCALE));
    CircleControlPads::Entry glintPlace;
    glintPlace.object = &glint;
    glintPlace.picture = &Picture(glint, pictures_.glint, ARROW, Color{0.95f, 0.95f, 1.0f, 0.9f});
    glintPlace.lying = {glint.GetTransform().Position(), 0, 0, false};
    glintPlace.compact = glintPlace.upright = {at + Polar(direction, PAD_ARROW_DISTANCE), 0, 0, true};
    padPictures_.push_back(glintPlace);
    animation.arrowsToAnimate[slot++] = &glint;
  }
  arrows.SetActive(false);
  junction.Arrows = &arrows;
  junction.ArrowsInactive = &locked;
  junction.CenterArrowsAnimation = &animation;
}

Template Builder::PieceTemplate() {
  SpritePtr picture = pictures_.piece;
  Ref<CirclePuzzleController> puzzle = controller_;
  return Template{"CirclePuzzleMovingPiece", [picture, puzzle](World& world) -> GameObject& {
                    GameObject& o = world.CreateObject("MovingPiece");
                    auto& piece = o.AddComponent<CirclePuzzleMovingPiece>();
                    piece.Cpc = puzzle;
                    piece.Active = true;
                    auto& renderer = o.AddComponent<SpriteRenderer>();
                    renderer.SetSprite(picture);
                    renderer.SetSortingOrder(PIECE);
                    piece.spriteR = &renderer;
                    piece.txt = &Label(o, "", 30, LABEL_DARK);
                    auto& trigger = o.AddComponent<SphereCollider>();
                    trigger.isTrigger = true;
                    trigger.radius = PIECE_TRIGGER_RADIUS;
                    return o;
                  }};
}

void Builder::Wheels() {
  for (int k = 0; k < CirclePuzzleDemoScene::WHEEL_COUNT; ++k) {
    const std::string name = "Wheel" + std::to_string(k + 1);
    GameObject& o = Object(name, root_, WheelCentre(k));
    auto& wheel = o.AddComponent<CirclePuzzleWheel>();
    wheel.Cpc = controller_;
    wheel.originalColour = WHEEL_COLOURS[k];
    wheel.spriteDefault = pictures_.turnDefault;
    wheel.spriteHighlight = pictures_.turnHighlight;
    GameObject& ring = Object(name + " Ring", &o, WheelCentre(k));
    // Marks on the stations.
    ring.GetTransform().SetLocalEulerAngles({0, 0, 30.0f});
    wheel.wheelSpriteR = &Picture(ring, pictures_.ring, RING);
    GameObject& arrow = Object(name + " Centre Arrow", &o, WheelCentre(k));
    wheel.centerArrow = &Picture(arrow, pictures_.centreArrow, CENTRE_ARROW, WithAlpha(WHEEL_COLOURS[k], 0));
    wheel.WheelStartRotating = turns_;
    handles_.wheels[static_cast<std::size_t>(k)] = &wheel;
    controller_->wheels.emplace_back(&o);
  }
}

void Builder::Buttons() {
  constexpr float R = CirclePuzzleDemoScene::WHEEL_RADIUS;
  for (int k = 0; k < CirclePuzzleDemoScene::WHEEL_COUNT; ++k) {
    const Vector3 hub = WheelCentre(k);
    const float outward = WHEEL_DIRECTIONS[k];
    CirclePuzzleWheel* wheel = handles_.wheels[static_cast<std::size_t>(k)].Get();
    const std::string wheelName = "Wheel" + std::to_string(k + 1);

    // Two turn buttons outside the wheel, on its far side.
    for (int side = 0; side < 2; ++side) {
      const bool anticlockwise = side == 0;
      const Vector3 at = hub + Polar(outward + (anticlockwise ? 9.0f : -9.0f), R + 0.5f);
      GameObject& o = Object(wheelName + (anticlockwise ? " Anticlockwise" : " Clockwise"), buttons_, at);
      SpriteRenderer& picture = Picture(o, pictures_.turnDefault, BUTTON);
      picture.SetFlipX(!anticlockwise);
      if (side == 0) wheel->spriteRbutton = &picture;
      const float degrees = anticlockwise ? CirclePuzzleDemoScene::STEP_DEGREES : -CirclePuzzleDemoScene::STEP_DEGREES;
      Button& button = Clickable(o, 0.23f);
      PadEntry(o, at, 0.23f, k, 1, side);
      button.onClick.AddListener([w = Ref<CirclePuzzleWheel>(wheel), r = Ref<SpriteRenderer>(&picture), degrees] {
        if (!w) return;
        w->SetArrowSprite(r.Get());
        w->Rotate(degrees);
      });
      turnButtons_[static_cast<std::size_t>(k * 2 + side)] = &button;
    }

    // Two number buttons beside the spawn target.
    const float spawnAngle = StationAngle(k, 0);
    const Vector3 spawnAt = CirclePuzzleDemoScene::StationPosition(k, 0);
    for (int n = 0; n < 2; ++n) {
      const int number = k + 1 + 3 * n;
      const Vector3 at = hub + Polar(spawnAngle + (n == 0 ? -8.0f : 8.0f) + 6.0f, R + 0.5f);
      GameObject& o = Object("Number " + std::to_string(number), buttons_, at);
      Picture(o, pictures_.numberButton, BUTTON, WHEEL_COLOURS[k]);
      Label(o, std::to_string(number), 28, LABEL_DARK);
      auto& record = o.AddComponent<CirclePuzzleButton>();
      record.Cpc = controller_;
      record.number = number;
      record.wheelHighlightColor = WHEEL_COLOURS[k];
      record.AttachedWheels.emplace_back(wheel);
      // The wheels hang under the puzzle's root, which stands at the origin.
      record.SpawnPoint = root_->GetTransform().InverseTransformPoint(spawnAt);
      record.targetPos = handles_.spawnTargets[static_cast<std::size_t>(k)];
      Clickable(o, BUTTON_RADIUS)
          .onClick.AddListener(
              [puzzle = Ref<CirclePuzzleController>(controller_), btn = Ref<CirclePuzzleButton>(&record)] {
                if (puzzle) puzzle->ClickedButton(btn.Get());
              });
      PadEntry(o, at, BUTTON_RADIUS, k, 0, n);
      handles_.numberButtons[static_cast<std::size_t>(number - 1)] = &record;
    }
  }
}

CirclePuzzleDemoScene::Handles Builder::Build() {
  GameObject& cameraObject = Object("Main Camera", nullptr, {0, CAMERA_Y, -10});
  camera_ = &cameraObject.AddComponent<Camera>();
  camera_->orthographic = true;
  camera_->orthographicSize = 3.3f;
  // The three rings with their arrows and number buttons.
  fit_ = &CameraFit::On(*camera_, DESIGNED_AREA);
  camera_->isMain = true;
  camera_->backgroundColor = {0.10f, 0.11f, 0.16f, 1};
  handles_.camera = camera_;

  if (!world_.FindObjectOfType<EventSystem>(true))
    Object("EventSystem", nullptr, {0, 0, 0}).AddComponent<EventSystem>();

  root_ = &Object(CirclePuzzleDemoScene::SCENE_NAME, nullptr, {0, 0, 0});
  controller_ = &root_->AddComponent<CirclePuzzleController>();
  buttons_ = &Object("Buttons", root_, {0, 0, 0});
  MakeCanvas(*buttons_);
  handles_.root = root_;
  handles_.controller = controller_;
  lists_ = &Object("Action Lists", root_, {0, 0, 0});
  sounds_ = &Object("Sounds", root_, {0, 0, 0});
  snapped_ = &List("Piece Snapped", "Circle puzzle: a piece snapped into place", &MakeSound("Snap", 0.15f));
  turns_ = &List("Wheel Turns", "Circle puzzle: a wheel turns", &MakeSound("Turn", 0.5f));
  chime_ = &MakeSound("Chime", 0.6f);
  lockedSound_ = &MakeSound("Locked", 0.3f);

  Wheels();

  // Targets where two wheels cross, each wanting one colour of each wheel.
  const Color& red = WHEEL_COLOURS[0];
  const Color& blue = WHEEL_COLOURS[1];
  const Color& yellow = WHEEL_COLOURS[2];
  struct Need {
    const char* name;
    int wheel, station;
    Color a, b;
    int sum;
  };
  const Need goals[] = {{"TargetLeft", 0, 1, red, blue, 6},
                        {"TargetRight", 0, 4, red, yellow, 10},
                        {"TargetBottom", 1, 1, blue, yellow, 5},
                        {"TargetTop", 1, 3, red, yellow, 4}};
  for (std::size_t i = 0; i < 4; ++i) {
    const Need& g = goals[i];
    CirclePuzzleTargetPos& t =
        Target(g.name, CirclePuzzleDemoScene::StationPosition(g.wheel, g.station), pictures_.target, g.sum);
    Goal(t, g.a, g.b, g.sum);
    handles_.targets[i] = &t;
    controller_->targets.emplace_back(&t);
  }
  // Junctions on two hubs: JunctionLeft joins wheels 1 and 3, JunctionRight wheels 1 and 2.
  struct JunctionPlace {
    const char* name;
    int wheel, station, other;
  };
  const JunctionPlace junctions[] = {{"JunctionLeft", 0, 2, 2}, {"JunctionRight", 0, 3, 1}};
  for (std::size_t i = 0; i < 2; ++i) {
    const JunctionPlace& j = junctions[i];
    CirclePuzzleTargetPos& t =
        Target(j.name, CirclePuzzleDemoScene::StationPosition(j.wheel, j.station), pictures_.junction, 0);
    Junction(t, j.wheel, j.other);
    handles_.junctions[i] = &t;
  }
  // Each wheel's spawn target, and the spawn dot on the station before it.
  for (int k = 0; k < CirclePuzzleDemoScene::WHEEL_COUNT; ++k) {
    const std::string n = std::to_string(k + 1);
    handles_.spawnTargets[static_cast<std::size_t>(k)] =
        &Target("Spawn" + n, CirclePuzzleDemoScene::StationPosition(k, 0), pictures_.spawn, 0);
    GameObject& dot = Object("SpawnDot" + n, root_, CirclePuzzleDemoScene::StationPosition(k, 5));
    dot.AddComponent<CirclePuzzleCreatorDot>();
    Picture(dot, pictures_.dot, SPAWN);
    auto& trigger = dot.AddComponent<SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = DOT_TRIGGER_RADIUS;
  }

  Buttons();

  controller_->movingPieceTemplate = PieceTemplate();
  controller_->otherButtons = allButtons_;
  // The introduction shows a turn forth and back on the top wheel.
  controller_->FirstRunButton1 = turnButtons_[0];
  controller_->FirstRunButton2 = turnButtons_[1];
  controller_->ArrowPressed =
      &List("Centre Arrow Pressed", "Circle puzzle: a piece changes wheels", &MakeSound("Hand Over", 0.3f));
  Sound& fanfare = MakeSound("Fanfare", 2.5f);
  controller_->PuzzleCompletelySolved =
      &List("Circle Puzzle Solved", "Circle puzzle: every target is solved", &fanfare);
  handles_.completion = controller_->PuzzleCompletelySolved;
  handles_.completionSound = &fanfare;

  GameObject& frame = Object("Frame", root_, FRAME_AT);
  controller_->frameRenderer = &Picture(frame, pictures_.frame, FRAME);
  Pads();

  if (options_.activateOnStart)
    Object("Puzzle Starter", nullptr, {0, 0, 0}).AddComponent<CirclePuzzleDemoStarter>().puzzle = controller_;

  DemoLabelState& labels = world_.Get<DemoLabelState>();
  labels.root = root_;
  labels.frame = controller_->frameRenderer;
  if (!labels.layerAdded) {
    labels.layerAdded = true;
    World* world = &world_;
    world_.Get<Compositor>().AddLayer(0, [world](FramePainter& painter) { DrawLabels(*world, painter); });
  }
  return handles_;
}

}  // namespace

Vector3 CirclePuzzleDemoScene::StationPosition(int wheel, int station) {
  wheel = std::clamp(wheel, 0, WHEEL_COUNT - 1);
  return WheelCentre(wheel) + Polar(StationAngle(wheel, station), WHEEL_RADIUS);
}

CirclePuzzleDemoScene::Handles CirclePuzzleDemoScene::Build(World& world, const Options& options) {
  return Builder(world, options).Build();
}

CirclePuzzleDemoScene::Handles CirclePuzzleDemoScene::Build(World& world) { return Build(world, Options{}); }

void CirclePuzzleDemoScene::Register(World& world) { Register(world, Options{}); }

void CirclePuzzleDemoScene::Register(World& world, const Options& options) {
  world.RegisterScene(SCENE_NAME, [options](World& w) { Build(w, options); });
}

const std::vector<std::string>& CirclePuzzleDemoScene::Solution() {
  static const std::vector<std::string> presses = [] {
    std::vector<std::string> p;
    auto turns = [&p](const char* button, int times) {
      for (int i = 0; i < times; ++i) p.emplace_back(button);
    };
    // Blue 2 and yellow 3 meet at the bottom crossing: 5.
    p.emplace_back("Number 2");
    turns("Wheel2 Anticlockwise", 1);
    p.emplace_back("Number 3");
    turns("Wheel3 Anticlockwise", 4);
    // Red 1 and blue 5 at the left crossing: 6.
    p.emplace_back("Number 1");
    turns("Wheel1 Anticlockwise", 1);
    p.emplace_back("Number 5");
    turns("Wheel2 Anticlockwise", 4);
    // Red 4 and yellow 6 at the right crossing: 10.
    p.emplace_back("Number 4");
    turns("Wheel1 Anticlockwise", 4);
    p.emplace_back("Number 6");
    turns("Wheel3 Anticlockwise", 1);
    // Red 1 changes to wheel 2 at the right junction and meets yellow 3 on the top hub: 4.
    p.emplace_back("Number 1");
    turns("Wheel1 Anticlockwise", 3);
    p.emplace_back("JunctionRight To Wheel2 A");
    turns("Wheel2 Anticlockwise", 1);
    p.emplace_back("Number 3");
    turns("Wheel3 Anticlockwise", 2);
    return p;
  }();
  return presses;
}

std::optional<Vector2> CirclePuzzleDemoScene::ButtonScreenPoint(World& world, std::string_view buttonName) {
  GameObject* object = world.Find(buttonName);
  if (!object || !object->GetComponent<Button>()) return std::nullopt;
  const RectTransform* rect = object->GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().Center();
}

}  // namespace quillow
