#pragma once
// One row of the slide board, left to right.
#include <vector>

#include "game/puzzles/mechanical/slide/GridObject.h"

namespace quillow {

struct MultiDimensionalGrid {
  std::vector<GridObject> horizontalGridObj;
};

}  // namespace quillow
