// The run index list of a bar-row dimension and the classes of its boundaries.
#include "description/dimension/runs/RunIndexLists.h"

#include <cmath>

#include "common/geometry/VectorHelpers.h"
#include "description/support/DescriptionSupport.h"
#include "ge/AcGeCircArc3d.h"

namespace {

// The boundary walk shared by both forms: distance(previous, p) measures one step.
template <class Distance>
void CollectBoundaries(const AcGePoint3dArray& points, Adesk::Int32 firstIndex, double tol,
                       AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings, Distance distance) {
  // Appends to list and relies on it being empty at the start, since that marks the first counted
  // step. previous is the last counted point, not the neighbour, so small steps add up until they
  // reach tol. Points at 0, 100, 200, 250, 300 with firstIndex 0 and tol 1 give 0, 2, 4: the step
  // of 50 differs from the 100 before it and records position 2, and the end closes the list.
  if (points.isEmpty()) return;
  AcGePoint3d previous = points[0];
  Adesk::Int32 previousPosition = firstIndex;
  double previousSpacing = 0.0;
  for (int k = 1; k < points.length(); ++k) {
    const double d = distance(previous, points[k]);
    if (spacings != nullptr) spacings->append(d);
    if (d < tol) continue;  // bars this close together neither end nor start a run
    if (list.isEmpty() || (std::fabs(d - previousSpacing) >= tol && !list.contains(previousPosition))) {
      list.append(previousPosition);
    }
    previousSpacing = d;
    previous = points[k];
    previousPosition = firstIndex + k;
  }
  if (!list.isEmpty()) list.append(previousPosition);
}

}  // namespace

void StraightRunPoints(const AcGePoint3dArray& points, Adesk::Int32 firstIndex, bool uniformBars,
                       const AcGeVector3d& barAxis, double tol, AcArray<Adesk::Int32>& list,
                       AcGeDoubleArray* spacings) {
  CollectBoundaries(points, firstIndex, tol, list, spacings, [&](const AcGePoint3d& from, const AcGePoint3d& to) {
    return uniformBars ? from.distanceTo(to) : ProjectVector(to - from, barAxis).length();
  });
}

void ArcRunPoints(const AcGePoint3dArray& points, Adesk::Int32 firstIndex, double tol, AcArray<Adesk::Int32>& list,
                  AcGeDoubleArray* spacings) {
  if (points.isEmpty()) return;
  const AcGeCircArc3d arc(points.first(), points[points.length() / 2], points.last());
  const AcGePoint3d centre = arc.center();
  const double radius = arc.radius();
  CollectBoundaries(points, firstIndex, tol, list, spacings, [&](const AcGePoint3d& from, const AcGePoint3d& to) {
    // The angle between two vectors lies in 0..pi, so a step is measured the shorter way round.
    return radius * (from - centre).angleTo(to - centre);
  });
}

void InsertShownPositions(AcArray<Adesk::Int32>& list, Adesk::Int32 firstIndex, Adesk::Int32 lastIndex,
                          const AcArray<Adesk::Int32>& flags, Adesk::Int32 rowStyle) {
  const AcArray<Adesk::Int32> before = list;
  for (Adesk::Int32 p = firstIndex; p <= lastIndex; ++p) {
    // Entry p belongs to position p; a position beyond the flags counts as shown.
    const bool shown = flags.isEmpty() || p < 0 || p >= flags.length() || flags[p] == 1 || rowStyle == 1 ||
                       rowStyle == 5;
    if (shown && !before.contains(p)) InsertSorted(list, p);
  }
}

void InsertAddedPositions(AcArray<Adesk::Int32>& list, const AcArray<Adesk::Int32>& added, Adesk::Int32 lastIndex,
                          Adesk::Int32 cutLimit) {
  for (const Adesk::Int32 e : added) {
    // There is no lower bound, and the insertion counts on an ascending list. With list 0, 10,
    // lastIndex 10 and a negative limit, added 5, 4, 6 gives 0, 4, 5, 6, 10; a limit of 6 would
    // keep 6 out.
    if (e > lastIndex || list.contains(e)) continue;
    if (cutLimit >= 0 && e >= cutLimit) continue;
    int at = 0;
    while (at < list.length() && list[at] <= e) ++at;
    list.insertAt(at, e);
  }
}

bool PositionPoint(const AcGeMatrix3d& viewTransform, const PositionSystems& systems, Adesk::Int32 x,
                   AcGePoint3d& point) {
  if (x < 0 || x >= systems.length() || systems[x] == nullptr) return false;
  // The position system acts first, the view second. z is dropped afterwards, so distances between
  // such points are measured in the view plane.
  point = (viewTransform * *systems[x]) * AcGePoint3d::kOrigin;
  point.z = 0.0;
  return true;
}

Adesk::Int32 ClassifyBoundary(const AcArray<Adesk::Int32>& list, Adesk::Int32 k, const AcGeMatrix3d& viewTransform,
                              const PositionSystems& systems, const AcGeVector3d& barAxis) {
  const int n = list.length();
  if (k < 0 || k >= n) return 0;
  // The order of the tests keeps the reads within the list: the last entry leaves before list[k +
  // 1] is read, and k == n - 2 stops the read of list[k + 2]. In 0, 4, 5, 6, 10 the entry 4 gives
  // 7, 5 gives 6 and 10 gives 2, while 0 and 6 go on to the spacing test.
  if (k == n - 1) return 2;
  const bool singleAfter = list[k + 1] - list[k] == 1;
  if (singleAfter && (k == n - 2 || list[k + 2] - list[k + 1] == 1)) return 7;
  if (singleAfter) return 6;
  // A neighbour outside the row (x - 1 at the row's start, x + 1 past its end) counts as missing.
  const Adesk::Int32 x = list[k];
  AcGePoint3d before;
  AcGePoint3d at;
  AcGePoint3d after;
  if (!PositionPoint(viewTransform, systems, x - 1, before) || !PositionPoint(viewTransform, systems, x, at) ||
      !PositionPoint(viewTransform, systems, x + 1, after)) {
    return 0;
  }
  // The comparison is strict, so equal spacings give 4.
  return ProjectVector(at - before, barAxis).length() < ProjectVector(after - at, barAxis).length() ? 3 : 4;
}

void RunSpacings(const AcArray<Adesk::Int32>& list, const AcGeMatrix3d& viewTransform,
                 const PositionSystems& systems, const AcGeVector3d& barAxis, AcGeDoubleArray& spacings) {
  // A boundary lacking either point is left out, not filled in, so spacings can hold fewer than
  // list.length() - 1 values and its entry q - 1 need not belong to list[q].
  for (int q = 1; q < list.length(); ++q) {
    AcGePoint3d before;
    AcGePoint3d at;
    if (!PositionPoint(viewTransform, systems, list[q] - 1, before) ||
        !PositionPoint(viewTransform, systems, list[q], at)) {
      continue;
    }
    spacings.append(ProjectVector(at - before, barAxis).length());
  }
}
