#include "game/puzzles/mechanical/circle/CirclePuzzleMovingPiece.h"

#include <string>

#include "game/puzzles/mechanical/circle/CirclePuzzleCreatorDot.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleTargetPos.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleWheel.h"
#include "platform/core/Dbug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace quillow {

void CirclePuzzleMovingPiece::SetColour(const Color& colourSet, int number) {
  if (SpriteRenderer* sprite = spriteR.Get()) sprite->SetColor(colourSet);
  colour = colourSet;
  if (Text* label = txt.Get()) label->SetText(std::to_string(number));
}

void CirclePuzzleMovingPiece::SendWheelBack() {
  GameObject* wheelObject = GetGameObject().Parent();
  CirclePuzzleWheel* wheel = wheelObject ? wheelObject->GetComponent<CirclePuzzleWheel>() : nullptr;
  if (!wheel) return;
  Dbug::Log("wheel: " + wheelObject->Name());
  wheel->RotateBack();
}

void CirclePuzzleMovingPiece::OnTriggerEnter(Collider& other) {
  // A piece that has just been solved away may still meet things before it is removed.
  if (GetGameObject().IsDestroyed()) return;
  GameObject& thing = other.GetGameObject();
  if (CirclePuzzleTargetPos* target = thing.GetComponent<CirclePuzzleTargetPos>()) {
    if (target->HasRoom()) target->SetColour(colour, number, &GetGameObject());
    else SendWheelBack();
  }
  if (thing.GetComponent<CirclePuzzleCreatorDot>()) SendWheelBack();
}

void CirclePuzzleMovingPiece::OnTriggerExit(Collider& other) {
  if (GetGameObject().IsDestroyed()) return;
  CirclePuzzleTargetPos* target = other.GetGameObject().GetComponent<CirclePuzzleTargetPos>();
  // Only a piece the target holds lets go of it. A piece that bounced off a full target, or
  // passed one holding its own colour without being taken, leaves the slots as they are.
  if (target && target->Holds(GetGameObject())) target->UnsetColour(colour);
}

}  // namespace quillow
