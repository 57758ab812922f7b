// The platform's old-style 2-D polyline: vertices (AcDb2dVertex, object coordinates of the
// normal) with bulges and widths, elevation, thickness, default widths, closed or open. The
// host draws and measures every type as its plain vertices (no fit or spline smoothing).
// Conversion to the lightweight form: AcDbPolyline::convertFrom.
#pragma once
#include <memory>
#include <vector>

#include "db/entities/AcDbCurve.h"
#include "db/entities/AcDbVertex.h"

namespace AcDb {
enum Poly2dType { k2dSimplePoly = 0, k2dFitCurvePoly = 1, k2dQuadSplinePoly = 2, k2dCubicSplinePoly = 3 };
}  // namespace AcDb

class AcDb2dPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
  AcDb2dPolyline();
  // Vertices in object coordinates (z ignored), with an optional bulge per vertex.
  AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0,
                 Adesk::Boolean closed = Adesk::kFalse, double defaultStartWidth = 0.0, double defaultEndWidth = 0.0,
                 const AcGeDoubleArray* bulges = nullptr);
  ~AcDb2dPolyline() override;

  AcDb::Poly2dType polyType() const;
  Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
  Adesk::Boolean isClosed() const override;
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double elevation() const;
  Acad::ErrorStatus setElevation(double elevation);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  double defaultStartWidth() const;
  double defaultEndWidth() const;
  Acad::ErrorStatus setDefaultStartWidth(double width);
  Acad::ErrorStatus setDefaultEndWidth(double width);

  // Takes ownership of the vertex.
  Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& id, AcDb2dVertex* vertex);
  // A new iterator over the vertices (the caller deletes it).
  AcDbObjectIterator* vertexIterator() const;
  // The world position of one of this polyline's vertices.
  AcGePoint3d vertexPosition(const AcDb2dVertex& vertex) const;

  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

  // DWG: type (Int16), closed (Bool), normal (Vector3d), elevation, thickness, default start
  //      and end width (Double), vertex count (UInt32), per vertex position (Point3d), bulge,
  //      start and end width (Double).
  // DXF: 100 AcDb2dPolyline, 10 (0, 0, elevation), 39 thickness unless 0, 70 flags (1 closed,
  //      2 fit, 4 spline), 40/41 default widths unless 0, 75 curve type (5 quadratic, 6 cubic)
  //      when a spline, 210 normal unless +Z; then per vertex 100 AcDb2dVertex, 10 position,
  //      40/41 widths and 42 bulge unless 0.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  bool getCurvePath(cadhost::db::entities::CurvePath& path) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  // Grips and stretch points: the vertices (world).
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

 private:
  AcDb::Poly2dType type_ = AcDb::k2dSimplePoly;
  bool closed_ = false;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  double elevation_ = 0.0;
  double thickness_ = 0.0;
  double defaultStartWidth_ = 0.0;
  double defaultEndWidth_ = 0.0;
  std::vector<std::unique_ptr<AcDb2dVertex>> vertices_;
};
