/*
 * Finds a walking path on the ground plane around rectangular obstacles. GetPointsArray first
 * tries the straight line; if that is blocked, it builds a graph from the start, the target and
 * the usable obstacle corners, and runs Dijkstra's algorithm over the pairs that can see each
 * other. Nothing is cached between calls, so a change to the obstacles counts from the next
 * request.
 */
#include "platform/framework/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillow {

namespace {
// Paths keep this far from an obstacle's corners.
constexpr float CORNER_MARGIN = 0.05f;
// Touching an obstacle's edge does not count as going through it.
constexpr float EDGE_TOLERANCE = 1e-4f;

bool Inside(const Rect& r, const Vector2& p) {
  return p.x > r.x + EDGE_TOLERANCE && p.x < r.XMax() - EDGE_TOLERANCE && p.y > r.y + EDGE_TOLERANCE &&
         p.y < r.YMax() - EDGE_TOLERANCE;
}

// Whether the segment passes through the rectangle's inside (Liang-Barsky clipping).
bool Crosses(const Rect& r, const Vector2& a, const Vector2& b) {
  const float minX = r.x + EDGE_TOLERANCE, maxX = r.XMax() - EDGE_TOLERANCE;
  const float minY = r.y + EDGE_TOLERANCE, maxY = r.YMax() - EDGE_TOLERANCE;
  // An obstacle no wider than twice the tolerance has no inside left and blocks nothing.
  if (minX >= maxX || minY >= maxY) return false;
  const Vector2 d = b - a;
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {a.x - minX, maxX - a.x, a.y - minY, maxY - a.y};
  float t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    // Negative p means the segment enters past this edge, positive that it leaves. Going from x =
    // 0 to x = 10 past an obstacle spanning 2 to 4, entry is -2 / -10 = 0.2 and exit 4 / 10 = 0.4,
    // so the part between lies inside in x (tolerance left out).
    const float t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  return t1 - t0 > 1e-6f;
}

Vector2 Flat(const Vector3& v) { return {v.x, v.z}; }
}  // namespace

bool NavigationSystem::IsClear(const Vector2& from, const Vector2& to, const std::vector<const Rect*>& blocking) const {
  return std::none_of(blocking.begin(), blocking.end(), [&](const Rect* r) { return Crosses(*r, from, to); });
}

std::vector<Vector3> NavigationSystem::GetPointsArray(const Vector3& start, const Vector3& target) const {
  const Vector2 a = Flat(start);
  const Vector2 b = Flat(target);
  // An obstacle the walker already stands in does not hold it back.
  std::vector<const Rect*> blocking;
  // These pointers refer into obstacles_ and are used only during this call.
  for (const Rect& r : obstacles_)
    if (!Inside(r, a)) blocking.push_back(&r);
  // Only blocking obstacles count here, so a target in the same obstacle as the start can still be
  // reached.
  for (const Rect* r : blocking)
    if (Inside(*r, b)) return {};
  if (IsClear(a, b, blocking)) return {target};

  // Shortest way over the corners that can see each other.
  std::vector<Vector2> nodes{a, b};
  // Node 0 is the start and node 1 the target; the search and the walk back rely on these indices.
  // A corner covered by a neighbouring obstacle is left out.
  for (const Rect* r : blocking) {
    const Vector2 corners[4] = {{r->x - CORNER_MARGIN, r->y - CORNER_MARGIN},
                                {r->XMax() + CORNER_MARGIN, r->y - CORNER_MARGIN},
                                {r->XMax() + CORNER_MARGIN, r->YMax() + CORNER_MARGIN},
                                {r->x - CORNER_MARGIN, r->YMax() + CORNER_MARGIN}};
    for (const Vector2& c : corners)
      if (std::none_of(blocking.begin(), blocking.end(), [&](const Rect* o) { return Inside(*o, c); }))
        nodes.push_back(c);
  }
  const std::size_t n = nodes.size();
  std::vector<float> cost(n, std::numeric_limits<float>::infinity());
  std::vector<int> previous(n, -1);
  std::vector<bool> done(n, false);
  cost[0] = 0;
  for (std::size_t round = 0; round < n; ++round) {
    int best = -1;
    for (std::size_t i = 0; i < n; ++i)
      if (!done[i] && std::isfinite(cost[i]) && (best < 0 || cost[i] < cost[static_cast<std::size_t>(best)]))
        best = static_cast<int>(i);
    // Either nothing reachable remains, or the target is the cheapest open node and its cost is
    // final.
    if (best < 0 || best == 1) break;
    const auto u = static_cast<std::size_t>(best);
    done[u] = true;
    for (std::size_t v = 0; v < n; ++v) {
      if (done[v] || v == u) continue;
      const float through = cost[u] + glm::length(nodes[v] - nodes[u]);
      // The cost is compared first because the visibility test goes through the blocking
      // obstacles.
      if (through < cost[v] && IsClear(nodes[u], nodes[v], blocking)) {
        cost[v] = through;
        previous[v] = best;
      }
    }
  }
  if (previous[1] < 0) return {};
  std::vector<Vector3> points;
  // Walks back from the target's predecessor and stops at node 0, so the start itself is not among
  // the points.
  for (int at = previous[1]; at > 0; at = previous[static_cast<std::size_t>(at)])
    points.push_back({nodes[static_cast<std::size_t>(at)].x, start.y, nodes[static_cast<std::size_t>(at)].y});
  std::reverse(points.begin(), points.end());
  points.push_back(target);
  return points;
}

}  // namespace quillow
