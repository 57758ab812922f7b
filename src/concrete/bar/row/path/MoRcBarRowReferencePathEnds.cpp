// MoRcBarRowReference: moving the ends of the path by a grip. A straight path is lengthened or
// shortened along itself (whole spacings added or taken, the rest in the offsets); a bent path
// takes the moved vertex and its end sub-row follows; a centred row (kind 2) changes its length
// at both ends alike about its centre.
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/grips/RowGripGeometry.h"
#include "db/entities/AcDbPolyline.h"

namespace {

// The offset's component along the unit direction `u` within the row's plane: without its part
// across the path (normal × u), then without its part along the normal.
AcGeVector3d AlongPath(const AcGeVector3d& offset, const AcGeVector3d& u, const AcGeVector3d& normal) {
  return row_grips::ProjectOnPlane(row_grips::ProjectOnPlane(offset, normal.crossProduct(u)), normal);
}

}  // namespace

void MoRcBarRowReference::setPathVertex(unsigned int index, const AcGePoint3d& point) {
  const AcGePoint3d inPlane = AcGeMatrix3d::worldToPlane(rowNormal_) * point;
  path_->setPointAt(index, AcGePoint2d(inPlane.x, inPlane.y));
}

Acad::ErrorStatus MoRcBarRowReference::moveBentPathEnd(const AcGeVector3d& offset, bool atEnd) {
  const unsigned int vertex = atEnd ? path_->numVerts() - 1 : 0;
  const unsigned int segment = atEnd ? path_->numVerts() - 2 : 0;
  AcGePoint3d old;
  path_->getPointAt(vertex, old);
  const AcGePoint3d moved = old + offset;
  // The new length of the end segment: from the moved start to the segment's end, or from the
  // segment's start to the moved end.
  const double change = lengthToPoint(*path_, segment, moved, /*towardsEnd=*/!atEnd) - segmentLength(segment);
  setPathVertex(vertex, moved);
  if (adjustLengthAtVertex(atEnd, change) != Acad::eOk) {
    setPathVertex(vertex, old);
    return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::moveStartBy(const AcGeVector3d& offset) {
  assertWriteEnabled();
  switch (classify(kPathShape)) {
    case kBent:
      return moveBentPathEnd(offset, /*atEnd=*/false);
    case kStraightPath: {
      AcGePoint3d first;
      AcGePoint3d second;
      path_->getPointAt(0, first);
      path_->getPointAt(1, second);
      const AcGeVector3d u = (second - first).normal();
      // Dragged against the path's direction the row grows at its start.
      const double lengthening = -AlongPath(offset, u, rowNormal_).dotProduct(u);
      double applied = 0.0;
      if (adjustStartLength(lengthening, applied) != Acad::eOk) return Acad::eOk;
      setPathVertex(0, first - u * applied);
      return Acad::eOk;
    }
    default:
      return Acad::eInvalidInput;
  }
}

Acad::ErrorStatus MoRcBarRowReference::moveEndBy(const AcGeVector3d& offset) {
  assertWriteEnabled();
  switch (classify(kPathShape)) {
    case kBent:
      return moveBentPathEnd(offset, /*atEnd=*/true);
    case kStraightPath:
      return moveStraightEndBy(offset);
    default:
      return Acad::eInvalidInput;
  }
}

Acad::ErrorStatus MoRcBarRowReference::moveStraightEndBy(const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (path_ == nullptr || path_->numVerts() < 2) return Acad::eOk;
  const unsigned int last = path_->numVerts() - 1;
  AcGePoint3d before;
  AcGePoint3d end;
  path_->getPointAt(last - 1, before);
  path_->getPointAt(last, end);
  const AcGeVector3d u = (end - before).normal();
  const double lengthening = AlongPath(offset, u, rowNormal_).dotProduct(u);
  double applied = 0.0;
  if (adjustEndLength(lengthening, applied) != Acad::eOk) return Acad::eOk;
  setPathVertex(last, end + u * applied);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::changeLengthSymmetrically(const AcGeVector3d& offset) {
  if (path_ == nullptr || path_->numVerts() < 2) return Acad::eInvalidInput;
  AcGePoint3d start;
  AcGePoint3d second;
  path_->getPointAt(0, start);
  path_->getPointAt(1, second);
  double lengthBefore = 0.0;
  pathLength(lengthBefore);
  AcGePoint3d middle;
  if (path_->getPointAtDist(lengthBefore / 2.0, middle) != Acad::eOk) return Acad::eInvalidInput;
  // The centre H stays; the dragged start S' sets the half length L on both sides of it.
  const AcGePoint3d centre = start + (middle - start) / 2.0;
  const AcGePoint3d dragged = start + row_grips::ProjectOnPlane(offset, rowNormal_);
  const AcGeVector3d u = (start - centre).normal();
  const double half = centre.distanceTo(dragged);
  const unsigned int changed = path_->numVerts() < 3 ? path_->numVerts() : 3;
  const AcGePoint3d ends[3] = {centre + u * half, centre - u * half, centre + u * half};
  for (unsigned int i = 0; i < changed; ++i) setPathVertex(i, ends[i]);
  double lengthAfter = 0.0;
  pathLength(lengthAfter);
  if (adjustLengthAtVertex(/*atEnd=*/false, lengthAfter - lengthBefore) != Acad::eOk) {
    const AcGePoint3d old[3] = {start, second, start};
    for (unsigned int i = 0; i < changed; ++i) setPathVertex(i, old[i]);
    return Acad::eInvalidInput;
  }
  return Acad::eOk;
}
