#include "platform/tween/Ease.h"

namespace quillow {

float EvaluateEase(Ease ease, float t) {
  // Ends are pinned so a finished tween lands on its end value exactly, whatever the curve.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      if (t < 0.5f) return 2.0f * t * t;
      return 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InOutBack: {
      // The in-out form stretches the overshoot so each half pulls as far as the plain back curve.
      const float s = BACK_OVERSHOOT * 1.525f;
      const float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
      const float v = u - 2.0f;
      return 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f);
    }
  }
  return t;
}

}  // namespace quillow
