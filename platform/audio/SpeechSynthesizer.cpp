/*
 * Turns a line of text and a voice name into mono samples, or into a null result with an error
 * text. Natively, Speak takes a lock, lets Library open and start espeak-ng once, looks for the
 * line among those kept, and otherwise synthesizes it while Collect appends the samples to the
 * clip that the shared pointer names. The browser build decodes a file from the rendered folder
 * instead, so there SetRenderedFolder has to come before Speak.
 */
#include "platform/audio/SpeechSynthesizer.h"

#include <dlfcn.h>
#include <espeak-ng/speak_lib.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "platform/audio/ClipDecoder.h"

namespace quillow {

namespace {

#ifndef __EMSCRIPTEN__
// A non-empty failure means that the pointers must not be called, as some may still be null.
struct Espeak {
  decltype(&::espeak_Initialize) Initialize = nullptr;
  decltype(&::espeak_SetSynthCallback) SetSynthCallback = nullptr;
  decltype(&::espeak_SetVoiceByName) SetVoiceByName = nullptr;
  decltype(&::espeak_SetParameter) SetParameter = nullptr;
  decltype(&::espeak_Synth) Synth = nullptr;
  int sampleRate = 0;
  std::string failure;
};

// Filled by the callback while one line is spoken (under the lock below).
std::vector<float>* speaking = nullptr;

// espeak-ng hands over 16-bit samples block by block, and a null wav once synthesis has ended.
// Dividing by 32768 maps -32768 to -1 and 16384 to 0.5. Returning 0 lets the synthesis go on; 1
// would abort it.
int Collect(short* wav, int count, espeak_EVENT*) {
  if (wav && speaking)
    for (int i = 0; i < count; ++i) speaking->push_back(static_cast<float>(wav[i]) / 32768.0f);
  return 0;
}

template <class F>
void Resolve(void* library, const char* name, F& function, std::string& missing) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (!function && missing.empty()) missing = name;
}

Espeak& Library() {
  static Espeak espeak;
  static std::once_flag once;
  std::call_once(once, [] {
    void* library = dlopen("libespeak-ng.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      espeak.failure = "espeak-ng is not installed (libespeak-ng.so.1)";
      return;
    }
    std::string missing;
    Resolve(library, "espeak_Initialize", espeak.Initialize, missing);
    Resolve(library, "espeak_SetSynthCallback", espeak.SetSynthCallback, missing);
    Resolve(library, "espeak_SetVoiceByName", espeak.SetVoiceByName, missing);
    Resolve(library, "espeak_SetParameter", espeak.SetParameter, missing);
    Resolve(library, "espeak_Synth", espeak.Synth, missing);
    if (!missing.empty()) {
      espeak.failure = "espeak-ng has no " + missing;
      return;
    }
    // In this mode Synth returns only when the synthesis is complete, which Speak relies on when
    // it clears the shared pointer straight afterwards. The result is the sample rate in Hz, or
    // negative on an error.
    espeak.sampleRate = espeak.Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (espeak.sampleRate <= 0) {
      espeak.failure = "espeak-ng did not start (its voice data is missing?)";
      return;
    }
    espeak.SetSynthCallback(Collect);
  });
  return espeak;
}
#endif

std::string& RenderedFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

// Files rendered ahead of time are found by this name alone, so a change to the constants or to
// the order of the bytes makes the existing ones unreachable.
std::string SpeechSynthesizer::RenderedFileStem(const std::string& text, const std::string& voice) {
  // FNV-1a over the voice, a separator and the text: stable across builds and machines.
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](unsigned char c) { hash = (hash ^ c) * 1099511628211ull; };
  for (char c : voice) add(static_cast<unsigned char>(c));
  // Without the zero byte, voice "en" with text "a" and voice "e" with text "na" would feed the
  // same bytes and share a file.
  add(0);
  for (char c : text) add(static_cast<unsigned char>(c));
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string stem = "line-";
  // Goes from the top four bits down to the lowest, so leading zeros stay and 16 digits always
  // follow the prefix.
  for (int shift = 60; shift >= 0; shift -= 4) stem += DIGITS[(hash >> shift) & 0xf];
  return stem;
}

void SpeechSynthesizer::SetRenderedFolder(std::string folder) { RenderedFolder() = std::move(folder); }

std::shared_ptr<const ClipSamples> SpeechSynthesizer::Speak(const std::string& text, const std::string& voice,
                                                            std::string& error) {
  // The limit counts bytes, not characters: in a script that takes three UTF-8 bytes a character,
  // 2000 bytes hold 666 of them.
  if (text.empty() || text.size() > MAX_TEXT_BYTES) {
    error = text.empty() ? "nothing to say" : "the line is too long to speak";
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  if (RenderedFolder().empty()) {
    error = "espeak-ng is not available in the browser";
    return nullptr;
  }
  std::string why;
  if (auto clip = ClipDecoder::DecodeFile(RenderedFolder() + "/" + RenderedFileStem(text, voice) + ".ogg", why))
    return clip;
  error = "the line \"" + text + "\" was not spoken ahead of time (" + why + ")";
  return nullptr;
#else
  static std::mutex lock;  // espeak-ng speaks one line at a time
  std::lock_guard<std::mutex> held(lock);
  Espeak& espeak = Library();
  if (!espeak.failure.empty()) {
    error = espeak.failure;
    return nullptr;
  }
  // espeak-ng's samples for a line depend on what it spoke before (its filters carry on), so the
  // same line spoken again in a run is the one spoken first: a replay in the same program then
  // hears what the recorded run heard.
  static std::map<std::pair<std::string, std::string>, std::shared_ptr<const ClipSamples> > spoken;
  static std::size_t spokenBytes = 0;
  const auto key = std::make_pair(voice, text);
  if (auto it = spoken.find(key); it != spoken.end()) return it->second;
  if (espeak.SetVoiceByName(voice.c_str()) != EE_OK) {
    error = "espeak-ng has no voice '" + voice + "'";
    return nullptr;
  }
  // An absolute rate in words per minute (the final 0 means not relative). Being constant it is
  // not part of the key above; a rate that varied would have to be.
  espeak.SetParameter(espeakRATE, 185, 0);
  auto clip = std::make_shared<ClipSamples>();
  clip->channels = 1;
  clip->sampleRate = espeak.sampleRate;
  // The lock taken above makes this clip the only one being filled.
  speaking = &clip->samples;
  const espeak_ERROR result =
      espeak.Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  speaking = nullptr;
  if (result != EE_OK || clip->samples.empty()) {
    error = "espeak-ng could not speak the line";
    return nullptr;
  }
  // When the new line takes the total past the limit, all kept lines go and the count restarts
  // with this one. Clips already handed out live on through their shared pointers. At 4 bytes a
  // sample, the 64 MiB hold 16,777,216 samples.
  spokenBytes += clip->samples.size() * sizeof(float);
  if (spokenBytes > MAX_KEPT_BYTES) {
    spoken.clear();
    spokenBytes = clip->samples.size() * sizeof(float);
  }
  spoken.emplace(key, clip);
  return clip;
#endif
}

}  // namespace quillow
