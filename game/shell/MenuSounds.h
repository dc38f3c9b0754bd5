#pragma once
// The menus' sounds: a soft blip up when one of the player's menus opens and down when it closes
// (the escape menu and its sub-menus by default; the subtitles, conversation and inventory bars
// come and go by themselves and stay quiet). MenuSounds::AddTo(world) in a room with menus.
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/framework/Sound.h"

namespace quillow {

class Menu;
class Sound;
class World;

class MenuSounds : public Behaviour {
 public:
  std::vector<std::string> menus = {"EscapeMenu", "Options", "Save", "Load", "Quit", "QuitIntro"};

  // Adds the room's menu sounds, or finds them when the room has them already.
  static MenuSounds& AddTo(World& world);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Heard(Menu& menu, bool opened);

  Ref<Sound> open_;
  Ref<Sound> close_;
  Subscription turnedOn_;
  Subscription turnedOff_;
};

}  // namespace quillow
