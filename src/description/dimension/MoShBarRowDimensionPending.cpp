// MoShBarRowDimension: the operations whose behaviour comes later, each with its least body:
// the grips, snaps, stretching and transforms (none; eNotApplicable to a move), the run curves
// (nothing; the arc is the one a test sets), the id remapping (nothing) and the visibility and
// proxy graphics (the platform's).
#include "description/dimension/MoShBarRowDimension.h"

void MoShBarRowDimension::formworkId(AcDbObjectId& id) const { id = AcDbObjectId::kNull; }

void MoShBarRowDimension::viewIds(AcDbObjectIdArray&) const {}

void MoShBarRowDimension::setArcRun(const ArcRun& arc) {
  assertWriteEnabled();
  arcRun_ = arc;
}

bool MoShBarRowDimension::arcRunGeometry(const AcGePoint3d&, AcGePoint3d& centre, AcGePoint3d& start,
                                         AcGePoint3d& middle, AcGePoint3d& end, bool& counterClockwise) {
  assertReadEnabled();
  if (!isArcLayout()) return false;
  centre = arcRun_.centre;
  start = arcRun_.start;
  middle = arcRun_.middle;
  end = arcRun_.end;
  counterClockwise = arcRun_.counterClockwise;
  return true;
}

Acad::ErrorStatus MoShBarRowDimension::createRunCurve(bool, Adesk::Int32, Adesk::Int32, AcDbObjectIdArray&) {
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setVisibility(AcDb::Visibility visibility, bool doSubents) {
  return MoShDimension::setVisibility(visibility, doSubents);
}

