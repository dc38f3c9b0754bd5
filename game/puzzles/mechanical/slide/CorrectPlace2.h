#pragma once

namespace quillow {

// Where a slide-puzzle picture belongs in the second part; the same places as CorrectPlace.
enum class CorrectPlace2 { none = 0, first = 1, second = 2, third = 3, fourth = 4 };

}  // namespace quillow
