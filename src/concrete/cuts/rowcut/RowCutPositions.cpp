// The row cut's choices over its positions: shown flags, padding, the dragged positions and
// the distance to a drawn chain.
//
// The pure choices: flags padding, shown positions, the dragged pair, and the distance to a drawn
// chain (an arc start without two following vertices counts as a straight piece; after an arc the walk goes on from
// the arc's end vertex).
#include "concrete/cuts/rowcut/RowCutPositions.h"

#include <algorithm>
#include <limits>

#include "common/geometry/ArcHelpers.h"
#include "common/geometry/Bulges.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"

void PadPositionFlags(AcArray<Adesk::Int32>& flags, int count) {
  if (flags.isEmpty()) return;
  const Adesk::Int32 last = flags.last();
  while (flags.length() < count) flags.append(last);
}

bool IsPositionShown(const AcArray<Adesk::Int32>& flags, int index) {
  if (flags.isEmpty()) return true;
  return flags.at(std::min(index, flags.length() - 1)) != 0;
}

DraggedPositions ChooseDraggedPositions(const AcArray<AcGeMatrix3d*>& systems, const AcArray<Adesk::Int32>& flags,
                                        bool edgeOn) {
  DraggedPositions chosen;
  for (int i = 0; i < systems.length(); ++i) {
    if (systems.at(i) == nullptr || !IsPositionShown(flags, i)) continue;
    if (chosen.first < 0) chosen.first = i;
    chosen.last = i;
  }
  if (!edgeOn) chosen.last = chosen.first;
  return chosen;
}

namespace {

AcGePoint3d InPlane(const AcGePoint3d& point) { return AcGePoint3d(point.x, point.y, 0.0); }

double DistanceToPiece(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& point) {
  if (start.isEqualTo(end)) return start.distanceTo(point);
  const AcGeLineSeg3d piece(start, end);
  return piece.closestPointTo(point).distanceTo(point);
}

// The arc start-middle-end through its bulge (as the drawing makes it); a straight piece when
// the three points give no arc.
double DistanceToArc(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end,
                     const AcGePoint3d& point) {
  const double bulge = BulgeFromArcPoints(start, middle, end);
  AcGeCircArc3d arc;
  if (bulge == 0.0 || ArcFromBulge(start, end, bulge, arc) != Acad::eOk) return DistanceToPiece(start, end, point);
  return arc.closestPointTo(point).distanceTo(point);
}

}  // namespace

double ChainDistanceInPlane(const MoRcBarVertexArray& chain, const AcGePoint3d& point) {
  const int n = chain.length();
  if (n == 0) return std::numeric_limits<double>::infinity();
  const AcGePoint3d target = InPlane(point);
  auto working = [&chain](int i) { return InPlane(chain.at(i)->secondPoint); };
  if (n == 1) return working(0).distanceTo(target);
  double nearest = std::numeric_limits<double>::infinity();
  int i = 0;
  while (i < n - 1) {
    if (chain.at(i)->arcStart != 0 && i + 2 < n) {
      nearest = std::min(nearest, DistanceToArc(working(i), working(i + 1), working(i + 2), target));
      i += 2;
    } else {
      nearest = std::min(nearest, DistanceToPiece(working(i), working(i + 1), target));
      i += 1;
    }
  }
  return nearest;
}
