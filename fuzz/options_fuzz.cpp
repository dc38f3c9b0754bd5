// The options text of a profile as stored: any text reads as a record or as nothing, and a record
// written back reads again as the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/framework/OptionsData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto options = quillow::OptionsData::FromText(text);
  if (!options) return 0;
  const std::string again = options->ToText();
  const auto reread = quillow::OptionsData::FromText(again);
  QUILLOW_FUZZ_CHECK(reread.has_value());
  QUILLOW_FUZZ_CHECK(reread->ToText() == again);
  return 0;
}
