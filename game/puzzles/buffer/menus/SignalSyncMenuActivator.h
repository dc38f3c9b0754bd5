#pragma once
// Turns the menu named MenuName on and off, with its transition, for scene scripting. Each
// operation looks the menu up again first if it was not found before; a menu that still cannot
// be found is skipped and logged once.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/framework/Menu.h"

namespace quillow {

class SignalSyncMenuActivator : public Behaviour {
 public:
  std::string MenuName;
  Menu* _SignalSyncMenu = nullptr;

  void Start() override;

  void EnableMenu();
  void DisableMenu();
  void CheckExistence();

 private:
  bool loggedMissing = false;
};

}  // namespace quillow
