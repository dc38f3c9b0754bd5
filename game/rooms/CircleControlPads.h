#pragma once
// The circle puzzle's controls on the screen they get. As designed, each wheel's two turn buttons
// and two number buttons stand round the rings close to it; on a lying touch screen where those
// would be too small or too close for a finger (a phone, an 8-inch tablet), and on every upright
// screen, each wheel's four buttons gather into a pad of two rows (numbers over turns) beside the
// rings (lying) or under them (upright), drawn larger and large enough to tap. It follows the
// camera's fit, so a turned or resized screen moves the buttons before the next frame.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/render/CameraFit.h"

namespace quillow {

class CirclePuzzleWheel;
class GameObject;
class Sprite;
class SpriteRenderer;
class Text;
class WorldPointAnchor;

class CircleControlPads : public Component {
 public:
  // Where an object stands in one layout; for a button also its press area's half side and its
  // number's font size, and whether it shows its pictures at the pads' larger size.
  struct Placement {
    Vector3 position{0, 0, 0};
    float radiusUnits = 0;
    int fontSize = 0;
    bool large = false;
  };
  struct Entry {
    Ref<GameObject> object;
    Ref<SpriteRenderer> picture;
    Ref<WorldPointAnchor> anchor;
    Ref<Text> label;
    Placement lying, compact, upright;
  };
  // A picture at its designed size and at the pads' size.
  struct Look {
    std::shared_ptr<Sprite> designed, large;
  };
  std::vector<Entry> entries;
  std::vector<Look> looks;
  // The wheels show their turn state on a button with these looks (at rest, while turning).
  std::vector<Ref<CirclePuzzleWheel>> wheels;
  Look turnDefault, turnHighlight;
  Ref<CameraFit> fit;

  void Awake() override;
  void OnDestroy() override;
  // Moves every entry to the layout the camera's fit uses now.
  void Apply();
  CameraFit::Layout Applied() const { return applied_; }

 private:
  std::shared_ptr<Sprite> InSize(const std::shared_ptr<Sprite>& sprite, bool large) const;

  Subscription arranged_;
  CameraFit::Layout applied_ = CameraFit::Layout::Lying;
};

}  // namespace quillow
