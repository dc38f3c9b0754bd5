/*
 * Starts a line of speech on the first Run and, when told to wait, polls on later Runs until the
 * speech system is no longer speaking that text.
 */
#include "platform/framework/actions/ActionSpeech.h"

#include "platform/framework/Framework.h"

namespace quillow {

namespace {
// How often a waiting speech action looks whether its line is over.
constexpr float POLL_SECONDS = 0.05f;
}  // namespace

ActionSpeech::ActionSpeech(std::string line, Ref<Character> speaker, bool wait, float lineSeconds)
    : text(std::move(line)), speakerRef(std::move(speaker)), waitUntilFinish(wait), seconds(lineSeconds) {
  category = ActionCategory::Engine;
  title = "Play speech";
  description = "A character says a line.";
}

float ActionSpeech::Run() {
  SpeechSystem& speech = GetFramework().Speech();
  if (!isRunning) {
    speech.StartSpeech(speakerRef.Get(), text, -1, seconds, translations);
    if (!waitUntilFinish) return 0;
    isRunning = true;
    return POLL_SECONDS;
  }
  // The wait also ends when another line has replaced this one, since the text then differs.
  if (speech.IsSpeaking() && speech.CurrentText() == text) return POLL_SECONDS;
  isRunning = false;
  return 0;
}

}  // namespace quillow
