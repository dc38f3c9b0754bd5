/*
 * Sizes an element in percent of the screen, from its label or its slots, and maps screen points
 * to slots. Menu::Recalculate runs RecalculateSize first and then derives the pixel rectangle from
 * the result, so SlotAt answers for the last layout.
 */
#include "platform/framework/MenuElement.h"
#include "platform/core/Utf8.h"

#include <algorithm>

namespace quillow {

namespace {
// Rough text metrics of the menu font, in percent of the screen at font scale 1.
constexpr float CHARACTER_WIDTH = 0.6f;
constexpr float LINE_HEIGHT = 2.5f;
constexpr float LABEL_PADDING = 1.0f;

std::size_t CharacterCount(const std::string& text) {
  // Count UTF-8 code points, not bytes: Cyrillic and CJK labels are as wide per letter.
  return Utf8::CodePointCount(text);
}
}  // namespace

const std::string& MenuElement::GetLabel(int languageIndex) const {
  auto it = translations_.find(languageIndex);
  // An empty translation counts as none, so the plain label shows instead.
  return it != translations_.end() && !it->second.empty() ? it->second : label;
}

void MenuElement::RecalculateSize(MenuSource source) {
  if (source == MenuSource::UiCanvas) return;
  if (sizeType == ElementSizeType::Automatic) {
    // Ten characters at font scale 1 give 10 * 0.6 + 2 * 1 = 8 wide and 2.5 + 2 * 1 = 4.5 high.
    const float chars = static_cast<float>(CharacterCount(label));
    slotSize = {chars * CHARACTER_WIDTH * fontScaleFactor + 2 * LABEL_PADDING,
                LINE_HEIGHT * fontScaleFactor + 2 * LABEL_PADDING};
  }
  size_ = {slotSize.x * static_cast<float>(std::max(columns, 1)), slotSize.y * static_cast<float>(std::max(rows, 1))};
}

void MenuElement::SetSize(const Vector2& size) {
  sizeType = ElementSizeType::Manual;
  // Divided by the slot counts so that the next RecalculateSize multiplies back to the same size.
  slotSize = {size.x / static_cast<float>(std::max(columns, 1)), size.y / static_cast<float>(std::max(rows, 1))};
  size_ = size;
}

int MenuElement::SlotAt(const Vector2& screenPoint) const {
  if (!screenRect_.Contains(screenPoint)) return -1;
  const int cols = std::max(columns, 1);
  const int rowCount = std::max(rows, 1);
  const float slotW = screenRect_.width / static_cast<float>(cols);
  const float slotH = screenRect_.height / static_cast<float>(rowCount);
  if (slotW <= 0 || slotH <= 0) return -1;
  const int col = std::min(cols - 1, static_cast<int>((screenPoint.x - screenRect_.x) / slotW));
  // Screen y grows upwards but rows count from the top, hence the distance from YMax; the cap
  // keeps the bottom edge in the last row.
  const int row = std::min(rowCount - 1, static_cast<int>((screenRect_.YMax() - screenPoint.y) / slotH));
  return row * cols + col;
}

}  // namespace quillow
