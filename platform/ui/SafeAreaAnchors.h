#pragma once
// Anchors an element of a screen-covering canvas to the screen's safe area instead of the whole
// screen: the anchors it was given (fractions of the screen) become the same fractions of the
// safe area, so nothing it holds lies under a camera cut-out or the home-button bar. It takes
// the anchors it finds when it wakes and follows every later change of the screen. For direct
// children of a root canvas.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"

namespace quillow {

class SafeAreaAnchors : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Apply();
  // New anchors as fractions of the safe area (what it took when it woke until then).
  void SetDesignAnchors(Vector2 min, Vector2 max);

 private:
  Vector2 designMin_{0, 0};
  Vector2 designMax_{1, 1};
  Subscription screenChanged_;
};

}  // namespace quillow
