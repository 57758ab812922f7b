// MoShBarRowDimension: the row-end shifts, which carry a dimension that starts at the row's
// first bar (or ends at its last) on to the end of the row's path, and the arc of a path
// segment with a bulge.
//
// On an arc of the path a shift runs along the arc from the bar towards the path's end, for
// either sense of the bulge, as it runs along the segment on a straight path. A path of fewer
// than two vertices gives no shift.
//
// A row-end shift on an arc of the path runs along the arc from the bar towards the path's end for either sense
// of the bulge; a path of fewer than two vertices gives no shift.
#include <cmath>

#include "common/database/OpenForReadOrNotify.h"
#include "common/geometry/VectorHelpers.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/entities/AcDbPolyline.h"
#include "description/dimension/runs/BarCutExtremeCache.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace {

constexpr double kQuarterPi = 0.7853981633974475;
constexpr double kHalfPi = 1.570796326794895;
constexpr double kTwoPi = 6.28318530717958;

// The shift at one end of the path: from the bar at `barPoint` to the path's end vertex `end`,
// whose neighbour on the path is `next`; `bulge` is read at the end vertex and `offset` is the
// row's offset at that end in drawing units.
AcGeVector3d EndShift(AcGePoint3d end, AcGePoint3d next, double bulge, double offset,
                      const AcGePoint3d& barPoint) {
  if (bulge == 0.0) {
    AcGeVector3d shift = (end - next).normal() * offset;
    shift.z = 0.0;
    return shift;
  }
  end.z = 0.0;
  next.z = 0.0;
  AcGeCircArc3d arc;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  MoShBarRowDimension::ArcFromBulge(arc, end, next, bulge, normal);
  const AcGePoint3d onArc = arc.closestPointTo(barPoint, PointTolerance());
  AcGeVector3d radial = onArc - arc.center();
  if (radial.isZeroLength(PointTolerance())) return AcGeVector3d();
  // The arc runs from `end` to `next` about its normal: turning the radius forwards moves away
  // from the end, so the point it reaches lies behind the bar and the shift points to the end.
  radial.rotateBy(offset / radial.length(), arc.normal());
  return onArc - (arc.center() + radial);
}

}  // namespace

void MoShBarRowDimension::ArcFromBulge(AcGeCircArc3d& arc, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                       double bulge, AcGeVector3d& normal) {
  if (bulge == 0.0) return;
  const double theta = std::atan(bulge);
  const AcGeVector3d chord = p2 - p1;
  if (std::fabs(std::fabs(theta) - kQuarterPi) < 1e-10) {
    const AcGeVector3d half = chord / 2.0;
    if (bulge < 0.0) normal = -normal;
    arc.set(p1 + half, normal, -half, half.length(), 0.0, kTwoPi / 2.0);
    return;
  }
  const double halfChord = chord.length() / 2.0;
  const AcGeVector3d across = chord.rotatedBy(kHalfPi, normal).normal();
  const AcGePoint3d centre = p1 + chord / 2.0 + across * (halfChord / std::tan(2.0 * theta));
  AcGeVector3d reference = chord;
  if (theta < 0.0) {
    normal = -normal;
    reference = -reference;
  }
  double start = reference.angleTo(p1 - centre, normal);
  double end = reference.angleTo(p2 - centre, normal);
  while (start > end) end += kTwoPi;
  while (end < 0.0) {
    start += kTwoPi;
    end += kTwoPi;
  }
  while (start > kTwoPi) {
    start -= kTwoPi;
    end -= kTwoPi;
  }
  arc.set(centre, normal, reference, (p1 - centre).length(), start, end);
}

void MoShBarRowDimension::computeEndShifts(MoRcBarRowCut* rowCut, const AcGeMatrix3d& viewTransform) {
  if (rowCut == nullptr) return;
  {
    // A row held open for write elsewhere is read through a notify open; an undo's hold is not.
    ReadOrNotifyOpened<MoRcBarRowReference> reference(rowCut->barReferenceId(), /*alsoWhileUndoHolds=*/false);
    if (!reference) return;
    const AcDbPolyline* path = reference->path();
    if (path == nullptr) return;
    const unsigned int vertices = path->numVerts();
    if (vertices < 2) return;
    const auto vertex = [&](unsigned int index) {
      AcGePoint3d point;
      static_cast<void>(path->getPointAt(index, point));
      return viewTransform * point;
    };
    const auto bulgeAt = [&](unsigned int index) {
      double bulge = 0.0;
      static_cast<void>(path->getBulgeAt(index, bulge));
      return bulge;
    };
    const auto inDrawingUnits = [&](double offset) { return lineGeometry_.lengthScale != 0.0 ? offset / lineGeometry_.lengthScale : offset; };
    if (runs_.firstIndex == 0) {
      const double bulge = bulgeAt(0);
      const AcGePoint3d bar = bulge != 0.0 ? BarCutExtremeCache::lowPointAtCut(*rowCut, 0) : AcGePoint3d::kOrigin;
      lineGeometry_.startShift = EndShift(vertex(0), vertex(1), bulge, inDrawingUnits(reference->startOffset(false)), bar);
    }
    if (reference->barCount(0) == runs_.lastIndex + 1) {
      const double bulge = bulgeAt(vertices - 1);
      const AcGePoint3d bar =
          bulge != 0.0 && !runs_.cutIds.isEmpty() ? BarCutExtremeCache::lowPointAt(runs_.cutIds.last(), 0) : AcGePoint3d::kOrigin;
      lineGeometry_.endShift = EndShift(vertex(vertices - 1), vertex(vertices - 2), bulge,
                           inDrawingUnits(reference->endOffset(false)), bar);
    }
  }
  if (!runs_.uniformBars && !lineGeometry_.barAxis.isZeroLength()) {
    lineGeometry_.startShift = ProjectVector(lineGeometry_.startShift, lineGeometry_.barAxis);
    lineGeometry_.endShift = ProjectVector(lineGeometry_.endShift, lineGeometry_.barAxis);
  }
}
