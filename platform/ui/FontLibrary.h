#pragma once
// The run's font resources: names such as "Fonts/DejaVuSans" mapped to TrueType files, loaded once
// and shared. world.Get<FontLibrary>(). The DejaVu faces of the system are there from the start;
// the game registers its own names (or a folder holding "<name>.ttf" files) at start-up.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillow {

class Font;
class World;

class FontLibrary {
 public:
  static constexpr const char* DEFAULT_FONT = "Fonts/DejaVuSans";

  explicit FontLibrary(World& world);

  void Register(std::string resourceName, std::filesystem::path file);
  // Looked in for "<folder>/<resource name>.ttf" when a name is not registered.
  void AddSearchFolder(std::filesystem::path folder);
  // The font of that resource name, loaded on first use; nullptr (and a warning) when it is missing.
  std::shared_ptr<Font> Load(const std::string& resourceName);
  // The font texts and the GUI use when none is set; a name-only font if even that is missing.
  std::shared_ptr<Font> DefaultFont();

 private:
  World* world_;
  std::map<std::string, std::filesystem::path, std::less<>> files_;
  std::vector<std::filesystem::path> folders_;
  std::map<std::string, std::shared_ptr<Font>, std::less<>> loaded_;
  std::shared_ptr<Font> fallback_;
};

}  // namespace quillow
