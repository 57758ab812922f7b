// MoShPolyline: the product line's lightweight polyline. The platform polyline with its own
// drawing (each segment a separate primitive with its own selection marker), a grip in the
// middle of every straight segment that moves the segment, a stretch that translates the whole
// polyline when every point is stretched, and the platform grip count in its copy and undo
// records (not in files). Registered by the companion MoRcFormwork.arx.
#pragma once
#include "db/entities/AcDbPolyline.h"

class AcGiGeometry;
class AcGiSubEntityTraits;

class MoShPolyline : public AcDbPolyline {
 public:
  ACRX_DECLARE_MEMBERS(MoShPolyline);

  static constexpr int kDwgVersion = 1;
  static constexpr int kMaintenanceVersion = 0;
  static constexpr int kProxyFlags = 125;

  // Registers the class (parent "AcDbPolyline", DXF name "MOSHPOLYLINE"); rxUninit deletes it.
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  MoShPolyline();
  // With the converted flag: the next record read comes from a platform polyline, which lacks
  // the grip count, and is read without it.
  explicit MoShPolyline(bool converted);
  ~MoShPolyline() override;

  // The number of grips the platform polyline itself gives; -1 until a grip query counts them.
  int platformGripCount() const { return platformGripCount_; }
  bool isConverted() const { return converted_; }

  // The platform polyline's fields; then, unless the filer is a file filer, the grip count.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  void saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) override;
  Acad::ErrorStatus getStartParam(double& param) const override;  // 0.0
  Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;  // eNotApplicable, none

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

 private:
  // Segment i runs from vertex i to the next (the last only when closed).
  unsigned int segmentCount() const;
  bool isStraight(unsigned int segment) const;
  // Each segment with the selection marker i + 1.
  void drawSegments(AcGiGeometry& geometry, AcGiSubEntityTraits& traits) const;
  int countPlatformGrips() const;

  mutable int platformGripCount_ = -1;
  bool converted_ = false;
};
