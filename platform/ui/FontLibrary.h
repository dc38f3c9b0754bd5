#pragma once
// The run's font resources: names such as "Fonts/DejaVuSans" mapped to font files, loaded once
// and shared. world.Get<FontLibrary>(). The DejaVu faces of the system, the game's display fonts
// ("Fonts/Pretty_Neat", "Fonts/Pretty_Neat_Rus", ...) and the CJK faces are there from the start,
// found on the system by family and style (SystemFontFiles) when first loaded;
// more names can be registered (or a folder holding "<name>.ttf" files added) at start-up.
//
// Every font of the library falls back to the system's CJK face for the characters it lacks, so
// Korean, Chinese and Japanese texts draw in any font. Han characters shared by the three look
// different in each region: SetCjkForm picks the regional form (the framework follows its
// language with it).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/FontFace.h"

namespace quillow {

class Font;
class World;

class FontLibrary {
 public:
  static constexpr const char* DEFAULT_FONT = "Fonts/DejaVuSans";

  explicit FontLibrary(World& world);

  // faceIndex picks one face of a font collection (".ttc").
  void Register(std::string resourceName, std::filesystem::path file, int faceIndex = 0);
  bool IsRegistered(const std::string& resourceName) const { return files_.count(resourceName) > 0; }
  // Looked in for "<folder>/<resource name>" + ".ttf", ".otf" or ".ttc" when a name is not registered.
  void AddSearchFolder(std::filesystem::path folder);
  // The font of that resource name, loaded on first use; nullptr (and a warning) when it is missing.
  std::shared_ptr<Font> Load(const std::string& resourceName);
  // The font texts and the GUI use when none is set; a name-only font if even that is missing.
  std::shared_ptr<Font> DefaultFont();

  // The regional form of the CJK fallback (Japanese at start). Fonts already loaded follow.
  void SetCjkForm(FontFace::CjkForm form);
  FontFace::CjkForm CjkForm() const { return cjkForm_; }

 private:
  World* world_;
  struct FontFile {
    std::filesystem::path file;
    int faceIndex = 0;
    // A face of the system's, found by family and style when first loaded (file is then empty).
    std::string family, style;
  };
  void RegisterSystemFace(std::string resourceName, std::string family, std::string style);
  void AttachFallbacks(Font& font) const;

  std::map<std::string, FontFile, std::less<>> files_;
  std::vector<std::filesystem::path> folders_;
  std::map<std::string, std::shared_ptr<Font>, std::less<>> loaded_;
  std::shared_ptr<Font> fallback_;
  FontFace::CjkForm cjkForm_ = FontFace::CjkForm::Japanese;
};

}  // namespace quillow
