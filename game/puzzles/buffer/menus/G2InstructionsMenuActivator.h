#pragma once
// Shows and hides the two instruction texts of the "Greenhouse2instructions" menu. Scene
// scripting calls the four operations; each one looks the menu up again by name first if it was
// not found before (it may be made after this component starts). A menu or element that still
// cannot be found is skipped and logged once.
#include <string>
#include <unordered_set>

#include "platform/core/Behaviour.h"
#include "platform/framework/Menu.h"

namespace quillow {

class G2InstructionsMenuActivator : public Behaviour {
 public:
  Menu* _G2InstructionsMenu = nullptr;

  void Start() override;

  void EnableOpen();
  void DisableOpen();
  void EnableMove();
  void DisableMove();
  void CheckExistence();

 private:
  void SetVisible(const char* element, bool visible);
  void LogOnce(const std::string& message);
  std::unordered_set<std::string> logged;
};

}  // namespace quillow
