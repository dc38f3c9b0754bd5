/*
 * Turns the wheel through tweens and lights the pressed button while it moves. SetArrowSprite
 * picks the button, Rotate starts a step, and RotateBack breaks it off and swings to the angle
 * stored when it began. Both motions start through BeginTurn and finish in EndOfRotation, which
 * clears isRotating so that Rotate accepts a new step.
 */
#include "game/puzzles/mechanical/circle/CirclePuzzleWheel.h"

#include <fmt/format.h>

#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "platform/core/Dbug.h"
#include "platform/core/GameObject.h"
#include "platform/framework/ActionList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace quillow {

bool CirclePuzzleWheel::PuzzleOpen() const {
  const CirclePuzzleController* puzzle = Cpc.Get();
  return puzzle && puzzle->CanBeInteracted;
}

void CirclePuzzleWheel::BeginTurn() {
  if (ActionList* list = WheelStartRotating.Get()) list->Interact();
  isRotating = true;
  if (SpriteRenderer* button = spriteRbutton.Get()) button->SetSprite(spriteHighlight);
}

void CirclePuzzleWheel::Rotate(float rotation) {
  if (!PuzzleOpen()) return;
  Dbug::Log(fmt::format("Rotate: {}", lastRotation));
  if (isRotating) return;
  BeginTurn();
  // Stored before the tween moves anything, as RotateBack's goal. A wheel at 30 degrees turned by
  // 60 and stopped at 55 swings back to 30.
  lastRotationValue = GetTransform().EulerAngles();
  rotatingTween = Tweens::DORotateBy(GetGameObject(), {0, 0, rotation}, rotationSteptime)
                      .SetEase(Ease::InOutQuad)
                      .OnComplete([self = Ref<CirclePuzzleWheel>(this)] {
                        // The wheel is looked up again when the tween ends, since it may be gone
                        // by then.
                        if (CirclePuzzleWheel* wheel = self.Get()) wheel->EndOfRotation();
                      });
  lastRotation = rotation;
}

void CirclePuzzleWheel::RotateBack() {
  if (!PuzzleOpen()) return;
  // The step under way ends where it is, without its end step; the swing back ends the turn.
  rotatingTween.Kill(false);
  isRotating = false;
  Dbug::Log(fmt::format("Rotate: {}", lastRotation));
  BeginTurn();
  Tweens::DORotate(GetGameObject(), lastRotationValue, rotationSteptime, RotateMode::Shortest)
      .SetEase(Ease::InOutBack)
      .OnComplete([self = Ref<CirclePuzzleWheel>(this)] {
        if (CirclePuzzleWheel* wheel = self.Get()) wheel->EndOfRotation();
      });
}

// Not tied to PuzzleOpen, so a turn that ends after the puzzle closes still frees the wheel.
void CirclePuzzleWheel::EndOfRotation() {
  if (SpriteRenderer* button = spriteRbutton.Get()) button->SetSprite(spriteDefault);
  isRotating = false;
}

// Has to come before Rotate for that press to light the right button.
void CirclePuzzleWheel::SetArrowSprite(SpriteRenderer* spriteRtemp) {
  if (!PuzzleOpen()) return;
  spriteRbutton = spriteRtemp;
}

void CirclePuzzleWheel::SetColor(const Color& /*colour*/) {
  if (!PuzzleOpen()) return;
  // Every wheel lights in its own colour, whoever asks.
  if (SpriteRenderer* wheel = wheelSpriteR.Get()) Tweens::DOColor(*wheel, originalColour, COLOUR_SECONDS);
  if (SpriteRenderer* arrow = centerArrow.Get()) Tweens::DOColor(*arrow, originalColour, COLOUR_SECONDS);
  wheelIsActive = true;
}

void CirclePuzzleWheel::ResetColor() {
  if (!PuzzleOpen()) return;
  if (SpriteRenderer* wheel = wheelSpriteR.Get()) Tweens::DOColor(*wheel, Color::White(), COLOUR_SECONDS);
  if (SpriteRenderer* arrow = centerArrow.Get()) Tweens::DOFade(*arrow, 0, COLOUR_SECONDS);
  wheelIsActive = false;
}

}  // namespace quillow
