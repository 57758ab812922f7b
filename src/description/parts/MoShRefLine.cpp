// MoShRefLine: a leader's points, object and offset, and its transform. Its record is in
// LeaderFiling.cpp.
#include "description/parts/MoShRefLine.h"

#include <cmath>

#include "common/commands/CommandContext.h"
#include "common/geometry/Finite.h"

namespace {

}  // namespace

Acad::ErrorStatus MoShRefLine::appendPoint(const AcGePoint3d& point) {
  if (!IsFinite(point)) return Acad::eInvalidInput;
  points_.append(point);
  return Acad::eOk;
}

bool MoShRefLine::setPointAt(int i, const AcGePoint3d& point) {
  if (i < 0 || i >= pointCount() || !IsFinite(point)) return false;
  points_.setAt(i, point);
  return true;
}

void MoShRefLine::setObjectId(AcDbObjectId id) {
  objectId_ = id;
  attached_ = true;
}

Acad::ErrorStatus MoShRefLine::setRelativeOffset(const AcGeVector3d& offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z)) return Acad::eInvalidInput;
  offset_ = offset;
  relative_ = true;
  return Acad::eOk;
}

void MoShRefLine::transformOffset(const AcGeMatrix3d& matrix) { offset_.transformBy(matrix); }

// The description decides by the running command whether its leaders move and passes forced;
// unforced, a leader moves with its object when the command took that object.
Acad::ErrorStatus MoShRefLine::transformBy(const AcGeMatrix3d& matrix, bool forced) {
  if (!forced && !CurrentCommandSelection()->contains(objectId_)) return Acad::eOk;
  for (AcGePoint3d& point : points_) point.transformBy(matrix);
  return Acad::eOk;
}
