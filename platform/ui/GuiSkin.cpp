/*
 * Builds the built-in styles and looks styles up by name. They sit in a map ordered without regard
 * to case, whose references stay valid while other styles are added; the constructor relies on
 * this when it goes on setting up a style it has added. GetStyle falls back on "none", so that
 * style must remain among those the constructor adds.
 */
#include "platform/ui/GuiSkin.h"

#include <algorithm>
#include <cctype>

#include "platform/core/World.h"
#include "platform/render/Texture.h"

namespace quillow {

namespace {
// A one-pixel picture of a colour, stretched as a control's background.
std::shared_ptr<Texture> Plain(const char* name, Color color) {
  auto t = std::make_shared<Texture>(1, 1, false, false);
  t->SetName(name);
  t->SetPixel(0, 0, Color32::FromColor(color));
  t->Apply(false);
  return t;
}

constexpr Color TEXT_COLOR{0.9f, 0.9f, 0.9f, 1};

// Sets the text colour in all three states, as each would otherwise start out black.
GuiStyle Style(const char* name, RectOffset padding, RectOffset margin, bool stretchWidth, TextAnchor alignment) {
  GuiStyle s(name);
  s.normal.textColor = s.hover.textColor = s.active.textColor = TEXT_COLOR;
  s.padding = padding;
  s.margin = margin;
  s.stretchWidth = stretchWidth;
  s.alignment = alignment;
  return s;
}
}  // namespace

GuiSkin::GuiSkin(std::string name) : name_(std::move(name)) {
  // The built-in look: light text on dark grey, pressed controls darker, hovered ones lighter.
  AddStyle(GuiStyle("none"));
  GuiStyle& box = AddStyle(Style("box", {4, 4, 4, 4}, {4, 4, 4, 4}, true, TextAnchor::UpperCenter));
  box.normal.background = Plain("box", {0.1f, 0.1f, 0.1f, 0.75f});
  // The toolbar gets the button's look as a separate style, so changing one leaves the other
  // alone.
  for (const char* name : {"button", "toolbar"}) {
    GuiStyle& button = AddStyle(Style(name, {6, 6, 3, 3}, {4, 4, 4, 4}, true, TextAnchor::MiddleCenter));
    button.normal.background = Plain(name, {0.3f, 0.3f, 0.3f, 1});
    button.hover.background = Plain(name, {0.4f, 0.4f, 0.4f, 1});
    button.active.background = Plain(name, {0.2f, 0.2f, 0.2f, 1});
  }
  AddStyle(Style("label", {2, 2, 1, 2}, {4, 4, 4, 4}, true, TextAnchor::UpperLeft));
  GuiStyle& slider = AddStyle(Style("horizontalslider", {3, 3, 0, 0}, {4, 4, 4, 4}, true, TextAnchor::MiddleLeft));
  slider.fixedHeight = 12;
  slider.normal.background = Plain("horizontalslider", {0.15f, 0.15f, 0.15f, 1});
  GuiStyle& thumb = AddStyle(Style("horizontalsliderthumb", {}, {}, false, TextAnchor::MiddleCenter));
  thumb.fixedWidth = 10;
  thumb.fixedHeight = 12;
  thumb.normal.background = Plain("horizontalsliderthumb", {0.75f, 0.75f, 0.75f, 1});
}

std::string GuiSkin::Key(std::string_view name) {
  std::string key(name);
  // tolower is not defined for negative values, which a plain char may hold, hence the step
  // through unsigned char.
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// The key is taken before the style is moved away. A style of the same name in any case is
// overwritten in place, so references handed out earlier show the new settings.
GuiStyle& GuiSkin::AddStyle(GuiStyle style) {
  std::string key = Key(style.Name());
  return styles_[std::move(key)] = std::move(style);
}

bool GuiSkin::CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

GuiStyle* GuiSkin::FindStyle(std::string_view name) {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : &it->second;
}

const GuiStyle* GuiSkin::FindStyle(std::string_view name) const {
  auto it = styles_.find(name);
  return it == styles_.end() ? nullptr : &it->second;
}

const GuiStyle& GuiSkin::GetStyle(std::string_view name, World* log) const {
  if (const GuiStyle* s = FindStyle(name)) return *s;
  // Without a log the name is not marked as reported, so a later call with one still warns. Names
  // are remembered as spelled: "Foo" and "foo" warn once each.
  if (log && reported_.insert(std::string(name)).second)
    log->Log().Warning("Unable to find style '" + std::string(name) + "' in skin '" + name_ + "'");
  return *FindStyle("none");
}

}  // namespace quillow
