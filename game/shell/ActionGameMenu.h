#pragma once
// What a button of the game menus does, as one action of the menus' click lists: open or close a
// menu (remembering the way back), save to a slot, load a slot, change an option, quit. Built by
// GameMenus; rooms use GameMenus and need not make these themselves.
#include <string>

#include "platform/framework/Action.h"

namespace quillow {

class ActionGameMenu : public Action {
 public:
  enum class Step {
    Open,              // menuName on; the escape or title menu that was on goes off and is the way back
    Close,             // menuName off; in the title scene the title menu comes back once no game menu is on
    Back,              // menuName off and the way back on again
    EscapeFormNormal,  // the escape menu as in a room: Save shown, Quit asks to return to the title
    EscapeFormIntro,   // the escape menu on the title screen: no Save, Quit asks to end the program
    OpenEscape,        // the escape menu in the form of this scene, as the escape key opens it
    CaptureRoom,       // keep the room's picture of this moment for the next save's screenshot
    SaveSlot,          // save to slot, then the menus close; a filled slot asks first ("Overwrite")
    ConfirmOverwrite,  // the overwrite question answered yes: save to the slot it asked about
    LoadSlot,          // every game menu off, then load slot (NEWEST, NEWEST_BY_HAND)
    ChangeVolume,      // option (0 music, 1 sound effects, 2 speech) by amount, kept within 0..1
    ToggleSubtitles,
    SetLanguage,  // slot is the language index
    QuitToTitle,  // every game menu off, then the title scene
    QuitProgram,  // asks the program to end
  };

  // Slots of LoadSlot that pick a save: the newest one, or the newest but the autosave.
  static constexpr int NEWEST = -1;
  static constexpr int NEWEST_BY_HAND = -2;

  explicit ActionGameMenu(Step step = Step::Close, std::string menuName = {}, int slot = 0, float amount = 0);

  Step step;
  std::string menuName;
  int slot;
  float amount;

  float Run() override;
};

}  // namespace quillow
