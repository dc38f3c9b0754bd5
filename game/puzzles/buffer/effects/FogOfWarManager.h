#pragma once
// A fog of war over the ground plane: a square fog texture, restored to the fog colour and
// cleared (made fully transparent) in a disc around the revealer that registered last, worked
// out every frame and drawn and uploaded again whenever the disc moved.
// The texture is the main texture of the material on the manager's own object; the fog pixel
// under the manager's position is the texture's centre and `_pixelsPerUnit` fog pixels make one
// world unit along x and z.
//
// One manager per scene, reached through Instance() while it lives. A manager whose set-up
// failed (no material, a world scale of 0) stays inert: it takes no revealers and never touches
// a texture.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace quillow {

class Revealer;

class FogOfWarManager : public Behaviour {
 public:
  // Scene settings.
  int _textureSize = 256;
  Color _fogOfWarColor{0.05f, 0.06f, 0.1f, 0.92f};
  std::uint32_t _fogOfWarLayer = 0;  // layer mask of the fog plane
  Ref<Renderer> mRenderer;

  // The manager of the current run's scene; nullptr when there is none.
  static FogOfWarManager* Instance();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Makes the revealer the fog's one revealer.
  void RegisterRevealer(Revealer& revealer);
  void ClearPixels();
  // Clears the pixels within radius world units of the pixel (originX, originY); the disc is cut
  // at the texture's edges.
  void CreateCircle(int originX, int originY, int radius);

  bool IsReady() const { return ready; }
  const std::shared_ptr<Texture>& FogTexture() const { return _texture; }
  int PixelsPerUnit() const { return _pixelsPerUnit; }
  Vector2 CenterPixel() const { return _centerPixel; }
  // The revealers that still exist.
  std::vector<Revealer*> Revealers() const;

 private:
  std::shared_ptr<Texture> _texture;
  // The texture's own CPU-side pixels, so writing them "into the texture" costs nothing before
  // the upload.
  std::span<Color32> _pixels;
  std::vector<Ref<Revealer>> _revealers;
  // The discs cleared in the picture uploaded last, and this frame's (kept for their storage).
  struct Disc {
    int x, y, radius;
    bool operator==(const Disc&) const = default;
  };
  std::vector<Disc> drawnDiscs_, discs_;
  bool drawn_ = false;
  int _pixelsPerUnit = 0;
  Vector2 _centerPixel{0, 0};
  bool ready = false;
};

}  // namespace quillow
