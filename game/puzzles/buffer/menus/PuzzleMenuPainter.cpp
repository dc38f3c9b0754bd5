/*
 * Install adds one compositor layer, and its callback walks the framework's menus afresh each time
 * it runs, so changes of visibility, alpha or language show at the next drawing. Panels are filled
 * before their elements, which therefore lie on top.
 */
#include "game/puzzles/buffer/menus/PuzzleMenuPainter.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Compositor.h"

namespace quillow {
namespace {

struct PainterInstalled {
  bool installed = false;
};

void DrawMenus(World& world, FramePainter& painter) {
  Framework& framework = world.Get<Framework>();
  const int language = framework.Options().Data() ? framework.Options().Data()->language : 0;
  for (const auto& menu : framework.Menus().All()) {
    if (!menu->IsVisible()) continue;
    const float alpha = menu->Alpha();
    painter.FillRect(menu->ScreenRect(), {0.05f, 0.07f, 0.08f, 0.82f * alpha});
    for (const auto& element : menu->Elements()) {
      if (!element->isVisible) continue;
      const Rect& area = element->ScreenRect();
      // A picture without uploaded pixels counts as none: the element then falls through to its
      // label, with a plain fill beneath it if it is a button.
      if (element->backgroundTexture && !element->backgroundTexture->UploadedPixels().empty()) {
        painter.DrawTexture(area, *element->backgroundTexture, {1, 1, 1, alpha});
        continue;
      }
      if (element->kind == MenuElementKind::Button) painter.FillRect(area, {0.2f, 0.32f, 0.36f, alpha});
      painter.DrawText(area, element->GetLabel(language), 18, {0.92f, 0.96f, 0.9f, alpha},
                       FramePainter::HorizontalAlign::Center, FramePainter::VerticalAlign::Middle);
    }
  }
}

}  // namespace

void PuzzleMenuPainter::Install(World& world) {
  // The flag is stored in the world itself, so each world gets its own layer.
  bool& installed = world.Get<PainterInstalled>().installed;
  if (installed) return;
  installed = true;
  // The layer keeps this plain pointer, so the world must still exist whenever the layer is drawn.
  World* run = &world;
  world.Get<Compositor>().AddLayer(LAYERORDER, [run](FramePainter& painter) { DrawMenus(*run, painter); });
}

}  // namespace quillow
