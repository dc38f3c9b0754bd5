#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace soundgen {

namespace {

constexpr double RATE = 48000;
constexpr double TAU = 6.283185307179586;

struct Noise {
  std::uint32_t state = 0x9E3779B9u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFF) / float(0x800000) - 1.0f;
  }
};

// A buffer of the length, filled by a function of the time in seconds.
std::vector<float> Render(double seconds, const std::function<double(double)>& at) {
  std::vector<float> out(static_cast<std::size_t>(seconds * RATE));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(at(static_cast<double>(i) / RATE));
  return out;
}

// Attack then exponential decay; 0 before the start.
double Envelope(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A struck bell: a few inharmonic partials, each dying away at its own pace.
double Bell(double t, double hertz, double decay) {
  if (t < 0) return 0;
  static constexpr double PARTIALS[][3] = {{1.0, 1.0, 1.0}, {2.76, 0.45, 0.6}, {5.40, 0.25, 0.35}, {8.93, 0.12, 0.2}};
  double v = 0;
  for (const auto& p : PARTIALS) v += p[1] * std::sin(TAU * hertz * p[0] * t) * Envelope(t, 0.002, decay * p[2]);
  return v * 0.5;
}

// A plucked or blown tone with a few harmonics.
double Tone(double t, double hertz, double attack, double decay, double brightness = 0.5) {
  if (t < 0) return 0;
  double v = 0;
  for (int h = 1; h <= 5; ++h) v += std::pow(brightness, h - 1) * std::sin(TAU * hertz * h * t) / h;
  return v * Envelope(t, attack, decay) * 0.6;
}

double Hz(int midiKey) { return 440.0 * std::pow(2.0, (midiKey - 69) / 12.0); }

// Noise through a two-pole low-pass whose corner follows the function of time.
std::vector<float> FilteredNoise(double seconds, const std::function<double(double)>& corner,
                                 const std::function<double(double)>& level, std::uint32_t seed) {
  Noise noise{seed};
  double low = 0, lower = 0;
  return Render(seconds, [&](double t) {
    const double a = 1 - std::exp(-TAU * corner(t) / RATE);
    low += a * (noise.Next() - low);
    lower += a * (low - lower);
    return lower * level(t);
  });
}

// Scales the effect so its loudest sample is at the peak, and fades its last 5 ms to silence.
std::vector<float> Finish(std::vector<float> s, float peak = 0.8f) {
  float loudest = 0;
  for (float v : s) loudest = std::max(loudest, std::fabs(v));
  const float gain = loudest > 0 ? peak / loudest : 0;
  const std::size_t tail = std::min<std::size_t>(s.size(), 240);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] *= gain;
    if (i >= s.size() - tail) s[i] *= static_cast<float>(s.size() - i) / static_cast<float>(tail);
  }
  return s;
}

std::vector<float> Mix(std::vector<float> a, const std::vector<float>& b, float bGain = 1) {
  if (b.size() > a.size()) a.resize(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) a[i] += b[i] * bGain;
  return a;
}

// A chord or arpeggio of bells: (key, start seconds) pairs.
std::vector<float> Bells(double seconds, std::initializer_list<std::pair<int, double>> notes, double decay) {
  return Render(seconds, [&](double t) {
    double v = 0;
    for (const auto& [key, start] : notes) v += Bell(t - start, Hz(key), decay);
    return v;
  });
}

}  // namespace

