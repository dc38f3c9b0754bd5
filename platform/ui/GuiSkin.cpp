#include "platform/ui/GuiSkin.h"

#include <cctype>

#include "platform/core/World.h"

namespace quillow {

namespace {
GuiStyle Style(const char* name, RectOffset padding, RectOffset margin, bool stretchWidth, TextAnchor alignment) {
  GuiStyle s(name);
  s.padding = padding;
  s.margin = margin;
  s.stretchWidth = stretchWidth;
  s.alignment = alignment;
  return s;
}
}  // namespace

GuiSkin::GuiSkin(std::string name) : name_(std::move(name)) {
  AddStyle(GuiStyle("none"));
  AddStyle(Style("box", {4, 4, 4, 4}, {4, 4, 4, 4}, true, TextAnchor::UpperCenter));
  AddStyle(Style("button", {6, 6, 3, 3}, {4, 4, 4, 4}, true, TextAnchor::MiddleCenter));
  AddStyle(Style("label", {2, 2, 1, 2}, {4, 4, 4, 4}, true, TextAnchor::UpperLeft));
  AddStyle(Style("toolbar", {6, 6, 3, 3}, {4, 4, 4, 4}, true, TextAnchor::MiddleCenter));
  GuiStyle& slider = AddStyle(Style("horizontalslider", {3, 3, 0, 0}, {4, 4, 4, 4}, true, TextAnchor::MiddleLeft));
  slider.fixedHeight = 12;
  GuiStyle& thumb = AddStyle(Style("horizontalsliderthumb", {}, {}, false, TextAnchor::MiddleCenter));
  thumb.fixedWidth = 10;
  thumb.fixedHeight = 12;
}

std::string GuiSkin::Key(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

GuiStyle& GuiSkin::AddStyle(GuiStyle style) {
  std::string key = Key(style.Name());
  return styles_[std::move(key)] = std::move(style);
}

GuiStyle* GuiSkin::FindStyle(std::string_view name) {
  auto it = styles_.find(Key(name));
  return it == styles_.end() ? nullptr : &it->second;
}

const GuiStyle* GuiSkin::FindStyle(std::string_view name) const {
  auto it = styles_.find(Key(name));
  return it == styles_.end() ? nullptr : &it->second;
}

const GuiStyle& GuiSkin::GetStyle(std::string_view name, World* log) const {
  if (const GuiStyle* s = FindStyle(name)) return *s;
  if (log && reported_.insert(std::string(name)).second)
    log->Log().Warning("Unable to find style '" + std::string(name) + "' in skin '" + name_ + "'");
  return *FindStyle("none");
}

}  // namespace quillow
