/*
 * Collects what the game says aloud by crossing ten languages with two fixed tables of text keys,
 * each table read from its own text class, and pairing each text with the voice of its language.
 */
#include "game/shell/SpokenLines.h"

#include "game/rooms/RoomTexts.h"
#include "game/shell/GameTexts.h"
#include "platform/framework/SpeechSystem.h"

namespace quillow {

namespace {
// The shell's captain (app/scenes/ShellScene.cpp).
constexpr const char* GAME_TEXT_KEYS[] = {"shell.greet", "shell.reply.save", "shell.reply.music", "shell.reply.bye"};
// The observatory's ending (game/rooms/ObservatoryRoom.cpp).
constexpr const char* ROOM_TEXT_KEYS[] = {"ending.line"};
}  // namespace

// Entries come out language by language, shell keys before room keys: 10 x (4 + 1) = 50.
std::vector<SpokenLine> SpokenLines::All() {
  std::vector<SpokenLine> lines;
  for (int language = 1; language <= 10; ++language) {
    const std::string voice = SpeechSystem::VoiceFor(language);
    for (const char* key : GAME_TEXT_KEYS)
      lines.push_back({language, voice, SpeechSystem::AloudText(GameTexts::Get(key, language))});
    for (const char* key : ROOM_TEXT_KEYS)
      lines.push_back({language, voice, SpeechSystem::AloudText(rooms::RoomTexts::Get(key, language))});
  }
  return lines;
}

}  // namespace quillow
