#pragma once
// Per-run counters of the renderer, so tests and benchmarks can see how often textures are
// uploaded and frames are drawn. Reached with world.Get<RenderStats>().
#include <cstdint>

namespace quillow {

struct RenderStats {
  std::int64_t textureUploads = 0;
  std::int64_t framesComposed = 0;
};

}  // namespace quillow