std::vector<Effect> MakeEffects() {
  std::vector<Effect> e;
  // The slide puzzle: wood sliding on wood, a knock as a tile lands on its target, a bright chime.
  e.push_back({"SlideMovementSound",
               Finish(FilteredNoise(0.28, [](double t) { return 300 + 1200 * std::sin(M_PI * t / 0.28); },
                                    [](double t) { return std::sin(M_PI * t / 0.28); }, 7),
                      0.3f)});
  e.push_back({"ClickInPlaceSound",
               Finish(Mix(Render(0.18, [](double t) { return Tone(t, 880, 0.001, 0.03, 0.3); }),
                          FilteredNoise(0.05, [](double) { return 3000; }, [](double t) { return Envelope(t, 0.0005, 0.01); }, 3), 0.6f),
                      0.7f)});
  e.push_back({"SolvedPuzzleSound", Finish(Bells(1.45, {{72, 0}, {76, 0.12}, {79, 0.24}, {84, 0.36}}, 0.5))});
  // The sigil wheel: a stone step with a low thump, a metal latch, a deep chord.
  e.push_back({"sigil wheel step",
               Finish(Mix(FilteredNoise(0.35, [](double t) { return 900 - 1500 * t; }, [](double t) { return Envelope(t, 0.01, 0.08); }, 11),
                          Render(0.35, [](double t) { return Tone(t, 110 - 60 * t, 0.003, 0.07, 0.2); })),
                      0.6f)});
  e.push_back({"sigil click in place",
               Finish(Mix(Render(0.28, [](double t) { return Bell(t, 1560, 0.08); }),
                          FilteredNoise(0.04, [](double) { return 6000; }, [](double t) { return Envelope(t, 0.0005, 0.008); }, 5)),
                      0.6f)});
  e.push_back({"sigil wheel solved", Finish(Bells(1.95, {{50, 0}, {57, 0.05}, {62, 0.1}, {69, 0.5}, {74, 0.62}}, 0.9))});
  // The circle puzzle.
  e.push_back({"Snap", Finish(Render(0.14, [](double t) { return Tone(t, 1320, 0.0005, 0.02, 0.6); }), 0.6f)});
  e.push_back({"Turn", Finish(FilteredNoise(0.48, [](double t) { return 400 + 800 * t; },
                                            [](double t) { return std::sin(M_PI * t / 0.48) * (0.7 + 0.3 * std::sin(TAU * 18 * t)); }, 13),
                              0.45f)});
  e.push_back({"Chime", Finish(Bells(0.58, {{84, 0}, {91, 0.06}}, 0.25), 0.6f)});
  e.push_back({"Locked", Finish(Render(0.28, [](double t) {
                                  return (std::sin(TAU * 98 * t) + 0.5 * std::sin(TAU * 104 * t)) * Envelope(t, 0.005, 0.08);
                                }), 0.5f)});
  e.push_back({"Hand Over", Finish(Render(0.28, [](double t) { return Tone(t, 520 + 900 * t, 0.004, 0.08, 0.4); }), 0.55f)});
  e.push_back({"Fanfare", Finish(Render(2.45, [](double t) {
                                   double v = 0;
                                   const int keys[][3] = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {72, 76, 79}};
                                   const double starts[] = {0, 0.35, 0.7, 1.05};
                                   for (int c = 0; c < 4; ++c)
                                     for (int k : keys[c]) v += Tone(t - starts[c], Hz(k), 0.03, c == 3 ? 0.9 : 0.3, 0.8);
                                   return v;
                                 }))});
  // The shell's dripping tap: one drop, then quiet.
  e.push_back({"drip", Finish(Render(1.45, [](double t) {
                                return std::sin(TAU * (700 * t + 9000 * t * t)) * Envelope(t, 0.001, 0.02) * (t < 0.15);
                              }), 0.5f)});
  // The storm over the fogged vault.
  e.push_back({"Thunder", Finish(FilteredNoise(3.9, [](double t) { return 180 + 400 * std::exp(-t * 3); },
                                               [](double t) { return Envelope(t, 0.05, 1.1) * (0.8 + 0.2 * std::sin(TAU * 3 * t)); }, 17),
                                 0.8f)});
  // Menus: a soft rising blip when a menu opens, a falling one when it closes, a tick for a press.
  e.push_back({"Menu Open", Finish(Render(0.16, [](double t) { return Tone(t, 660 + 1200 * t, 0.003, 0.05, 0.3); }), 0.4f)});
  e.push_back({"Menu Close", Finish(Render(0.16, [](double t) { return Tone(t, 880 - 1200 * t, 0.003, 0.05, 0.3); }), 0.4f)});
  e.push_back({"Menu Click", Finish(Render(0.06, [](double t) { return Tone(t, 1800, 0.0005, 0.01, 0.2); }), 0.35f)});
  // The buffer level: a shield picked up, dropped, a checkpoint, being caught, a gate opening.
  e.push_back({"Shield Pickup", Finish(Bells(0.5, {{79, 0}, {86, 0.07}}, 0.2), 0.55f)});
  e.push_back({"Shield Drop", Finish(Render(0.25, [](double t) { return Tone(t, 420 - 500 * t, 0.002, 0.06, 0.5); }), 0.5f)});
  e.push_back({"Checkpoint", Finish(Bells(0.7, {{76, 0}, {83, 0.1}, {88, 0.2}}, 0.25), 0.5f)});
  e.push_back({"Caught", Finish(Mix(Render(0.9, [](double t) { return Tone(t, 300 * std::exp(-t * 2), 0.01, 0.3, 0.8); }),
                                    FilteredNoise(0.9, [](double t) { return 2000 * std::exp(-t * 4); }, [](double t) { return Envelope(t, 0.01, 0.25); }, 19)),
                                0.6f)});
  e.push_back({"Gate Open", Finish(Mix(FilteredNoise(1.9, [](double t) { return 200 + 300 * t; }, [](double t) { return std::sin(M_PI * t / 1.9); }, 23),
                                       Bells(1.9, {{55, 1.2}, {62, 1.3}}, 0.4)),
                                   0.6f)});
  // The signal sheet's refresh when the line comes back: a short burst of static.
  e.push_back({"Signal Crackle", Finish(FilteredNoise(0.06, [](double) { return 5200.0; },
                                                      [](double t) { return Envelope(t, 0.002, 0.012); }, 41),
                                        0.35f)});
  // The bug reporter: sending goes up in a soft sweep, a failure falls in two low notes.
  e.push_back({"Bug Report Sending", Finish(Render(0.3, [](double t) { return Tone(t, 500 + 1400 * t, 0.01, 0.1, 0.4); }), 0.25f)});
  e.push_back({"Bug Report Failed", Finish(Render(0.55, [](double t) {
                                             return Tone(t, 330, 0.005, 0.12, 0.6) + Tone(t - 0.2, 247, 0.005, 0.2, 0.6);
                                           }), 0.5f)});
  // A spoken line where no voice can be synthesised: a murmur of syllables.
  e.push_back({"Speech Murmur", Finish(Render(0.9, [](double t) {
                                         const double syllable = std::fmod(t, 0.15) / 0.15;
                                         const double pitch = 180 + 40 * std::sin(TAU * 1.3 * t);
                                         return Tone(syllable * 0.15, pitch, 0.01, 0.05, 0.7) * (t < 0.88);
                                       }), 0.4f)});
  return e;
}

}  // namespace soundgen
