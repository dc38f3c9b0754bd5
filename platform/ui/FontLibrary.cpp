#include "platform/ui/FontLibrary.h"

#include <system_error>

#include "platform/core/World.h"
#include "platform/ui/Font.h"

namespace quillow {

namespace {
std::string LastSegment(const std::string& resourceName) {
  const auto slash = resourceName.find_last_of('/');
  return slash == std::string::npos ? resourceName : resourceName.substr(slash + 1);
}
}  // namespace

FontLibrary::FontLibrary(World& world) : world_(&world) {
  const std::filesystem::path system = QUILLOW_FONT_DIR;
  for (const char* face : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansCondensed", "DejaVuSansCondensed-Bold",
                           "DejaVuSansMono", "DejaVuSerif"})
    Register(std::string("Fonts/") + face, system / (std::string(face) + ".ttf"));
}

void FontLibrary::Register(std::string resourceName, std::filesystem::path file) {
  loaded_.erase(resourceName);
  files_[std::move(resourceName)] = std::move(file);
}

void FontLibrary::AddSearchFolder(std::filesystem::path folder) { folders_.push_back(std::move(folder)); }

std::shared_ptr<Font> FontLibrary::Load(const std::string& resourceName) {
  if (auto it = loaded_.find(resourceName); it != loaded_.end()) return it->second;
  std::vector<std::filesystem::path> candidates;
  if (auto it = files_.find(resourceName); it != files_.end()) candidates.push_back(it->second);
  for (const auto& folder : folders_) candidates.push_back(folder / (resourceName + ".ttf"));
  for (const auto& file : candidates) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    if (auto font = Font::FromFile(LastSegment(resourceName), file)) {
      loaded_[resourceName] = font;
      return font;
    }
  }
  world_->Log().Warning("Font '" + resourceName + "' could not be loaded from the resources");
  return nullptr;
}

std::shared_ptr<Font> FontLibrary::DefaultFont() {
  if (auto it = loaded_.find(DEFAULT_FONT); it != loaded_.end()) return it->second;
  if (fallback_) return fallback_;
  if (auto font = Load(DEFAULT_FONT)) return font;
  fallback_ = Font::Named("DejaVuSans");
  return fallback_;
}

}  // namespace quillow
