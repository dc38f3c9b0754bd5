#pragma once
// The automatic layout of one OnGUI caller for one frame. The layout pass records what the caller
// asks for (areas, groups, controls, spaces) with their smallest sizes; Compute then places them;
// the repaint pass replays the same calls in the same order and takes the rectangle of each.
//
// Rules: an area is a fixed rectangle whose content is a vertical group inset by the style's
// padding; outside any area the screen is that group. In a group, children follow each other along
// its direction; between two children the larger of the touching margins is the gap, and at the
// group's edges a child's own margin is kept. Children that stretch share the room left over along
// the group's direction and fill it across. All rectangles are GUI rectangles: the origin is the
// top left of the screen and y grows downwards.
#include <initializer_list>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/ui/GuiLayoutOption.h"
#include "platform/ui/GuiStyle.h"

namespace quillow {

class GuiLayout {
 public:
  // Begins a frame's recording; the screen is the outermost area.
  void BeginLayout(Rect screen);
  // Recording, in the layout pass.
  void BeginArea(Rect rect, const GuiStyle& style);
  void EndArea();
  void BeginGroup(bool vertical, const GuiStyle& style, std::initializer_list<GuiLayoutOption> options);
  void EndGroup();
  void AddItem(Vector2 minSize, const GuiStyle& style, std::initializer_list<GuiLayoutOption> options);
  void AddSpace(float pixels);
  void AddFlexibleSpace();
  // Places everything recorded.
  void Compute();

  // Replaying, in the repaint pass: each call takes the rectangle recorded at the same place. A
  // caller that asks for more than it recorded (its state changed between the passes) gets an
  // empty rectangle at the last position.
  void BeginReplay();
  Rect Next();
  // The area rectangle of the next BeginArea, for the fixed-position controls inside it.
  Rect NextArea();
  Rect LastRect() const { return lastRect_; }

 private:
  enum class Kind { Item, Space, Flexible, Group, Area, EndGroup };
  struct Entry {
    Kind kind = Kind::Item;
    Vector2 min{0, 0};
    RectOffset margin;
    RectOffset padding;
    bool stretchWidth = false;
    bool stretchHeight = false;
    bool vertical = true;
    Rect fixed;  // the rectangle of an area
    std::vector<int> children;
    Rect rect;
  };
  int Open(int entry);
  void PushEnd();
  void Measure(int group);
  void Place(int group, Rect rect);

  std::vector<Entry> entries_;  // in call order; groups list their children
  std::vector<int> open_;       // the groups being recorded
  std::vector<int> roots_;      // the screen and every area
  std::size_t cursor_ = 0;
  Rect lastRect_;
};

}  // namespace quillow
