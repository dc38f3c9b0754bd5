#pragma once
// Draws the frame in software, into 8-bit RGBA pixels of the screen's size (rows from the
// bottom): the main camera's background, then its sprites (lowest sorting order first; within
// one order the farthest first), then the screen-space layers that user-interface code adds
// (canvases, the immediate-mode interface), lowest layer order first.
// A frame is drawn at the frame's render phase when asked for (RequestFrame) or on every frame
// (SetAlwaysOn); screenshots and snapshots draw one on demand. Reached with world.Get<Compositor>().
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/render/DrawCache.h"
#include "platform/render/FramePainter.h"
#include "platform/render/Texture.h"

namespace quillow {

class Camera;
class World;

class Compositor {
 public:
  using Layer = std::function<void(FramePainter&)>;

  explicit Compositor(World& world);

  // Draws one frame at this frame's render phase (or the next frame's, outside a frame).
  void RequestFrame() { requested_ = true; }
  bool AlwaysOn() const { return alwaysOn_; }
  void SetAlwaysOn(bool on) { alwaysOn_ = on; }

  // Draws the frame now.
  void Compose();
  // Draws the frame unless it was already drawn in this frame, so a screenshot taken at the end
  // of a frame sees that frame's picture.
  void EnsureFrame();
  // The last frame drawn; empty before the first, and after TakeFramePixels until the next.
  const Texture& Frame() const { return frame_; }
  // Hands the last frame's pixels over without a copy (a screenshot of a compositor that draws
  // on demand takes the frame itself); the frame is drawn afresh when it is next asked for.
  std::vector<Color32> TakeFramePixels();
  // The world's frame number when the last frame was drawn; -1 before the first.
  std::int64_t ComposedFrameNumber() const { return composedFrame_; }

  // Textured quads that stay put from frame to frame are laid from their kept samples (the
  // frame is the same either way); off, every quad is painted afresh in every frame and nothing
  // is kept.
  bool KeepsDraws() const { return keepsDraws_; }
  void SetKeepsDraws(bool on);
  const DrawCache& KeptDraws() const { return drawCache_; }

  // Sizes the frame to the screen and makes the storage the kept draws record into, both written
  // through once, so no frame is the first to touch their memory. Done when a scene has loaded,
  // for a compositor that is always on (the same storage is reused from scene to scene while the
  // screen keeps its size).
  void PrepareStorage();

  // Adds a screen-space layer drawn over the sprites, in pixels from the bottom left.
  void AddLayer(int order, Layer layer);

  // Writes the frame of this moment as a PNG file (drawing it first if needed); false, logged,
  // when the file cannot be written.
  bool WriteFramePng(const std::filesystem::path& path);

 private:
  struct OrderedLayer {
    int order;
    std::uint64_t sequence;
    Layer draw;
  };
  void DrawSprites(FramePainter& painter, const Camera& camera, Color32 background);

  World& world_;
  Subscription sceneLoaded_;
  Texture frame_{0, 0, false, false};
  std::vector<OrderedLayer> layers_;
  std::uint64_t nextLayer_ = 0;
  std::int64_t composedFrame_ = -1;
  bool requested_ = false;
  bool alwaysOn_ = false;
  bool keepsDraws_ = true;
  DrawCache drawCache_;
};

}  // namespace quillow
