#include "game/puzzles/mechanical/slide/SlidePuzzleButton.h"

#include <cstdint>

#include "game/input/ControllerInputModule.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace quillow {

namespace {
constexpr float HOVER_CURSOR_SIZE = 0.04f;
constexpr float NORMAL_CURSOR_SIZE = 0.0185f;

// What the ray through the cursor found in the frame of a press. Every piece hears the same
// press; the first one to hear it casts the ray and the others read its answer, so a press costs
// one ray instead of one per piece. Within that frame a press slides at most one piece, and
// only into the empty cell, so what lies under the cursor stays what it was for the pieces that
// come after; a collider coming or going (a board being rebuilt) casts afresh.
struct PressRay {
  std::int64_t frame = -1;
  std::uint64_t sceneChanges = 0;
  const Camera* camera = nullptr;
  Vector2 cursor{0, 0};
  const GameObject* hit = nullptr;
};

const GameObject* ObjectUnderCursor(World& world, const Camera& camera, const Vector2& cursor) {
  PressRay& cached = world.Get<PressRay>();
  const Physics& physics = world.Get<Physics>();
  const std::int64_t frame = world.Clock().FrameCount();
  if (cached.frame == frame && cached.sceneChanges == physics.SceneChanges() && cached.camera == &camera &&
      cached.cursor == cursor)
    return cached.hit;
  const auto hit = physics.Raycast(camera.ScreenPointToRay(Vector3(cursor.x, cursor.y, 0)));
  cached = {frame, physics.SceneChanges(), &camera, cursor,
            hit && hit->collider ? &hit->collider->GetGameObject() : nullptr};
  return cached.hit;
}
}  // namespace

void SlidePuzzleButton::Start() {
  normalTexture = GetWorld().Get<Framework>().Cursor().pointerIcon.texture;
  rememberedNormal_ = true;
}

void SlidePuzzleButton::Update() {
  World& world = GetWorld();
  if (!world.Get<InputManager>().GetMouseButtonDown(0) && !ControllerInputModule::GetSelectButtonDown()) return;
  // A piece of a board that is being replaced still stands until the frame ends; it must not
  // move a cell of the new board.
  if (GetGameObject().IsDestroyed()) return;
  SlidePuzzleController* board = controller.Get();
  Camera* camera = Camera::Main(world);
  if (!board || !camera) return;

  const Vector2 cursor = world.Get<Framework>().Cursor().CursorPosition();
  if (ObjectUnderCursor(world, *camera, cursor) == &GetGameObject())
    board->ClickedPiece(verticalIndex, horizontalIndex);
}

void SlidePuzzleButton::OnMouseEnter() {
  CursorSystem& cursor = GetWorld().Get<Framework>().Cursor();
  cursor.pointerIcon.texture = cursor.GetCursorTexture(0);
  cursor.pointerIcon.size = HOVER_CURSOR_SIZE;
}

void SlidePuzzleButton::OnMouseExit() { RestorePointer(); }

void SlidePuzzleButton::OnDisable() { RestorePointer(); }

void SlidePuzzleButton::OnDestroy() {
  // A piece is switched off before it goes, and switching off gave the pointer back already.
  // Doing it again for a piece that went off earlier would undo what the pointer shows now,
  // such as the hand over a piece of the board that replaced this one.
  if (IsActiveAndEnabled()) RestorePointer();
}

void SlidePuzzleButton::RestorePointer() {
  if (!rememberedNormal_) return;
  CursorSystem& cursor = GetWorld().Get<Framework>().Cursor();
  cursor.pointerIcon.texture = normalTexture;
  cursor.pointerIcon.size = NORMAL_CURSOR_SIZE;
}

}  // namespace quillow
