/*
 * Turns the world's canvases into painter calls. Draw picks the canvases that get a turn of their
 * own, sorts them and hands each to DrawTree, which walks the objects below and calls DrawGraphics
 * on those it may show. DrawGraphics takes each graphic's screen rectangle and chooses the painter
 * call for its kind. Later calls cover earlier ones, so the order of the walk is the stacking
 * order.
 */
#include "platform/render/CanvasPass.h"

#include <algorithm>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/FramePainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quillow {
namespace {

using HAlign = FramePainter::HorizontalAlign;
using VAlign = FramePainter::VerticalAlign;

// An anchor names a row and a column: this takes the column and Vertical the row, so MiddleRight
// becomes Right here and Middle there.
HAlign Horizontal(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return HAlign::Center;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return HAlign::Right;
    default: return HAlign::Left;
  }
}

VAlign Vertical(TextAnchor anchor) {
  switch (anchor) {
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return VAlign::Middle;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return VAlign::Bottom;
    default: return VAlign::Top;
  }
}

// The sprite's proportions, centred in the rectangle.
Rect FitAspect(const Rect& box, const Sprite& sprite) {
  const Rect& r = sprite.GetRect();
  // Keeps the divisions below from dividing by zero; the box then comes back unchanged.
  if (r.width <= 0 || r.height <= 0 || box.width <= 0 || box.height <= 0) return box;
  // The smaller ratio lets the whole sprite fit: 50 by 50 in a 200 by 100 box at (0, 0) gives
  // min(4, 2) = 2, so 100 by 100 at (50, 0).
  const float scale = std::min(box.width / r.width, box.height / r.height);
  const float w = r.width * scale, h = r.height * scale;
  return {box.x + (box.width - w) * 0.5f, box.y + (box.height - h) * 0.5f, w, h};
}

void DrawText(const Text& text, const RectTransform& rect, FramePainter& painter) {
  if (text.GetText().empty()) return;
  const std::shared_ptr<Font> font = text.EffectiveFont();
  if (!font || !font->HasOutlines()) return;
  const Rect screen = rect.ScreenRect();
  const Vector2 size = rect.Size();
  // Canvas units to pixels, as the element is scaled on the screen.
  float pixelsPerUnit = 1;
  // An element 40 units high that covers 80 pixels has 2 pixels per unit, so font size 14 is drawn
  // at 28 pixels. Without a height the canvas's own factor stands in.
  if (size.y > 0) pixelsPerUnit = screen.height / size.y;
  else if (const Canvas* canvas = text.GetCanvas()) pixelsPerUnit = canvas->ScaleFactor();
  const int fontSize = text.DrawnFontSize();
  const float pixelSize = static_cast<float>(fontSize) * pixelsPerUnit;
  if (!(pixelSize > 0)) return;
  // Lines are wrapped in canvas units at the unscaled font size; the painter gets pixels.
  const std::vector<std::string> lines = text.WrapLines(size.x, fontSize);
  painter.DrawTextLines(screen, lines, font, pixelSize, font->LineHeight(pixelSize) * text.LineSpacing(),
                        text.GetColor(), Horizontal(text.Alignment()), Vertical(text.Alignment()));
}

void DrawGraphics(const GameObject& object, FramePainter& painter) {
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled() || component->IsDestroyed()) continue;
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (!graphic) continue;
    const RectTransform* rect = graphic->GetRectTransform();
    if (!rect) continue;
    if (const auto* image = dynamic_cast<const Image*>(graphic)) {
      const Rect screen = rect->ScreenRect();
      const Sprite* sprite = image->GetSprite().get();
      // A sprite without a texture draws nothing; the plain rectangle is for an image with no
      // sprite.
      if (sprite && sprite->GetTexture())
        painter.DrawSprite(image->PreserveAspect() ? FitAspect(screen, *sprite) : screen, *sprite, image->GetColor());
      else if (!sprite)
        painter.FillRect(screen, image->GetColor());
    } else if (const auto* raw = dynamic_cast<const RawImage*>(graphic)) {
      if (raw->GetTexture()) painter.DrawTexture(rect->ScreenRect(), *raw->GetTexture(), raw->GetColor(), raw->UvRect());
      else painter.FillRect(rect->ScreenRect(), raw->GetColor());
    } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
      DrawText(*text, *rect, painter);
    }
  }
}

// Depth first from a canvas's object; a canvas below that sorts on its own is drawn in its own
// turn, and a switched-off canvas below hides what lies on it.
void DrawTree(const GameObject& object, const Canvas& root, FramePainter& painter) {
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  // The root is exempt: one that overrides sorting would otherwise end its own walk here.
  if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas != &root) {
    if (canvas->OverrideSorting() || !canvas->IsActiveAndEnabled()) return;
  }
  DrawGraphics(object, painter);
  for (const Transform* child : object.GetTransform().Children()) DrawTree(child->GetGameObject(), root, painter);
}

}  // namespace

void CanvasPass::Draw(World& world, FramePainter& painter) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
    if (!canvas->IsActiveAndEnabled() || canvas->IsDestroyed()) continue;
    if (!canvas->IsRootCanvas() && !canvas->OverrideSorting()) continue;
    // A canvas that sorts on its own is still hidden with a switched-off canvas above it.
    bool shown = true;
    // DrawTree starts at the canvas's own object and does not look above it, so canvases higher up
    // are checked here.
    for (const GameObject* above = canvas->GetGameObject().Parent(); above && shown; above = above->Parent())
      if (const Canvas* c = above->GetComponent<Canvas>()) shown = c->IsActiveAndEnabled();
    if (shown) roots.push_back(canvas);
  }
  // Stable, so equal orders stay as found: A, B and C with orders 5, 0 and 5 are drawn B, A, C.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->EffectiveSortingOrder() < b->EffectiveSortingOrder();
  });
  for (const Canvas* canvas : roots) DrawTree(canvas->GetGameObject(), *canvas, painter);
}

}  // namespace quillow
