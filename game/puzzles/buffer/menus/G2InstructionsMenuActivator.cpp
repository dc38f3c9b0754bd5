/*
 * The four public operations share one path through SetVisible, which makes sure the menu is
 * known, finds the element by name and writes only its isVisible flag. The menu pointer is kept
 * between calls and CheckExistence searches again only while it is null, so the menu it points to
 * must outlive its use here.
 */
#include "game/puzzles/buffer/menus/G2InstructionsMenuActivator.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

void G2InstructionsMenuActivator::Start() {
  _G2InstructionsMenu = GetWorld().Get<Framework>().Menus().Find("Greenhouse2instructions");
}

void G2InstructionsMenuActivator::CheckExistence() {
  if (!_G2InstructionsMenu) _G2InstructionsMenu = GetWorld().Get<Framework>().Menus().Find("Greenhouse2instructions");
}

void G2InstructionsMenuActivator::EnableOpen() { SetVisible("G2instructionsText3Open", true); }
void G2InstructionsMenuActivator::DisableOpen() { SetVisible("G2instructionsText3Open", false); }
void G2InstructionsMenuActivator::EnableMove() { SetVisible("G2instructionsText4Move", true); }
void G2InstructionsMenuActivator::DisableMove() { SetVisible("G2instructionsText4Move", false); }

void G2InstructionsMenuActivator::SetVisible(const char* element, bool visible) {
  CheckExistence();
  if (!_G2InstructionsMenu) {
    LogOnce("G2InstructionsMenuActivator: no menu \"Greenhouse2instructions\"");
    return;
  }
  MenuElement* found = _G2InstructionsMenu->GetElementWithName(element);
  if (!found) {
    LogOnce(std::string("G2InstructionsMenuActivator: menu \"Greenhouse2instructions\" has no element \"") + element +
            "\"");
    return;
  }
  found->isVisible = visible;
}

void G2InstructionsMenuActivator::LogOnce(const std::string& message) {
  // The second value from insert is true only for a text not yet in the set, so calls repeated
  // with the same missing element warn once, while another element name still gets its own
  // warning.
  if (logged.insert(message).second) GetWorld().Log().Warning(message);
}

}  // namespace quillow
