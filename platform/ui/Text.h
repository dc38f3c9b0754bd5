#pragma once
// A text label on a canvas. Lines wrap at spaces to the element's width. With best fit the text is
// drawn at the largest size between the minimum and the maximum at which it fits its rectangle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace quillow {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // nullptr means the font library's default face when measured or drawn.
  const std::shared_ptr<Font>& GetFont() const { return font_; }
  void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
  int FontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
  bool ResizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool bestFit) { bestFit_ = bestFit; }
  int ResizeTextMinSize() const { return minSize_; }
  void SetResizeTextMinSize(int size) { minSize_ = size < 0 ? 0 : size; }
  int ResizeTextMaxSize() const { return maxSize_; }
  void SetResizeTextMaxSize(int size) { maxSize_ = size < 0 ? 0 : size; }
  TextAnchor Alignment() const { return alignment_; }
  void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }

  // The font measured and drawn with (the default face when none is set).
  std::shared_ptr<Font> EffectiveFont() const;
  // The size the text is drawn at: the font size, or with best fit the fitted size (worked out
  // again only when the text, its box, its font or its sizes change).
  int DrawnFontSize() const;
  // The text broken into lines at its newlines and wrapped to a width in canvas units.
  std::vector<std::string> WrapLines(float width, int size) const;
  // The width of the longest line and the height of all lines at the font size, unwrapped.
  float PreferredWidth() const;
  float PreferredHeight() const;

 private:
  std::string text_;
  std::shared_ptr<Font> font_;
  int fontSize_ = 14;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 40;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;

  // The last fitted size and what it was fitted for.
  struct FittedSize {
    std::string text;
    std::shared_ptr<Font> font;
    std::uint64_t fontMetrics = 0;
    float width = 0, height = 0, lineSpacing = 0;
    int minSize = 0, maxSize = 0;
    int size = -1;
  };
  mutable FittedSize fitted_;
};

}  // namespace quillow
