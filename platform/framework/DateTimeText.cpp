/*
 * Turns a point in time into text, either in a culture's short date or time style or by a custom
 * pattern. ShortDate and ShortTime share IcuFormat, which asks the browser's Intl on the web and
 * ICU elsewhere, after LanguageTag has brought the culture name into one form. Custom uses
 * neither: it reads the pattern itself, with English names and the local time zone.
 */
#include "platform/framework/DateTimeText.h"

#ifdef __EMSCRIPTEN__
#include "platform/host/web/IntlDateText.h"
#else
#include <dlfcn.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>
#include <unicode/uvernum.h>
#endif

#include <fmt/format.h>
#include <ctime>
#include <string>
#include <vector>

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

#ifdef __EMSCRIPTEN__
// The browser has no ICU; its Intl formats the same short dates and times.
std::string IcuFormat(DateTimeText::TimePoint time, const std::string& cultureName, bool date) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  return IntlShortDateTime(ms, LanguageTag(cultureName), date);
}
#else
// ICU's C functions, opened the first time a date is shown rather than when the program
// starts: binding ICU's two large libraries took a third of the start-up of every command.
// Its exported names carry the version (udat_open_72); the headers' own renaming spells them.
#define QUILLOW_ICU_NAME(name) QUILLOW_ICU_SPELL(name)
// Two macros are needed because # does not expand its argument. The outer one lets ICU's renaming
// turn udat_open into udat_open_72 first; with one level the text would stay udat_open and lack
// the version.
#define QUILLOW_ICU_SPELL(name) #name

// The types are taken from ICU's headers by decltype, which does not evaluate its operand and so
// adds no link-time need for the libraries.
struct Icu {
  decltype(&uloc_forLanguageTag) forLanguageTag = nullptr;
  decltype(&udat_open) open = nullptr;
  decltype(&udat_format) format = nullptr;
  decltype(&udat_close) close = nullptr;
  decltype(&u_strToUTF8) toUtf8 = nullptr;
};

const Icu* LoadIcu() {
  // The static runs the loading once, even with several threads, and keeps the answer: a failed
  // load is not tried again. The libraries are never closed, so the function pointers stay valid
  // for the rest of the program.
  static const Icu* const icu = []() -> const Icu* {
    const std::string suffix = ".so." QUILLOW_ICU_NAME(U_ICU_VERSION_MAJOR_NUM);
    void* common = dlopen(("libicuuc" + suffix).c_str(), RTLD_NOW | RTLD_LOCAL);
    void* i18n = dlopen(("libicui18n" + suffix).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!common || !i18n) return nullptr;
    static Icu table;
    table.forLanguageTag =
        reinterpret_cast<decltype(table.forLanguageTag)>(dlsym(common, QUILLOW_ICU_NAME(uloc_forLanguageTag)));
    table.toUtf8 = reinterpret_cast<decltype(table.toUtf8)>(dlsym(common, QUILLOW_ICU_NAME(u_strToUTF8)));
    table.open = reinterpret_cast<decltype(table.open)>(dlsym(i18n, QUILLOW_ICU_NAME(udat_open)));
    table.format = reinterpret_cast<decltype(table.format)>(dlsym(i18n, QUILLOW_ICU_NAME(udat_format)));
    table.close = reinterpret_cast<decltype(table.close)>(dlsym(i18n, QUILLOW_ICU_NAME(udat_close)));
    // The table is handed out only when complete, so callers need to check just the one pointer.
    if (!table.forLanguageTag || !table.toUtf8 || !table.open || !table.format || !table.close) return nullptr;
    return &table;
  }();
  return icu;
}

// The culture's locale; a tag that does not read whole as a language tag gives US dates.
std::string LocaleOf(const Icu& icu, const std::string& tag) {
  char locale[ULOC_FULLNAME_CAPACITY] = "";
  UErrorCode status = U_ZERO_ERROR;
  int32_t parsed = 0;
  icu.forLanguageTag(tag.c_str(), locale, static_cast<int32_t>(sizeof locale), &parsed, &status);
  // U_FAILURE does not cover warnings, so a full buffer without a closing zero is tested
  // separately; returning it as a string would read past its end. A parsed length shorter than the
  // tag means that ICU stopped at a part it could not read.
  if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || parsed != static_cast<int32_t>(tag.size()))
    return "en_US";
  return locale;
}

