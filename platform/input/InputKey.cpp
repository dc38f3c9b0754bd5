/*
 * Turns key names into InputKey values and back. Parse first looks the trimmed, lower-cased name
 * up in the keyboard table and only then reads it as a mouse or joystick button, giving nothing
 * for a name that fits neither form or a number out of range. The table's order is the key code:
 * KeyboardIndex maps a name to its position for Parse, and Name reads the same table the other
 * way, so the two agree as long as both use this one list.
 */
#include "platform/input/InputKey.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <map>

namespace quillow {

namespace {

// The keyboard's key names, in the order of their index. Kept as one list so the host, the
// settings table and the game all spell a key the same way.
constexpr std::array KEYBOARD_NAMES = {
    "backspace",   "tab",         "clear",      "return",    "pause",     "escape",    "space",     "delete",
    "!",           "\"",          "#",          "$",         "%",         "&",         "'",         "(",
    ")",           "*",           "+",          ",",         "-",         ".",         "/",         "0",
    "1",           "2",           "3",          "4",         "5",         "6",         "7",         "8",
    "9",           ":",           ";",          "<",         "=",         ">",         "?",         "@",
    "[",           "\\",          "]",          "^",         "_",         "`",         "{",         "|",
    "}",           "~",           "a",          "b",         "c",         "d",         "e",         "f",
    "g",           "h",           "i",          "j",         "k",         "l",         "m",         "n",
    "o",           "p",           "q",          "r",         "s",         "t",         "u",         "v",
    "w",           "x",           "y",          "z",         "[0]",       "[1]",       "[2]",       "[3]",
    "[4]",         "[5]",         "[6]",        "[7]",       "[8]",       "[9]",       "[.]",       "[/]",
    "[*]",         "[-]",         "[+]",        "enter",     "equals",    "up",        "down",      "right",
    "left",        "insert",      "home",       "end",       "page up",   "page down", "f1",        "f2",
    "f3",          "f4",          "f5",         "f6",        "f7",        "f8",        "f9",        "f10",
    "f11",         "f12",         "f13",        "f14",       "f15",       "numlock",   "caps lock", "scroll lock",
    "right shift", "left shift",  "right ctrl", "left ctrl", "right alt", "left alt",  "right cmd", "left cmd",
    "left super",  "right super", "alt gr",     "help",      "print",     "sys req",   "break",     "menu",
};
// A keyboard code is a position in this list, so this keeps each code below KEYBOARD_KEY_LIMIT; a
// list grown past 192 names stops the build.
static_assert(KEYBOARD_NAMES.size() <= InputKey::KEYBOARD_KEY_LIMIT);

// Built on the first call and shared by later ones. A name listed twice would keep its first
// position, because emplace leaves an existing entry alone.
const std::map<std::string, int, std::less<>>& KeyboardIndex() {
  static const std::map<std::string, int, std::less<>> index = [] {
    std::map<std::string, int, std::less<>> m;
    for (std::size_t i = 0; i < KEYBOARD_NAMES.size(); ++i) m.emplace(KEYBOARD_NAMES[i], static_cast<int>(i));
    return m;
  }();
  return index;
}

// Blanks go at both ends only: " Left Shift " becomes "left shift", but a double blank between the
// words stays and matches nothing. The casts to unsigned char are needed because isspace and
// tolower are not defined for a negative char.
std::string Normalised(std::string_view name) {
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
  std::string out(name);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Moves text forward only on a match, so the caller can try another form after a failure.
bool ConsumePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// A plain decimal number making up the whole text, or nothing.
std::optional<int> WholeNumber(std::string_view text) {
  // Three digits cover the counts Parse checks against, and with 999 as the largest value
  // from_chars cannot overflow. Signs and blanks fail the digit test below, so "-1" gives nothing,
  // while "06" reads as 6.
  if (text.empty() || text.size() > 3) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<InputKey> InputKey::Parse(std::string_view name) {
  const std::string key = Normalised(name);
  if (auto it = KeyboardIndex().find(key); it != KeyboardIndex().end()) return InputKey{Kind::Keyboard, it->second, 0};

  std::string_view rest = key;
  if (ConsumePrefix(rest, "mouse ")) {
    const auto button = WholeNumber(rest);
    if (!button || *button >= MOUSE_BUTTON_COUNT) return std::nullopt;
    return InputKey{Kind::Mouse, *button, 0};
  }
  if (ConsumePrefix(rest, "joystick ")) {
    int joystick = 0;
    // "joystick 2 button 3" arrives here as "2 button 3": the text before the blank gives joystick
    // 2, and what follows must start with "button ". "joystick button 3" skips this block and
    // keeps 0, any joystick; a written 0, as in "joystick 0 button 3", is refused.
    if (!ConsumePrefix(rest, "button ")) {
      const auto space = rest.find(' ');
      if (space == std::string_view::npos) return std::nullopt;
      const auto number = WholeNumber(rest.substr(0, space));
      if (!number || *number < 1 || *number > JOYSTICK_COUNT) return std::nullopt;
      joystick = *number;
      rest.remove_prefix(space + 1);
      if (!ConsumePrefix(rest, "button ")) return std::nullopt;
    }
    const auto button = WholeNumber(rest);
    if (!button || *button >= JOYSTICK_BUTTON_COUNT) return std::nullopt;
    return InputKey{Kind::JoystickButton, *button, joystick};
  }
  return std::nullopt;
}

std::string InputKey::Name() const {
  switch (kind) {
    case Kind::Keyboard:
      // A code outside the table gives an empty name instead of reading past the list.
      return code >= 0 && code < static_cast<int>(KEYBOARD_NAMES.size()) ? KEYBOARD_NAMES[code] : "";
    case Kind::Mouse:
      return fmt::format("mouse {}", code);
    case Kind::JoystickButton:
      return joystick == 0 ? fmt::format("joystick button {}", code)
                           : fmt::format("joystick {} button {}", joystick, code);
  }
  return "";
}

}  // namespace quillow
