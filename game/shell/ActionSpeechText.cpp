/*
 * Speaks a line found by its key in the game's texts, leaving the speaking itself to the
 * framework's speech action.
 */
#include "game/shell/ActionSpeechText.h"

#include "game/shell/GameTexts.h"
#include "platform/framework/Framework.h"

namespace quillow {

ActionSpeechText::ActionSpeechText(std::string key, Ref<Character> speaker, bool wait, float lineSeconds)
    : ActionSpeech("", std::move(speaker), wait, lineSeconds), textKey(std::move(key)) {
  title = "Say a line of the game's texts";
}

float ActionSpeechText::Run() {
  // Texts are looked up only when the line starts; calls while it runs keep them.
  if (!isRunning) {
    text = GameTexts::Get(textKey, GetFramework().Options().GetLanguage());
    translations.clear();
    for (int language = 1; language <= 10; ++language) translations[language] = GameTexts::Get(textKey, language);
  }
  return ActionSpeech::Run();
}

}  // namespace quillow
