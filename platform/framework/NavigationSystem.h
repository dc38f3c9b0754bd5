#pragma once
// Path-finding on the ground plane (x and z). Without obstacles, or where none is in the way, a
// path is the straight line to the target; otherwise it runs around the obstacles' corners by the
// shortest way. Heights (y) are not looked at: corner points keep the start's height and the
// last point is the target itself.
#include <vector>

#include "platform/core/MathUtil.h"

namespace quillow {

class NavigationSystem {
 public:
  // An area characters walk around: Rect{x, y, width, height} spans x .. x + width and
  // z = y .. y + height.
  void AddObstacle(const Rect& area) { obstacles_.push_back(area); }
  void ClearObstacles() { obstacles_.clear(); }
  const std::vector<Rect>& Obstacles() const { return obstacles_; }

  // The points to walk through from start to target, ending with the target; empty when the
  // target cannot be reached (it lies inside an obstacle, or is walled in).
  std::vector<Vector3> GetPointsArray(const Vector3& start, const Vector3& target) const;

 private:
  bool IsClear(const Vector2& from, const Vector2& to, const std::vector<const Rect*>& blocking) const;

  std::vector<Rect> obstacles_;
};

}  // namespace quillow
