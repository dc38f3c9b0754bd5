#pragma once
// A line of the game's string table said by a character, in the language of the moment it is
// said (so a line spoken after a language switch is in the new language).
#include <string>

#include "platform/framework/actions/ActionSpeech.h"

namespace quillow {

class ActionSpeechText : public ActionSpeech {
 public:
  explicit ActionSpeechText(std::string key = "", Ref<Character> speaker = {}, bool wait = true, float lineSeconds = 0);

  // The GameTexts key of the line.
  std::string textKey;

  float Run() override;
};

}  // namespace quillow
