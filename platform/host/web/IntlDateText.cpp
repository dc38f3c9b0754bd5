#include "platform/host/web/IntlDateText.h"

#include <emscripten.h>

#include <cstdlib>

namespace quillow {

namespace {

// Returns a malloc'ed UTF-8 string (the caller frees it), or 0.
// clang-format off
EM_JS(char*, quillow_intl_format, (double ms, const char* tag, int date), {
  try {
    const options = date ? { dateStyle: 'short' } : { timeStyle: 'short' };
    let format;
    try {
      format = new Intl.DateTimeFormat(UTF8ToString(tag), options);
    } catch (e) {
      format = new Intl.DateTimeFormat('en-US', options);  // a tag Intl refuses gives US dates
    }
    const text = format.format(new Date(ms));
    const bytes = lengthBytesUTF8(text) + 1;
    const out = _malloc(bytes);
    stringToUTF8(text, out, bytes);
    return out;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

std::string IntlShortDateTime(std::int64_t unixMilliseconds, const std::string& languageTag, bool date) {
  char* text = quillow_intl_format(static_cast<double>(unixMilliseconds), languageTag.c_str(), date ? 1 : 0);
  if (!text) return "";
  std::string out(text);
  std::free(text);
  return out;
}

}  // namespace quillow
