#pragma once
// The adventure framework: one per run, world.Get<Framework>(). Everything the game asks of the
// framework is reached from here: settings and options, menus, action lists, the cursor and the
// framework's input, the game state, the player and navigation, hotspots, inventory, speech,
// global variables, events, the save system and the framework's own log.
//
// Each frame the framework works after the components' start callbacks and before their update
// (input, cursor, menu fades, hotspots, clicks), and runs waiting action lists after the update.
#include <string>

#include "platform/core/EngineLog.h"
#include "platform/core/Event.h"
#include "platform/framework/ActionCheck.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/ActionListAsset.h"
#include "platform/framework/ActionListManager.h"
#include "platform/framework/Character.h"
#include "platform/framework/Conversation.h"
#include "platform/framework/CursorSystem.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/FrameworkInput.h"
#include "platform/framework/FrameworkSettings.h"
#include "platform/framework/GameState.h"
#include "platform/framework/GlobalVariables.h"
#include "platform/framework/Hotspot.h"
#include "platform/framework/HotspotSystem.h"
#include "platform/framework/InventorySystem.h"
#include "platform/framework/MenuSystem.h"
#include "platform/framework/NavigationSystem.h"
#include "platform/framework/OptionsSystem.h"
#include "platform/framework/SaveSystem.h"
#include "platform/framework/Sound.h"
#include "platform/framework/SpeechSystem.h"
#include "platform/framework/actions/ActionChangeScene.h"
#include "platform/framework/actions/ActionConversation.h"
#include "platform/framework/actions/ActionLogLine.h"
#include "platform/framework/actions/ActionMenuState.h"
#include "platform/framework/actions/ActionPlaySound.h"
#include "platform/framework/actions/ActionRunList.h"
#include "platform/framework/actions/ActionSaveOrLoad.h"
#include "platform/framework/actions/ActionSpeech.h"
#include "platform/framework/actions/ActionWait.h"

namespace quillow {

class World;

class Framework {
 public:
  explicit Framework(World& world);
  Framework(const Framework&) = delete;
  Framework& operator=(const Framework&) = delete;
  ~Framework();

  World& GetWorld() const { return world_; }

  FrameworkSettings& Settings() { return settings_; }
  OptionsSystem& Options() { return options_; }
  MenuSystem& Menus() { return menus_; }
  ActionListManager& ActionLists() { return actionLists_; }
  CursorSystem& Cursor() { return cursor_; }
  FrameworkInput& Input() { return input_; }
  GameState& State() { return state_; }
  NavigationSystem& Navigation() { return navigation_; }
  HotspotSystem& Hotspots() { return hotspots_; }
  InventorySystem& Inventory() { return inventory_; }
  SpeechSystem& Speech() { return speech_; }
  GlobalVariables& Variables() { return variables_; }
  FrameworkEvents& Events() { return events_; }
  SaveSystem& Saves() { return saves_; }
  // The framework's log: file operations and its own notices, apart from the engine log.
  EngineLog& Log() { return log_; }

  // The player: the first active character marked as the player, or null.
  Character* Player() const;

  const std::string& CurrentSceneName() const;
  // Moves on to another scene at the end of the frame; an unknown name is logged and ignored.
  // With a loading scene set (settings' loadingSceneName) the way leads through it: the loading
  // scene comes up at the end of this frame and shows for one frame, then the target is loaded.
  void ChangeScene(const std::string& sceneName);
  // The scene waiting behind the loading scene ("" when none).
  const std::string& SceneAfterLoading() const { return sceneAfterLoading_; }

  // The game asks for the program to end (quit from the title screen). Hosts read it once a frame
  // and stop; nothing else happens in the run.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  void BeforeUpdate();
  void OnSceneLoaded();
  void Click(const Vector2& screenPoint);
  void FollowLanguageInFonts(int language);

  World& world_;
  EngineLog log_;
  FrameworkSettings settings_;
  FrameworkEvents events_;
  GlobalVariables variables_;
  SaveSystem saves_;
  OptionsSystem options_;
  MenuSystem menus_;
  ActionListManager actionLists_;
  FrameworkInput input_;
  CursorSystem cursor_;
  GameState state_;
  NavigationSystem navigation_;
  HotspotSystem hotspots_;
  InventorySystem inventory_;
  SpeechSystem speech_;
  Subscription sceneLoaded_;
  Subscription languageChanged_;
  Subscription screenChanged_;
  bool started_ = false;
  bool quitRequested_ = false;
  std::string sceneAfterLoading_;
};

}  // namespace quillow
