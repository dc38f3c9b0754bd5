#pragma once

namespace quillow {

// A navigation step between selectable controls (sticks, arrow keys, a TV remote's pad).
enum class MoveDirection { Left, Up, Right, Down, None };

}  // namespace quillow
