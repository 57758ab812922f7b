// The platform's spline, as far as the host needs it: its fit data (fit points, tolerance,
// end tangents) and NURBS data (degree, flags, knots, control points, weights) are kept,
// filed and copied unchanged. It draws as the polyline through its control points (fit
// points when it has no control points); no curve protocol.
#pragma once
#include "db/entities/AcDbCurve.h"

class AcDbSpline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSpline);
  AcDbSpline();
  AcDbSpline(const AcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
  AcDbSpline(int degree, Adesk::Boolean rational, Adesk::Boolean closed, Adesk::Boolean periodic,
             const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots, const AcGeDoubleArray& weights,
             double controlPointTolerance = 0.0, double knotTolerance = 0.0);
  ~AcDbSpline() override;

  int degree() const { return degree_; }
  Adesk::Boolean isRational() const { return rational_ ? Adesk::kTrue : Adesk::kFalse; }
  Adesk::Boolean isClosed() const override { return closed_ ? Adesk::kTrue : Adesk::kFalse; }
  Adesk::Boolean isPeriodic() const override { return periodic_ ? Adesk::kTrue : Adesk::kFalse; }
  int numControlPoints() const { return controlPoints_.length(); }
  Acad::ErrorStatus getControlPointAt(int index, AcGePoint3d& point) const;
  int numFitPoints() const { return fitPoints_.length(); }
  Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& point) const;
  Acad::ErrorStatus getNurbsData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& closed,
                                 Adesk::Boolean& periodic, AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots,
                                 AcGeDoubleArray& weights, double& controlPointTolerance, double& knotTolerance) const;
  Acad::ErrorStatus getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                               Adesk::Boolean& tangentsExist, AcGeVector3d& startTangent,
                               AcGeVector3d& endTangent) const;
  // eInvalidInput for a degree outside 1..kMaxDegree.
  Acad::ErrorStatus setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                               const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
  // The highest degree the platform's splines take.
  static constexpr int kMaxDegree = 25;

  // DWG: degree (Int16), rational, closed, periodic (Bool), knot, control point, fit point
  //      tolerances (Double), normal, start and end tangent (Vector3d), then counts (UInt32)
  //      and values of knots, control points with weights, fit points.
  // DXF: 100 AcDbSpline, 210 normal, 70 flags (1 closed, 2 periodic, 4 rational, 8 planar),
  //      71 degree, 72 knot, 73 control point, 74 fit point counts, 42 43 44 tolerances,
  //      12 13 end tangents when set, 40 knots, 41 weights (rational), 10 control points,
  //      11 fit points.
  // A file holding a degree outside 1..kMaxDegree, or weights of another number than the
  // control points, is refused (DWG: eFilerError, only from a file; DXF: eFilerError with a
  // message); so is a DXF count (72, 73, 74) that is not the number of its groups
  // (eBadDxfNumberList).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

 private:
  int degree_ = 3;
  bool rational_ = false, closed_ = false, periodic_ = false;
  double knotTolerance_ = 0.0, controlPointTolerance_ = 0.0, fitTolerance_ = 0.0;
  AcGeVector3d normal_{0.0, 0.0, 1.0};
  AcGeVector3d startTangent_, endTangent_;
  AcGeDoubleArray knots_, weights_;
  AcGePoint3dArray controlPoints_, fitPoints_;
};
