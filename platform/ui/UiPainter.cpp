/*
 * Paints canvases and the immediate-mode GUI through two compositor layers. For the canvases it
 * walks the object tree under each root canvas, lists the visible graphics with their sort keys,
 * sorts the list and draws it from back to front, choosing the painter call by the graphic's type.
 * The GUI needs no sorting: its commands are drawn in the order they are stored, after their
 * rectangles are turned to the frame's upward y axis.
 */
#include "platform/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Compositor.h"
#include "platform/render/FramePainter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quillow {

namespace {
// One graphic to draw, with its sort keys in order of weight. The graphic pointer is meant for the
// current frame's drawing only.
struct Item {
  int sortingOrder;
  std::size_t root;
  // The object's place in the walk through its root's tree, not its nesting level.
  int depth;
  std::size_t listed;
  Graphic* graphic;
};

// Starts at the object itself and goes up to the top, so one disabled canvas hides everything
// beneath it, nested canvases included.
bool CanvasChainEnabled(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent())
    if (const Canvas* c = o->GetComponent<Canvas>())
      if (!c->Enabled()) return false;
  return true;
}

// Together with Vertical this splits an anchor into its two axes: MiddleRight gives Right here and
// Middle there.
FramePainter::HorizontalAlign Horizontal(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return FramePainter::HorizontalAlign::Center;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
      return FramePainter::HorizontalAlign::Right;
    default:
      return FramePainter::HorizontalAlign::Left;
  }
}

FramePainter::VerticalAlign Vertical(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return FramePainter::VerticalAlign::Middle;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
      return FramePainter::VerticalAlign::Bottom;
    default:
      return FramePainter::VerticalAlign::Top;
  }
}

// The part of a rectangle a picture of this aspect fills when it keeps its proportions.
Rect Fit(const Rect& box, float aspect) {
  // Without a usable aspect or height the divisions below have no meaning, so the whole box is
  // filled.
  if (aspect <= 0 || box.height <= 0) return box;
  // A box too wide for the picture keeps its height: 200 by 100 with aspect 1 gives a width of
  // 100, moved in by 50. Otherwise the width is kept: 100 by 200 with aspect 2 gives a height of
  // 50, moved up by 75.
  if (box.width / box.height > aspect) {
    const float w = box.height * aspect;
    return Rect{box.x + (box.width - w) * 0.5f, box.y, w, box.height};
  }
  const float h = box.width / aspect;
  return Rect{box.x, box.y + (box.height - h) * 0.5f, box.width, h};
}

void DrawGraphic(FramePainter& painter, Graphic& graphic) {
  const RectTransform* rt = graphic.GetRectTransform();
  if (!rt) return;
  const Rect rect = rt->ScreenRect();
  const Color color = graphic.GetColor();
  if (auto* image = dynamic_cast<Image*>(&graphic)) {
    const auto& sprite = image->GetSprite();
    // An image without a picture still shows, as a plain rectangle in its colour.
    if (!sprite || !sprite->GetTexture()) {
      painter.FillRect(rect, color);
      return;
    }
    const Rect source = sprite->GetRect();
    const Rect target = image->PreserveAspect() && source.height > 0 ? Fit(rect, source.width / source.height) : rect;
    painter.DrawSprite(target, *sprite, color);
  } else if (auto* raw = dynamic_cast<RawImage*>(&graphic)) {
    if (raw->GetTexture()) painter.DrawTexture(rect, *raw->GetTexture(), color, raw->UvRect());
    else painter.FillRect(rect, color);
  } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
    const Canvas* canvas = text->GetCanvas();
    // The font size is in canvas units while the rectangle is already on the screen, so only the
    // size is scaled: 14 at scale 1.5 is drawn at 21 pixels.
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const int pixels = static_cast<int>(std::lround(static_cast<float>(text->DrawnFontSize()) * scale));
    const auto font = text->EffectiveFont();
    painter.DrawText(rect, text->GetText(), pixels, color, Horizontal(text->Alignment()), Vertical(text->Alignment()),
                     true, font ? font->Face() : nullptr);
  }
}
}  // namespace

// Both layers capture this object's address, so it must stay in place for as long as the
// compositor can call them.
UiPainter::UiPainter(World& world) : world_(&world) {
  auto& compositor = world.Get<Compositor>();
  compositor.AddLayer(CANVAS_LAYER, [this](FramePainter& p) { DrawCanvases(p); });
  compositor.AddLayer(GUI_LAYER, [this](FramePainter& p) { DrawGui(p); });
}

void UiPainter::DrawCanvases(FramePainter& painter) {
  // Kept from frame to frame, so listing the graphics allocates nothing once they have grown.
  thread_local std::vector<Item> items;
  thread_local std::vector<GameObject*> stack;
  items.clear();
  std::size_t rootIndex = 0;
  world_->VisitObjectsOfType<Canvas>([&](Canvas* canvas) {
    // Nested canvases are reached by the walk from their root; starting from them too would list
    // their graphics twice.
    if (!canvas->IsRootCanvas()) return true;
    const std::size_t root = rootIndex++;
    int depth = 0;
    stack.assign(1, &canvas->GetGameObject());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // Skipping an object here also skips its children, since they are pushed only further down.
      if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
      const int here = depth++;
      o->VisitComponents<Graphic>([&](Graphic* g) {
        // The graphic's own canvas gives the sorting order, so a nested canvas can rise above or
        // sink below the rest of its root.
        Canvas* own = g->GetCanvas();
        if (own && g->IsActiveAndEnabled() && CanvasChainEnabled(*o))
          items.push_back(Item{own->EffectiveSortingOrder(), root, here, items.size(), g});
        return true;
      });
      const auto& children = o->GetTransform().Children();
      // The stack hands back the last push first, so children go on in reverse: for A and B, A and
      // all beneath it come out before B.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
    }
    return true;
  });
  // Graphics alike in all three keep the order they were listed in.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.root != b.root) return a.root < b.root;
    if (a.depth != b.depth) return a.depth < b.depth;
    // The listing index is unique, which settles every tie; std::sort alone does not keep equal
    // items in order.
    return a.listed < b.listed;
  });
  for (const Item& item : items) DrawGraphic(painter, *item.graphic);
}

void UiPainter::DrawGui(FramePainter& painter) {
  // Needed to flip y: on a screen 600 high, a rectangle at y 10 with height 20 lands at 570.
  const float height = static_cast<float>(world_->Screen().Height());
  for (const GuiDrawCommand& c : world_->Get<Gui>().DrawCommands()) {
    // GUI rectangles count from the top; the frame counts from the bottom.
    const Rect screen{c.rect.x, height - c.rect.y - c.rect.height, c.rect.width, c.rect.height};
    switch (c.kind) {
      case GuiDrawCommand::Kind::Background:
        // A command without a texture draws nothing here, unlike an image on a canvas.
        if (c.texture) painter.DrawTexture(screen, *c.texture, c.color);
        break;
      case GuiDrawCommand::Kind::Texture:
        if (c.texture) painter.DrawTexture(screen, *c.texture, c.color, c.uv);
        break;
      case GuiDrawCommand::Kind::Text:
        painter.DrawText(screen, c.text, c.fontSize, c.color, Horizontal(c.alignment), Vertical(c.alignment), false,
                         c.font ? c.font->Face() : nullptr);
        break;
    }
  }
}

}  // namespace quillow
