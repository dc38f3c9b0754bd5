#pragma once

namespace quillow {

// Where a slide-puzzle picture belongs in the first part: one of the four target cells of the
// board's third row, or nowhere in particular.
enum class CorrectPlace { none = 0, first = 1, second = 2, third = 3, fourth = 4 };

}  // namespace quillow
