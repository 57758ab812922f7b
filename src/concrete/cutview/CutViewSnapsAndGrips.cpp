// MoRcCutView: the object snaps on its limit frame (end, middle and nearest points of the
// picked edge), its one grip at the frame's centre that moves the whole view, and no stretch
// points.
//
// End, middle and nearest snaps on the frame's edges, one centre grip that moves the whole view, no stretch points.
// CutViewErase.cpp: the erase cascade (labels, cuts, images, marks, section cut, the formwork told; every layer
// unlocked for the time, the locked ones locked again).
#include <algorithm>
#include <array>

#include "concrete/cutview/MoRcCutView.h"

namespace {

AcGePoint3d Flat(AcGePoint3d point) {
  point.z = 0.0;
  return point;
}

AcGePoint3d Middle(const AcGePoint3d& a, const AcGePoint3d& b) { return a + (b - a) * 0.5; }

// The point of the edge closest to `point`; the start of an edge of no length.
AcGePoint3d ClosestOnEdge(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& point) {
  const AcGeVector3d along = end - start;
  const double lengthSquared = along.dotProduct(along);
  if (!(lengthSquared > 0.0)) return start;
  const double t = std::clamp((point - start).dotProduct(along) / lengthSquared, 0.0, 1.0);
  return start + along * t;
}

}  // namespace

Acad::ErrorStatus MoRcCutView::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                 const AcGePoint3d& pickPoint, const AcGePoint3d&,
                                                 const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray&) const {
  assertReadEnabled();
  if (!hasLimits_) return Acad::eOk;
  // The marker names the frame's edge; a negative one the first.
  const Adesk::GsMarker edge = marker < 0 ? 0 : marker;
  if (edge >= static_cast<Adesk::GsMarker>(limitCorners_.size())) return Acad::eOk;
  const auto index = static_cast<std::size_t>(edge);
  const AcGePoint3d start = Flat(limitCorners_[index]);
  const AcGePoint3d end = Flat(limitCorners_[(index + 1) % limitCorners_.size()]);
  switch (mode) {
    case AcDb::kOsModeEnd:
      snapPoints.append(pickPoint.distanceTo(end) < pickPoint.distanceTo(start) ? end : start);
      break;
    case AcDb::kOsModeMid:
      snapPoints.append(Middle(start, end));
      break;
    case AcDb::kOsModeNear:
      snapPoints.append(ClosestOnEdge(start, end, pickPoint));
      break;
    default:
      break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  if (!hasLimits_) return Acad::eOk;
  points.append(Middle(Middle(limitCorners_[0], limitCorners_[1]), Middle(limitCorners_[2], limitCorners_[3])));
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (indices.contains(0)) {
    transformView(AcGeMatrix3d::translation(offset), /*selectedAlone=*/true, /*keepOrigin=*/false);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::subGetStretchPoints(AcGePoint3dArray&) const { return Acad::eOk; }

Acad::ErrorStatus MoRcCutView::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }
