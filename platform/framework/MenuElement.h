#pragma once
// One element of a framework menu: a label, button, picture or inventory box. Positions and sizes
// are in percent of the screen (x of its width, y of its height), measured from the menu's
// top-left corner with y growing downwards; the menu turns them into screen pixels when it is
// recalculated.
#include <map>
#include <memory>
#include <string>

#include "platform/core/MathUtil.h"

namespace quillow {

class ActionListAsset;
class Texture;

// Where a menu's layout comes from: the framework's own layout, or a user-interface canvas that
// lays itself out (then sizes are left to the canvas).
enum class MenuSource { Native, UiCanvas };

enum class MenuElementKind { Label, Button, Graphic, InventoryBox };

// Automatic elements take their size from their label; manual ones from slot size × slots.
enum class ElementSizeType { Automatic, Manual };

class MenuElement {
 public:
  explicit MenuElement(std::string title) : title_(std::move(title)) {}

  const std::string& Title() const { return title_; }

  MenuElementKind kind = MenuElementKind::Label;
  bool isVisible = true;
  std::shared_ptr<Texture> backgroundTexture;
  std::shared_ptr<Texture> highlightTexture;
  // Run when the element is clicked (buttons).
  std::shared_ptr<ActionListAsset> clickActionList;

  ElementSizeType sizeType = ElementSizeType::Manual;
  Vector2 relativePosition{0, 0};
  Vector2 slotSize{10, 5};
  int columns = 1;
  int rows = 1;
  float fontScaleFactor = 1.0f;

  // The label in a language (the plain label when that language has none of its own).
  std::string label;
  void SetLabel(int languageIndex, std::string text) { translations_[languageIndex] = std::move(text); }
  // Forgets the labels of the other languages: the plain label is then the only one.
  void ClearTranslations() { translations_.clear(); }
  const std::string& GetLabel(int languageIndex) const;

  // The element's size: all its slots together. 0 for an automatic element that has not been
  // recalculated yet.
  Vector2 GetSize() const { return size_; }
  // Gives the element a size of its own: it becomes manually sized, its slots sharing the size.
  void SetSize(const Vector2& size);
  // The far corner of the element, measured from the menu's corner: position + size.
  Vector2 GetSizeFromCorner() const { return relativePosition + size_; }
  void SetPosition(const Vector2& position) { relativePosition = position; }
  // Works the size out again from the slots (manual) or the label (automatic). A canvas-made
  // menu keeps the sizes its canvas gave.
  void RecalculateSize(MenuSource source);

  // Where the element is on screen, in pixels (origin bottom-left), as of the menu's last
  // recalculation.
  const Rect& ScreenRect() const { return screenRect_; }
  // The slot (0-based, row by row) at a screen point, or -1.
  int SlotAt(const Vector2& screenPoint) const;

 private:
  friend class Menu;
  std::string title_;
  std::map<int, std::string> translations_;
  Vector2 size_{0, 0};
  Rect screenRect_;
};

}  // namespace quillow
