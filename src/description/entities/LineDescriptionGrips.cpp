// MoShBarLineDescription: the grips (the bubble, the distance text, the dimension line, the
// label rows) and their moves, the bubble resize about the bubble centre, and the snaps.
// A line description's circle bubble is resized about its bubble centre (P + L), not about its
// insertion point, which is the run's start: measured from there the size grip would give a radius
// of the distance to the run.
// The line description's centre snap is P + L; its other snaps are the bar description's (the rows'
// positions do not depend on the insertion point, so it is not moved for them).
#include <algorithm>
#include <string>

#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/VectorHelpers.h"
#include "db/AcDbExtents.h"
#include "description/entities/DescriptionVectors.h"
#include "description/entities/MoShBarLineDescription.h"
#include "gi/AcGiTextStyle.h"

using rebar::description::Projected;
using rebar::description::SignedLength;

namespace {

// The row styles in which the bubble grip is held (unless the description is selected alone).
bool HoldsBubble(Adesk::Int32 rowStyle) { return rowStyle == 4 || rowStyle == 6 || rowStyle == 7; }

// The grips after the line's three: the label rows' common centre, then each row.
constexpr int kFirstRowGrip = 9;

// The current selection is this one line description (opened for read, or for notify when it is
// open for write).
bool SelectedAlone() {
  const AcDbObjectIdArray selected = SelectionOfCommand();
  if (selected.length() != 1) return false;
  OpenedObject<AcDbObject> object(selected.first(), AcDb::kForRead);
  if (!object && object.status() == Acad::eWasOpenForWrite) object.open(selected.first(), AcDb::kForNotify);
  return object && MoShBarLineDescription::cast(object.get()) != nullptr;
}

}  // namespace

// ---- the grips ----

void MoShBarLineDescription::gripPoints(AcGePoint3dArray& points) const {
  const AcGePoint3d centre = bubbleCentre();
  const double r = bubbleRadius();
  points.append(centre + AcGeVector3d(r, 0.0, 0.0));
  points.append(centre + AcGeVector3d(0.0, r, 0.0));
  points.append(centre - AcGeVector3d(r, 0.0, 0.0));
  points.append(centre - AcGeVector3d(0.0, r, 0.0));
  points.append(centre);
  // Grips are asked of a description open for read: the layout writes it all the same.
  auto* self = const_cast<MoShBarLineDescription*>(this);
  self->layout(self->layout(), /*final=*/false);

  wchar_t text[kDistanceTextCapacity] = {};
  AcGiTextStyle style;
  AcDbObjectId layer;
  double height = 0.0;
  if (!distanceText(text, style, layer, height)) text[0] = L'\0';
  points.append(distanceTextAnchor(text, style, height, /*forGrip=*/true) + textOffset_);
  points.append(lineStart());
  points.append(lineStart() + lineVector_ / 2.0);
  points.append(lineEnd());

  const StoreGeomAndText& store = layout();
  if (store.stringCount() <= maskRowCount()) return;
  const double angle = AcGeVector3d::kXAxis.angleTo(textDirection(), AcGeVector3d::kZAxis);
  AcDbExtents box;
  AcGePoint3dArray centres;
  for (int i = maskRowCount(); i < store.stringCount(); ++i) {
    const std::wstring* row = store.stringAt(i);
    const AcGePoint2d extent =
        row != nullptr ? textStyle().extents(row->c_str(), Adesk::kFalse, -1, Adesk::kTrue) : AcGePoint2d();
    const AcGeVector3d half = AcGeVector3d(extent.x / 2.0, extent.y / 2.0, 0.0).rotatedBy(angle, AcGeVector3d::kZAxis);
    const AcGePoint3d rowCentre = store.positionAt(i) + half;
    box.addPoint(rowCentre + half);
    box.addPoint(rowCentre - half);
    centres.append(rowCentre);
  }
  points.append(box.minPoint() + (box.maxPoint() - box.minPoint()) / 2.0);
  points.append(centres);
}

Acad::ErrorStatus MoShBarLineDescription::subMoveGripPointsAt(const AcDbIntArray& indices,
                                                              const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (indices.isEmpty()) return Acad::eOk;
  const int grip = indices.at(0);
  const AcGeVector3d flat(offset.x, offset.y, 0.0);
  if (!IsFinite(flat)) return Acad::eOk;
  layout(layout(), /*final=*/false);
  if (grip >= 0 && grip < 4) {
    static_cast<void>(moveBubbleGrip(grip, flat));
  } else if (grip == 4) {
    const Adesk::Int32 style = rowStyle();
    const bool held = HoldsBubble(style) && !SelectedAlone();
    if (style > 0 && !held) bubbleOffset_ += flat;
  } else if (grip == 5) {
    textOffset_ += flat;
  } else if (grip >= 6 && grip <= 8) {
    const AcGeVector3d along = Projected(flat, offsetDirection_);
    lineDistance_ = SignedLength(offsetDirection_ * lineDistance_ + along, offsetDirection_);
    bubbleOffset_ += along;
  } else if (grip >= kFirstRowGrip) {
    const int j = grip - kFirstRowGrip;
    const int labelRows = layout().stringCount() - maskRowCount();
    if (labelRows > 0 && j <= labelRows) {
      if (j == 0) {
        static_cast<void>(mutableRows().setOffset(rows().offset() + flat));
      } else if (const int row = maskRowCount() + j - 1; row < rowCount()) {
        static_cast<void>(mutableRows().at(row).setOffset(rowAt(row).offset() + flat));
      }
    }
  }
  return Acad::eOk;
}

// A circle's size grip measures its radius from the bubble centre; a rectangle's corners do not
// depend on where the centre is.
Acad::ErrorStatus MoShBarLineDescription::moveBubbleGrip(Adesk::Int32 grip, const AcGeVector3d& offset) {
  if (!isCircleBubble()) return MoShBarDescription::moveBubbleGrip(grip, offset);
  AcGePoint3dArray grips;
  gripPoints(grips);
  if (grip < 0 || grip >= grips.length()) return Acad::eOk;
  AcGeVector3d radius = grips.at(grip) - bubbleCentre();
  radius += ProjectVector(offset, radius);
  setResizedBubbleRadius(radius.length());
  return Acad::eOk;
}

// ---- the snaps ----

Acad::ErrorStatus MoShBarLineDescription::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                            const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                            const AcGeMatrix3d& viewTransform,
                                                            AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const {
  try {
    // The bar description's centre snap is its insertion point; here the bubble stands at P + L.
    if (mode == AcDb::kOsModeCen) {
      if (isCircleBubble()) snapPoints.append(position() + bubbleOffset_);
      return Acad::eOk;
    }
    return MoShBarDescription::subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints,
                                                 geomIds);
  } catch (...) {
    return Acad::eOk;
  }
}
