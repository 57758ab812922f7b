// Bulges from centres and tangents, tangents from bulges.
#include "concrete/bar/polylines/PolylineBulges.h"

#include <cmath>

#include "concrete/bar/shapes/ShapeAngles.h"
#include "ed/AcEdView.h"

namespace {

// Cut off slightly below the double nearest to π, so a turn of exactly that double is not less
// than kHalfTurn and counts as counter-clockwise in BulgeFromCenter.
constexpr double kHalfTurn = 3.14159265358979;
constexpr double kQuarterTurn = kHalfTurn / 2.0;

// The angle of the vector's XY part from the X axis, in [0, 2π).
double angleOf(const AcGeVector3d& vector) {
  double angle = std::atan2(vector.y, vector.x);
  NormalizeAngle(angle);
  return angle;
}

// kFalse marks the triple as a point, not a displacement, so the user origin is taken into
// account. When the conversion fails the world point is used as it is.
AcGePoint3d worldToUcs(const AcGePoint3d& point) {
  ads_point from = {point.x, point.y, point.z};
  ads_point to = {point.x, point.y, point.z};
  if (!acdbWcs2Ucs(from, to, Adesk::kFalse)) return point;
  return {to[0], to[1], to[2]};
}

}  // namespace

double BulgeFromCenter(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& centre,
                       double startTangentAngle, double& bulge, bool inUcs) {
  const AcGePoint3d s = inUcs ? worldToUcs(start) : start;
  const AcGePoint3d e = inUcs ? worldToUcs(end) : end;
  const AcGePoint3d c = inUcs ? worldToUcs(centre) : centre;
  // The raw difference lies between -2π and 2π, and its sign depends on where the X axis falls,
  // not on the way the arc runs. The tangent test below settles the direction.
  double sweep = angleOf(e - c) - angleOf(s - c);
  double turn = startTangentAngle - angleOf(c - s);
  NormalizeAngle(turn);
  if (turn < kHalfTurn) {
    // Centre (0,0), start (1,0), end (0,1): the raw sweep is π/2. A tangent angle of 3π/2 gives
    // turn π/2, so the sweep becomes -3π/2 and the bulge about -2.414; a tangent angle of π/2
    // gives turn 3π/2, keeps π/2 and yields about 0.414.
    if (sweep >= 0.0) sweep = -(bar_shapes::kFullTurn - std::fabs(sweep));  // clockwise
  } else if (sweep <= 0.0) {
    sweep = bar_shapes::kFullTurn - std::fabs(sweep);  // counter-clockwise
  }
  // A bulge is the tangent of a quarter of the sweep, negative for clockwise arcs.
  bulge = std::sin(sweep / 4.0) / std::cos(sweep / 4.0);
  return bulge;
}

Acad::ErrorStatus BulgeFromStartTangent(const AcGePoint3d& start, const AcGePoint3d& end, double startTangentAngle,
                                        double& bulge) {
  // Centre = start + t·n (n: the start's normal direction) = mid + u·m (m: the bisector's).
  const double normalAngle = startTangentAngle + kQuarterTurn;
  const double nx = std::cos(normalAngle);
  const double ny = std::sin(normalAngle);
  // The chord turned a quarter turn and left unscaled, so the determinant grows with the chord;
  // the parallel test therefore multiplies its limit by the chord to compare angles alone.
  const double mx = -(end.y - start.y);
  const double my = end.x - start.x;
  const double midX = (start.x + end.x) / 2.0;
  const double midY = (start.y + end.y) / 2.0;
  const double determinant = nx * my - ny * mx;
  const double chord = std::hypot(mx, my);
  // Parallel lines (a tangent along the chord) or no chord: no centre.
  if (chord == 0.0 || std::fabs(determinant) <= 1e-12 * chord) return Acad::eInvalidInput;
  // Start (0,0), end (2,0), tangent angle π/2: n is (-1,0), m is (0,2), the determinant -2 and t
  // -1, which puts the centre at (1,0). BulgeFromCenter then finds a clockwise half circle, bulge
  // -1.
  const double t = ((midX - start.x) * my - (midY - start.y) * mx) / determinant;
  const AcGePoint3d centre(start.x + t * nx, start.y + t * ny, start.z);
  BulgeFromCenter(start, AcGePoint3d(end.x, end.y, start.z), centre, startTangentAngle, bulge, /*inUcs=*/false);
  return Acad::eOk;
}

double SegmentTangentAngle(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, bool atEnd,
                           AcGePoint3d& centre) {
  if (bulge == 0.0) return angleOf(end - start);
  const double half = start.distanceTo(end) / 2.0;
  // half · bulge is the arc's height over the chord, and the radius carries the bulge's sign. For
  // (0,0) to (2,0) with bulge 0.5, the height is 0.5 and the radius 1.25; the shift of -0.75 along
  // (0,-1) puts the centre at (1,0.75).
  const double radius = (half * bulge + half / bulge) / 2.0;
  const AcGePoint3d middle = end + (start - end) / 2.0;
  const AcGeVector3d chord = start - end;
  AcGeVector3d across(-chord.y, chord.x, 0.0);
  // Coincident ends leave no direction to normalize; the zero vector then keeps the centre at the
  // middle point.
  if (!across.isZeroLength()) across.normalize();
  centre = middle + across * (half * bulge - radius);
  const double radial = angleOf((atEnd ? end : start) - centre);
  double angle = 0.0;
  // Travel is square to the radius, a quarter turn ahead for a counter-clockwise arc and behind
  // for a clockwise one.
  if (bulge > 0.0) {
    angle = radial + kQuarterTurn;
    if (angle > bar_shapes::kFullTurn) angle -= bar_shapes::kFullTurn;
  } else {
    angle = radial - kQuarterTurn;
    if (angle < 0.0) angle += bar_shapes::kFullTurn;
  }
  return angle;
}
