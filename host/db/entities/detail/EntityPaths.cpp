// The intersection operands of the host's entities and intersectWith between them; a
// foreign entity (a plug-in's own class) is asked to intersect itself with ours.
//
// - Intersections (intersectWith with kOnBothOperands 0, kExtendThis 1, kExtendArg 2, kExtendBoth 3, optionally
//   projected along a plane's normal): an extended open curve continues beyond its ends only (a straight end as a
//   ray, an arc as its circle); closed curves are never extended. A marker above 0 picks one polyline segment
//   (segment index + 1); a marker no segment carries (a line's or arc's marker is 1; a parent entity may pass on its
//   own numbering) means the whole curve, as for object snaps. Solids intersect by their outline, texts by their
//   box. An entity that is not one of these (a plug-in's own class) is asked itself, with the roles and extend modes
//   swapped.
#include <memory>

#include "db/entities/AcDbCurve.h"
#include "db/entities/AcDbSolid.h"
#include "db/entities/AcDbText.h"
#include "db/entities/detail/CurvePath.h"
#include "ge/AcGeLineSeg3d.h"

namespace cadhost::db::entities {

struct PathAccess {
  static bool curvePath(const AcDbCurve& curve, CurvePath& path) { return curve.getCurvePath(path); }
};

namespace {
void addOutline(const AcGePoint3dArray& corners, CurvePath& path) {
  const int count = corners.length();
  for (int i = 0; i < count; ++i) {
    path.add(std::make_shared<AcGeLineSeg3d>(corners[i], corners[(i + 1) % count]), i, i + 1.0, i + 1);
  }
  path.closed = true;
}

// Depth of foreign intersectWith calls made from here.
int foreignDepth = 0;
}  // namespace

bool entityPath(const AcDbEntity* entity, CurvePath& path) {
  if (const AcDbCurve* curve = AcDbCurve::cast(entity)) return PathAccess::curvePath(*curve, path);
  if (const AcDbSolid* solid = AcDbSolid::cast(entity)) {
    addOutline(solid->outline(), path);
    return true;
  }
  if (const AcDbText* text = AcDbText::cast(entity)) {
    AcGePoint3dArray corners;
    text->getBoundingPoints(corners);
    addOutline(corners, path);
    return true;
  }
  return false;
}

Acad::ErrorStatus intersectEntities(const AcDbEntity* self, const AcDbEntity* other, int type, const AcGePlane* plane,
                                    AcGePoint3dArray& points, Adesk::GsMarker selfMarker, Adesk::GsMarker otherMarker) {
  if (other == nullptr) return Acad::eNullObjectPointer;
  if (type < AcDb::kOnBothOperands || type > AcDb::kExtendBoth) return Acad::eInvalidInput;
  CurvePath mine;
  if (!entityPath(self, mine)) return Acad::eNotApplicable;
  CurvePath theirs;
  if (!entityPath(other, theirs)) {
    if (foreignDepth > 0) return Acad::eNotApplicable;
    const AcDb::Intersect swapped = type == AcDb::kExtendThis  ? AcDb::kExtendArg
                                    : type == AcDb::kExtendArg ? AcDb::kExtendThis
                                                               : static_cast<AcDb::Intersect>(type);
    ++foreignDepth;
    const Acad::ErrorStatus es = plane != nullptr
                                     ? other->intersectWith(self, swapped, *plane, points, otherMarker, selfMarker)
                                     : other->intersectWith(self, swapped, points, otherMarker, selfMarker);
    --foreignDepth;
    return es;
  }
  intersectPaths(mine, theirs, static_cast<AcGe::ExtendType>(type), plane, selfMarker, otherMarker, points);
  return Acad::eOk;
}

}  // namespace cadhost::db::entities
