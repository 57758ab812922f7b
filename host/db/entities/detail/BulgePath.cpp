// Bulged segments: their arcs in the plane, their world geometry, explode and drawing.
//
// - Bulges are tan(sweep/4), positive counter-clockwise about the normal. getArcSegAt (3-D) gives an arc whose
//   normal points along the direction of travel (the polyline's, reversed for a negative bulge), reference vector
//   towards the segment's start, parameters 0 to |sweep|: its start point is always the segment's start.
#include "db/entities/detail/BulgePath.h"

#include <cmath>
#include <memory>

#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/detail/EntityHelpers.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiGeometry.h"

namespace cadhost::db::entities {

// Turns runs of 2-D vertices with bulges into geometry. Building the path, exploding and drawing
// share one loop: segmentCount gives the number of segments, vertex i is paired with the next, and
// bulgeArc decides between an arc and a straight line. An arc is worked out in plane coordinates
// first and only then taken to the world. No state is kept between calls, and results are appended
// to the path or array passed in.
AcGePoint2d BulgeArc::pointAt(double fraction) const {
  const double angle = startAngle + sweep * fraction;
  return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

bool bulgeArc(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, BulgeArc& arc) {
  if (bulge == 0.0 || start.isEqualTo(end)) return false;
  const AcGeVector2d chord = end - start;
  const AcGePoint2d middle = start + chord * 0.5;
  // The centre lies on the chord's perpendicular bisector, shift chord lengths to the left of
  // travel. From (0,0) to (2,0) with bulge 0.5 the shift is 0.75 / 2 = 0.375, so the centre is (1,
  // 0.75) and the radius 1.25. Beyond a half turn (|bulge| > 1) the shift changes sign and the
  // centre crosses the chord.
  const double shift = (1.0 - bulge * bulge) / (4.0 * bulge);
  arc.center = middle + chord.perpVector() * shift;
  arc.radius = start.distanceTo(arc.center);
  arc.startAngle = std::atan2(start.y - arc.center.y, start.x - arc.center.x);
  arc.sweep = 4.0 * std::atan(bulge);
  return true;
}

double bulgeThrough(const AcGePoint2d& start, const AcGePoint2d& middle, const AcGePoint2d& end) {
  const AcGeVector2d a = middle - start;
  const AcGeVector2d b = end - middle;
  const double cross = a.crossProduct(b);
  // The cross product is compared with the product of the lengths, so the test depends on the turn
  // angle and not on the drawing's scale. A middle point equal to either end also gives 0.
  if (std::fabs(cross) <= 1e-12 * a.length() * b.length() || start.isEqualTo(end)) return 0.0;
  // The inscribed angle at the middle point is pi - sweep / 2.
  const AcGeVector2d toStart = start - middle;
  const AcGeVector2d toEnd = end - middle;
  const double inscribed = std::atan2(std::fabs(toStart.crossProduct(toEnd)), toStart.dotProduct(toEnd));
  const double sweep = 2.0 * (kPi - inscribed);
  const double bulge = std::tan(sweep / 4.0);
  // The sine was taken without its sign, so the side comes from the turn at the middle point.
  // (0,0), (1,-1), (2,0) has an inscribed angle of pi/2, a sweep of pi and a left turn, hence
  // bulge 1.
  return cross > 0.0 ? bulge : -bulge;
}

unsigned int segmentCount(size_t vertexCount, bool closed) {
  // Also keeps vertexCount - 1 from wrapping round for an empty list, and a single closed vertex
  // from being joined to itself.
  if (vertexCount < 2) return 0;
  return static_cast<unsigned int>(closed ? vertexCount : vertexCount - 1);
}

namespace {
AcGePoint3d toWorld(const AcGePoint2d& point, const AcGeVector3d& normal, double elevation) {
  return ocsToWorld(normal) * AcGePoint3d(point.x, point.y, elevation);
}
}  // namespace

AcGeCircArc3d worldArc(const BulgeArc& arc, const AcGeVector3d& normal, double elevation) {
  const AcGePoint3d center = toWorld(arc.center, normal, elevation);
  const AcGePoint3d start = toWorld(arc.pointAt(0.0), normal, elevation);
  const AcGeVector3d n = unitNormal(normal);
  // Reversing the normal for a clockwise arc lets its angles still rise from 0: a sweep of -pi/2
  // becomes 0 to pi/2 about -n.
  return AcGeCircArc3d(center, arc.sweep > 0.0 ? n : -n, (start - center).normal(), arc.radius, 0.0,
                       std::fabs(arc.sweep));
}

void buildBulgePath(const std::vector<BulgeVertex>& vertices, bool closed, const AcGeVector3d& normal,
                    double elevation, CurvePath& path) {
  path.closed = closed;
  const unsigned int count = segmentCount(vertices.size(), closed);
  for (unsigned int i = 0; i < count; ++i) {
    const BulgeVertex& from = vertices[i];
    // The remainder matters only for the closing segment: with four closed vertices, segment 3
    // runs back to vertex 0.
    const BulgeVertex& to = vertices[(i + 1) % vertices.size()];
    BulgeArc arc;
    if (bulgeArc(from.point, to.point, from.bulge, arc)) {
      path.add(std::make_shared<AcGeCircArc3d>(worldArc(arc, normal, elevation)), i, i + 1.0, i + 1);
    } else {
      // Coincident vertices also come here and give a span of no length. Dropping it would break
      // the rule that segment i owns parameters i to i + 1 and marker i + 1.
      path.add(std::make_shared<AcGeLineSeg3d>(toWorld(from.point, normal, elevation),
                                               toWorld(to.point, normal, elevation)),
               i, i + 1.0, i + 1);
    }
  }
}

void explodeBulges(const std::vector<BulgeVertex>& vertices, bool closed, const AcGeVector3d& normal,
                   double elevation, const AcDbEntity& source, AcDbVoidPtrArray& entities) {
  const unsigned int count = segmentCount(vertices.size(), closed);
  const AcGeVector3d n = unitNormal(normal);
  for (unsigned int i = 0; i < count; ++i) {
    const BulgeVertex& from = vertices[i];
    const BulgeVertex& to = vertices[(i + 1) % vertices.size()];
    if (from.point.isEqualTo(to.point)) continue;
    AcDbEntity* span = nullptr;
    BulgeArc arc;
    if (bulgeArc(from.point, to.point, from.bulge, arc)) {
      const double a = arc.startAngle, b = arc.startAngle + arc.sweep;
      // The arc entity keeps the plane's normal and runs counter-clockwise, so a clockwise segment
      // has its ends swapped: start angle pi/2 with sweep -pi/2 is stored as 0 to pi/2.
      span = new AcDbArc(toWorld(arc.center, n, elevation), n, arc.radius, arc.sweep > 0.0 ? a : b,
                          arc.sweep > 0.0 ? b : a);
    } else {
      auto* line = new AcDbLine(toWorld(from.point, n, elevation), toWorld(to.point, n, elevation));
      line->setNormal(n);
      span = line;
    }
    span->setPropertiesFrom(&source);
    entities.append(span);
  }
}

void drawBulges(const std::vector<BulgeVertex>& vertices, bool closed, const AcGeVector3d& normal, double elevation,
                const AcGiGeometry& geometry) {
  const unsigned int count = segmentCount(vertices.size(), closed);
  const AcGeVector3d n = unitNormal(normal);
  for (unsigned int i = 0; i < count; ++i) {
    const BulgeVertex& from = vertices[i];
    const BulgeVertex& to = vertices[(i + 1) % vertices.size()];
    BulgeArc arc;
    if (bulgeArc(from.point, to.point, from.bulge, arc)) {
      const AcGeCircArc3d world = worldArc(arc, n, elevation);
      // The sweep is passed without its sign because worldArc has already put the direction into
      // the normal; a negative one would turn the arc the wrong way.
      geometry.circularArc(world.center(), world.radius(), world.normal(), world.refVec(), std::fabs(arc.sweep),
                           kAcGiArcSimple);
    } else {
      const AcGePoint3d points[2] = {toWorld(from.point, n, elevation), toWorld(to.point, n, elevation)};
      geometry.polyline(2, points, &n);
    }
  }
}

}  // namespace cadhost::db::entities
