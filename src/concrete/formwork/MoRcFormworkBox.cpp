// MoRcFormwork's box: the eight corners computed from its cuts in the first cut's coordinate
// system, the twelve edges it draws, the snaps on its corners and edge midpoints, its extents
// and its listing. It has no grips or stretch points and does not explode.
//
// The box in the first visible cut's system (the cuts' extents, then the related entities' or, with one cut, depth
// behind it; hidden cuts do not count; without a first cut that is only open elsewhere the stored corners stay;
// without cuts, with a first cut erased or of another class, or without extents there is no box, whatever a binary
// file carried), its twelve edges (subWorldDraw, saveAs), end and mid snaps (projected onto the current cut's plane
// along its Z axis), extents and listing; no grips, stretch points (1) or explode (2).
#include <cmath>

#include "common/database/OpenedObject.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbExtents.h"
#include "ed/AcEdOutput.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"

namespace {

// The corners of an axis-aligned box in the order of the formwork's corners: 0 (x1, y1, z1),
// 1 (x1, y0, z1), 2 (x0, y0, z1), 3 (x0, y1, z1), then 4 to 7 the same at z0.
std::array<AcGePoint3d, MoRcFormwork::kCornerCount> BoxCorners(const AcGePoint3d& low, const AcGePoint3d& high) {
  return {AcGePoint3d(high.x, high.y, high.z), AcGePoint3d(high.x, low.y, high.z), AcGePoint3d(low.x, low.y, high.z),
          AcGePoint3d(low.x, high.y, high.z), AcGePoint3d(high.x, high.y, low.z),  AcGePoint3d(high.x, low.y, low.z),
          AcGePoint3d(low.x, low.y, low.z),   AcGePoint3d(low.x, high.y, low.z)};
}

// Adds the world extents of the entity, carried by `toLocal`, to the local box.
void AddExtents(const AcDbEntity& entity, const AcGeMatrix3d& toLocal, AcDbExtents& box) {
  AcDbExtents extents;
  if (entity.getGeomExtents(extents) != Acad::eOk || extents.isEmpty()) return;
  for (const AcGePoint3d& corner : BoxCorners(extents.minPoint(), extents.maxPoint())) {
    box.addPoint(toLocal * corner);
  }
}

// The successor of a corner on its face: 0→1→2→3→0 and 4→5→6→7→4.
int NextOnFace(int corner) { return corner < 4 ? (corner + 1) % 4 : 4 + (corner - 3) % 4; }

}  // namespace

