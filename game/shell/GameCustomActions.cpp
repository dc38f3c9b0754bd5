/*
 * Ties the editor titles of the game's custom actions to factories that create them. Maker turns
 * an action class into a factory, GameCustomActions holds the resulting table, and
 * FindGameCustomAction searches it, so an action without a row here can't be found by title.
 */
#include "game/shell/GameCustomActions.h"

#include "game/achievements/ActionCallGamecenter.h"
#include "game/achievements/ActionTriggerAchievement.h"
#include "game/save/ActionCheckIfSavegameIsFromDemo.h"
#include "game/save/ActionOverwriteLastSaveWithAutosave.h"
#include "game/shell/ActionChangeLanguage.h"
#include "game/shell/ActionChangeObjectState.h"
#include "game/shell/ActionCheckSwitchPlatform.h"
#include "game/shell/ActionClearInventoryItems.h"
#include "game/shell/ActionDebugLog.h"
#include "game/shell/ActionSaveWhenSafe.h"
#include "game/shell/ActionShowHints.h"

namespace quillow {

namespace {
// T must be default-constructible and convertible to Action. Each call of the returned function
// makes a new object, so two callers never share one action's settings.
template <class T>
std::function<std::shared_ptr<Action>()> Maker() {
  return [] { return std::make_shared<T>(); };
}
}  // namespace

const std::vector<GameCustomAction>& GameCustomActions() {
  using Kind = GameCustomAction::Kind;
  // Built on the first call and kept until the program ends, so the returned reference and
  // pointers to its rows stay valid.
  static const std::vector<GameCustomAction> table{
      {"ActionCheckIfSavegameIsFromDemo", "Check if Autosave was made with the demo", Kind::Check,
       Maker<ActionCheckIfSavegameIsFromDemo>()},
      {"ActionOverwriteLastSaveWithAutosave", "Replace last with Autosave", Kind::Plain,
       Maker<ActionOverwriteLastSaveWithAutosave>()},
      {"ActionSaveWhenSafe", "Save When Safe", Kind::Plain, Maker<ActionSaveWhenSafe>()},
      {"ActionChangeLanguage", "Set Language", Kind::Plain, Maker<ActionChangeLanguage>()},
      {"ActionTriggerAchievement", "Set achievement", Kind::Plain, Maker<ActionTriggerAchievement>()},
      {"ActionCallGamecenter", "Call Gamecenter", Kind::Plain, Maker<ActionCallGamecenter>()},
      {"ActionCheckSwitchPlatform", "Check if platform is Switch", Kind::Check, Maker<ActionCheckSwitchPlatform>()},
      {"ActionClearInventoryItems", "Remove all inventory Items", Kind::Plain, Maker<ActionClearInventoryItems>()},
      {"ActionDebugLog", "Debug log", Kind::Plain, Maker<ActionDebugLog>()},
      {"ActionShowHints", "ShowHints", Kind::Plain, Maker<ActionShowHints>()},
      {"ActionChangeObjectState", "Change object state", Kind::Plain, Maker<ActionChangeObjectState>()},
  };
  return table;
}

// Compares the title exactly, not the class name: "Debug log" finds its row, while
// "ActionDebugLog" and "debug log" give null.
const GameCustomAction* FindGameCustomAction(const std::string& title) {
  for (const GameCustomAction& row : GameCustomActions())
    if (row.title == title) return &row;
  return nullptr;
}

}  // namespace quillow
