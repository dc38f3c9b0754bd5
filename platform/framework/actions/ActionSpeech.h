#pragma once
// A character (or a narrator, with none) says a line; with waitUntilFinish the list goes on only
// when the line is over.
#include <map>
#include <string>

#include "platform/core/Ref.h"
#include "platform/framework/Action.h"

namespace quillow {

class Character;

class ActionSpeech : public Action {
 public:
  explicit ActionSpeech(std::string line = "", Ref<Character> speaker = {}, bool wait = true, float lineSeconds = 0);

  std::string text;
  // The line in other languages, by language index (the subtitle follows the language).
  std::map<int, std::string> translations;
  Ref<Character> speakerRef;
  bool waitUntilFinish;
  // 0: as long as the framework gives a line of this length.
  float seconds;

  float Run() override;
};

}  // namespace quillow
