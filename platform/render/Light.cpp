#include "platform/render/Light.h"

namespace quillow {

// Flashes fade through values just below 0 on their way out, so the intensity is kept as given.
void Light::SetIntensity(float intensity) { intensity_ = intensity; }

void Light::SetRange(float range) { range_ = range > 0 ? range : 0; }

}  // namespace quillow
