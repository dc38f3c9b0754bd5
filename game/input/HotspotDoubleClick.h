#pragma once
// On a touch screen, a quick second tap on a hotspot (an exit, mostly) runs its double-click list
// at once, so the player need not watch the hero walk to a door they have already chosen.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace quillow {

class ActionList;
class Hotspot;

class HotspotDoubleClick : public Behaviour {
 public:
  // Scene settings. The first one set is run; while the interaction list runs, taps are ignored.
  Ref<ActionList> ExecuteOnDoubleClick;
  Ref<ActionList> ExecuteOnDoubleClickInteraction;
  bool debug = false;

  // The hotspot on this object, found when the component starts.
  Ref<Hotspot> myHotspot;
  bool hsFound = false;
  // Game time at which the last touch on this hotspot ended.
  float lastClickTime = 0;

  // A second tap came in time: stop any walk to the hotspot and run the double-click list.
  void TakeExit();

  void Start() override;
  void Update() override;

 private:
  bool hadTap_ = false;  // a touch on this hotspot has ended since the component started
};

}  // namespace quillow
