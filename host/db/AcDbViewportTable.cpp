// The viewport table, its records and the view data they share with view records.
#include "db/AcDbViewportTable.h"

// Defines the class entries of the viewport table and its records, and the setters for the view
// data and the screen corners. Each setter asserts write access before it changes its one field,
// and none checks its value, so ranges are the caller's concern.
CADHOST_DEFINE_SYMBOL_TABLE(AcDbViewportTable);
ACRX_DEFINE_MEMBERS(AcDbAbstractViewTableRecord);
ACRX_DEFINE_MEMBERS(AcDbViewportTableRecord);

AcDbAbstractViewTableRecord::AcDbAbstractViewTableRecord() = default;
AcDbAbstractViewTableRecord::~AcDbAbstractViewTableRecord() = default;

// One body serves eight setters. TYPE must match the parameter type declared in the header, or the
// definition will not compile.
#define VIEW_SETTER(SETTER, TYPE, MEMBER) \
  void AcDbAbstractViewTableRecord::SETTER(TYPE value) { \
    assertWriteEnabled();                                \
    MEMBER = value;                                      \
  }
VIEW_SETTER(setCenterPoint, const AcGePoint2d&, center_)
VIEW_SETTER(setHeight, double, height_)
VIEW_SETTER(setWidth, double, width_)
VIEW_SETTER(setTarget, const AcGePoint3d&, target_)
VIEW_SETTER(setViewDirection, const AcGeVector3d&, viewDirection_)
VIEW_SETTER(setViewTwist, double, viewTwist_)
VIEW_SETTER(setLensLength, double, lensLength_)
VIEW_SETTER(setPerspectiveEnabled, bool, perspective_)
#undef VIEW_SETTER

AcDbViewportTableRecord::AcDbViewportTableRecord() = default;
AcDbViewportTableRecord::~AcDbViewportTableRecord() = default;

// The two corners are set separately and not compared, so callers keep this one below and left of
// the other.
void AcDbViewportTableRecord::setLowerLeftCorner(const AcGePoint2d& corner) {
  assertWriteEnabled();
  lowerLeft_ = corner;
}

void AcDbViewportTableRecord::setUpperRightCorner(const AcGePoint2d& corner) {
  assertWriteEnabled();
  upperRight_ = corner;
}
