#pragma once
// Lines spoken by characters: starting one raises the start-of-speech event, and the line stays
// current for its duration (game time). While a line is spoken, and the player's options show
// subtitles, the menu "Subtitles" is on with the line in its element "SubsLineLabel". When the run
// is heard, the line is also spoken (espeak-ng, in the voice of the framework's language; a
// murmur where no voice can be had) through the mixer's speech group at the player's speech
// volume, and stops with the line.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Ref.h"

namespace quillow {

class Character;
class Framework;

class SpeechSystem {
 public:
  explicit SpeechSystem(Framework& framework) : framework_(framework) {}

  // speaker may be null (a narrator). A duration of 0 or less is worked out from the text's
  // length. A line already playing is replaced. translations, by language index, are the line in
  // the other languages: the subtitle shows the one of the language of the moment, also after a
  // switch while the line is on.
  void StartSpeech(Character* speaker, const std::string& text, int lineID = -1, float seconds = 0,
                   std::map<int, std::string> translations = {});
  void EndSpeech();
  bool IsSpeaking() const { return speaking_; }
  const std::string& CurrentText() const { return text_; }
  Character* Speaker() const { return speaker_.Get(); }
  int LineID() const { return lineID_; }

  // Per frame: ends the line when its time is over.
  void Update();

  static constexpr const char* SUBTITLES_MENU = "Subtitles";
  static constexpr const char* SUBTITLES_LINE = "SubsLineLabel";
  // espeak-ng's voice for a language index (1 English ... 10 Japanese; English otherwise).
  static const char* VoiceFor(int languageIndex);
  // A line's text as it is read out: a written line break ("\\n" in its text) is a pause.
  static std::string AloudText(const std::string& text);

 private:
  void ShowSubtitle();
  void HideSubtitle();
  void SpeakAloud();
  void StopVoice();

  Framework& framework_;
  Ref<Character> speaker_;
  std::string text_;
  std::map<int, std::string> translations_;
  int lineID_ = -1;
  double endsAt_ = 0;
  bool speaking_ = false;
  bool subtitleShown_ = false;
  std::uint64_t voice_ = 0;
  bool voiceWarned_ = false;
};

}  // namespace quillow
