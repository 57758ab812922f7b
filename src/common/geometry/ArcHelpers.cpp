// The arc helpers: middle sample, corner point, outward tangent, arc of a bulge.
#include "common/geometry/ArcHelpers.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"

namespace {

// The arc's parameter interval with the interval tolerance the helpers use.
AcGeInterval parameterInterval(const AcGeCircArc3d& arc) {
  AcGeInterval interval(1e-12);
  arc.getInterval(interval);
  return interval;
}

// At least this many radii long, an arc is treated as half a circle or more (the factor is
// slightly below pi on purpose, so that an exact half circle counts).
constexpr double kHalfCircleFactor = 3.14159265358979;

}  // namespace

void ArcMidPoint(const AcGeCircArc3d& arc, AcGePoint3d& midPoint) {
  AcGePoint3dArray samples;
  arc.getSamplePoints(3, samples);
  if (samples.length() == 3) midPoint = samples[1];
}

Acad::ErrorStatus ArcCornerPoint(const AcGeCircArc3d& arc, const AcGePoint3d& pointOnArc, AcGePoint3d& corner) {
  // Ten times the library's default tolerance (1e-10), whatever the global one is now.
  const AcGeTol tangentTolerance(1e-9, 1e-9);
  AcGeLine3d tangentLine;
  if (!arc.tangent(pointOnArc, tangentLine, tangentTolerance)) return Acad::ePointNotOnEntity;

  AcGePoint3d middle = arc.center();
  ArcMidPoint(arc, middle);
  const AcGeInterval interval = parameterInterval(arc);
  if (arc.length(interval.lowerBound(), interval.upperBound(), 1e-12) >= kHalfCircleFactor * arc.radius()) {
    middle = pointOnArc + tangentLine.direction() * arc.radius();
  }

  const AcGeLine3d centreLine(arc.center(), middle);
  AcGePoint3d meeting;
  if (!centreLine.intersectWith(tangentLine, meeting)) {
    const AcGePlane perpendicularPlane(middle, middle - arc.center());
    if (perpendicularPlane.isDegenerate() || !tangentLine.intersectWith(perpendicularPlane, meeting)) {
      return Acad::ePointNotOnEntity;
    }
  }
  corner = meeting;
  return Acad::eOk;
}

Acad::ErrorStatus ArcOutwardTangent(const AcGeCircArc3d& arc, const AcGePoint3d& pointOnArc, AcGeVector3d& direction) {
  AcGeLine3d tangentLine;
  if (!arc.tangent(pointOnArc, tangentLine)) return Acad::ePointNotOnEntity;
  AcGeVector3d result = tangentLine.direction();
  const AcGeInterval interval = parameterInterval(arc);
  const double middleParam = (interval.lowerBound() + interval.upperBound()) / 2.0;
  if (middleParam > arc.paramOf(pointOnArc)) result.negate();
  direction = result;
  return Acad::eOk;
}

Acad::ErrorStatus ArcFromBulge(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGeCircArc3d& arc) {
  const AcGeCircArc2d flatArc(start.convert2d(), end.convert2d(), bulge, /*bulgeFlag=*/false);
  AcGePoint2dArray samples;
  flatArc.getSamplePoints(3, samples);
  if (samples.length() != 3) return Acad::eInvalidInput;
  const AcGePoint3d middle(samples[1].x, samples[1].y, (start.z + end.z) / 2.0);
  arc.set(start, middle, end);
  return Acad::eOk;
}
