#pragma once
// A picture lying flat under a top-down camera that keeps looking upright on the screen when the
// camera's fit turns the view (an upright phone shows the buffer's long level along its height):
// it takes the view's turn on top of the rotation it was built with, at every fit.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class CameraFit;

class UprightOnScreen : public Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Apply();

 private:
  Quaternion built_{1, 0, 0, 0};
  Quaternion builtLocal_{1, 0, 0, 0};
  Ref<CameraFit> fit_;
  Subscription arranged_;
};

}  // namespace quillow
