// The viewport table and its records ("*Active" is the current view of model space), with
// the view data they share with view records.
#pragma once
#include "db/AcDbSymbolTable.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// The view: centre and size in display coordinates, target, direction from the target to
// the camera, twist, lens length and perspective.
class AcDbAbstractViewTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbAbstractViewTableRecord);
  ~AcDbAbstractViewTableRecord() override;

  AcGePoint2d centerPoint() const { return center_; }
  void setCenterPoint(const AcGePoint2d& center);
  double height() const { return height_; }
  void setHeight(double height);
  double width() const { return width_; }
  void setWidth(double width);
  AcGePoint3d target() const { return target_; }
  void setTarget(const AcGePoint3d& target);
  AcGeVector3d viewDirection() const { return viewDirection_; }
  void setViewDirection(const AcGeVector3d& direction);
  double viewTwist() const { return viewTwist_; }
  void setViewTwist(double angle);
  double lensLength() const { return lensLength_; }
  void setLensLength(double length);
  bool perspectiveEnabled() const { return perspective_; }
  void setPerspectiveEnabled(bool enabled);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  AcDbAbstractViewTableRecord();
  // DXF groups of the view after the record's name: 12 centre, 40 height, 41 aspect
  // (width / height), 17 target, 16 direction, 51 twist, 42 lens length, 71 view mode
  // (1 = perspective). Reading takes them from a group read by the derived record.
  Acad::ErrorStatus dxfOutView(AcDbDxfFiler* filer) const;
  bool dxfInViewGroup(const resbuf& item, double& aspect);

 private:
  AcGePoint2d center_;
  double height_ = 1.0;
  double width_ = 1.0;
  AcGePoint3d target_;
  AcGeVector3d viewDirection_{0.0, 0.0, 1.0};
  double viewTwist_ = 0.0;
  double lensLength_ = 50.0;
  bool perspective_ = false;
};

class AcDbViewportTableRecord : public AcDbAbstractViewTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbViewportTableRecord);
  AcDbViewportTableRecord();
  ~AcDbViewportTableRecord() override;

  // The viewport's corners on the screen, 0..1.
  AcGePoint2d lowerLeftCorner() const { return lowerLeft_; }
  void setLowerLeftCorner(const AcGePoint2d& corner);
  AcGePoint2d upperRightCorner() const { return upperRight_; }
  void setUpperRightCorner(const AcGePoint2d& corner);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcGePoint2d lowerLeft_;
  AcGePoint2d upperRight_{1.0, 1.0};
};

CADHOST_DECLARE_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator);
