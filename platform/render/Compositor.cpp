#include "platform/render/Compositor.h"

#include <algorithm>

#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/MaterialQuadPass.h"
#include "platform/render/RenderStats.h"
#include "platform/render/SpriteRenderer.h"

namespace quillow {
namespace {

struct SpriteDraw {
  const SpriteRenderer* renderer;
  DrawOrder order;  // distance: in front of the camera, along its view axis
  glm::mat3 unitToScreen;
};

}  // namespace

Compositor::Compositor(World& world) : world_(world) {
  world_.AddFrameHook(FramePhase::Render, [this] {
    if (!alwaysOn_ && !requested_) return;
    requested_ = false;
    Compose();
  });
  // A compositor that draws every frame (a window's) gets its storage at the load; one that only
  // draws on demand (headless runs, a snapshot or a screenshot now and then) takes no memory for
  // frames it may never draw.
  sceneLoaded_ = world_.SceneLoaded.Subscribe([this](const std::string&) {
    if (alwaysOn_) PrepareStorage();
  });
}

void Compositor::PrepareStorage() {
  const int width = std::max(0, world_.Screen().Width());
  const int height = std::max(0, world_.Screen().Height());
  if (frame_.Width() != width || frame_.Height() != height) frame_.Reinitialize(width, height);
  if (keepsDraws_) drawCache_.Reserve(width, height);
}

std::vector<Color32> Compositor::TakeFramePixels() {
  composedFrame_ = -1;
  return frame_.TakePixels();
}

void Compositor::AddLayer(int order, Layer layer) {
  layers_.push_back({order, nextLayer_++, std::move(layer)});
  std::stable_sort(layers_.begin(), layers_.end(),
                   [](const OrderedLayer& a, const OrderedLayer& b) { return a.order < b.order; });
}

void Compositor::Compose() {
  const int width = std::max(0, world_.Screen().Width());
  const int height = std::max(0, world_.Screen().Height());
  if (frame_.Width() != width || frame_.Height() != height) frame_.Reinitialize(width, height);
  FramePainter painter(frame_, keepsDraws_ ? &drawCache_ : nullptr);
  const Camera* camera = Camera::Main(world_);
  if (camera) {
    // The screen itself is opaque, whatever the background's alpha.
    Color32 background = Color32::FromColor(camera->backgroundColor);
    background.a = 255;
    DrawSprites(painter, *camera, background);
    MaterialQuadPass::Draw(world_, frame_, *camera, keepsDraws_ ? &drawCache_ : nullptr);
  } else {
    painter.Clear({0, 0, 0, 255});
  }
  for (const OrderedLayer& layer : layers_) layer.draw(painter);
  if (keepsDraws_) drawCache_.EndFrame();
  composedFrame_ = world_.Clock().FrameCount();
  ++world_.Get<RenderStats>().framesComposed;
}

void Compositor::SetKeepsDraws(bool on) {
  keepsDraws_ = on;
  if (!on) drawCache_ = DrawCache();
}

void Compositor::EnsureFrame() {
  if (composedFrame_ != world_.Clock().FrameCount()) Compose();
}

void Compositor::DrawSprites(FramePainter& painter, const Camera& camera, Color32 background) {
  const Matrix4 view = camera.ViewMatrix();
  const Matrix4 viewProjection = camera.ProjectionMatrix() * view;
  const float halfW = static_cast<float>(painter.Width()) * 0.5f;
  const float halfH = static_cast<float>(painter.Height()) * 0.5f;
  // Clip space to screen pixels, on homogeneous (x, y, w).
  const glm::mat3 toPixels(glm::vec3(halfW, 0, 0), glm::vec3(0, halfH, 0), glm::vec3(halfW, halfH, 1));

  // Kept from frame to frame, so a frame's list of sprites allocates nothing once it has grown.
  thread_local std::vector<SpriteDraw> draws;
  draws.clear();
  world_.VisitObjectsOfType<SpriteRenderer>([&](const SpriteRenderer* renderer) {
    // Objects destroyed this frame are gone before the frame is drawn.
    if (!renderer->IsActiveAndEnabled() || renderer->IsDestroyed() || renderer->GetGameObject().IsDestroyed())
      return true;
    const Sprite* sprite = renderer->GetSprite().get();
    if (!sprite || !sprite->GetTexture()) return true;
    const int layer = renderer->GetGameObject().Layer();
    if (layer >= 0 && layer < 32 && !(camera.cullingMask & (1u << layer))) return true;

    // The unit square to the sprite's quad in the object's space, mirrored about the pivot.
    const Bounds local = renderer->LocalBounds();
    const float sx = renderer->FlipX() ? -local.size.x : local.size.x;
    const float sy = renderer->FlipY() ? -local.size.y : local.size.y;
    const float ox = renderer->FlipX() ? local.Max().x : local.Min().x;
    const float oy = renderer->FlipY() ? local.Max().y : local.Min().y;
    const Matrix4 model = renderer->GetTransform().LocalToWorldMatrix();
    const Matrix4 clip = viewProjection * model;
    // Object-space (x, y, 1) to clip-space (x, y, w): the quad lies in the object's z = 0 plane.
    const glm::mat3 objectToClip(glm::vec3(clip[0].x, clip[0].y, clip[0].w), glm::vec3(clip[1].x, clip[1].y, clip[1].w),
                                 glm::vec3(clip[3].x, clip[3].y, clip[3].w));
    const glm::mat3 unitToObject(glm::vec3(sx, 0, 0), glm::vec3(0, sy, 0), glm::vec3(ox, oy, 1));

    const Vector3 centre = Vector3(view * model * Vector4(local.center, 1));
    const float distance = -centre.z;
    if (distance < camera.nearClipPlane || distance > camera.farClipPlane) return true;
    draws.push_back(
        {renderer, {renderer->SortingOrder(), distance, draws.size()}, toPixels * objectToClip * unitToObject});
    return true;
  });
  std::sort(draws.begin(), draws.end(), [](const SpriteDraw& a, const SpriteDraw& b) { return a.order < b.order; });
  // Under a first sprite that hides the whole frame (an opaque backdrop) the background would
  // be painted over everywhere: it is not painted at all.
  const bool hidden = !draws.empty() &&
                      painter.HidesFrame(draws.front().unitToScreen, *draws.front().renderer->GetSprite()->GetTexture(),
                                         draws.front().renderer->GetColor());
  if (!hidden) painter.Clear(background);
  for (const SpriteDraw& draw : draws) {
    const Sprite& sprite = *draw.renderer->GetSprite();
    painter.DrawQuad(draw.unitToScreen, *sprite.GetTexture(), sprite.GetRect(), draw.renderer->GetColor(),
                     sprite.GetTexture()->GetFilterMode() != FilterMode::Point);
  }
}

bool Compositor::WriteFramePng(const std::filesystem::path& path) {
  EnsureFrame();
  const std::vector<std::uint8_t> png = frame_.EncodeToPNG();
  std::string error = png.empty() ? "nothing to encode" : "";
  const std::filesystem::path staging = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  if (error.empty() &&
      WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                          staging / ".staging", &error))
    return true;
  world_.Log().Warning("Compositor.WriteFramePng: could not write " + path.string() + " (" + error + ")");
  return false;
}

}  // namespace quillow
