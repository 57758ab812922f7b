// What lies under the cursor or inside a window: each entity's drawn outline (arcs and
// circles as short segments, texts as their boxes) is tested in world XY, as the drawing
// looks now. The outlines come from the working database's pick index (PickIndex.h), which
// hands over only the entities near the point, window or fence; a pick by name draws just
// that entity. Markers are the drawn selection markers.
#pragma once
#include <optional>
#include <vector>

#include "base/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

namespace cadhost::ed::input::detail {

struct PickHit {
  AcDbObjectId entity;
  Adesk::GsMarker marker = 0;  // of the segment hit or first inside; 0 when it had none
  AcGePoint3d point;           // the pick point, or a point of the entity
};

// The pick box's half size in drawing units: PICKBOX pixels at the current view's scale.
double pickTolerance();

class PickGeometry {
 public:
  // The working database's current space as drawn now (what a regeneration would draw).
  PickGeometry();
  ~PickGeometry();
  PickGeometry(const PickGeometry&) = delete;
  PickGeometry& operator=(const PickGeometry&) = delete;

  // The entity nearest the point within the tolerance (the later drawn on a tie).
  std::optional<PickHit> at(const AcGePoint3d& point, double tolerance) const;
  // Entities wholly inside the polygon (window), or inside or crossing it (crossing), in
  // drawing order.
  std::vector<PickHit> inPolygon(const std::vector<AcGePoint3d>& polygon, bool crossing) const;
  // Entities the open chain of points crosses, with the crossing points.
  std::vector<PickHit> onFence(const std::vector<AcGePoint3d>& fence) const;
  // A point on the entity's drawing and its marker (for a pick by name without a point).
  std::optional<PickHit> firstPointOf(AcDbObjectId entity) const;
};

// A rectangle from two corners as a closed polygon (4 points, counter-clockwise).
std::vector<AcGePoint3d> rectangle(const AcGePoint3d& a, const AcGePoint3d& b);

}  // namespace cadhost::ed::input::detail
