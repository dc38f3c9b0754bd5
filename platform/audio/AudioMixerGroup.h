#pragma once
// The mixer's groups: every source plays through one of them, and the group's volume (the
// player's option where the framework keeps one, times the mixer snapshot in force) scales it.
namespace quillow {

enum class AudioMixerGroup { SoundEffects, Music, Speech, Count };

}  // namespace quillow
