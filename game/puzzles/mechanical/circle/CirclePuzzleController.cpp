/*
 * Runs the circle puzzle's input: button presses create pieces on wheels, arrow presses hand a
 * piece from one wheel to another, and solved targets strike pieces off the list. CanBeInteracted
 * gates both kinds of press, so Activate has to come before them. A created piece goes into
 * allMovingPieces, which is what limits each number to one piece at a time. When the targets have
 * taken their pieces, they call back here to free the numbers and to test whether the whole puzzle
 * is done.
 */
#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"

#include <algorithm>

#include "game/puzzles/mechanical/circle/CirclePuzzleButton.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleCenterArrowBtn.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleMovingPiece.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleTargetPos.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleWheel.h"
#include "platform/core/Dbug.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

namespace quillow {

namespace {
void RunList(const Ref<ActionList>& list) {
  if (ActionList* l = list.Get()) l->Interact();
}
}  // namespace

// Input opens before the introduction starts, because ClickedButton ignores presses while
// CanBeInteracted is false. isFirstTime stays true until the introduction has run to its end.
void CirclePuzzleController::Activate() {
  if (SpriteRenderer* frame = frameRenderer.Get()) Tweens::DOFade(*frame, 0, FRAME_FADE_IN_SECONDS);
  CanBeInteracted = true;
  if (!isFirstTime) return;
  GetWorld().Log().Info("FirstTimeRunning");
  // Activating again while the introduction plays must not start a second one: the two would
  // press the buttons twice over and unlock the others while one of them still runs.
  if (!introduction_.Running()) introduction_ = StartCoroutine(Introduction());
}

void CirclePuzzleController::Deactivate() {
  if (SpriteRenderer* frame = frameRenderer.Get()) Tweens::DOFade(*frame, 1, FRAME_FADE_OUT_SECONDS);
  CanBeInteracted = false;
}

void CirclePuzzleController::ShowSolved() {
  // Stopping the introduction first matters: left running, it would press its buttons and finally
  // unlock the others on a solved puzzle.
  StopAllCoroutines();
  CanBeInteracted = false;
  isFirstTime = false;
  SetOtherButtonsInteractable(false);
  for (const Ref<CirclePuzzleTargetPos>& target : targets)
    if (CirclePuzzleTargetPos* t = target.Get()) t->ShowSolved();
  for (const Ref<CirclePuzzleMovingPiece>& piece : allMovingPieces)
    if (CirclePuzzleMovingPiece* p = piece.Get()) GetWorld().Destroy(p->GetGameObject());
  allMovingPieces.clear();
}

void CirclePuzzleController::deactivateFinishedFading() { Dbug::Log("deactivateFinishedFading"); }

// Presses the first button at 1.2 and 2.4 seconds and the second at 4.4 and 5.6, then unlocks the
// others at 6.8. The waits use real time, so a changed time scale does not stretch them.
Routine CirclePuzzleController::Introduction() {
  auto press = [](const Ref<Button>& button) {
    if (Button* b = button.Get()) b->onClick.Invoke();
  };
  SetOtherButtonsInteractable(false);
  co_await WaitForSecondsRealtime{INTRO_FIRST_WAIT};
  press(FirstRunButton1);
  co_await WaitForSecondsRealtime{INTRO_FIRST_WAIT};
  press(FirstRunButton1);
  co_await WaitForSecondsRealtime{INTRO_BETWEEN_BUTTONS_WAIT};
  press(FirstRunButton2);
  co_await WaitForSecondsRealtime{INTRO_FIRST_WAIT};
  press(FirstRunButton2);
  co_await WaitForSecondsRealtime{INTRO_FIRST_WAIT};
  isFirstTime = false;
  SetOtherButtonsInteractable(true);
}

void CirclePuzzleController::SetOtherButtonsInteractable(bool interactable) {
  for (const Ref<Button>& button : otherButtons)
    if (Button* b = button.Get()) b->SetInteractable(interactable);
}

// Skipped entries leave no gap, so an index into the result need not match the same index in
// `wheels`.
std::vector<CirclePuzzleWheel*> CirclePuzzleController::Wheels() const {
  std::vector<CirclePuzzleWheel*> out;
  out.reserve(wheels.size());
  for (const Ref<GameObject>& object : wheels)
    if (GameObject* o = object.Get())
      if (auto* wheel = o->GetComponent<CirclePuzzleWheel>()) out.push_back(wheel);
  return out;
}

void CirclePuzzleController::ResetAllWheels() {
  for (CirclePuzzleWheel* wheel : Wheels()) wheel->ResetColor();
}

// The pruning comes first so that the search can dereference every remaining entry without testing
// it.
bool CirclePuzzleController::NumberInPlay(int number) {
  // A destroyed piece no longer holds its number, even if it was never struck off the list.
  std::erase_if(allMovingPieces, [](const Ref<CirclePuzzleMovingPiece>& p) { return !p || p->IsDestroyed(); });
  return std::any_of(allMovingPieces.begin(), allMovingPieces.end(),
                     [number](const Ref<CirclePuzzleMovingPiece>& p) { return p->number == number; });
}

void CirclePuzzleController::ClickedButton(CirclePuzzleButton* PuzzleButtonObj) {
  if (!CanBeInteracted || !PuzzleButtonObj) return;
  CirclePuzzleButton& button = *PuzzleButtonObj;

  // The wheels are recoloured before the checks below, so a press that creates no piece still
  // moves the highlight.
  ResetAllWheels();
  for (const Ref<CirclePuzzleWheel>& wheel : button.AttachedWheels)
    if (CirclePuzzleWheel* w = wheel.Get()) w->SetColor(button.wheelHighlightColor);

  // One piece per number.
  if (NumberInPlay(button.number)) return;
  if (button.number <= 0 || button.movingPieces.size() > 1) return;
  if (CirclePuzzleTargetPos* spawn = button.targetPos.Get(); spawn && spawn->gObjAttached1) return;

  CirclePuzzleWheel* wheel = button.AttachedWheels.empty() ? nullptr : button.AttachedWheels.front().Get();
  if (!wheel || !movingPieceTemplate) return;
  Transform& wheelTransform = wheel->GetTransform();
  Transform* frame = wheelTransform.Parent();
  // Without a parent frame, SpawnPoint is taken as a world position.
  const Vector3 spawnWorld = frame ? frame->TransformPoint(button.SpawnPoint) : button.SpawnPoint;

  GameObject& pieceObject = GetWorld().Instantiate(movingPieceTemplate, spawnWorld,
                                                   frame ? frame->Rotation() : Quaternion{1, 0, 0, 0}, frame);
  Transform& pieceTransform = pieceObject.GetTransform();
  // SpawnPoint is relative to the frame, so it must be set while the frame is still the parent;
  // after the move to the wheel the same numbers would be read in the wheel's turned axes.
  pieceTransform.SetLocalPosition(button.SpawnPoint);
  // From here on the piece turns with its wheel.
  pieceTransform.SetParent(&wheelTransform, true);
  // Cleared after the change of parent, so the piece lines up with the wheel's present angle and
  // not with the frame's.
  pieceTransform.SetLocalRotation(Quaternion{1, 0, 0, 0});

  CirclePuzzleMovingPiece* piece = pieceObject.GetComponent<CirclePuzzleMovingPiece>();
  if (!piece) {
    GetWorld().Log().Warning("The circle puzzle's piece template '" + movingPieceTemplate.name +
                             "' has no CirclePuzzleMovingPiece");
    GetWorld().Destroy(pieceObject);
    return;
  }
  piece->SetColour(button.wheelHighlightColor, button.number);
  // SetColour only writes the number to the label; NumberInPlay compares this field, so it has to
  // be set as well.
  piece->number = button.number;
  allMovingPieces.emplace_back(piece);
}

void CirclePuzzleController::ClickedCenterArrowButtons(CirclePuzzleCenterArrowBtn* PuzzleButtonObj) {
  if (!CanBeInteracted || !PuzzleButtonObj) return;
  CirclePuzzleTargetPos* junction = PuzzleButtonObj->objButton.Get();
  CirclePuzzleWheel* wheel = PuzzleButtonObj->objWheel.Get();
  GameObject* piece = junction ? junction->gObjAttached1.Get() : nullptr;
  // The arrows only show while the junction holds a piece; a press that finds none (a stale
  // click, a scene wired differently) changes nothing at all.
  if (!piece || !wheel) return;

  RunList(ArrowPressed);
  ResetAllWheels();
  // The piece stays where it is, in the junction's slot, until its new wheel carries it out.
  piece->GetTransform().SetParent(&wheel->GetTransform(), true);
  wheel->SetColor(wheel->originalColour);
}

// Frees the numbers of the given pieces so that their buttons can create new ones; the pieces
// themselves are not destroyed here. Either pointer may be null, and empty entries are dropped
// along the way.
void CirclePuzzleController::ClearAllWheelsOnTargetSolution(CirclePuzzleMovingPiece* p1, CirclePuzzleMovingPiece* p2) {
  if (!CanBeInteracted) return;
  std::erase_if(allMovingPieces, [&](const Ref<CirclePuzzleMovingPiece>& p) {
    CirclePuzzleMovingPiece* piece = p.Get();
    return !piece || (p1 && piece == p1) || (p2 && piece == p2);
  });
  ResetAllWheels();
}

// A missing target counts as unsolved and holds the puzzle open, while an empty `targets` passes
// at once.
void CirclePuzzleController::CheckIfAllWheelsAreSolved() {
  for (const Ref<CirclePuzzleTargetPos>& target : targets)
    if (!target || !target->solved) return;
  Dbug::Log("PuzzleCompletelySolved");
  RunList(PuzzleCompletelySolved);
}

}  // namespace quillow
