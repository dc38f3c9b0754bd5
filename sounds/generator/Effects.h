#pragma once
// The game's sound effects, synthesised: each is a short mono recipe of tones, bells and noise
// with envelopes, at 48 kHz.
#include <string>
#include <vector>

namespace soundgen {

struct Effect {
  std::string clip;  // the clip name the game plays it by
  std::vector<float> samples;
};

std::vector<Effect> MakeEffects();

}  // namespace soundgen
