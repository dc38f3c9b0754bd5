#pragma once
// The circle puzzle: concentric and crossing wheels that carry numbered, coloured pieces into
// targets. The scene's buttons call the public operations; the puzzle answers only through the
// action lists the scene gives it. It starts closed for input and opens with Activate, which runs
// a short introduction the first time (two buttons pressed for the player, the others locked).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace quillow {

class ActionList;
class Button;
class CirclePuzzleButton;
class CirclePuzzleCenterArrowBtn;
class CirclePuzzleMovingPiece;
class CirclePuzzleTargetPos;
class CirclePuzzleWheel;
class GameObject;
class SpriteRenderer;

class CirclePuzzleController : public Component {
 public:
  // Scene settings.
  bool isFirstTime = true;
  Ref<Button> FirstRunButton1;
  Ref<Button> FirstRunButton2;
  std::vector<Ref<Button>> otherButtons;
  bool CanBeInteracted = false;
  std::vector<Ref<GameObject>> wheels;
  std::vector<Ref<CirclePuzzleTargetPos>> targets;
  // Builds a piece: a CirclePuzzleMovingPiece, a sprite renderer, a number label, a trigger.
  Template movingPieceTemplate;
  std::vector<Ref<CirclePuzzleMovingPiece>> allMovingPieces;
  Ref<SpriteRenderer> frameRenderer;
  Ref<ActionList> ArrowPressed;
  Ref<ActionList> PuzzleCompletelySolved;

  // Seconds of the introduction's steps, in real time.
  static constexpr float INTRO_FIRST_WAIT = 1.2f;
  static constexpr float INTRO_BETWEEN_BUTTONS_WAIT = 2.0f;
  static constexpr float FRAME_FADE_IN_SECONDS = 0.8f;
  static constexpr float FRAME_FADE_OUT_SECONDS = 1.0f;

  // Called by the scene.
  void Activate();
  void Deactivate();
  // The wheels as the solved puzzle leaves them, at once and without the solved lists: every
  // target solved, no pieces left, nothing to press (a room entered again after it was solved).
  void ShowSolved();
  void deactivateFinishedFading();
  void ClickedButton(CirclePuzzleButton* PuzzleButtonObj);
  void ClickedCenterArrowButtons(CirclePuzzleCenterArrowBtn* PuzzleButtonObj);

  // Called by the targets.
  void ClearAllWheelsOnTargetSolution(CirclePuzzleMovingPiece* p1, CirclePuzzleMovingPiece* p2);
  void CheckIfAllWheelsAreSolved();

  // The wheel components of `wheels`, skipping entries without one.
  std::vector<CirclePuzzleWheel*> Wheels() const;
  bool IntroductionRunning() const { return introduction_.Running(); }

 private:
  Routine Introduction();
  void SetOtherButtonsInteractable(bool interactable);
  void ResetAllWheels();
  bool NumberInPlay(int number);

  RoutineHandle introduction_;
};

}  // namespace quillow
