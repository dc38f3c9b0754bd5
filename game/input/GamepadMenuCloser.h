#pragma once
// The back button for framework menus: the pad's inspect button (on release) or the escape key
// runs the closing list of every listed menu that is on.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace quillow {

class ActionListAsset;

class GamepadMenuCloser : public Behaviour {
 public:
  // Scene settings, side by side: MenuCloseActionLists[i] closes the menu MenuNames[i] (an entry
  // may be empty: that menu is only logged).
  std::vector<std::string> MenuNames;
  std::vector<std::shared_ptr<ActionListAsset>> MenuCloseActionLists;

  void Update() override;
};

}  // namespace quillow
