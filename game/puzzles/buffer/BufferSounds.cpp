/*
 * Builds sound objects and connects them to a scene that already exists, by adding a play action
 * to its action lists or by handing a sound pointer to a component. Nothing is played here. Each
 * function must run after the pieces it looks up are built, and only once per scene, since every
 * call creates new sounds.
 */
#include "game/puzzles/buffer/BufferSounds.h"

#include <string>

#include "game/puzzles/buffer/navigation/DaroRarazBufferNavigation.h"
#include "game/puzzles/buffer/signal/CrackleC.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/ActionListAsset.h"
#include "platform/framework/Framework.h"
#include "platform/framework/Menu.h"
#include "platform/framework/Sound.h"
#include "platform/framework/actions/ActionPlaySound.h"

namespace quillow {

namespace {

// A sound effect on an object of its own, played when something asks.
Sound& Effect(World& world, const std::string& clip, float seconds) {
  GameObject& object = world.CreateObject(clip + " Sound");
  auto& source = object.AddComponent<AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(AudioClip::Create(clip, seconds));
  return object.AddComponent<Sound>();
}

// The scene's action list of this name plays the sound at its end; false without such a list.
bool PlayAtEndOf(World& world, const std::string& listName, Sound& sound) {
  // A missing object and an object without an action list both leave the list null, which becomes
  // the false that ends the shield loop.
  GameObject* holder = world.Find(listName);
  auto* list = holder ? holder->GetComponent<ActionList>() : nullptr;
  if (list) list->Add<ActionPlaySound>(&sound);
  return list != nullptr;
}

}  // namespace

void BufferSounds::AddToChase(World& world) {
  Sound& pickup = Effect(world, "Shield Pickup", 0.5f);
  // The condition does the work and the body stays empty. With lists 1 to 3 present, number 4
  // returns false and ends the loop; a gap at 2 would leave 3 silent.
  for (int shield = 1; PlayAtEndOf(world, "CollectedShield" + std::to_string(shield), pickup); ++shield) {
  }
  // The sound is an argument, so its object is created even when the list turns out to be missing.
  PlayAtEndOf(world, "CaughtActions", Effect(world, "Caught", 0.9f));
  PlayAtEndOf(world, "GateOpenActions", Effect(world, "Gate Open", 1.9f));
  PlayAtEndOf(world, "ReachedEndActions", Effect(world, "Fanfare", 2.5f));
  if (auto* navigation = world.FindObjectOfType<DaroRarazBufferNavigation>(true)) {
    // The navigation keeps bare pointers, so these sound objects must outlive its use of them.
    navigation->dropSound = &Effect(world, "Shield Drop", 0.25f);
    navigation->checkpointSound = &Effect(world, "Checkpoint", 0.7f);
  }
}

void BufferSounds::AddToSignalSheet(World& world, CrackleC& sheet) {
  sheet.crackleSound = &Effect(world, "Signal Crackle", 0.06f);
}

void BufferSounds::AddToPuzzleMenus(World& world) {
  // One click sound is shared by all the buttons.
  Sound& click = Effect(world, "Menu Click", 0.06f);
  if (AudioSource* source = click.Source()) source->SetFollowsGameTime(false);
  for (const char* title : {"Controls", "ShieldHarmonica", "Greenhouse2instructions", "SignalSync"})
    if (Menu* menu = world.Get<Framework>().Menus().Find(title))
      for (const auto& element : menu->Elements())
        if (element->kind == MenuElementKind::Button && element->clickActionList)
          element->clickActionList->Add<ActionPlaySound>(&click);
}

}  // namespace quillow
