#pragma once
// The sliding-tile board: builds the pieces and target markers, slides a clicked piece into the
// empty cell next to it, tests after every slide whether the four target pictures stand on their
// targets in the third row, and then, half a second later, plays the solved sound, runs the
// scene's solved action list and fades the board out. A second part builds a fresh board with the
// targets in the opposite order and the fourth picture mirrored.
#include <vector>

#include "game/puzzles/mechanical/slide/MultiDimensionalGrid.h"
#include "game/puzzles/mechanical/slide/PieceSprites.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Template.h"

namespace quillow {

class ActionList;
class RectTransform;
class Sound;
class SlidePuzzleButton;
class SpriteRenderer;

class SlidePuzzleController : public Behaviour {
 public:
  // Scene settings.
  bool DEBUG = false;
  // One piece: a sprite renderer, a SlidePuzzleButton and a collider for pointer and ray hits.
  Template pieceTemplate;
  // One target marker: a sprite renderer.
  Template targetTemplate;
  // One picture per piece (width × height − 1); reordered at every build.
  std::vector<PieceSprites> pSprites;
  int width = 4;
  int height = 3;
  Ref<ActionList> puzzleSolvedAction;
  Ref<Sound> slideMovementSound;
  Ref<Sound> clickInPlaceSound;
  Ref<Sound> SolvedPuzzleSound;
  // The places of the four bottom markers; only their anchored position is read.
  std::vector<Ref<RectTransform>> bottomTargets;
  // Columns of the four target cells on row 2.
  int targetIndexFirst = 0;
  int targetIndexSecond = 1;
  int targetIndexThird = 2;
  int targetIndexFourth = 3;

  // The board as built.
  float startPosX = 0;
  float startPosY = 0;
  // Rows, top row first.
  std::vector<MultiDimensionalGrid> PiecesGrid;
  // Pieces in creation (reading) order.
  std::vector<Ref<GameObject>> slidePieces;
  // Board targets first, second, third, fourth, then bottom targets 0 to 3.
  std::vector<Ref<GameObject>> targetPieces;
  bool puzzleSolved = false;
  bool secondPart = false;
  bool initialized = false;
  bool initializedSecond = false;

  // Builds the board for the part in force, or fades an already built one back in.
  void Initialize();
  // Switches to the second part; the next Initialize builds its board.
  void InitSecondPart();
  // Stops every slide, fade and pending solved sequence and fades pieces and markers out.
  void FadeOutAllPieces();
  // The board as a solved puzzle leaves it, at once and without the solved sequence: no pieces
  // and no target markers (a room entered again after the puzzle was solved).
  void ShowSolved();
  // Slides the piece in that cell into an empty neighbour, if it has one.
  void ClickedPiece(int vertical, int horizontal);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ResetPuzzle();
  void AddChild(GameObject& obj);
  std::vector<PieceSprites>& reshuffle(std::vector<PieceSprites>& sprites);
  void MovePiece(int vertical, int horizontal, int vChange, int hChange);
  void CheckPieces();
  void FadeInAllPieces();

  Routine SolvedPuzzleDelay();
  Routine MovePieceToPosition(Vector3 posToGetTo, Ref<GameObject> gObj);
  Routine FadePieceOut(Ref<GameObject> gObj);
  Routine FadePieceIn(Ref<GameObject> gObj, float targetAlpha);

  // The place a piece belongs to under the rules in force.
  int PlaceOf(const SlidePuzzleButton& button) const;
  GridObject* Cell(int vertical, int horizontal);
  // Ends the fade that still runs on the object before another one starts on it.
  void StartFade(GameObject& obj, Routine fade);

  struct RunningFade {
    Ref<GameObject> target;
    RoutineHandle routine;
  };
  std::vector<RunningFade> fades_;
  // The solved sequence has been started and has neither run to its end nor been cancelled by
  // a fade-out.
  bool solvedSequencePending_ = false;
};

}  // namespace quillow
