#pragma once
// The rooms' own words (the plaque of a solved room, the ending's line, the credits) in the ten
// languages, by key; the title's and the loading room's words are the game menus' (GameTexts).
// A text on a canvas follows the language through a `TranslateItem`; a menu element carries all
// ten labels. A key this table does not have is looked up in GameTexts.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quillow {
class MenuElement;
class Text;
}  // namespace quillow

namespace quillow::rooms {

class RoomTexts {
 public:
  RoomTexts() = delete;
  using Words = std::array<std::string_view, 10>;

  // The ten texts of a key, or null.
  static const Words* Find(std::string_view key);
  // The key's text in a language (English outside 1..10; the key itself when unknown).
  static std::string Get(std::string_view key, int language);
  // Shows the key's text in the active language now and after every change of language.
  static void Translate(Text& text, std::string_view key);
  // All ten labels on a menu element (its plain label is the English).
  static void Label(MenuElement& element, std::string_view key);
  static std::vector<std::string_view> Keys();
};

}  // namespace quillow::rooms
