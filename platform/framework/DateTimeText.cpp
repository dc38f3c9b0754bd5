#include "platform/framework/DateTimeText.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <ctime>
#include <fmt/format.h>
#include <memory>

namespace quillow {

namespace {

// Culture names come as "de-DE", but the system's own form "de_DE.UTF-8" (or "de_DE@euro") names
// the same culture: the code set and modifier say nothing about dates.
std::string LanguageTag(const std::string& cultureName) {
  std::string tag = cultureName.substr(0, cultureName.find_first_of(".@"));
  for (char& c : tag)
    if (c == '_') c = '-';
  return tag;
}

std::string IcuFormat(DateTimeText::TimePoint time, const std::string& cultureName, bool date) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(LanguageTag(cultureName), status);
  if (U_FAILURE(status)) locale = icu::Locale::getUS();
  std::unique_ptr<icu::DateFormat> format(date ? icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale)
                                               : icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
  if (!format) return "";
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  icu::UnicodeString text;
  format->format(static_cast<UDate>(ms), text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

const char* const MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};
const char* const DAYS[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// One number, two digits wide when the format letter was doubled.
std::string Number(int value, bool twoDigits) { return twoDigits ? fmt::format("{:02}", value) : fmt::format("{}", value); }

}  // namespace

std::string DateTimeText::ShortDate(TimePoint time, const std::string& cultureName) {
  return IcuFormat(time, cultureName, true);
}

std::string DateTimeText::ShortTime(TimePoint time, const std::string& cultureName) {
  return IcuFormat(time, cultureName, false);
}

std::string DateTimeText::Custom(TimePoint time, std::string_view format) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  localtime_r(&seconds, &tm);
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = format.find(c, i + 1);
      out.append(format.substr(i + 1, (end == std::string_view::npos ? format.size() : end) - i - 1));
      i = end == std::string_view::npos ? format.size() : end + 1;
      continue;
    }
    if (c == '\\' && i + 1 < format.size()) {
      out.push_back(format[i + 1]);
      i += 2;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    const int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    switch (c) {
      case 'y':
        if (run >= 4) out += fmt::format("{:04}", tm.tm_year + 1900);
        else if (run == 1) out += fmt::format("{}", (tm.tm_year + 1900) % 100);
        else out += fmt::format("{:02}", (tm.tm_year + 1900) % 100);
        break;
      case 'M':
        if (run >= 4) out += MONTHS[tm.tm_mon];
        else if (run == 3) out += std::string(MONTHS[tm.tm_mon]).substr(0, 3);
        else out += Number(tm.tm_mon + 1, run == 2);
        break;
      case 'd':
        if (run >= 4) out += DAYS[tm.tm_wday];
        else if (run == 3) out += std::string(DAYS[tm.tm_wday]).substr(0, 3);
        else out += Number(tm.tm_mday, run == 2);
        break;
      case 'H': out += Number(tm.tm_hour, run >= 2); break;
      case 'h': out += Number(hour12, run >= 2); break;
      case 'm': out += Number(tm.tm_min, run >= 2); break;
      case 's': out += Number(tm.tm_sec, run >= 2); break;
      case 't': out += run >= 2 ? (tm.tm_hour < 12 ? "AM" : "PM") : (tm.tm_hour < 12 ? "A" : "P"); break;
      default: out.append(run, c); break;
    }
    i += run;
  }
  return out;
}

}  // namespace quillow
