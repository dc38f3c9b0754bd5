#pragma once
// Dates and times as save labels show them: the short date and short time of a culture, and
// custom formats written with the date-format letters the game uses:
//   yyyy yy y  MMMM MMM MM M  dddd ddd dd d  HH H (24 h)  hh h (12 h)  mm m  ss s  tt (AM/PM)
// Text in single quotes, and a character after a backslash, is copied as it is.
#include <chrono>
#include <string>
#include <string_view>

namespace quillow {

class DateTimeText {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // In local time. cultureName is a name such as "en-US" or "de-DE".
  static std::string ShortDate(TimePoint time, const std::string& cultureName);
  static std::string ShortTime(TimePoint time, const std::string& cultureName);
  static std::string Custom(TimePoint time, std::string_view format);
};

}  // namespace quillow
