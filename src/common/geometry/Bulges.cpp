// Bulges from three points: by the inscribed angles, and by the centre that the radius lines
// at the two ends meet in.
#include "common/geometry/Bulges.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/Angles.h"
#include "common/geometry/ArcHelpers.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcutGeometry.h"

double BulgeFromThreePoints(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end,
                            const AcGeVector3d& normal) {
  if (start.isEqualTo(middle) || start.isEqualTo(end) || middle.isEqualTo(end)) return 0.0;
  const double scale = std::max(start.distanceTo(end), start.distanceTo(middle));
  const AcGeTol chordTolerance(1e-4 * scale, AcGeContext::gTol.equalVector());
  if (AcGeLine3d(start, end).isOn(middle, chordTolerance)) return 0.0;

  // a + b is half the sweep of the arc (inscribed angles).
  const double atEnd = (start - end).angleTo(middle - end);
  const double atStart = (middle - start).angleTo(end - start);
  double bulge = std::fabs(std::tan((atEnd + atStart) / 2.0));
  if (normal.dotProduct((middle - start).crossProduct(end - start)) < 0.0) bulge = -bulge;
  return bulge;
}

namespace {

// The agreement of the two radii scales with the start's distance from the origin:
// 1e-10 * 10^k with k = |start| / 500000 clamped to 1 .. 6.
double radiusAgreementTolerance(const AcGePoint3d& start) {
  const double ratio = start.asVector().length() / 500000.0;
  const int k = ratio >= 6.0 ? 6 : (ratio >= 1.0 ? static_cast<int>(ratio) : 1);
  return 1e-10 * std::pow(10.0, k);
}

// The centre of the arc: where the radius lines at the two ends meet, else the chord's middle.
AcGePoint3d centreFromCorners(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end,
                              const AcGePoint3d& startCorner, const AcGePoint3d& endCorner) {
  const AcGeVector3d planeNormal = (middle - start).crossProduct(end - start);
  const double quarterTurn = rebar::kPi / 2.0;
  const AcGeLine3d startRadius(start, (start - startCorner).rotatedBy(quarterTurn, planeNormal));
  const AcGeLine3d endRadius(end, (end - endCorner).rotatedBy(quarterTurn, planeNormal));
  AcGePoint3d centre;
  if (!startRadius.intersectWith(endRadius, centre) ||
      std::fabs(start.distanceTo(centre) - end.distanceTo(centre)) > radiusAgreementTolerance(start)) {
    centre = start + (end - start) / 2.0;
  }
  return centre;
}

}  // namespace

double BulgeFromArcPoints(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end) {
  if (AcGeLine3d(start, end).isOn(middle)) return 0.0;

  const AcGeCircArc3d arc(start, middle, end);
  AcGePoint3d startCorner, endCorner;
  if (ArcCornerPoint(arc, start, startCorner) != Acad::eOk || ArcCornerPoint(arc, end, endCorner) != Acad::eOk) {
    return 0.0;
  }
  const AcGePoint3d centre = centreFromCorners(start, middle, end, startCorner, endCorner);

  double a0 = acutAngle(centre, start);
  double a1 = acutAngle(centre, middle);
  double a2 = acutAngle(centre, end);
  // Unwind so that the sweep from a0 to a2 passes a1.
  const double fullTurn = 2.0 * rebar::kPi;
  if (a2 < a0) {
    if (a0 < a1 && a2 < a1) {
      a2 += fullTurn;
    } else if (a0 > a1 && a2 > a1) {
      a2 += fullTurn;
      a1 += fullTurn;
    }
  } else if (a2 > a0) {
    if (a0 < a1 && a2 < a1) {
      a0 += fullTurn;
    } else if (a0 > a1 && a2 > a1) {
      a0 += fullTurn;
      a1 += fullTurn;
    }
  }
  return std::tan((a2 - a0) / 4.0);
}
