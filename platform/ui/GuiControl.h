#pragma once
// What the immediate-mode GUI drew in its last repaint pass: the controls (for tests and the
// headless host to find by label and press) and the drawing commands (for the compositor).
#include <memory>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/ui/Text.h"

namespace quillow {

class Font;
class Texture;

enum class GuiControlKind { Label, Box, Button, ToolbarButton, Slider, Texture, Area };

struct GuiControl {
  GuiControlKind kind = GuiControlKind::Label;
  // The text, or the picture's name for a picture without text.
  std::string label;
  // GUI coordinates: origin at the top left of the screen, y down.
  Rect rect;
  // A toolbar button's place in its toolbar.
  int index = -1;
  bool pressed = false;
};

struct GuiDrawCommand {
  enum class Kind { Background, Text, Texture };
  Kind kind = Kind::Background;
  Rect rect;  // GUI coordinates
  std::string styleName;
  std::shared_ptr<Texture> texture;
  Rect uv{0, 0, 1, 1};
  Color color = Color::White();
  std::string text;
  std::shared_ptr<Font> font;
  int fontSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace quillow
