#include "platform/framework/SpeechSystem.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SpeechSynthesizer.h"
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
  if (speaking_ && text_ == text) {
    ShowSubtitle();
    SpeakAloud();
  }
}

const char* SpeechSystem::VoiceFor(int languageIndex) {
  static constexpr const char* VOICES[] = {"en", "en", "de", "es", "fr", "it", "pt", "ru", "ko", "cmn", "ja"};
  return languageIndex >= 1 && languageIndex <= 10 ? VOICES[languageIndex] : "en";
}

std::string SpeechSystem::AloudText(const std::string& text) {
  // A written line break is a pause, not two letters to read out.
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool writtenBreak = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n';
    line += writtenBreak ? ' ' : text[i];
    if (writtenBreak) ++i;
  }
  return line;
}

void SpeechSystem::SpeakAloud() {
  StopVoice();
  AudioMixer* mixer = framework_.GetWorld().TryGet<AudioMixer>();
  if (!mixer || !mixer->IsHeard()) return;
  // The record as it is: reading the language must not load the options in a heard run only.
  const OptionsData* options = framework_.Options().Data();
  const std::string line = AloudText(text_);
  std::string error;
  std::shared_ptr<AudioClip> clip;
  if (auto samples = SpeechSynthesizer::Speak(line, VoiceFor(options ? options->language : 1), error)) {
    clip = AudioClip::FromSamples("Speech", std::move(samples));
  } else {
    if (!voiceWarned_) framework_.GetWorld().Log().Warning("Lines are not spoken (" + error + "): a murmur stands in");
    voiceWarned_ = true;
    clip = AudioClip::Create("Speech Murmur", 0.9f);
  }
  voice_ = mixer->PlayOneShot(*clip, AudioMixerGroup::Speech);
}

void SpeechSystem::StopVoice() {
  if (!voice_) return;
  if (AudioMixer* mixer = framework_.GetWorld().TryGet<AudioMixer>()) mixer->StopOneShot(voice_);
  voice_ = 0;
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
  StopVoice();
  speaking_ = false;
  text_.clear();
  translations_.clear();
  speaker_.Reset();
  lineID_ = -1;
}

void SpeechSystem::Update() {
  if (AudioMixer* mixer = framework_.GetWorld().TryGet<AudioMixer>())
    if (const OptionsData* options = framework_.Options().Data())
      mixer->SetGroupVolume(AudioMixerGroup::Speech, options->speechVolume);
  if (speaking_ && framework_.GetWorld().Clock().Time() >= endsAt_) EndSpeech();
}

}  // namespace quillow