void MoRcFormwork::updateBox() const {
  // A box the cuts cannot give (no cuts, a first cut that is gone or of another class, cuts
  // without extents) is no box: the corners a binary file carried, which DXF does not file, are
  // not drawn, so the formwork draws the same whichever form it was read from. A first cut that
  // is only open elsewhere keeps the box as it was.
  const auto noBox = [this] { corners_.fill(AcGePoint3d::kOrigin); };
  if (cutIds_ == nullptr || cutIds_->isEmpty()) return noBox();
  AcGeMatrix3d toLocal;
  AcDbExtents box;
  {
    const OpenedObject<MoRcFormworkCut> first(cutIds_->at(0), AcDb::kForRead);
    if (!first) {
      const Acad::ErrorStatus status = first.status();
      if (status == Acad::eNullObjectId || status == Acad::eWasErased || status == Acad::ePermanentlyErased ||
          status == Acad::eNotThatKindOfClass) {
        noBox();
      }
      return;
    }
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    first->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
    toLocal.setToAlignCoordSys(origin, xAxis, yAxis, zAxis, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                               AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    AddExtents(*first, toLocal, box);
  }
  for (int i = 1; i < cutIds_->length(); ++i) {
    const OpenedObject<MoRcFormworkCut> cut(cutIds_->at(i), AcDb::kForRead);
    if (cut) AddExtents(*cut, toLocal, box);
  }
  if (relatedIds_ != nullptr && !relatedIds_->isEmpty()) {
    for (const AcDbObjectId& id : *relatedIds_) {
      const OpenedObject<AcDbEntity> related(id, AcDb::kForRead);
      if (related) AddExtents(*related, toLocal, box);
    }
  } else if (cutIds_->length() <= 1 && !box.isEmpty()) {
    // A single cut: the element reaches `depth` behind it, along its negative Z axis.
    const AcGePoint3d high = box.maxPoint();
    box.addPoint(AcGePoint3d(high.x, high.y, high.z - depth_));
  }
  if (box.isEmpty()) return noBox();
  const AcGeMatrix3d toWorld = toLocal.inverse();
  const std::array<AcGePoint3d, kCornerCount> local = BoxCorners(box.minPoint(), box.maxPoint());
  for (int i = 0; i < kCornerCount; ++i) corners_[static_cast<std::size_t>(i)] = toWorld * local[static_cast<std::size_t>(i)];
}

void MoRcFormwork::getCorners(AcGePoint3d corners[kCornerCount]) const {
  assertReadEnabled();
  updateBox();
  for (int i = 0; i < kCornerCount; ++i) corners[i] = corners_[static_cast<std::size_t>(i)];
}

void MoRcFormwork::drawBox(AcGiWorldDraw* draw) const {
  const auto& c = corners_;
  const AcGePoint3d top[] = {c[0], c[1], c[2], c[3]};
  const AcGePoint3d topClosing[] = {c[0], c[3]};
  const AcGePoint3d bottom[] = {c[4], c[5], c[6], c[7]};
  const AcGePoint3d bottomClosing[] = {c[4], c[7]};
  AcGiWorldGeometry& geometry = draw->geometry();
  geometry.polyline(4, top);
  geometry.polyline(2, topClosing);
  geometry.polyline(4, bottom);
  geometry.polyline(2, bottomClosing);
  for (std::size_t i = 0; i < 4; ++i) {
    const AcGePoint3d edge[] = {c[i], c[i + 4]};
    geometry.polyline(2, edge);
  }
}

Adesk::Boolean MoRcFormwork::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!objectId().isNull()) updateBox();
  drawBox(draw);
  return Adesk::kTrue;
}

void MoRcFormwork::subViewportDraw(AcGiViewportDraw*) {}

void MoRcFormwork::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) { worldDraw(draw); }

void MoRcFormwork::subList() const {
  assertReadEnabled();
  AcDbEntity::subList();
  acutPrintf(L"\n\t\t\tName:\t\t\t%s", name_ ? name_->c_str() : L"");
  acutPrintf(L"\n\t\t\tConcrete Class\t%s", concreteClass_ ? concreteClass_->c_str() : L"");
}

Acad::ErrorStatus MoRcFormwork::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                                  const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray&) const {
  assertReadEnabled();
  const int first = snapPoints.length();
  const auto& c = corners_;
  if (mode == AcDb::kOsModeEnd) {
    for (const AcGePoint3d& corner : c) snapPoints.append(corner);
  } else if (mode == AcDb::kOsModeMid) {
    for (int i = 0; i < kCornerCount; ++i) {
      const AcGePoint3d& corner = c[static_cast<std::size_t>(i)];
      snapPoints.append(corner + (c[static_cast<std::size_t>(NextOnFace(i))] - corner) / 2.0);
      if (i < 4) snapPoints.append(corner + (c[static_cast<std::size_t>(i + 4)] - corner) / 2.0);
    }
  } else {
    return Acad::eInvalidInput;
  }
  // On the current cut, the snaps lie in its plane: projected along its Z axis.
  const OpenedObject<MoRcFormworkCut> current(currentCutId_, AcDb::kForRead);
  if (current) {
    AcGePoint3d origin;
    AcGeVector3d xAxis, yAxis, zAxis;
    current->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
    const AcGePlane plane(origin, xAxis, yAxis);
    for (int i = first; i < snapPoints.length(); ++i) snapPoints[i] = snapPoints[i].project(plane, zAxis);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormwork::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  updateBox();
  for (const AcGePoint3d& corner : corners_) extents.addPoint(corner);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormwork::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus MoRcFormwork::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus MoRcFormwork::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotImplementedYet;
}

Acad::ErrorStatus MoRcFormwork::subGetStretchPoints(AcGePoint3dArray&) const { return Acad::eNotImplementedYet; }

Acad::ErrorStatus MoRcFormwork::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotImplementedYet;
}
