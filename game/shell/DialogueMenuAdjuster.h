#pragma once
// Sizes the framework's conversation and subtitle menus for phones: bigger options (smaller for
// long ones) when "Conversation" comes up, and a subtitle bar sized for each spoken line.
// Lengths are counted in characters, so a Russian or Japanese line is measured like an English one.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace quillow {

class Character;
class Menu;

class DialogueMenuAdjuster : public Behaviour {
 public:
  Menu* _conversationMenu = nullptr;
  Menu* _subtitlesMenu = nullptr;
  float textXplier = 1.5f;
  float xplier = 2.0f;
  // Scene settings.
  float homebuttonMove = 8.0f;
  float mobileMove = 1.0f;

  void onMenuShow(Menu& menu, bool isInstant);
  void OnStartSpeech(Character* speakingCharacter, const std::string& speechText, int lineID);

  void Awake() override;
  void OnDestroy() override;

  // Code points of UTF-8 text.
  static std::size_t CharacterCount(const std::string& text);

 private:
  Subscription menuShown_, speechStarted_;
};

}  // namespace quillow
