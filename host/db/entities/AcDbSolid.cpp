// The 2-D solid: corners, filled drawing, transforms, grips, intersections and filing.
#include "db/entities/AcDbSolid.h"

#include "db/AcDbDwgFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/entities/detail/CurvePath.h"
#include "db/entities/detail/EntityHelpers.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiCommonDraw.h"

using namespace cadhost::db::entities;

// Keeps a filled triangle or quadrilateral as four world corners in zig-zag order, with a normal
// and a thickness. Drawing goes through outline(), which puts the corners in order around the
// shape and drops a repeated last one. Grip editing is passed on to the stretch methods, whose
// indices are the corner numbers. DWG files the corners as they are held, while DXF files them in
// object coordinates, so its reader and writer convert through the normal.
ACRX_DEFINE_MEMBERS(AcDbSolid);

AcDbSolid::AcDbSolid() = default;
AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3)
    : corners_{pt0, pt1, pt2, pt3} {}
// A triangle is stored by repeating pt2 as corner 3, which is what outline() looks for.
AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2)
    : corners_{pt0, pt1, pt2, pt2} {}
AcDbSolid::~AcDbSolid() = default;

Acad::ErrorStatus AcDbSolid::getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const {
  if (index > 3) return Acad::eInvalidIndex;
  point = corners_[index];
  return Acad::eOk;
}
Acad::ErrorStatus AcDbSolid::setPointAt(Adesk::UInt16 index, const AcGePoint3d& point) {
  // The index is unsigned, so this one test covers the range, and a refused call returns before
  // the object is touched.
  if (index > 3) return Acad::eInvalidIndex;
  assertWriteEnabled();
  corners_[index] = point;
  return Acad::eOk;
}
AcGeVector3d AcDbSolid::normal() const { return normal_; }
Acad::ErrorStatus AcDbSolid::setNormal(const AcGeVector3d& normal) {
  assertWriteEnabled();
  normal_ = unitNormal(normal);
  return Acad::eOk;
}
double AcDbSolid::thickness() const { return thickness_; }
Acad::ErrorStatus AcDbSolid::setThickness(double thickness) {
  assertWriteEnabled();
  thickness_ = thickness;
  return Acad::eOk;
}

// Swaps the last two corners so the edges do not cross. For corners (0,0), (1,0), (0,1), (1,1) it
// gives (0,0), (1,0), (1,1), (0,1), a plain square; in stored order two of the sides would be the
// diagonals.
AcGePoint3dArray AcDbSolid::outline() const {
  AcGePoint3dArray points;
  points.append(corners_[0]);
  points.append(corners_[1]);
  if (!corners_[3].isEqualTo(corners_[2])) points.append(corners_[3]);
  points.append(corners_[2]);
  return points;
}

Acad::ErrorStatus AcDbSolid::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  // The plane rests on corner 0 and the stored normal; the other corners play no part in it.
  plane.set(corners_[0], normal_);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

Adesk::Boolean AcDbSolid::subWorldDraw(AcGiWorldDraw* draw) {
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const AcGiFillType previous = traits.fillType();
  traits.setFillType(kAcGiFillAlways);
  // Held in a local because polygon() is given a pointer into this array.
  const AcGePoint3dArray points = outline();
  draw->geometry().polygon(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr());
  traits.setFillType(previous);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbSolid::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  for (AcGePoint3d& corner : corners_) corner.transformBy(transform);
  // transformBy changes the vector in place, hence the copy. The result goes through unitNormal
  // again because a transform can change its length: scaling by 2 turns (0,0,1) into (0,0,2).
  normal_ = unitNormal(AcGeVector3d(normal_).transformBy(transform));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::subGetGeomExtents(AcDbExtents& extents) const {
  // Built in a fresh box, so the result replaces what the caller passed in instead of growing it.
  AcDbExtents box;
  for (const AcGePoint3d& corner : corners_) box.addPoint(corner);
  extents = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                              Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  // Both overloads end in the same helper; a null plane stands for no projection.
  return intersectEntities(this, other, type, nullptr, points, thisMarker, otherMarker);
}
Acad::ErrorStatus AcDbSolid::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                              AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                              Adesk::GsMarker otherMarker) const {
  return intersectEntities(this, other, type, &projPlane, points, thisMarker, otherMarker);
}

Acad::ErrorStatus AcDbSolid::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  // The two integer arrays are left as the caller passed them.
  return subGetStretchPoints(points);
}
Acad::ErrorStatus AcDbSolid::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return subMoveStretchPointsAt(indices, offset);
}
Acad::ErrorStatus AcDbSolid::subGetStretchPoints(AcGePoint3dArray& points) const {
  // Points are appended, four even for a triangle, whose last two coincide. Moving just one of
  // those two turns the triangle into a quadrilateral.
  for (const AcGePoint3d& corner : corners_) points.append(corner);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbSolid::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int i = 0; i < indices.length(); ++i) {
    // Indices outside 0 to 3 are skipped without an error, and an index listed twice moves its
    // corner twice.
    if (indices[i] >= 0 && indices[i] < 4) corners_[indices[i]] += offset;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  AcGePoint3d corners[4];
  AcGeVector3d normal;
  double thickness = 0.0;
  for (AcGePoint3d& corner : corners) filer->readPoint3d(&corner);
  filer->readVector3d(&normal);
  filer->readDouble(&thickness);
  // Checked before the first assignment, so a failed read keeps the solid's old corners, normal
  // and thickness.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  for (int i = 0; i < 4; ++i) corners_[i] = corners[i];
  normal_ = filedNormal(filer, normal);
  thickness_ = thickness;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbSolid::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  // The order here must match dwgInFields, since DWG items carry no tags to tell them apart.
  for (const AcGePoint3d& corner : corners_) filer->writePoint3d(corner);
  filer->writeVector3d(normal_);
  filer->writeDouble(thickness_);
  return filer->filerStatus();
}
Acad::ErrorStatus AcDbSolid::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
  // Solids use the trace's subclass marker in DXF; dxfOutFields writes the same one.
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDbTrace"); es != Acad::eOk) return es;
  AcGePoint3d local[4];
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  const Acad::ErrorStatus es = cadhost::db::detail::readDxfSection(filer, [&](const resbuf& item) {
    if (item.restype >= 10 && item.restype <= 13) {
      // Groups 10 to 13 map to corners 0 to 3, so group 12 fills corner 2. The points stay in
      // object coordinates for now, because the normal that places them may follow in group 210,
      // as it does in dxfOutFields.
      local[item.restype - 10] = resbufPoint(item);
      return true;
    }
    if (item.restype == 39) {
      thickness_ = item.resval.rreal;
      return true;
    }
    if (item.restype == 210) {
      normal = resbufVector(item);
      return true;
    }
    return false;
  });
  // The normal has to be set before the corners: ocsToWorld builds the conversion from it.
  normal_ = unitNormal(normal);
  for (int i = 0; i < 4; ++i) corners_[i] = ocsToWorld(normal_) * local[i];
  return es;
}
Acad::ErrorStatus AcDbSolid::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbTrace");
  // The reverse of the conversion in dxfInFields, using the same normal that is filed below.
  for (int i = 0; i < 4; ++i) filer->writePoint3d(dxfCode(10 + i), worldToOcs(normal_) * corners_[i]);
  if (thickness_ != 0.0) filer->writeDouble(dxfCode(39), thickness_);
  if (normal_ != AcGeVector3d::kZAxis) filer->writeVector3d(dxfCode(210), normal_);
  return filer->filerStatus();
}
