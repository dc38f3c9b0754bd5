#include "platform/framework/MenuPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Compositor.h"
#include "platform/render/FramePainter.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"

namespace quillow {

MenuPainter::MenuPainter(World& world) : world_(&world) {
  world.Get<Compositor>().AddLayer(MENU_LAYER, [this](FramePainter& p) { Draw(p); });
}

void MenuPainter::Draw(FramePainter& painter) {
  Framework& framework = world_->Get<Framework>();
  const OptionsData* options = framework.Options().Data();
  const int language = options ? options->language : 0;
  const auto font = world_->Get<FontLibrary>().Load(fontResource);
  FontFace* face = font ? font->Face() : nullptr;
  // Labels follow the shorter side, so a portrait screen does not get landscape-sized letters.
  const float screenSide = static_cast<float>(std::min(painter.Width(), painter.Height()));
  const Vector2 cursor = framework.Cursor().CursorPosition();
  // A focused element is the one highlighted; the cursor's hover waits until the focus goes.
  const MenuElement* focused = framework.Menus().FocusedElement();
  const float ring = std::max(2.0f, std::round(FOCUS_RING_SHARE * screenSide));

  for (const auto& menu : framework.Menus().All()) {
    if (!menu->IsVisible() || menu->source == MenuSource::UiCanvas) continue;
    const float alpha = menu->Alpha();
    Color panel = panelColor;
    panel.a *= alpha * menu->panelOpacity;
    painter.FillRect(menu->ScreenRect(), panel);
    for (const auto& element : menu->Elements()) {
      if (!element->isVisible) continue;
      const Rect& rect = element->ScreenRect();
      if (rect.width <= 0 || rect.height <= 0) continue;
      if (element->backgroundTexture) {
        painter.DrawTexture(rect, *element->backgroundTexture, {1, 1, 1, alpha});
      } else if (element->kind == MenuElementKind::Button) {
        const bool highlighted = focused ? element.get() == focused : rect.Contains(cursor);
        Color fill = highlighted ? buttonHoverColor : buttonColor;
        fill.a *= alpha;
        painter.FillRect(rect, fill);
      }
      if (element.get() == focused) {
        Color edge = focusColor;
        edge.a *= alpha;
        painter.FillRect({rect.x - ring, rect.y - ring, rect.width + 2 * ring, ring}, edge);
        painter.FillRect({rect.x - ring, rect.YMax(), rect.width + 2 * ring, ring}, edge);
        painter.FillRect({rect.x - ring, rect.y, ring, rect.height}, edge);
        painter.FillRect({rect.XMax(), rect.y, ring, rect.height}, edge);
      }
      const std::string& label = element->GetLabel(language);
      if (label.empty()) continue;
      const float wanted = LINE_SHARE * screenSide * element->fontScaleFactor * menu->LayoutScale();
      const int pixels = static_cast<int>(std::lround(std::clamp(wanted, 1.0f, std::max(1.0f, rect.height))));
      Color text = textColor;
      text.a *= alpha;
      painter.DrawText(rect, label, pixels, text, FramePainter::HorizontalAlign::Center,
                       FramePainter::VerticalAlign::Middle, true, face);
    }
  }
}

}  // namespace quillow
