#include "platform/framework/MenuPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/render/Compositor.h"
#include "platform/render/FontFace.h"
#include "platform/render/FramePainter.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"

namespace quillow {

namespace {

// Whether the label, wrapped between words as the painter wraps it, fits the box at the size:
// its widest word within the width and its lines within the height.
bool LabelFits(FontFace& face, std::u32string_view text, int pixels, Vector2 box) {
  const float space = face.MeasureWidth(U" ", pixels);
  int lines = 1;
  float line = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(U" \n", start);
    if (end == std::u32string_view::npos) end = text.size();
    if (end > start) {
      const float word = face.MeasureWidth(text.substr(start, end - start), pixels);
      if (word > box.x) return false;
      if (line > 0 && line + space + word > box.x) {
        ++lines;
        line = word;
      } else {
        line += (line > 0 ? space : 0) + word;
      }
    }
    if (end < text.size() && text[end] == U'\n') {
      ++lines;
      line = 0;
    }
    start = end + 1;
  }
  return face.LineHeight(pixels) * static_cast<float>(lines) <= box.y;
}

}  // namespace

int MenuPainter::FittedPixels(FontFace* face, std::string_view label, int pixels, const Rect& rect) {
  if (!face) face = FontFace::Default();
  if (!face || pixels <= 1) return pixels;
  // A little room on either side, so a word does not touch the button's edges.
  const float inset = LABEL_INSET_SHARE * std::min(rect.width, rect.height);
  const Vector2 box{rect.width - 2 * inset, rect.height};
  // Kept from call to call: a frame of labels that fit allocates nothing.
  thread_local std::u32string text;
  FontFace::DecodeUtf8(label, text);
  if (LabelFits(*face, text, pixels, box)) return pixels;
  // The largest size below that fits (1 when none does).
  int fits = 1, fails = pixels;
  while (fails - fits > 1) {
    const int middle = (fits + fails) / 2;
    (LabelFits(*face, text, middle, box) ? fits : fails) = middle;
  }
  return fits;
}

MenuPainter::MenuPainter(World& world) : world_(&world) {
  // The callback captures this, so the painter must stay at its address for as long as the layer
  // can be drawn.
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
      const int designed = static_cast<int>(std::lround(std::clamp(wanted, 1.0f, std::max(1.0f, rect.height))));
      // Long words (German, Russian) and tall lines (CJK) shrink until they fit their box.
      const int pixels = FittedPixels(face, label, designed, rect);
      Color text = textColor;
      text.a *= alpha;
      painter.DrawText(rect, label, pixels, text, FramePainter::HorizontalAlign::Center,
                       FramePainter::VerticalAlign::Middle, true, face);
    }
  }
}

}  // namespace quillow
