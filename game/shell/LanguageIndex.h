#pragma once
// The framework's index of the active language: 1 English ... 10 Japanese; 0 means none chosen.
namespace quillow::LanguageIndex {

constexpr int NONE = 0;
constexpr int ENGLISH = 1;
constexpr int GERMAN = 2;
constexpr int SPANISH = 3;
constexpr int FRENCH = 4;
constexpr int ITALIAN = 5;
constexpr int PORTUGUESE = 6;
constexpr int RUSSIAN = 7;
constexpr int KOREAN = 8;
constexpr int CHINESE = 9;
constexpr int JAPANESE = 10;
constexpr int COUNT = 11;  // indices 0 .. COUNT - 1

}  // namespace quillow::LanguageIndex