std::string IcuFormat(DateTimeText::TimePoint time, const std::string& cultureName, bool date) {
  const Icu* icu = LoadIcu();
  if (!icu) return "";
  const std::string locale = LocaleOf(*icu, LanguageTag(cultureName));
  UErrorCode status = U_ZERO_ERROR;
  // The first style is for the time and the second for the date, so the one not wanted is
  // UDAT_NONE. The null after the locale selects the default time zone.
  UDateFormat* format = icu->open(date ? UDAT_NONE : UDAT_SHORT, date ? UDAT_SHORT : UDAT_NONE, locale.c_str(), nullptr,
                                  -1, nullptr, -1, &status);
  if (U_FAILURE(status) || !format) {
    if (format) icu->close(format);
    return "";
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
  std::vector<UChar> text(64);
  int32_t length =
      icu->format(format, static_cast<UDate>(ms), text.data(), static_cast<int32_t>(text.size()), nullptr, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    // ICU functions return at once when the status passed in is already a failure, so it has to be
    // cleared before the second try. The length reported leaves out the closing zero: 80 units
    // need room for 81.
    status = U_ZERO_ERROR;
    text.resize(static_cast<std::size_t>(length) + 1);
    length =
        icu->format(format, static_cast<UDate>(ms), text.data(), static_cast<int32_t>(text.size()), nullptr, &status);
  }
  icu->close(format);
  if (U_FAILURE(status)) return "";
  int32_t bytes = 0;
  UErrorCode convert = U_ZERO_ERROR;
  // This first call only measures the UTF-8 length. Having no buffer, it reports an overflow,
  // which is why convert is reset before the real conversion.
  icu->toUtf8(nullptr, 0, &bytes, text.data(), length, &convert);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  convert = U_ZERO_ERROR;
  icu->toUtf8(out.data(), bytes, &bytes, text.data(), length, &convert);
  if (U_FAILURE(convert)) return "";
  return out;
}
#endif

// Indexed by tm_mon, which counts from 0 for January; DAYS goes by tm_wday, where 0 is Sunday. The
// order of both tables must stay as it is.
const char* const MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};
const char* const DAYS[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// One number, two digits wide when the format letter was doubled.
std::string Number(int value, bool twoDigits) {
  return twoDigits ? fmt::format("{:02}", value) : fmt::format("{}", value);
}

}  // namespace

std::string DateTimeText::ShortDate(TimePoint time, const std::string& cultureName) {
  return IcuFormat(time, cultureName, true);
}

std::string DateTimeText::ShortTime(TimePoint time, const std::string& cultureName) {
  return IcuFormat(time, cultureName, false);
}

// Walks the pattern in runs of one repeated character, the run's length choosing the form. For 5
// March 2024 at 09:07, "d MMM yyyy HH:mm" gives "5 Mar 2024 09:07".
std::string DateTimeText::Custom(TimePoint time, std::string_view format) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  localtime_r(&seconds, &tm);
  std::string out;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      // Text up to the same kind of quote is copied as it stands, so the other kind can appear
      // inside it. An unclosed quote takes the rest of the pattern.
      const std::size_t end = format.find(c, i + 1);
      out.append(format.substr(i + 1, (end == std::string_view::npos ? format.size() : end) - i - 1));
      i = end == std::string_view::npos ? format.size() : end + 1;
      continue;
    }
    // A backslash that ends the pattern has nothing to escape and is copied by the default case
    // below.
    if (c == '\\' && i + 1 < format.size()) {
      out.push_back(format[i + 1]);
      i += 2;
      continue;
    }
    std::size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
    switch (c) {
      case 'y':
        // For 2005, "yyyy" gives 2005, "yy" gives 05 and "y" gives 5.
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
      case 'H':
        out += Number(tm.tm_hour, run >= 2);
        break;
      case 'h':
        out += Number(hour12, run >= 2);
        break;
      case 'm':
        out += Number(tm.tm_min, run >= 2);
        break;
      case 's':
        out += Number(tm.tm_sec, run >= 2);
        break;
      case 't':
        out += run >= 2 ? (tm.tm_hour < 12 ? "AM" : "PM") : (tm.tm_hour < 12 ? "A" : "P");
        break;
      default:
        // Separators and unknown letters are copied as often as they occur, since the whole run is
        // skipped afterwards.
        out.append(run, c);
        break;
    }
    i += run;
  }
  return out;
}

}  // namespace quillow
