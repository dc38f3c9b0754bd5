#include "game/puzzles/mechanical/sigil_wheel/SigilWheelCursorOverlay.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Compositor.h"
#include "platform/render/Texture.h"

namespace quillow {
namespace {

// The compositor keeps its layers for the whole run, so the layer is added once and draws for
// whichever overlay is current.
struct CursorOverlayLayer {
  bool added = false;
  Ref<SigilWheelCursorOverlay> current;
};

constexpr int CURSORLAYERORDER = 1000;

void DrawCursor(World& world, FramePainter& painter) {
  SigilWheelCursorOverlay* overlay = world.Get<CursorOverlayLayer>().current.Get();
  if (!overlay || !overlay->IsActiveAndEnabled()) return;
  Framework* framework = world.TryGet<Framework>();
  if (!framework) return;
  const CursorIcon& icon = framework->Cursor().pointerIcon;
  if (!icon.texture || icon.texture->Width() == 0) return;
  // Icon sizes are fractions of the screen's width.
  const float side = icon.size * static_cast<float>(painter.Width());
  const float height = side * static_cast<float>(icon.texture->Height()) / static_cast<float>(icon.texture->Width());
  const Vector2 at = framework->Cursor().CursorPosition();
  const bool arrow = icon.texture == overlay->arrowTexture;
  const Rect rect =
      arrow ? Rect{at.x, at.y - height, side, height} : Rect{at.x - side * 0.5f, at.y - height * 0.5f, side, height};
  painter.DrawTexture(rect, *icon.texture, Color::White());
}

}  // namespace

void SigilWheelCursorOverlay::Awake() {
  World& world = GetWorld();
  CursorOverlayLayer& layer = world.Get<CursorOverlayLayer>();
  layer.current = this;
  if (layer.added) return;
  layer.added = true;
  World* run = &world;
  world.Get<Compositor>().AddLayer(CURSORLAYERORDER, [run](FramePainter& painter) { DrawCursor(*run, painter); });
}

}  // namespace quillow
