// The platform's 2-D solid: a filled triangle or quadrilateral of four world corners (a
// triangle repeats its third corner), drawn as the polygon 0, 1, 3, 2 (the corners' platform
// order is zig-zag), with normal and thickness.
#pragma once
#include "db/AcDbEntity.h"
#include "db/entities/detail/FiledOcsPoint.h"

class AcDbSolid : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSolid);
  AcDbSolid();
  AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2, const AcGePoint3d& pt3);
  AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2);
  ~AcDbSolid() override;

  // Corners 0 to 3; eInvalidIndex beyond.
  Acad::ErrorStatus getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const;
  Acad::ErrorStatus setPointAt(Adesk::UInt16 index, const AcGePoint3d& point);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);

  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

  // DWG: corners 0..3 (Point3d), normal (Vector3d), thickness (Double).
  // DXF: 100 AcDbTrace, 10 11 12 13 corners (object coordinates), 39 thickness unless 0, 210
  //      normal unless +Z.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // Its outline in drawing order (three or four corners).
  AcGePoint3dArray outline() const;

 protected:
  // Fill always for the polygon, the fill type in force restored afterwards.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;
  // Grip and stretch points: the four corners.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

 private:
  AcGePoint3d corners_[4];
  cadhost::db::entities::FiledOcsPoint dxfCorners_[4];  // as a DXF record gave them
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  double thickness_ = 0.0;
};
