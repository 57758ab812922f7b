// MoRcBarRowReference: grips, stretching and moving the path ends. The grips and the stretch
// are the placed bar's (the stretch sets the stretched mark and runs the stretch worker).
#include "common/state/ProcessState.h"
#include "concrete/bar/row/MoRcBarRowReference.h"

namespace {

// Set while the grip code collects stretch points; one flag for every row of the process,
// cleared by the process-state reset.
bool gCollectingStretchPoints = false;

void ResetCollectingStretchPoints() { gCollectingStretchPoints = false; }

const ProcessStateRegistration kCollectingStretchPointsReset("RowStretchCollection", &ResetCollectingStretchPoints);

}  // namespace

bool MoRcBarRowReference::collectingStretchPoints() { return gCollectingStretchPoints; }

void MoRcBarRowReference::setCollectingStretchPoints(bool collecting) { gCollectingStretchPoints = collecting; }

Acad::ErrorStatus MoRcBarRowReference::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                                        AcDbIntArray& geomIds) const {
  return MoRcBarReference::subGetGripPoints(points, osnapModes, geomIds);
}

Acad::ErrorStatus MoRcBarRowReference::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return MoRcBarReference::subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus MoRcBarRowReference::subGetStretchPoints(AcGePoint3dArray& points) const {
  return MoRcBarReference::subGetStretchPoints(points);
}

Acad::ErrorStatus MoRcBarRowReference::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                              const AcGeVector3d& offset) {
  return MoRcBarReference::subMoveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus MoRcBarRowReference::moveStartBy(const AcGeVector3d&) { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::moveEndBy(const AcGeVector3d&) { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::moveStraightEndBy(const AcGeVector3d&) { return kRefused; }

Acad::ErrorStatus MoRcBarRowReference::moveBy(const AcGeVector3d& offset, bool announce, bool) {
  assertWriteEnabled();
  if (offset.isZeroLength()) return Acad::eOk;
  return transformPath(AcGeMatrix3d::translation(offset), announce);
}

Acad::ErrorStatus MoRcBarRowReference::stretchBy(const AcGeVector3d&, bool, bool) { return kRefused; }
