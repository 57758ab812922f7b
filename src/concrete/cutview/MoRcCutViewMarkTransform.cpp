// MoRcCutViewMark: the mark moved by a matrix, as its view carries it along (not flagged for a
// re-cut) or as it is moved itself.
#include "concrete/cutview/MoRcCutViewMark.h"

Acad::ErrorStatus MoRcCutViewMark::transformMark(const AcGeMatrix3d& transform, bool markForRecut) {
  assertWriteEnabled();
  if (skipNextTransform_) {
    skipNextTransform_ = false;
    return Acad::eOk;
  }
  startPoint_.transformBy(transform);
  endPoint_.transformBy(transform);
  startTextPosition_.transformBy(transform);
  endTextPosition_.transformBy(transform);
  viewDirection_.transformBy(transform);
  lineDirection_.transformBy(transform);
  textDirection_.transformBy(transform);
  if (!objectId().isNull() && markForRecut) recutPending_ = true;
  return Acad::eOk;
}
