#pragma once

namespace quillow {

// Smooth 2D gradient noise, in [0, 1].
float PerlinNoise(float x, float y);

}  // namespace quillow
