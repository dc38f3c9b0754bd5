/*
 * Keeps the two slots of a place on a wheel and decides when they solve it. SetColour fills the
 * slots from an arriving piece, redraws the sum and mixed colour, and calls Solve once the number
 * and both colours match. UnsetColour empties a slot again when a piece leaves. Each slot is a
 * colour, a number and an object reference that change together; white marks the colour of an
 * empty slot. HasRoom and Holds read the object references, while SetColour and UnsetColour pick
 * slots by colour, so the three parts must stay in step.
 */
#include "game/puzzles/mechanical/circle/CirclePuzzleTargetPos.h"

#include <string>

#include "game/puzzles/mechanical/circle/CirclePuzzleCenterArrowsAnimation.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleColours.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleMovingPiece.h"
#include "platform/core/Dbug.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace quillow {

namespace {
void RunList(const Ref<ActionList>& list) {
  if (ActionList* l = list.Get()) l->Interact();
}
void SetObjectActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

// Judged by the attached objects, not the slot colours. A junction looks at slot 1 alone, so one
// piece fills it.
bool CirclePuzzleTargetPos::HasRoom() const {
  if (IsJunction()) return !gObjAttached1;
  return !gObjAttached1 || !gObjAttached2;
}

bool CirclePuzzleTargetPos::Holds(const GameObject& piece) const {
  if (gObjAttached1.Get() == &piece) return true;
  return !IsJunction() && gObjAttached2.Get() == &piece;
}

void CirclePuzzleTargetPos::ShowColour(const Color& colour) {
  if (SpriteRenderer* sprite = spriteR.Get()) sprite->SetColor(colour);
}

void CirclePuzzleTargetPos::ShowText(std::string text) {
  if (Text* label = Txt.Get()) label->SetText(std::move(text));
}

// With both slots empty, a red piece numbered 3 goes into slot 1 and the target shows 3 in red. A
// blue 4 then goes into slot 2, and the target shows 7 in the even mix (0.5, 0, 0.5).
void CirclePuzzleTargetPos::SetColour(const Color& setColour, int nr, GameObject* gObj) {
  RunList(snappedInPlace);

  // Slot 1 is tried first, and the test for slot 2 relies on that: it compares against colour1 as
  // it stands after this step.
  if (IsEmptySlotColour(colour1)) {
    colour1 = setColour;
    number1 = nr;
    gObjAttached1 = gObj;
  }
  // A piece that has just gone into slot 1, or one of slot 1's colour, stays out of slot 2.
  if (IsEmptySlotColour(colour2) && !ColoursEqual(colour1, setColour)) {
    colour2 = setColour;
    number2 = nr;
    gObjAttached2 = gObj;
  }
  // The target shows what it holds: a piece that neither slot took (one of slot 1's colour
  // passing through) changes nothing of the sum or the colour.
  const bool held1 = !IsEmptySlotColour(colour1);
  const bool held2 = !IsEmptySlotColour(colour2);
  const int shownNumber = (held1 ? number1 : 0) + (held2 ? number2 : 0);
  Color shownColour = held1 ? colour1 : held2 ? colour2 : Color::White();
  if (held1 && held2)
    shownColour =
        Color{(colour1.r + colour2.r) * 0.5f, (colour1.g + colour2.g) * 0.5f, (colour1.b + colour2.b) * 0.5f, 1.0f};
  ShowColour(shownColour);
  ShowText(std::to_string(shownNumber));

  if (IsJunction()) {
    SetObjectActive(ArrowsInactive.Get(), false);
    SetObjectActive(Arrows.Get(), true);
    if (CirclePuzzleCenterArrowsAnimation* animation = CenterArrowsAnimation.Get()) animation->AnimateActivation();
  }

  // The cheap sum test comes first, and the solved flag keeps Solve from running twice. A lone
  // piece whose number equals the sum gets past this line but fails on the empty slot's colour
  // below.
  if (correctNumber != shownNumber || solved) return;
  Dbug::Log("CorrectNumber");
  if (!SlotColourIsCorrect(colour1)) return;
  Dbug::Log("CorrectColour1");
  if (!SlotColourIsCorrect(colour2)) return;
  Dbug::Log("Correct Number and Colour 1 & 2  -- This target is solved!!!");
  Solve();
}

bool CirclePuzzleTargetPos::SlotColourIsCorrect(const Color& slotColour) const {
  // An empty slot is never correct, even against a white correct colour: a target is solved by
  // two pieces, never by one.
  if (IsEmptySlotColour(slotColour)) return false;
  // Either correct colour will do for either slot, so the order in which the pieces arrive does
  // not matter.
  return ColoursEqual(slotColour, correctColour1) || ColoursEqual(slotColour, correctColour2);
}

void CirclePuzzleTargetPos::Solve() {
  ShowColour(Color::White());
  ShowText("");
  // Set before the controller and the lists run, so whatever they call already finds this target
  // solved; UnsetColour, for one, then leaves the text blank instead of showing 0.
  solved = true;

  // Both pieces are looked up before the references are reset, and handed to the controller before
  // they are destroyed. A slot without an object passes null.
  GameObject* piece1 = gObjAttached1.Get();
  GameObject* piece2 = gObjAttached2.Get();
  if (CirclePuzzleController* puzzle = Cpc.Get())
    puzzle->ClearAllWheelsOnTargetSolution(piece1 ? piece1->GetComponent<CirclePuzzleMovingPiece>() : nullptr,
                                           piece2 ? piece2->GetComponent<CirclePuzzleMovingPiece>() : nullptr);
  if (piece1) GetWorld().Destroy(*piece1);
  if (piece2) GetWorld().Destroy(*piece2);
  gObjAttached1.Reset();
  gObjAttached2.Reset();
  colour1 = Color::White();
  colour2 = Color::White();
  number1 = 0;
  number2 = 0;

  if (SpriteRenderer* marker = solvedSprite.Get()) {
    Tweens::DOFade(*marker, 1, SOLVED_FADE_SECONDS);
    marker->GetGameObject().SetActive(false);
  }
  if (SpriteRenderer* ring = solvedSpriteRing.Get()) ring->GetGameObject().SetActive(false);
  if (Text* goal = SolvedTxt.Get()) {
    Tweens::DOColor(*goal, Color::White(), SOLVED_FADE_SECONDS);
    goal->GetGameObject().SetActive(false);
  }
  RunList(solvedInteraction);
  // Comes last, when this target is already marked solved and its slots are empty.
  if (CirclePuzzleController* puzzle = Cpc.Get()) puzzle->CheckIfAllWheelsAreSolved();
}

// Unlike Solve, this destroys no pieces, tells the controller nothing and starts no fades; it only
// drops the references. A change to the final state in Solve belongs here too.
void CirclePuzzleTargetPos::ShowSolved() {
  ShowColour(Color::White());
  ShowText("");
  solved = true;
  gObjAttached1.Reset();
  gObjAttached2.Reset();
  colour1 = Color::White();
  colour2 = Color::White();
  number1 = 0;
  number2 = 0;
  if (SpriteRenderer* marker = solvedSprite.Get()) marker->GetGameObject().SetActive(false);
  if (SpriteRenderer* ring = solvedSpriteRing.Get()) ring->GetGameObject().SetActive(false);
  if (Text* goal = SolvedTxt.Get()) goal->GetGameObject().SetActive(false);
}

// The slot is found by colour, not by piece. Slot 2 does not move down when slot 1 empties: with 3
// and 4 held, releasing the 3 leaves 4 in slot 2, and the next piece goes into slot 1.
void CirclePuzzleTargetPos::UnsetColour(const Color& setColour) {
  if (ColoursEqual(setColour, colour1)) {
    colour1 = Color::White();
    number1 = 0;
    gObjAttached1.Reset();
    // Shows what the other slot still holds, which is plain white if that one is empty.
    ShowColour(colour2);
  }
  if (ColoursEqual(setColour, colour2)) {
    colour2 = Color::White();
    number2 = 0;
    gObjAttached2.Reset();
    ShowColour(colour1);
  }
  if (number1 != 0 || number2 != 0) ShowText(std::to_string(number1 + number2));
  else ShowText(correctNumber == 0 || solved ? "" : "0");

  if (IsJunction()) {
    SetObjectActive(Arrows.Get(), false);
    SetObjectActive(ArrowsInactive.Get(), true);
  }
}

}  // namespace quillow
