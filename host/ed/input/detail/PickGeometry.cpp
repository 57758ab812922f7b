// Picking and window tests on the drawn outlines (straight segments) of the entities near
// the point, window or fence, as the pick index hands them over.
#include "ed/input/detail/PickGeometry.h"

#include <algorithm>
#include <cmath>

#include "db/AcDbDatabase.h"
#include "ed/detail/EditorState.h"
#include "ed/input/detail/PickIndex.h"

namespace cadhost::ed::input::detail {

namespace {

struct Pt {
  double x, y;
};

using Segment = PickSegment;

// The outlines near the box, in drawing order; none without a working database.
std::vector<const PickOutline*> outlinesNear(double x0, double y0, double x1, double y1) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return {};
  return PickIndex::current(*database).near(x0, y0, x1, y1);
}

// The box of the points (at least one).
std::vector<const PickOutline*> outlinesNear(const std::vector<AcGePoint3d>& points) {
  // The box starts at the first point, so the callers turn away an empty polygon or fence before
  // they come here.
  double x0 = points.front().x, y0 = points.front().y, x1 = x0, y1 = y0;
  for (const AcGePoint3d& p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return outlinesNear(x0, y0, x1, y1);
}

double distanceToSegment(double px, double py, const Segment& s) {
  const double dx = s.bx - s.ax, dy = s.by - s.ay;
  const double length2 = dx * dx + dy * dy;
  // The foot of the perpendicular as a fraction of the segment, clamped below so that beyond an
  // end the distance is to that end. A segment of zero length, as a lone point is stored, takes 0
  // and so measures to the point itself.
  double t = length2 > 0.0 ? ((px - s.ax) * dx + (py - s.ay) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (s.ax + t * dx), py - (s.ay + t * dy));
}

// Even-odd rule: each polygon edge that a ray from the point towards larger x crosses flips the
// answer.
bool inside(const std::vector<AcGePoint3d>& polygon, double x, double y) {
  bool in = false;
  const size_t n = polygon.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const AcGePoint3d& a = polygon[i];
    const AcGePoint3d& b = polygon[j];
    // The two comparisons differ only when the edge passes the height y, so a horizontal edge is
    // skipped before the division by b.y - a.y. A vertex at that height belongs to one side alone,
    // which keeps the count right there.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Where two segments cross (touching counts), if they do.
std::optional<Pt> crossing(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  const double rx = bx - ax, ry = by - ay, sx = dx - cx, sy = dy - cy;
  // The cross product of the two directions; near zero they are parallel and have no single
  // crossing to report.
  const double denominator = rx * sy - ry * sx;
  if (std::abs(denominator) < 1e-15) return std::nullopt;
  const double t = ((cx - ax) * sy - (cy - ay) * sx) / denominator;
  const double u = ((cx - ax) * ry - (cy - ay) * rx) / denominator;
  constexpr double kEps = 1e-12;
  // t runs along the first segment and u along the second, both from 0 to 1. The small allowance
  // keeps ends that just touch from being lost to rounding.
  if (t < -kEps || t > 1.0 + kEps || u < -kEps || u > 1.0 + kEps) return std::nullopt;
  return Pt{ax + t * rx, ay + t * ry};
}

}  // namespace

double pickTolerance() {
  const cadhost::ed::detail::EditorState& state = cadhost::ed::detail::editorState();
  // A screen height that is not set yet counts as 900 pixels, which also avoids dividing by zero.
  const double pixels = state.screenSize.y > 0.0 ? state.screenSize.y : 900.0;
  // At least one pixel is used. A pickbox of 10 with a view 90 units high on 900 pixels gives 1
  // unit.
  return std::max(1, static_cast<int>(state.pickbox)) * state.view.height / pixels;
}

PickGeometry::PickGeometry() = default;
PickGeometry::~PickGeometry() = default;

std::optional<PickHit> PickGeometry::at(const AcGePoint3d& point, double tolerance) const {
  std::optional<PickHit> best;
  double bestDistance = tolerance;
  for (const PickOutline* outline : outlinesNear(point.x - tolerance, point.y - tolerance, point.x + tolerance, point.y + tolerance)) {
    for (const Segment& segment : outline->segments) {
      const double d = distanceToSegment(point.x, point.y, segment);
      // Equality counts: a segment exactly at the tolerance is hit, and since the outlines come in
      // drawing order a later one replaces an earlier one at the same distance.
      if (d <= bestDistance) {
        bestDistance = d;
        best = PickHit{outline->entity, segment.marker, point};
      }
    }
  }
  return best;
}

std::vector<PickHit> PickGeometry::inPolygon(const std::vector<AcGePoint3d>& polygon, bool crossingMode) const {
  std::vector<PickHit> hits;
  if (polygon.size() < 3) return hits;
  for (const PickOutline* outline : outlinesNear(polygon)) {
    // An outline without segments would leave all true and then be asked for its first segment
    // below.
    if (outline->segments.empty()) continue;
    bool all = true;
    std::optional<PickHit> first;
    for (const Segment& s : outline->segments) {
      const bool aIn = inside(polygon, s.ax, s.ay), bIn = inside(polygon, s.bx, s.by);
      // Kept up for every segment, also after a crossing hit is known, because it decides below
      // which point and marker are reported.
      all = all && aIn && bIn;
      if (!crossingMode || first) continue;
      // An end inside the polygon is taken as the hit point; the polygon's edges are searched only
      // when both ends lie outside.
      if (aIn || bIn) {
        first = PickHit{outline->entity, s.marker, AcGePoint3d(aIn ? s.ax : s.bx, aIn ? s.ay : s.by, 0.0)};
        continue;
      }
      for (size_t i = 0, j = polygon.size() - 1; i < polygon.size() && !first; j = i++) {
        if (const auto p = crossing(s.ax, s.ay, s.bx, s.by, polygon[j].x, polygon[j].y, polygon[i].x, polygon[i].y)) {
          first = PickHit{outline->entity, s.marker, AcGePoint3d(p->x, p->y, 0.0)};
        }
      }
    }
    // In either mode an entity wholly inside reports the start and marker of its first segment,
    // not the crossing hit found above.
    if (all) {
      const Segment& s = outline->segments.front();
      hits.push_back({outline->entity, s.marker, AcGePoint3d(s.ax, s.ay, 0.0)});
    } else if (crossingMode && first) {
      hits.push_back(*first);
    }
  }
  return hits;
}

std::vector<PickHit> PickGeometry::onFence(const std::vector<AcGePoint3d>& fence) const {
  std::vector<PickHit> hits;
  if (fence.size() < 2) return hits;
  for (const PickOutline* outline : outlinesNear(fence)) {
    std::optional<PickHit> first;
    // The fence legs form the outer loop, so the hit lies on the earliest leg that crosses the
    // entity; within a leg the first crossing segment in outline order gives the point and marker.
    for (size_t k = 0; k + 1 < fence.size() && !first; ++k) {
      for (const Segment& s : outline->segments) {
        if (const auto p = crossing(fence[k].x, fence[k].y, fence[k + 1].x, fence[k + 1].y, s.ax, s.ay, s.bx, s.by)) {
          first = PickHit{outline->entity, s.marker, AcGePoint3d(p->x, p->y, 0.0)};
          break;
        }
      }
    }
    if (first) hits.push_back(*first);
  }
  return hits;
}

std::optional<PickHit> PickGeometry::firstPointOf(AcDbObjectId entity) const {
  // Draws the entity afresh instead of asking the index, so the result does not depend on the
  // index being up to date.
  const std::optional<PickOutline> outline = drawnOutline(entity);
  if (!outline || outline->segments.empty()) return std::nullopt;
  const Segment& s = outline->segments.front();
  // The middle of the first segment: from 0,0 to 4,2 it is 2,1.
  return PickHit{entity, s.marker, AcGePoint3d((s.ax + s.bx) / 2.0, (s.ay + s.by) / 2.0, 0.0)};
}

std::vector<AcGePoint3d> rectangle(const AcGePoint3d& a, const AcGePoint3d& b) {
  // The corners may come in any order: 5,1 and 2,4 give 2,1 then 5,1 then 5,4 then 2,4.
  const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return {AcGePoint3d(x0, y0, 0.0), AcGePoint3d(x1, y0, 0.0), AcGePoint3d(x1, y1, 0.0), AcGePoint3d(x0, y1, 0.0)};
}

}  // namespace cadhost::ed::input::detail
