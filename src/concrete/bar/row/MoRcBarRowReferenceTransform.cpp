// MoRcBarRowReference: transformation, saved graphics and owner notices.
#include "concrete/bar/row/MoRcBarRowReference.h"

// Carries a transformation over to the row's own geometry once the placed bar has accepted it, and
// passes the remaining calls straight to MoRcBarReference. Those forwarding methods add no row
// behaviour, so their results are the placed bar's, with bar indices handed on unchanged.
Acad::ErrorStatus MoRcBarRowReference::subTransformBy(const AcGeMatrix3d& transform) {
  // The placed bar moves the insertion point and axes (and refuses scaling); the row's own
  // geometry follows, so that MOVE, ROTATE and MIRROR keep the row whole.
  if (const Acad::ErrorStatus status = MoRcBarReference::subTransformBy(transform); status != Acad::eOk) {
    // Leaving here keeps the row consistent: when the placed bar refuses, neither the path nor the
    // directions have been touched.
    return status;
  }
  referencePoint_.transformBy(transform);
  // The path may be absent, while the point and the two directions are plain members that can be
  // transformed regardless.
  if (path_ != nullptr) transformPath(transform, false);
  // Both are vectors, so a pure move leaves them as they are and only a rotation, mirror or
  // similar changes them. They must turn together, because barTurnAngle measures from the
  // reference direction about this normal.
  rowNormal_.transformBy(transform);
  referenceDirection_.transformBy(transform);
  return Acad::eOk;
}

void MoRcBarRowReference::saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) {
  MoRcBarReference::saveAs(draw, saveType);
}

Acad::ErrorStatus MoRcBarRowReference::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  return MoRcBarReference::modifiedNotify(sender, context);
}

Acad::ErrorStatus MoRcBarRowReference::fitToPaths(const MoRcFormworkCut& cut, const AcGePoint3d& newStart,
                                                  const AcGePoint3d& newEnd, const AcGePoint3d& oldStart,
                                                  const AcGePoint3d& oldEnd) {
  return MoRcBarReference::fitToPaths(cut, newStart, newEnd, oldStart, oldEnd);
}

Acad::ErrorStatus MoRcBarRowReference::getVerticesWcs(AcGePoint3dArray& points, bool drawnPoints,
                                                      int barIndex) const {
  return MoRcBarReference::getVerticesWcs(points, drawnPoints, barIndex);
}

Acad::ErrorStatus MoRcBarRowReference::getSegmentMidpointsWcs(AcGePoint3dArray& points, int barIndex) const {
  return MoRcBarReference::getSegmentMidpointsWcs(points, barIndex);
}

Acad::ErrorStatus MoRcBarRowReference::transformPlacement(const AcGeMatrix3d& transform, double scale) {
  return MoRcBarReference::transformPlacement(transform, scale);
}

Acad::ErrorStatus MoRcBarRowReference::shapeCenterAt(AcGeVector3d& vector, int barIndex) const {
  return MoRcBarReference::shapeCenterAt(vector, barIndex);
}
