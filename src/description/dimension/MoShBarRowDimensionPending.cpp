// MoShBarRowDimension: the arc of a run, until it is computed: the one a test sets.
#include "description/dimension/MoShBarRowDimension.h"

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

