#pragma once
// Composes the game's tunes: one style per room (key, mode, chords, instruments, rhythm), and
// from it a pad, a bass line, a melody and, where the room has a pulse, drums. Deterministic:
// the same style gives the same notes on every build.
#include <string>

#include "NoteList.h"

namespace soundgen {

// The tune of a track in the game's room music table (by its clip name), with that tempo and
// length in bars.
NoteList ComposeTrack(const std::string& clip, int beatsPerMinute, int bars);

}  // namespace soundgen
