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
        Color fill = rect.Contains(cursor) ? buttonHoverColor : buttonColor;
        fill.a *= alpha;
        painter.FillRect(rect, fill);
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
