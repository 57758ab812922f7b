// The platform's 3-D polyline: straight segments through world vertices
// (AcDb3dPolylineVertex), closed or open. The host treats every type as simple.
#pragma once
#include <memory>
#include <vector>

#include "db/entities/AcDbCurve.h"
#include "db/entities/AcDbVertex.h"

namespace AcDb {
enum Poly3dType { k3dSimplePoly = 0, k3dQuadSplinePoly = 1, k3dCubicSplinePoly = 2 };
}  // namespace AcDb

class AcDb3dPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
  AcDb3dPolyline();
  AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed = Adesk::kFalse);
  ~AcDb3dPolyline() override;

  AcDb::Poly3dType polyType() const;
  Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
  Adesk::Boolean isClosed() const override;
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  // Takes ownership of the vertex.
  Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb3dPolylineVertex* vertex);
  // A new iterator over the vertices (the caller deletes it).
  AcDbObjectIterator* vertexIterator() const;

  // kPlanar when the vertices span a plane, kLinear when they lie on a line (or fewer than
  // two differ), else kNonPlanar.
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

  // DWG: type (Int16), closed (Bool), vertex count (UInt32), positions (Point3d).
  // DXF: 100 AcDb3dPolyline, 10 (0, 0, 0), 70 flags (8 a 3-D polyline, 1 closed), then per
  //      vertex 100 AcDb3dPolylineVertex, 10 position.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  bool getCurvePath(cadhost::db::entities::CurvePath& path) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // Lines between consecutive vertices.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  // Grips and stretch points: the vertices.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

 private:
  std::vector<AcGePoint3d> points() const;

  AcDb::Poly3dType type_ = AcDb::k3dSimplePoly;
  bool closed_ = false;
  std::vector<std::unique_ptr<AcDb3dPolylineVertex>> vertices_;
};
