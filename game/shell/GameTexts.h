#pragma once
// The game's own texts (menus, buttons, captions) in the ten languages, by key. Every text the
// game shows on a menu comes from here, so switching the language reaches all of them: a menu
// element carries all ten and the framework draws the one of the active language.
//
// Keys are short dotted names ("menu.resume", "save.slot"). A text may hold one "{}", filled by
// Format (a slot number, a percentage).
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quillow {

class MenuElement;
class Text;

class GameTexts {
 public:
  GameTexts() = delete;

  // One text by language index 1 (English) .. 10 (Japanese).
  using Words = std::array<std::string_view, 10>;

  // The ten texts of a key, or null when the table has no such key.
  static const Words* Find(std::string_view key);
  // The text of a key in a language; English for an index outside 1..10 (0: none chosen yet);
  // the key itself when the table does not know it, so a missing text shows as what it is.
  static std::string Get(std::string_view key, int language);
  // Get with its "{}" replaced by argument (the text unchanged when it has none).
  static std::string Format(std::string_view key, int language, std::string_view argument);
  // The same with one argument for each "{}", in order.
  static std::string Format(std::string_view key, int language, std::initializer_list<std::string_view> arguments);
  // Gives a menu element the key's text in all ten languages (its plain label is the English).
  static void Label(MenuElement& element, std::string_view key);
  // The same with "{}" filled in.
  static void LabelFormat(MenuElement& element, std::string_view key, std::string_view argument);
  // The same text in every language (a number, a date, a language's own name).
  static void LabelSame(MenuElement& element, const std::string& text);
  // A canvas text that follows the language: shows the key's text now and gets a TranslateItem
  // on its object with all ten, so every language switch reaches it.
  static void Follow(Text& text, std::string_view key);
  // A language by its own name ("Deutsch", "日本語"), as the language buttons show it; "" outside 1..10.
  static std::string NativeLanguageName(int language);
  // Every key, in table order (tests walk them).
  static std::vector<std::string_view> Keys();
};

}  // namespace quillow
