#pragma once
// Speaks a line of text into samples with espeak-ng, in one of its voices ("en", "de", "ja",
// ...). The library is opened on the first line rather than when the program starts, and a
// machine without it speaks no lines (null with the reason) instead of failing.
#include <memory>
#include <string>

#include "platform/audio/ClipSamples.h"

namespace quillow {

class SpeechSynthesizer {
 public:
  // The line as mono samples at espeak-ng's rate; null with the reason in error. Texts longer
  // than MAX_TEXT_BYTES are refused: a line is a sentence or two.
  static std::shared_ptr<const ClipSamples> Speak(const std::string& text, const std::string& voice,
                                                  std::string& error);
  static constexpr std::size_t MAX_TEXT_BYTES = 2000;
  // Lines spoken are kept for the run up to this much sound (about ten minutes of speech).
  static constexpr std::size_t MAX_KEPT_BYTES = 64u << 20;

  // The browser build cannot run espeak-ng: its build speaks the game's lines ahead of time into
  // FOLDER/STEM.ogg (STEM from the voice and the text, as below), and Speak reads them from there.
  static std::string RenderedFileStem(const std::string& text, const std::string& voice);
  static void SetRenderedFolder(std::string folder);
};

}  // namespace quillow
