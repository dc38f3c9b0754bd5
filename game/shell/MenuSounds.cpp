/*
 * Plays a short sound when a menu with a listed title opens or closes. AddTo builds one object per
 * world with a child Sound for each case, Awake subscribes to the framework's menu events, and
 * both events end in Heard, which filters by title and picks the sound.
 */
#include "game/shell/MenuSounds.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/framework/Menu.h"
#include "platform/framework/Sound.h"

namespace quillow {

namespace {
Sound& EffectObject(World& world, Transform& parent, const char* name, const char* clip, float seconds) {
  GameObject& object = world.CreateObject(name, &parent);
  auto& source = object.AddComponent<AudioSource>();
  // Keeps the effect from being heard as soon as the room is built; only Heard starts it.
  source.SetPlayOnAwake(false);
  source.SetClip(AudioClip::Create(clip, seconds));
  // Menus work while the game stands still, and are heard then too.
  source.SetFollowsGameTime(false);
  return object.AddComponent<Sound>();
}
}  // namespace

MenuSounds& MenuSounds::AddTo(World& world) {
  // One per room, whoever asks first (the room's builder or the game menus).
  if (MenuSounds* there = world.FindObjectOfType<MenuSounds>(true)) return *there;
  GameObject& object = world.CreateObject("MenuSounds");
  auto& sounds = object.AddComponent<MenuSounds>();
  sounds.open_ = Ref<Sound>(EffectObject(world, object.GetTransform(), "Menu Open Sound", "Menu Open", 0.16f));
  sounds.close_ = Ref<Sound>(EffectObject(world, object.GetTransform(), "Menu Close Sound", "Menu Close", 0.16f));
  return sounds;
}

void MenuSounds::Awake() {
  FrameworkEvents& events = GetWorld().Get<Framework>().Events();
  turnedOn_ = events.MenuTurnOn.Subscribe([this](Menu& menu, bool) { Heard(menu, true); });
  turnedOff_ = events.MenuTurnOff.Subscribe([this](Menu& menu, bool) { Heard(menu, false); });
}

// The callbacks capture this object, so they must not outlive it.
void MenuSounds::OnDestroy() {
  turnedOn_.Reset();
  turnedOff_.Reset();
}

void MenuSounds::Heard(Menu& menu, bool opened) {
  // Compares the whole title, so a menu under any other title stays silent.
  if (std::find(menus.begin(), menus.end(), menu.Title()) == menus.end()) return;
  if (Sound* sound = (opened ? open_ : close_).Get()) sound->Play();
}

}  // namespace quillow
