#pragma once
// Writes a tune as a Standard MIDI File (format 1: a tempo track, then one track per channel).
#include <string>

#include "NoteList.h"

namespace soundgen {

bool WriteMidiFile(const NoteList& tune, const std::string& path);

}  // namespace soundgen
