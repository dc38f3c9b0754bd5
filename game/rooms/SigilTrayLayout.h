#pragma once
// The sigil wheel's tray on the screen it gets. Lying, it stands right of the wheel with its
// sigils in two columns, as designed; upright, it turns a quarter round and lies under the wheel
// with the sigils in two rows, so the wheel and the tray share the tall screen and both show
// about twice as large as side by side. It follows the camera's fit, so a turned screen moves the
// tray and every sigil resting in it before the next frame (a sigil in a player's hand, gliding
// home or locked in the wheel stays where it is).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class CameraFit;
class GameObject;
class WheelPuzzlePiece;

class SigilTrayLayout : public Component {
 public:
  struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
  };
  struct Sigil {
    Ref<WheelPuzzlePiece> piece;
    Vector3 lying{0, 0, 0}, upright{0, 0, 0};
  };
  Ref<CameraFit> fit;
  Ref<GameObject> tray;
  Pose trayLying, trayUpright;
  std::vector<Sigil> sigils;

  void Awake() override;
  void OnDestroy() override;
  void Apply();

 private:
  Subscription arranged_;
};

}  // namespace quillow
