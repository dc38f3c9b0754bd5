#pragma once
// The achievements screen the social interface opens over the game: every achievement with
// "Unlocked" or "Locked", drawn by the immediate-mode GUI. Escape or a click closes it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/GuiStyle.h"

namespace quillow {

class GuiSkin;

class AchievementsScreen : public Behaviour {
 public:
  struct Entry {
    std::string title;
    bool unlocked = false;
  };
  std::vector<Entry> entries;
  // The list could not be loaded: every entry shows locked, and the screen says so.
  bool loadFailed = false;

  void Update() override;
  void OnGUI() override;
  void Close();

 private:
  std::shared_ptr<GuiSkin> skin_;
  float skinScale_ = 0;
  // The texts drawn, rewritten in place every frame so that an open screen allocates nothing.
  GuiContent heading_;
  std::vector<GuiContent> rows_;
  GuiContent hint_{"Escape or click to close"};
};

}  // namespace quillow
