#pragma once
// Hand edits of a JSON file, as a player or a tool might make them to a file the game wrote.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillow::testing {

// The field at a JSON pointer ("/attachments/2/name") set to a text, or removed (nullopt; a
// top-level field only).
using JsonEdit = std::pair<std::string, std::optional<std::string>>;

// Reads the JSON file, makes the edits in order and writes it back, pretty-printed.
void EditJsonFile(const std::filesystem::path& file, const std::vector<JsonEdit>& edits);

}  // namespace quillow::testing
