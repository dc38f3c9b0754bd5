#pragma once
// How an immediate-mode GUI control looks and how much room it takes: background and text colour
// per state, font, padding (inside), margin (outside, shared with the neighbour: the larger of two
// touching margins counts), fixed sizes and whether it stretches to fill its group.
#include <memory>
#include <string>

#include "platform/core/MathUtil.h"
#include "platform/ui/Text.h"

namespace quillow {

class Font;
class Texture;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

struct GuiStyleState {
  std::shared_ptr<Texture> background;
  Color textColor = Color::Black();
};

struct GuiContent {
  std::string text;
  std::shared_ptr<Texture> image;

  GuiContent() = default;
  GuiContent(std::string t) : text(std::move(t)) {}                            // NOLINT: a label is content
  GuiContent(const char* t) : text(t) {}                                       // NOLINT
  GuiContent(std::shared_ptr<Texture> picture) : image(std::move(picture)) {}  // NOLINT
  // The name a test or host finds the control by: its text, else its picture's name.
  const std::string& Label() const;
};

class GuiStyle {
 public:
  GuiStyle() = default;
  explicit GuiStyle(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  GuiStyleState normal;
  GuiStyleState hover;
  GuiStyleState active;
  // nullptr: the skin's font. 0: the skin's font size.
  std::shared_ptr<Font> font;
  int fontSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
  RectOffset padding;
  RectOffset margin;
  RectOffset border;
  // 0 means the content decides.
  float fixedWidth = 0;
  float fixedHeight = 0;
  bool stretchWidth = false;
  bool stretchHeight = false;
  bool wordWrap = false;

 private:
  std::string name_;
};

}  // namespace quillow
