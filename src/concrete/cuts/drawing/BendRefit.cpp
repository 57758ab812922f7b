// The bend re-fit of a bar cut's lying chain.
//
// BendRefitInView, the bend of a lying chain drawn as the arc touching both projected legs when the
// bar's plane is tilted against the cut plane (legs side by side: a half circle whose ends replace the working
// points until the next recompute).
#include "concrete/cuts/drawing/BendRefit.h"

#include <cmath>

#include "common/geometry/ArcHelpers.h"
#include "common/geometry/Bulges.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeLine3d.h"

namespace {

// Neighbouring vertices with a bulge of at least this size leave the bend as it is.
constexpr double kNeighbourBulge = 0.001;
// Bar and cut planes count as parallel within this tolerance.
const AcGeTol kPlaneTolerance(1e-5, 1e-5);
// The two legs run side by side within this tolerance.
const AcGeTol kLegTolerance(0.001, 0.001);
// Legs whose distances to the corner differ by no more than this are equal.
constexpr double kEqualLegs = 1e-6;

void Append(AcDbPolyline& polyline, const AcGePoint3d& point, double bulge) {
  polyline.addVertexAt(polyline.numVerts(), AcGePoint2d(point.x, point.y), bulge);
}

}  // namespace

int BendRefitInView(MoRcBarVertexArray& chain, int i, const AcGeVector3d& cutNormal, const AcGeMatrix3d& barMatrix,
                    bool spatial, AcDbPolyline& polyline) {
  const AcGePoint3d p0 = chain.at(i - 1)->secondPoint;
  AcGePoint3d p1 = chain.at(i)->secondPoint;
  AcGePoint3d p2 = chain.at(i + 1)->secondPoint;
  const AcGePoint3d p3 = chain.at(i + 2)->secondPoint;
  const double bulge = chain.at(i)->halfBend;

  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  barMatrix.getCoordSystem(origin, xAxis, yAxis, zAxis);
  if (spatial) {
    zAxis = (p1 - p0).crossProduct(p1 - p2).normal();
    zAxis.transformBy(barMatrix);
  }
  if (zAxis.isParallelTo(cutNormal, kPlaneTolerance) || std::fabs(chain.at(i - 1)->halfBend) >= kNeighbourBulge ||
      std::fabs(chain.at(i + 1)->halfBend) >= kNeighbourBulge) {
    Append(polyline, p1, bulge);
    return 1;
  }

  const AcGeVector3d u = (p1 - p0).normal();
  const AcGeVector3d w = (p2 - p3).normal();
  if (u.isParallelTo(w, kLegTolerance)) {
    // Legs side by side: a half circle whose middle stays where the bulge's arc has it.
    AcGeCircArc3d arc;
    ArcFromBulge(p1, p2, bulge, arc);
    const AcGePoint3d centre = arc.center();
    AcGePoint3d middle = centre;
    ArcMidPoint(arc, middle);
    const AcGeVector3d t = (middle - centre).normal();
    if (!u.isCodirectionalTo(t, kLegTolerance)) middle = middle - 2.0 * t;
    const AcGeVector3d v = p2 - p1;
    const double half = v.length() / 2.0;
    const AcGePoint3d newCentre = middle - t * half;
    p1 = newCentre - v.normal() * half;
    p2 = newCentre + v.normal() * half;
    chain.at(i)->secondPoint = p1;
    chain.at(i + 1)->secondPoint = p2;
    Append(polyline, p1, BulgeFromThreePoints(p1, middle, p2, AcGeVector3d::kZAxis));
    return 1;
  }

  AcGePoint3d corner;
  if (!AcGeLine3d(p0, p1).intersectWith(AcGeLine3d(p2, p3), corner)) {
    Append(polyline, p1, bulge);
    return 1;
  }
  const double d1 = p1.distanceTo(corner);
  const double d2 = p2.distanceTo(corner);
  AcGePoint3d s = p1;
  AcGePoint3d t = p2;
  const bool equalLegs = std::fabs(d1 - d2) <= kEqualLegs;
  if (!equalLegs) {
    if (d1 > d2) {
      s = corner + (p1 - corner).normal() * d2;
    } else {
      t = corner + (p2 - corner).normal() * d1;
    }
  }
  const AcGeVector3d m = (corner - p0).crossProduct(p3 - p0).normal();
  const AcGeLine3d fromS(s, (p1 - p0).crossProduct(m));
  const AcGeLine3d fromT(t, (p3 - p2).crossProduct(m));
  AcGePoint3d arcCentre;
  if (!fromS.intersectWith(fromT, arcCentre)) {
    if (!fromS.isParallelTo(fromT)) {
      Append(polyline, p1, bulge);
      return 1;
    }
    arcCentre = s + (t - s) / 2.0;
  }
  const double radius = arcCentre.distanceTo(s);
  const AcGePoint3d onArc = arcCentre + (corner - arcCentre).normal() * radius;
  const double fitted = BulgeFromArcPoints(s, onArc, t);
  if (equalLegs) {
    Append(polyline, p1, fitted);
    return 1;
  }
  if (d1 > d2) {
    Append(polyline, p1, 0.0);
    Append(polyline, s, fitted);
  } else {
    Append(polyline, p1, fitted);
    Append(polyline, t, 0.0);
  }
  return 2;
}
