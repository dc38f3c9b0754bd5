/*
 * Two framework events drive this code: a menu turning on and a line of speech starting. Awake
 * subscribes to both and OnDestroy drops the subscriptions. The first handler picks option font
 * scales by label length, the second sizes the subtitle bar and its label by the length and breaks
 * of the spoken line.
 */
#include "game/shell/DialogueMenuAdjuster.h"

#include <algorithm>

#include "game/shell/LanguageIndex.h"
#include "game/shell/StartupSettings.h"
#include "platform/core/Utf8.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

std::size_t DialogueMenuAdjuster::CharacterCount(const std::string& text) { return Utf8::CodePointCount(text); }

void DialogueMenuAdjuster::Awake() {
  Framework& framework = GetWorld().Get<Framework>();
  _conversationMenu = framework.Menus().Find("Conversation");
  // Set here on every Awake, so values given to these two factors earlier do not last.
  textXplier = 1.5f;
  xplier = 2.0f;
  menuShown_ = framework.Events().MenuTurnOn.Subscribe([this](Menu& menu, bool instant) { onMenuShow(menu, instant); });
  speechStarted_ = framework.Events().StartSpeech.Subscribe(
      [this](Character* speaker, const std::string& text, int lineID) { OnStartSpeech(speaker, text, lineID); });
  _subtitlesMenu = framework.Menus().Find("Subtitles");
}

void DialogueMenuAdjuster::OnDestroy() {
  menuShown_.Reset();
  speechStarted_.Reset();
}

void DialogueMenuAdjuster::onMenuShow(Menu& menu, bool /*isInstant*/) {
  if (menu.Title() != "Conversation") return;
  const int language = GetWorld().Get<Framework>().Options().GetLanguage();
  for (int i = 1; i <= 4; ++i) {
    MenuElement* element = menu.GetElementWithName("DialogueList" + std::to_string(i));
    if (!element) continue;
    // The label is measured in the current language: 75 characters still get 2.0, 76 get 1.6.
    element->fontScaleFactor = CharacterCount(element->GetLabel(language)) > 75 ? 1.6f : 2.0f;
  }
  menu.manualSize = {menu.manualSize.x, 30};
  if (StartupSettings::HasVirtualHomeButton()) menu.SetCentre({50, 80});
  menu.Recalculate();
}

void DialogueMenuAdjuster::OnStartSpeech(Character* /*speakingCharacter*/, const std::string& speechText,
                                         int /*lineID*/) {
  // Looked up again in case the menu did not exist yet during Awake.
  if (!_subtitlesMenu) _subtitlesMenu = GetWorld().Get<Framework>().Menus().Find("Subtitles");
  if (!_subtitlesMenu) return;
  float move = mobileMove;
  if (StartupSettings::HasVirtualHomeButton()) move += homebuttonMove;
  MenuElement* line = _subtitlesMenu->GetElementWithName("SubsLineLabel");

  // A break counts either as a real newline or as a backslash followed by the letter n.
  const bool hasBreak = speechText.find('\n') != std::string::npos || speechText.find("\\n") != std::string::npos;
  const int language = GetWorld().Get<Framework>().Options().GetLanguage();
  float lineHeight = 8.5f, fontFactor = 1.6f, menuHeight = 8.0f;
  // A 40-character line with a break takes the tall layout in Russian but not in English; without
  // a break, 100 characters stay short and 101 go tall.
  if (CharacterCount(speechText) > 100 || (hasBreak && language != LanguageIndex::ENGLISH)) {
    lineHeight = 11.0f;
    fontFactor = 1.4f;
    menuHeight = 12.0f;
  }
  // With the default settings and no home button, a short line gives 1 + 2 * 8 = 17 and a long one
  // 1 + 2 * 12 = 25; a home button adds 8 to either.
  _subtitlesMenu->manualSize = {100, move + xplier * menuHeight};
  if (!line) return;
  line->SetSize({80, xplier * lineHeight});
  line->fontScaleFactor = textXplier * fontFactor;
}

}  // namespace quillow
