#pragma once
// The framework's events. Subscribe with a handler and keep the Subscription for as long as the
// handler may be called: it ends the subscription when it goes away.
#include <string>

#include "platform/core/Event.h"

namespace quillow {

class Character;
class Menu;
struct InvItem;

struct FrameworkEvents {
  // A scene has been entered; the flag says whether it was entered to restore a save game.
  Event<bool> AfterSceneChange;
  // A menu was turned on or off; the flag says whether it happened without a transition.
  Event<Menu&, bool> MenuTurnOn;
  Event<Menu&, bool> MenuTurnOff;
  // A character starts a line (speaker may be null for a narrator), with its text and line ID.
  Event<Character*, const std::string&, int> StartSpeech;
  // The language index changed; the new index is passed.
  Event<int> ChangeLanguage;
  // A save game is about to be restored (before its scene is loaded).
  Event<> BeforeLoad;
  // A save game has been restored completely.
  Event<> FinishLoading;
  // A save to this slot has been written, or has failed (the flag).
  Event<int, bool> FinishSaving;
  // The player interacted with a carried item; the icon ID is -1 for a plain click.
  Event<InvItem&, int> InventoryInteract;
};

}  // namespace quillow
