/*
 * Lays out one caller's controls by keeping every recorded call as an entry in one flat list, in
 * call order. The stack of open groups decides which group a new entry joins, and entries refer to
 * each other by index because the list may move in memory as it grows. Compute sizes each root
 * from its children upwards, then hands out rectangles from the root downwards. The replay walks
 * the same list with a cursor, so it must take one entry for each recorded call, ends included.
 */
#include "platform/ui/GuiLayout.h"

#include <algorithm>

namespace quillow {

namespace {
// Along and across a group's direction.
float Along(Vector2 v, bool vertical) { return vertical ? v.y : v.x; }
float Across(Vector2 v, bool vertical) { return vertical ? v.x : v.y; }
float Leading(const RectOffset& m, bool vertical) { return vertical ? m.top : m.left; }
float Trailing(const RectOffset& m, bool vertical) { return vertical ? m.bottom : m.right; }
float LeadingAcross(const RectOffset& m, bool vertical) { return vertical ? m.left : m.top; }
float Across(const RectOffset& m, bool vertical) { return vertical ? m.Horizontal() : m.Vertical(); }

// Options apply in the order given, so a later one wins: Width(100) then MinWidth(120) gives 120,
// the reverse gives 100. A set width or height also stops stretching on that axis unless a later
// expand option turns it on again.
void Apply(std::initializer_list<GuiLayoutOption> options, Vector2& min, bool& stretchWidth, bool& stretchHeight) {
  for (const auto& o : options) {
    switch (o.kind) {
      case GuiLayoutOption::Kind::Width:
        min.x = o.value;
        stretchWidth = false;
        break;
      case GuiLayoutOption::Kind::Height:
        min.y = o.value;
        stretchHeight = false;
        break;
      case GuiLayoutOption::Kind::MinWidth:
        min.x = std::max(min.x, o.value);
        break;
      case GuiLayoutOption::Kind::MinHeight:
        min.y = std::max(min.y, o.value);
        break;
      case GuiLayoutOption::Kind::ExpandWidth:
        stretchWidth = o.value != 0;
        break;
      case GuiLayoutOption::Kind::ExpandHeight:
        stretchHeight = o.value != 0;
        break;
    }
  }
}
}  // namespace

void GuiLayout::BeginLayout(Rect screen) {
  entries_.clear();
  open_.clear();
  roots_.clear();
  Entry root;
  root.kind = Kind::Area;
  root.fixed = screen;
  entries_.push_back(root);
  open_.push_back(0);
  roots_.push_back(0);
  cursor_ = 0;
}

// The marker joins no group's children and so takes no room; it only keeps the replay's cursor in
// step with the end calls.
void GuiLayout::PushEnd() {
  Entry end;
  end.kind = Kind::EndGroup;
  entries_.push_back(end);
}

// Links an entry to the innermost open group. It doesn't make the entry itself open; BeginGroup
// does that.
int GuiLayout::Open(int entry) {
  if (!open_.empty()) entries_[static_cast<std::size_t>(open_.back())].children.push_back(entry);
  return entry;
}

void GuiLayout::BeginArea(Rect rect, const GuiStyle& style) {
  Entry e;
  e.kind = Kind::Area;
  e.fixed = rect;
  e.padding = style.padding;
  entries_.push_back(e);
  const int index = static_cast<int>(entries_.size()) - 1;
  // An area takes no room in the flow around it.
  roots_.push_back(index);
  open_.push_back(index);
}

// The screen stays at the bottom of the stack, so a surplus end call still leaves a group to
// record into.
void GuiLayout::EndArea() {
  if (open_.size() > 1) open_.pop_back();
  PushEnd();
}

void GuiLayout::BeginGroup(bool vertical, const GuiStyle& style, std::initializer_list<GuiLayoutOption> options) {
  Entry e;
  e.kind = Kind::Group;
  e.vertical = vertical;
  e.padding = style.padding;
  e.margin = style.margin;
  e.stretchWidth = true;
  e.stretchHeight = style.stretchHeight;
  Vector2 fixedMin{style.fixedWidth, style.fixedHeight};
  if (style.fixedWidth > 0) e.stretchWidth = false;
  // Options come after the style and override it: fixedWidth 200 with ExpandWidth(true) gives a
  // group at least 200 wide that still stretches.
  Apply(options, fixedMin, e.stretchWidth, e.stretchHeight);
  e.min = fixedMin;  // a floor; Measure adds what the children need
  entries_.push_back(e);
  // The group must join its parent before it is pushed as open; otherwise it would become its own
  // child and Measure would recurse without end.
  const int index = Open(static_cast<int>(entries_.size()) - 1);
  open_.push_back(index);
}

void GuiLayout::EndGroup() {
  if (open_.size() > 1) open_.pop_back();
  PushEnd();
}

void GuiLayout::AddItem(Vector2 minSize, const GuiStyle& style, std::initializer_list<GuiLayoutOption> options) {
  Entry e;
  e.kind = Kind::Item;
  e.margin = style.margin;
  e.min = minSize;
  e.stretchWidth = style.stretchWidth;
  e.stretchHeight = style.stretchHeight;
  if (style.fixedWidth > 0) {
    e.min.x = style.fixedWidth;
    e.stretchWidth = false;
  }
  if (style.fixedHeight > 0) {
    e.min.y = style.fixedHeight;
    e.stretchHeight = false;
  }
  // Fixed style sizes have already replaced the measured size here, and options have the last
  // word: a minimum of 80, fixedWidth 120 and MinWidth(150) end at 150.
  Apply(options, e.min, e.stretchWidth, e.stretchHeight);
  entries_.push_back(e);
  Open(static_cast<int>(entries_.size()) - 1);
}

void GuiLayout::AddSpace(float pixels) {
  Entry e;
  e.kind = Kind::Space;
  // Both axes are set so the space works in either direction; Measure leaves it out of the group's
  // size across.
  e.min = {pixels, pixels};
  entries_.push_back(e);
  Open(static_cast<int>(entries_.size()) - 1);
}

void GuiLayout::AddFlexibleSpace() {
  Entry e;
  e.kind = Kind::Flexible;
  e.stretchWidth = e.stretchHeight = true;
  entries_.push_back(e);
  Open(static_cast<int>(entries_.size()) - 1);
}

// Works out a group's smallest size from the bottom up. Nested groups go first because their own
// minimum isn't complete until their children are counted. No entries may be added meanwhile, as
// the references into the list would dangle.
void GuiLayout::Measure(int group) {
  Entry& g = entries_[static_cast<std::size_t>(group)];
  const bool v = g.vertical;
  float along = 0;
  float across = 0;
  const RectOffset* previous = nullptr;
  for (int c : g.children) {
    if (entries_[static_cast<std::size_t>(c)].kind == Kind::Group) Measure(c);
    const Entry& child = entries_[static_cast<std::size_t>(c)];
    // Touching margins of 4 and 6 leave a gap of 6, not 10. A space has no margins, so a space of
    // 10 between the same two items parts them by 4 + 10 + 6 = 20.
    along += previous ? std::max(Trailing(*previous, v), Leading(child.margin, v)) : Leading(child.margin, v);
    along += Along(child.min, v);
    if (child.kind != Kind::Space) across = std::max(across, Across(child.min, v) + Across(child.margin, v));
    previous = &child.margin;
  }
  if (previous) along += Trailing(*previous, v);
  const Vector2 need = v ? Vector2{across + g.padding.Horizontal(), along + g.padding.Vertical()}
                         : Vector2{along + g.padding.Horizontal(), across + g.padding.Vertical()};
  // The recorded minimum is a floor: with 100 recorded, a need of 90 leaves 100 and a need of 130
  // raises it to 130.
  g.min = glm::max(g.min, need);
}

// Gives a group its rectangle and divides the inside among its children. The first loop adds up
// minimum sizes and gaps as Measure does, so the second can place each child in one go.
void GuiLayout::Place(int group, Rect rect) {
  Entry& g = entries_[static_cast<std::size_t>(group)];
  g.rect = rect;
  const bool v = g.vertical;
  const Rect content{rect.x + g.padding.left, rect.y + g.padding.top, rect.width - g.padding.Horizontal(),
                     rect.height - g.padding.Vertical()};
  const float contentAlong = v ? content.height : content.width;
  const float contentAcross = v ? content.width : content.height;

  float used = 0;
  int stretchers = 0;
  const RectOffset* previous = nullptr;
  for (int c : g.children) {
    const Entry& child = entries_[static_cast<std::size_t>(c)];
    used += previous ? std::max(Trailing(*previous, v), Leading(child.margin, v)) : Leading(child.margin, v);
    used += Along(child.min, v);
    if (child.kind != Kind::Space && (v ? child.stretchHeight : child.stretchWidth)) ++stretchers;
    previous = &child.margin;
  }
  if (previous) used += Trailing(*previous, v);
  // With 300 of room, 180 used and two stretching children, each gets 60 more. When the content
  // doesn't fit, the share is 0 and children keep their minimum size, running past the group's
  // end.
  const float share = stretchers > 0 ? std::max(0.0f, contentAlong - used) / static_cast<float>(stretchers) : 0;

  float pos = v ? content.y : content.x;
  previous = nullptr;
  for (int c : g.children) {
    Entry& child = entries_[static_cast<std::size_t>(c)];
    pos += previous ? std::max(Trailing(*previous, v), Leading(child.margin, v)) : Leading(child.margin, v);
    const bool stretchAlong = child.kind != Kind::Space && (v ? child.stretchHeight : child.stretchWidth);
    const bool stretchAcross = child.kind != Kind::Space && (v ? child.stretchWidth : child.stretchHeight);
    const float alongSize = Along(child.min, v) + (stretchAlong ? share : 0);
    // A child that stretches across fills the content less its own margins: 200 wide with margins
    // of 4 and 4 gives 192.
    const float acrossSize = stretchAcross ? contentAcross - Across(child.margin, v) : Across(child.min, v);
    const float acrossPos = (v ? content.x : content.y) + LeadingAcross(child.margin, v);
    const Rect placed = v ? Rect{acrossPos, pos, acrossSize, alongSize} : Rect{pos, acrossPos, alongSize, acrossSize};
    if (child.kind == Kind::Group) Place(c, placed);
    else child.rect = placed;
    pos += alongSize;
    previous = &child.margin;
  }
}

void GuiLayout::Compute() {
  // Place reads the minimum sizes, so each root is measured first. An area keeps its fixed
  // rectangle whatever its content needs.
  for (int root : roots_) {
    Measure(root);
    Place(root, entries_[static_cast<std::size_t>(root)].fixed);
  }
}

void GuiLayout::BeginReplay() {
  cursor_ = 1;  // past the screen
  lastRect_ = Rect{};
}

// Areas and end markers leave the last rectangle alone, so LastRect still tells of the latest
// control, space or group.
Rect GuiLayout::Next() {
  if (cursor_ >= entries_.size()) return Rect{lastRect_.x, lastRect_.YMax(), 0, 0};
  const Entry& e = entries_[cursor_++];
  if (e.kind == Kind::Area) return e.fixed;
  if (e.kind != Kind::EndGroup) lastRect_ = e.rect;
  return e.rect;
}

Rect GuiLayout::NextArea() {
  // If the caller's calls have changed and no area comes next, Next takes whatever entry is there.
  if (cursor_ < entries_.size() && entries_[cursor_].kind == Kind::Area) return entries_[cursor_++].fixed;
  return Next();
}

}  // namespace quillow
