#pragma once
// Dates in the browser: the short date or short time of a culture, formatted by the browser's own
// Intl.DateTimeFormat (the browser build has no ICU). Empty where Intl is missing or refuses the tag.
#include <cstdint>
#include <string>

namespace quillow {

std::string IntlShortDateTime(std::int64_t unixMilliseconds, const std::string& languageTag, bool date);

}  // namespace quillow
