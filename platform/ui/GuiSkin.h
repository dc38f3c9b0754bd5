#pragma once
// A named set of GUI styles, looked up by name without regard to case ("horizontalslider" finds
// "horizontalSlider"); a look-up compares in place and builds no string. Every skin starts with the built-in styles:
// "box", "button", "label", "horizontalslider", "horizontalsliderthumb", "toolbar" and "none".
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/ui/GuiStyle.h"

namespace quillow {

class Font;
class World;

class GuiSkin {
 public:
  explicit GuiSkin(std::string name = "GameSkin");

  const std::string& Name() const { return name_; }
  // nullptr: the font library's default face.
  std::shared_ptr<Font> font;
  int fontSize = 13;

  // Adds or replaces the style of that name; returns it for further settings.
  GuiStyle& AddStyle(GuiStyle style);
  GuiStyle* FindStyle(std::string_view name);
  const GuiStyle* FindStyle(std::string_view name) const;
  // The style, or "none" after a warning (once per name) when the skin has no such style.
  const GuiStyle& GetStyle(std::string_view name, World* log = nullptr) const;

 private:
  static std::string Key(std::string_view name);
  // Orders names as their lower-case spellings order, so a name in any case finds its style.
  struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::string name_;
  std::map<std::string, GuiStyle, CaseInsensitiveLess> styles_;
  mutable std::set<std::string> reported_;
};

}  // namespace quillow
