#pragma once
// One cell of the slide board: where its centre is, which piece stands in it (none for the empty
// cell) and its row and column.
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

struct GridObject {
  Vector3 pos{0, 0, 0};
  Ref<GameObject> gameObj;
  int vertIndex = 0;  // row, 0 = top
  int horiIndex = 0;  // column, 0 = left
};

}  // namespace quillow
