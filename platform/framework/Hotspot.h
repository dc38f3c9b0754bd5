#pragma once
// Something in a room the player can interact with. The rooms are seen by a fixed camera, so a
// hotspot's clickable area is given in screen pixels (origin bottom-left). A hotspot counts only
// while its component is enabled and its object active.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class ActionList;
class ActionListAsset;

class Hotspot : public Component {
 public:
  std::string label;
  Rect screenArea;
  // Where the player walks before the interaction runs; without it the interaction runs at once.
  bool hasWalkToPoint = false;
  Vector3 walkToPoint{0, 0, 0};
  // The use interaction: an asset, or a list in the scene.
  std::shared_ptr<ActionListAsset> useActionList;
  Ref<ActionList> useSceneList;

  bool IsOn() const { return IsActiveAndEnabled(); }
  // Runs the use interaction now.
  void RunUseInteraction();

  // Lights the hotspot up for a while (seconds of real time).
  void Flash(float seconds);
  bool IsFlashing() const;

  // The hotspot system keeps a list of the world's hotspots; these tell it to list them afresh.
  void Awake() override;
  void OnDestroy() override;

 private:
  double flashUntil_ = -1;
};

}  // namespace quillow
