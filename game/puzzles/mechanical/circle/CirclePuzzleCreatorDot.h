#pragma once
// Marks a spawn dot: a piece that runs onto one sends its wheel back.
#include "platform/core/Component.h"

namespace quillow {

class CirclePuzzleCreatorDot : public Component {};

}  // namespace quillow
