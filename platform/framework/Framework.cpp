#include "platform/framework/Framework.h"

#include <utility>

#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/input/InputManager.h"
#include "platform/ui/FontLibrary.h"

namespace quillow {

Framework::Framework(World& world)
    : world_(world),
      saves_(*this),
      options_(*this),
      menus_(*this),
      actionLists_(*this),
      input_(*this),
      cursor_(*this),
      state_(*this),
      hotspots_(*this),
      inventory_(*this),
      speech_(*this) {
  log_.SetEcho(world.Config().echoLog);
  // The input manager takes each frame's input before anything else; make sure it is there.
  world.Get<InputManager>();
  world.AddFrameHook(FramePhase::BeforeUpdate, [this] { BeforeUpdate(); });
  world.AddFrameHook(FramePhase::AfterUpdate, [this] { actionLists_.Advance(); });
  sceneLoaded_ = world.SceneLoaded.Subscribe([this](const std::string&) { OnSceneLoaded(); });
  languageChanged_ = events_.ChangeLanguage.Subscribe([this](int language) { FollowLanguageInFonts(language); });
  // Menus are laid out in the screen's safe area: a new size or safe area lays them out again.
  screenChanged_ = world.Screen().Changed.Subscribe([this] { menus_.RecalculateAll(); });
}

void Framework::FollowLanguageInFonts(int language) {
  // Han characters look different in Korea, China and Japan: texts take the form of the language.
  FontFace::CjkForm form = FontFace::CjkForm::Japanese;
  // Language indexes 8 and 9 choose the Korean and Simplified Chinese forms; any other index keeps
  // the Japanese one.
  if (language == 8) form = FontFace::CjkForm::Korean;
  if (language == 9) form = FontFace::CjkForm::SimplifiedChinese;
  world_.Get<FontLibrary>().SetCjkForm(form);
}

Framework::~Framework() = default;

// The scene is searched on each call and the first character marked as player is taken; null when
// there is none.
Character* Framework::Player() const {
  for (Character* character : world_.FindObjectsOfType<Character>())
    if (character->isPlayer) return character;
  return nullptr;
}

const std::string& Framework::CurrentSceneName() const { return world_.ActiveSceneName(); }

void Framework::ChangeScene(const std::string& sceneName) {
  if (!world_.HasScene(sceneName)) {
    world_.Log().Warning("No scene named '" + sceneName + "' to change to");
    return;
  }
  const std::string& loading = settings_.loadingSceneName;
  if (!loading.empty() && sceneName != loading && world_.HasScene(loading)) {
    sceneAfterLoading_ = sceneName;
    world_.LoadScene(loading);
    return;
  }
  sceneAfterLoading_.clear();
  world_.LoadScene(sceneName);
}

void Framework::BeforeUpdate() {
  if (!started_) {
    started_ = true;
    // A run that crashed part-way through a write left its temporary file behind.
    RemoveAbandonedTemporaryFiles(world_.Folders().EngineFolder("staging"));
    FollowLanguageInFonts(options_.EnsureLoaded().language);
    saves_.GatherSaveFiles();
  }
  // The loading scene has been on screen for a frame: on to the scene behind it.
  if (!sceneAfterLoading_.empty() && world_.ActiveSceneName() == settings_.loadingSceneName)
    world_.LoadScene(std::exchange(sceneAfterLoading_, {}));
  input_.BeginFrame();
  cursor_.Update();
  menus_.Advance(world_.Clock().UnscaledDeltaTime());
  speech_.Update();

  const bool inputOn = input_.InputSystemOn();
  const Vector2 cursor = cursor_.CursorPosition();
  hotspots_.Update(cursor, inputOn);
  if (!inputOn) return;
  if (input_.ClickedThisFrame()) Click(cursor);
  if (input_.GetButtonDown("FlashHotspots")) hotspots_.FlashAll();
}

void Framework::Click(const Vector2& screenPoint) {
  if (menus_.MenuSystemOn()) {
    if (Menu* menu = menus_.MenuAt(screenPoint)) {
      // A click on a menu never reaches the room behind it.
      if (!menu->IsOn()) return;
      MenuElement* element = menu->ElementAt(screenPoint);
      if (!element) return;
      if (element->kind == MenuElementKind::InventoryBox) {
        const int slot = element->SlotAt(screenPoint);
        auto& carried = inventory_.PlayerItems();
        // A slot that is out of range or empty does nothing, but the click is still used up.
        if (slot >= 0 && slot < static_cast<int>(carried.size()) && carried[static_cast<std::size_t>(slot)])
          inventory_.Interact(*carried[static_cast<std::size_t>(slot)], -1);
        return;
      }
      // An element without a click list passes null, which Run ignores.
      actionLists_.Run(element->clickActionList);
      return;
    }
  }
  // The room gets the click when no menu lies under the point or the menu system is off, and then
  // just during gameplay.
  if (state_.IsInGameplay()) hotspots_.Click(screenPoint);
}

void Framework::OnSceneLoaded() {
  const bool restored = saves_.OnSceneLoaded();
  events_.AfterSceneChange.Invoke(restored);
  if (restored) {
    log_.Info("Finished loading the save game in scene '" + world_.ActiveSceneName() + "'");
    events_.FinishLoading.Invoke();
  }
}

}  // namespace quillow
