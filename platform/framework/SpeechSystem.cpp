#include "platform/framework/SpeechSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

namespace {
// A line without a set duration stays this long per character, and at least the minimum.
constexpr float SECONDS_PER_CHARACTER = 0.07f;
constexpr float MINIMUM_SECONDS = 1.5f;
}  // namespace

void SpeechSystem::StartSpeech(Character* speaker, const std::string& text, int lineID, float seconds) {
  if (seconds <= 0) seconds = std::max(MINIMUM_SECONDS, SECONDS_PER_CHARACTER * static_cast<float>(text.size()));
  speaker_ = Ref<Character>(speaker);
  text_ = text;
  lineID_ = lineID;
  endsAt_ = framework_.GetWorld().Clock().Time() + seconds;
  speaking_ = true;
  framework_.Events().StartSpeech.Invoke(speaker, text, lineID);
}

void SpeechSystem::EndSpeech() {
  speaking_ = false;
  text_.clear();
  speaker_.Reset();
  lineID_ = -1;
}

void SpeechSystem::Update() {
  if (speaking_ && framework_.GetWorld().Clock().Time() >= endsAt_) EndSpeech();
}

}  // namespace quillow
