/*
 * Breaks a label's text into lines and measures them to find the size it is drawn at. Newlines
 * split the text into paragraphs first; WrapLines then wraps each one at spaces, and DrawnFontSize
 * repeats that at falling sizes until the result fits the box, keeping the answer in fitted_. The
 * preferred sizes skip the wrapping and use the plain font size even when best fit is on.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/render/FontFace.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"

namespace quillow {

namespace {
// The result has at least one entry: empty text gives one empty paragraph, and "a\n" gives "a" and
// "".
std::vector<std::string> SplitParagraphs(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const auto nl = text.find('\n', start);
    out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}
}  // namespace

std::shared_ptr<Font> Text::EffectiveFont() const {
  if (font_) return font_;
  return GetWorld().Get<FontLibrary>().DefaultFont();
}

std::vector<std::string> Text::WrapLines(float width, int size) const {
  const auto font = EffectiveFont();
  std::vector<std::string> lines;
  for (const std::string& paragraph : SplitParagraphs(text_)) {
    std::string line;
    std::size_t pos = 0;
    bool any = false;
    // The test includes the end position, so an empty paragraph still yields one line and a
    // trailing space is kept.
    while (pos <= paragraph.size()) {
      auto space = paragraph.find(' ', pos);
      if (space == std::string::npos) space = paragraph.size();
      const std::string word = paragraph.substr(pos, space - pos);
      const std::string candidate = line.empty() && !any ? word : line + " " + word;
      // The first word is taken whatever its width, so a word wider than the limit gets a line of
      // its own. If five characters fit, "aa bb cc" becomes "aa bb" and "cc".
      if (any && font->MeasureWidth(candidate, static_cast<float>(size)) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      any = true;
      pos = space + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

int Text::DrawnFontSize() const {
  if (!bestFit_) return fontSize_;
  const RectTransform* rect = GetRectTransform();
  if (!rect) return fontSize_;
  const Vector2 box = rect->Size();
  const auto font = EffectiveFont();
  FittedSize& f = fitted_;
  const std::uint64_t metrics = font && font->Face() ? font->Face()->MetricsSerial() : 0;
  // The stored size starts at -1, so the first call cannot match. A new input to the fit must be
  // added to this test and to FittedSize.
  if (f.size >= 0 && f.text == text_ && f.font == font && f.fontMetrics == metrics && f.width == box.x &&
      f.height == box.y && f.lineSpacing == lineSpacing_ && f.minSize == minSize_ && f.maxSize == maxSize_)
    return f.size;
  // The largest size whose wrapped lines fit the box in height and whose lines fit in width.
  int fittedSize = minSize_;
  // Going down from the maximum makes the first fit the largest. With 10 and 40 it tries 40 to 11;
  // 10 is the fallback and is not tested, so text may still overflow at it.
  for (int size = std::max(maxSize_, minSize_); size > minSize_; --size) {
    const auto lines = WrapLines(box.x, size);
    const float height = static_cast<float>(lines.size()) * font->LineHeight(static_cast<float>(size)) * lineSpacing_;
    bool fits = height <= box.y;
    // Wrapping cannot split a word, so a line may still be too wide.
    for (const auto& line : lines) fits = fits && font->MeasureWidth(line, static_cast<float>(size)) <= box.x;
    if (fits) {
      fittedSize = size;
      break;
    }
  }
  fitted_ = {text_, font, metrics, box.x, box.y, lineSpacing_, minSize_, maxSize_, fittedSize};
  return fittedSize;
}

float Text::PreferredWidth() const {
  const auto font = EffectiveFont();
  float widest = 0;
  for (const auto& line : SplitParagraphs(text_))
    widest = std::max(widest, font->MeasureWidth(line, static_cast<float>(fontSize_)));
  return widest;
}

float Text::PreferredHeight() const {
  const auto font = EffectiveFont();
  const auto lines = SplitParagraphs(text_);
  return static_cast<float>(lines.size()) * font->LineHeight(static_cast<float>(fontSize_)) * lineSpacing_;
}

}  // namespace quillow
