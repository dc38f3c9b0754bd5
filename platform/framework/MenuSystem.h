#pragma once
// All framework menus of the run, found by title. Menus are plain objects kept for the whole
// run; a pointer to one stays valid until the world ends.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/Menu.h"

namespace quillow {

class Framework;

class MenuSystem {
 public:
  explicit MenuSystem(Framework& framework) : framework_(framework) {}

  // A new menu; a title already in use gives the existing menu back.
  Menu& CreateMenu(std::string title);
  // The menu with this title, or null.
  Menu* Find(std::string_view title) const;
  const std::vector<std::unique_ptr<Menu>>& All() const { return menus_; }
  // Lays out every menu again (after a language or screen change).
  void RecalculateAll();

  // While the menu system is off, menus keep their on/off state but take no clicks and the
  // cursor never counts as over one.
  bool MenuSystemOn() const { return systemOn_; }
  void SetMenuSystemOn(bool on) { systemOn_ = on; }

  // Whether the cursor is over a visible menu.
  bool IsCursorOverMenu() const;
  // The top-most visible menu at a screen point, and the element there (either may be null).
  Menu* MenuAt(const Vector2& screenPoint) const;

  // Per frame: advances fades.
  void Advance(float unscaledSeconds);

  // The element a player steering by keys, remote or pad has chosen (null: none). The painter
  // shows it highlighted, instead of the button under the cursor, while its menu is visible.
  const MenuElement* FocusedElement() const { return focused_; }
  void SetFocusedElement(const MenuElement* element) { focused_ = element; }

 private:
  Framework& framework_;
  std::vector<std::unique_ptr<Menu>> menus_;
  bool systemOn_ = true;
  const MenuElement* focused_ = nullptr;
};

}  // namespace quillow
