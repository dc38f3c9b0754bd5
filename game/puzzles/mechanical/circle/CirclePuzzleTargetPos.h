#pragma once
// A place on the wheels that pieces pass. It holds up to two pieces and shows the sum of their
// numbers and the mix of their colours; with the right sum and colours it is solved, its pieces
// are destroyed and their numbers become free again. A target with centre arrows is a junction:
// it holds one piece, which its arrows hand over to another wheel.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class ActionList;
class CirclePuzzleCenterArrowsAnimation;
class CirclePuzzleController;
class GameObject;
class SpriteRenderer;
class Text;

class CirclePuzzleTargetPos : public Component {
 public:
  // Scene settings.
  Ref<CirclePuzzleController> Cpc;
  Color colour1 = Color::White();
  Color colour2 = Color::White();
  int number1 = 0;
  int number2 = 0;
  Ref<SpriteRenderer> spriteR;
  Ref<Text> Txt;
  Ref<GameObject> Arrows;
  Ref<GameObject> ArrowsInactive;
  Ref<CirclePuzzleCenterArrowsAnimation> CenterArrowsAnimation;
  Ref<GameObject> gObjAttached1;
  Ref<GameObject> gObjAttached2;
  int correctNumber = 0;
  Color correctColour1 = Color::White();
  Color correctColour2 = Color::White();
  Color correctCombinedColour = Color::White();
  bool solved = false;
  Ref<SpriteRenderer> solvedSprite;
  Ref<SpriteRenderer> solvedSpriteRing;
  Ref<Text> SolvedTxt;
  Ref<ActionList> solvedInteraction;
  Ref<ActionList> snappedInPlace;

  static constexpr float SOLVED_FADE_SECONDS = 0.5f;

  // A junction holds one piece; any other target two.
  bool IsJunction() const { return static_cast<bool>(Arrows); }
  bool HasRoom() const;
  bool Holds(const GameObject& piece) const;

  // Called by the pieces.
  void SetColour(const Color& setColour, int nr, GameObject* gObj);
  void UnsetColour(const Color& setColour);
  // The target as Solve leaves it, at once and without its lists (a room entered again after
  // the puzzle was solved).
  void ShowSolved();

 private:
  bool SlotColourIsCorrect(const Color& slotColour) const;
  void Solve();
  void ShowColour(const Color& colour);
  void ShowText(std::string text);
};

}  // namespace quillow
