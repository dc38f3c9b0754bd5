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

void SpeechSystem::StartSpeech(Character* speaker, const std::string& text, int lineID, float seconds,
                               std::map<int, std::string> translations) {
  if (seconds <= 0) seconds = std::max(MINIMUM_SECONDS, SECONDS_PER_CHARACTER * static_cast<float>(text.size()));
  speaker_ = Ref<Character>(speaker);
  text_ = text;
  translations_ = std::move(translations);
  lineID_ = lineID;
  endsAt_ = framework_.GetWorld().Clock().Time() + seconds;
  speaking_ = true;
  // The event comes first: its handlers may size the subtitle menu for this line.
  framework_.Events().StartSpeech.Invoke(speaker, text, lineID);
  if (speaking_ && text_ == text) ShowSubtitle();
}

void SpeechSystem::ShowSubtitle() {
  const OptionsData* options = framework_.Options().Data();
  Menu* menu = framework_.Menus().Find(SUBTITLES_MENU);
  if (!menu || (options && !options->showSubtitles)) return;
  if (MenuElement* line = menu->GetElementWithName(SUBTITLES_LINE)) {
    line->label = text_;
    // The labels of an earlier line in other languages go with it.
    line->ClearTranslations();
    for (const auto& [language, translation] : translations_) line->SetLabel(language, translation);
  }
  if (!menu->TurnOn()) menu->Recalculate();
  subtitleShown_ = true;
}

void SpeechSystem::HideSubtitle() {
  if (!subtitleShown_) return;
  subtitleShown_ = false;
  if (Menu* menu = framework_.Menus().Find(SUBTITLES_MENU)) menu->TurnOff();
}

void SpeechSystem::EndSpeech() {
  HideSubtitle();
  speaking_ = false;
  text_.clear();
  translations_.clear();
  speaker_.Reset();
  lineID_ = -1;
}

void SpeechSystem::Update() {
  if (speaking_ && framework_.GetWorld().Clock().Time() >= endsAt_) EndSpeech();
}

}  // namespace quillow
