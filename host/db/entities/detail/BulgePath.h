// Vertices with bulges in the plane of a normal (the lightweight and the old-style 2-D
// polylines): the arc of a bulged segment, the world path, the exploded lines and arcs and
// the drawn primitives. A bulge is tan(sweep / 4), positive counter-clockwise about the normal.
#pragma once
#include <vector>

#include "base/AcArray.h"
#include "db/entities/detail/CurvePath.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGePoint2d.h"

class AcDbEntity;
class AcGiGeometry;

namespace cadhost::db::entities {

struct BulgeVertex {
  AcGePoint2d point;
  double bulge = 0.0;
  double startWidth = 0.0;
  double endWidth = 0.0;
};

// A segment's arc in plane coordinates: centre, radius, the angle of its start point and the
// signed sweep (negative clockwise).
struct BulgeArc {
  AcGePoint2d center;
  double radius = 0.0;
  double startAngle = 0.0;
  double sweep = 0.0;
  AcGePoint2d pointAt(double fraction) const;
};
// False for a zero bulge or coincident ends.
bool bulgeArc(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, BulgeArc& arc);
// The bulge of the arc from start through middle to end; 0 for collinear points.
double bulgeThrough(const AcGePoint2d& start, const AcGePoint2d& middle, const AcGePoint2d& end);

// The segments that exist: n - 1, or n when closed (none for fewer than two vertices).
unsigned int segmentCount(size_t vertexCount, bool closed);

// The world arc of a bulged segment: centre and radius of the arc, normal along the
// direction of travel (the plane's normal, reversed for a clockwise bulge), reference vector
// towards the start point, angles 0 to |sweep|.
AcGeCircArc3d worldArc(const BulgeArc& arc, const AcGeVector3d& normal, double elevation);

// The world path: segment i has parameters i to i + 1 and marker i + 1.
void buildBulgePath(const std::vector<BulgeVertex>& vertices, bool closed, const AcGeVector3d& normal,
                    double elevation, CurvePath& path);

// New AcDbLine and AcDbArc entities, one per segment that is not a point, with the source's
// properties.
void explodeBulges(const std::vector<BulgeVertex>& vertices, bool closed, const AcGeVector3d& normal,
                   double elevation, const AcDbEntity& source, AcDbVoidPtrArray& entities);

// Draws each segment: a two-point polyline or a simple circular arc.
void drawBulges(const std::vector<BulgeVertex>& vertices, bool closed, const AcGeVector3d& normal, double elevation,
                const AcGiGeometry& geometry);

}  // namespace cadhost::db::entities
