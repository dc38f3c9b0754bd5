/*
 * Applies edits to a JSON file on disk; a file that cannot be read counts as an empty object.
 */
#include "tests/game/bugreport/JsonFileEdit.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/FileIO.h"

namespace quillow::testing {

void EditJsonFile(const std::filesystem::path& file, const std::vector<JsonEdit>& edits) {
  auto json = nlohmann::json::parse(ReadWholeFile(file).value_or("{}"));
  for (const auto& [pointer, value] : edits) {
    // Erase takes a plain key, so the leading slash is cut off: "/name" becomes "name".
    if (value) json[nlohmann::json::json_pointer(pointer)] = *value;
    else json.erase(pointer.substr(1));
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << json.dump(2);
}

}  // namespace quillow::testing
