// A curve entity seen as an ordered path of geometry spans (segments, circular and
// elliptical arcs), each mapping a range of the entity's parameter linearly onto the span's
// own parameter. The whole curve protocol, extents and intersections work on this one form.
#pragma once
#include <memory>
#include <vector>

#include "db/AcDbCore.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeCurve3d.h"
#include "ge/AcGeCurveIntersect.h"

class AcGeCircArc3d;
class AcGeEllipArc3d;
class AcDbEntity;

namespace cadhost::db::entities {

struct CurveSpan {
  std::shared_ptr<AcGeCurve3d> curve;
  double startParam = 0.0, endParam = 0.0;  // the entity's parameters
  double geStart = 0.0, geEnd = 0.0;        // the span's own parameters at those ends
  Adesk::GsMarker marker = 0;               // the subentity marker of the span (0: none)

  double toGe(double param) const;
  double fromGe(double geParam) const;
  // d(ge parameter) / d(entity parameter).
  double scale() const;
};

struct CurvePath {
  std::vector<CurveSpan> spans;
  bool closed = false;

  bool empty() const { return spans.empty(); }
  double startParam() const { return spans.front().startParam; }
  double endParam() const { return spans.back().endParam; }
  // Adds a span whose entity parameters run from start to end.
  void add(std::shared_ptr<AcGeCurve3d> curve, double startParam, double endParam, Adesk::GsMarker marker = 0);

  // The curve protocol: statuses eInvalidInput for a parameter, distance or point off the curve.
  Acad::ErrorStatus pointAtParam(double param, AcGePoint3d& point) const;
  Acad::ErrorStatus paramAtPoint(const AcGePoint3d& point, double& param) const;
  Acad::ErrorStatus distAtParam(double param, double& dist) const;
  Acad::ErrorStatus paramAtDist(double dist, double& param) const;
  Acad::ErrorStatus firstDeriv(double param, AcGeVector3d& deriv) const;
  Acad::ErrorStatus secondDeriv(double param, AcGeVector3d& deriv) const;
  // With extend, an open path continues beyond its ends: a first or last segment as a ray,
  // an arc as its full circle.
  Acad::ErrorStatus closestPointTo(const AcGePoint3d& given, AcGePoint3d& closest, bool extend) const;
  double length() const;
  void addExtents(AcDbExtents& extents) const;

  // Intersection operands: the spans (only the marker's when marker > 0 and a span carries
  // it; a marker no span carries means the whole path), the first and
  // last ones extended when extend is set (the whole curve when it is a single span).
  std::vector<std::shared_ptr<AcGeCurve3d>> operands(bool extend, Adesk::GsMarker marker) const;

 private:
  const CurveSpan* spanAt(double param) const;
};

// Appends to points where two paths meet, with the platform's extension choices; projected
// along the plane's normal when a plane is given (the points then lie on the first path).
void intersectPaths(const CurvePath& first, const CurvePath& second, AcGe::ExtendType type, const AcGePlane* plane,
                    Adesk::GsMarker firstMarker, Adesk::GsMarker secondMarker, AcGePoint3dArray& points);

// The extents of a circular arc (exact: its ends and the extreme points within its range).
void addArcExtents(const AcGeCircArc3d& arc, AcDbExtents& extents);
void addArcExtents(const AcGeEllipArc3d& arc, AcDbExtents& extents);

// The path of any of the host's entities that can be intersected (curves, the edges of a
// solid, the box of a text); false for others.
bool entityPath(const AcDbEntity* entity, CurvePath& path);

// intersectWith of the host's entities: both as paths; an entity that is not one of them is
// asked itself, with the roles swapped (once: no ping-pong between two foreign answers).
Acad::ErrorStatus intersectEntities(const AcDbEntity* self, const AcDbEntity* other, int type, const AcGePlane* plane,
                                    AcGePoint3dArray& points, Adesk::GsMarker selfMarker, Adesk::GsMarker otherMarker);

// Access to the protected path of a curve.
struct PathAccess;

}  // namespace cadhost::db::entities
