/*
 * Owns the menus in creation order, and that order decides both which menu a title finds and which
 * one lies on top. Each menu is a separate heap object, so references handed out survive growth of
 * the vector.
 */
#include "platform/framework/MenuSystem.h"

#include "platform/framework/Framework.h"

namespace quillow {

Menu& MenuSystem::CreateMenu(std::string title) {
  if (Menu* existing = Find(title)) return *existing;
  menus_.push_back(std::make_unique<Menu>(framework_, std::move(title)));
  // Laid out at once, so that the new menu has a screen rectangle before anyone draws or hit-tests
  // it.
  menus_.back()->Recalculate();
  return *menus_.back();
}

Menu* MenuSystem::Find(std::string_view title) const {
  for (const auto& menu : menus_)
    if (menu->Title() == title) return menu.get();
  return nullptr;
}

void MenuSystem::RecalculateAll() {
  for (auto& menu : menus_) menu->Recalculate();
}

Menu* MenuSystem::MenuAt(const Vector2& screenPoint) const {
  if (!systemOn_) return nullptr;
  // Menus made later are drawn over earlier ones.
  for (auto it = menus_.rbegin(); it != menus_.rend(); ++it)
    if ((*it)->IsVisible() && (*it)->ScreenRect().Contains(screenPoint)) return it->get();
  return nullptr;
}

bool MenuSystem::IsCursorOverMenu() const { return MenuAt(framework_.Cursor().CursorPosition()) != nullptr; }

void MenuSystem::Advance(float unscaledSeconds) {
  // Fades also advance while the menu system is switched off.
  for (auto& menu : menus_) menu->AdvanceFade(unscaledSeconds);
}

}  // namespace quillow
