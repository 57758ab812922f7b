// MoRcBarRowReference: straight placement, spacing limits and variant folding. Only the plain
// scaling of the spacings and the reference point are built; the rest answers 20092.
#include "concrete/bar/row/MoRcBarRowReference.h"

Acad::ErrorStatus MoRcBarRowReference::scaleSpacings(double factor) {
  assertWriteEnabled();
  // Interval lengths sit at the odd positions of the sub-row list.
  for (int i = 1; subRows_ != nullptr && i < subRows_->length(); i += 2) (*subRows_)[i] *= factor;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::alignToLine(const AcGePoint3d&, const AcGePoint3d&, bool) { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::resampleSubRows(double) { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::updatePosition() { return kRefused; }

void MoRcBarRowReference::setReferencePoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  referencePoint_ = point;
}

Acad::ErrorStatus MoRcBarRowReference::fixSingleVariant() { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::barExtents(int, AcDbExtents&) const { return kRefused; }
