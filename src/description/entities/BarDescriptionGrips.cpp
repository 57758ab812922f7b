// MoShBarDescription: the grips, the stretch and the outline geometry. The grips resize the
// bubble (0 to 3), move the whole description (4), move the label rows together (5) or one by
// one, and slide a leader's end along its bar while the description moves with it; a stretch
// moves the description only when its centre grip is in the window. Beside them the centre
// snap, the extents (the bubble and the label rows; leaders do not widen them), where a leader
// meets the bubble and where a node's leaders start, and the placement at a point.
// A rectangle's size grip moves the dragged corner along the half-width and half-height vectors
// with that corner's signs (0: -d -p, 1: +d -p, 2: +d +p, 3: -d +p), so any corner dragged outward
// grows the rectangle.
#include <algorithm>

#include "common/base/BarRowDimensionLinks.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/VectorHelpers.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbExtents.h"
#include "description/entities/MoShBarDescription.h"
#include "description/scout/BarCutScout.h"
#include "ed/AcEdOutput.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiTextStyle.h"

namespace {

// The bubble's size grips, which double as the rectangle's corners: a circle's four
// quadrant points in the drawing's X and Y, a rectangle's corners -d -p, +d -p, +d +p, -d +p.
void SizeGrips(const AcGePoint3d& centre, const AcGeVector3d& direction, double radius, double halfWidth, bool circle,
               AcGePoint3d grips[4]) {
  if (circle) {
    grips[0] = centre + AcGeVector3d(radius, 0.0, 0.0);
    grips[1] = centre + AcGeVector3d(0.0, radius, 0.0);
    grips[2] = centre - AcGeVector3d(radius, 0.0, 0.0);
    grips[3] = centre - AcGeVector3d(0.0, radius, 0.0);
    return;
  }
  const AcGeVector3d d = direction.normal() * halfWidth;
  const AcGeVector3d p = PerpendicularXY(direction).normal() * radius;
  grips[0] = centre - d - p;
  grips[1] = centre + d - p;
  grips[2] = centre + d + p;
  grips[3] = centre - d + p;
}

// The signs of the half-width and half-height vectors at each rectangle corner.
constexpr double kCornerWidthSign[4] = {-1.0, 1.0, 1.0, -1.0};
constexpr double kCornerHeightSign[4] = {-1.0, -1.0, 1.0, 1.0};

}  // namespace

// ---- the grips ----

void MoShBarDescription::gripPoints(AcGePoint3dArray& points) const {
  AcGePoint3d size[4];
  SizeGrips(position(), textDirection(), bubbleRadius_, rectHalfWidth_, circleBubble_, size);
  for (const AcGePoint3d& grip : size) points.append(grip);
  points.append(position());
  if (bubbleOnly_) return;
  // Grips are asked of a description open for read: the layout writes it all the same.
  auto* self = const_cast<MoShBarDescription*>(this);
  self->layout(self->layout(), true);
  const StoreGeomAndText& store = layout();
  const double angle = textAngle();
  AcDbExtents rowsBox;
  AcGePoint3dArray rowGrips;
  for (int i = maskRowCount_; i < store.stringCount(); ++i) {
    const std::wstring* text = store.stringAt(i);
    const AcGePoint2d extent =
        text != nullptr ? textStyle().extents(text->c_str(), Adesk::kFalse, -1, Adesk::kTrue) : AcGePoint2d();
    const AcGeVector3d half = AcGeVector3d(extent.x / 2.0, extent.y / 2.0, 0.0).rotatedBy(angle, AcGeVector3d::kZAxis);
    const AcGePoint3d grip = store.positionAt(i) + half;
    rowsBox.addPoint(grip + half);
    rowsBox.addPoint(grip - half);
    rowGrips.append(grip);
  }
  if (!rowGrips.isEmpty()) {
    points.append(rowsBox.minPoint() + (rowsBox.maxPoint() - rowsBox.minPoint()) / 2.0);
    points.append(rowGrips);
  }
  // The middle of each leader's last stretch: from its end to its next point, or to where its
  // node starts it.
  AcGePoint3dArray pairs;
  leaderNodes().leaderSegments(pairs, store, *this);
  for (int i = 0; i + 1 < pairs.length(); i += 2) points.append(pairs[i] + (pairs[i + 1] - pairs[i]) / 2.0);
}

Acad::ErrorStatus MoShBarDescription::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  gripPoints(points);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescription::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  gripPoints(points);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescription::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (indices.isEmpty()) return Acad::eOk;
  const int grip = indices.at(0);
  try {
    layout(layout(), true);
    if (grip >= 0 && grip <= 3) {
      static_cast<void>(moveBubbleGrip(grip, offset));
    } else if (grip == 4) {
      setPosition(position() + offset);
    } else if (grip > 4) {
      const int after = grip - 5;
      const int labelRows = std::max(0, layout().stringCount() - maskRowCount_);
      if (labelRows > 0 && after <= labelRows) {
        if (after == 0) {
          static_cast<void>(mutableRows().setOffset(rows().offset() + offset));
        } else if (const int row = maskRowCount_ + after - 1; row < rowCount()) {
          static_cast<void>(mutableRows().at(row).setOffset(rowAt(row).offset() + offset));
        }
      } else {
        static_cast<void>(moveLeaderGrip(labelRows == 0 ? after : after - labelRows - 1, offset));
      }
    }
  } catch (...) {
    acutPrintf(L"Exception inmoveGripPointsAt...");
  }
  return Acad::eOk;
}

// A resized bubble keeps its size: it no longer follows the mask text height.
Acad::ErrorStatus MoShBarDescription::moveBubbleGrip(Adesk::Int32 grip, const AcGeVector3d& offset) {
  AcGePoint3dArray grips;
  gripPoints(grips);
  fixedBubbleSize_ = true;
  autoWidth_ = false;
  if (circleBubble_) {
    AcGeVector3d radius = grips.at(grip) - position();
    radius += ProjectVector(offset, radius);
    bubbleRadius_ = radius.length();
    return Acad::eOk;
  }
  // The dragged corner moves along the half-width and half-height vectors with its own signs,
  // so that a corner dragged outward grows the rectangle whichever corner it is.
  const AcGeVector3d halfWidth = (grips.at(1) - grips.at(0)) / 2.0;
  const AcGeVector3d halfHeight = (grips.at(2) - grips.at(1)) / 2.0;
  const double width = ProjectVector(halfWidth + offset * kCornerWidthSign[grip], halfWidth).length();
  const double height = ProjectVector(halfHeight + offset * kCornerHeightSign[grip], halfHeight).length();
  if (width > 0.0) rectHalfWidth_ = width;
  if (height > 0.0) bubbleRadius_ = height;
  return Acad::eOk;
}

void MoShBarDescription::moveFirstLeaderGrip(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!indices.isEmpty()) static_cast<void>(moveLeaderGrip(indices.at(0), offset));
}

// Only the centre grip moves the description; a window over rows or leaders alone does nothing.
Acad::ErrorStatus MoShBarDescription::subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                             const AcGeVector3d& offset) {
  if (!indices.contains(4)) return Acad::eNotApplicable;
  AcDbIntArray centre;
  centre.append(4);
  return subMoveGripPointsAt(centre, offset);
}

// ---- snaps and extents ----

Acad::ErrorStatus MoShBarDescription::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                        const AcGeMatrix3d& viewTransform,
                                                        AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const {
  if (mode == AcDb::kOsModeCen) {
    if (circleBubble_) snapPoints.append(position());
    return Acad::eOk;
  }
  return MoShDescription::subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geomIds);
}

Acad::ErrorStatus MoShBarDescription::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extentsWithRows(extents, true);
  return Acad::eOk;
}

// The extents of the last layout: the bubble and the laid-out label rows.
void MoShBarDescription::extentsWithRows(AcDbExtents& extents, bool withLeaders) const {
  bubbleExtents(extents);
  const StoreGeomAndText& store = layout();
  const double angle = textAngle();
  for (int i = maskRowCount_; i < store.stringCount(); ++i) {
    const std::wstring* text = store.stringAt(i);
    const AcGePoint2d extent =
        text != nullptr ? textStyle().extents(text->c_str(), Adesk::kTrue, -1, Adesk::kFalse) : AcGePoint2d();
    const AcGePoint3d corner = store.positionAt(i);
    extents.addPoint(corner);
    extents.addPoint(corner + AcGeVector3d(extent.x, extent.y, 0.0).rotatedBy(angle, AcGeVector3d::kZAxis));
  }
  if (withLeaders) static_cast<void>(leaderNodes().extents(extents));
}

void MoShBarDescription::bubbleExtents(AcDbExtents& extents) const {
  if (circleBubble_) {
    const AcGePoint3d& centre = position();
    extents.addPoint(AcGePoint3d(centre.x - bubbleRadius_, centre.y - bubbleRadius_, 0.0));
    extents.addPoint(AcGePoint3d(centre.x + bubbleRadius_, centre.y + bubbleRadius_, 0.0));
    return;
  }
  AcGePoint3d corners[4];
  SizeGrips(position(), textDirection(), bubbleRadius_, rectHalfWidth_, false, corners);
  for (const AcGePoint3d& corner : corners) extents.addPoint(corner);
}

// ---- where leaders meet the bubble ----

// On the bubble's circle (a rectangle's too), the crossing of the line through the point and
// the centre nearer to the point; the centre when the line misses.
void MoShBarDescription::bubbleIntersection(const AcGePoint3d& point, AcGePoint3d& out) const {
  out = position();
  if (point.isEqualTo(position())) return;
  const AcGeCircArc3d outline(position(), AcGeVector3d::kZAxis, bubbleRadius_);
  int crossings = 0;
  AcGePoint3d first, second;
  if (!outline.intersectWith(AcGeLine3d(point, position()), crossings, first, second)) return;
  out = crossings == 2 && second.distanceTo(point) < first.distanceTo(point) ? second : first;
}

void MoShBarDescription::leaderStartPoint(const AcGePoint3d& point, AcGePoint3d& out, Adesk::Int32 node) const {
  out = point;
  if (baseLines()) {
    if (node >= 0 && node < layout().geometryCount()) out = layout().geometryAt(node)->endPoint();
    return;
  }
  if (point.isEqualTo(position())) return;
  const AcGeCircArc3d outline(position(), AcGeVector3d::kZAxis, bubbleRadius_);
  int crossings = 0;
  AcGePoint3d first, second;
  if (outline.intersectWith(AcGeLineSeg3d(point, position()), crossings, first, second)) out = first;
}

// ---- placement ----

// The layout's width centred on the point: the bubble left of it, or right of it when the
// label rows go to the far side.
void MoShBarDescription::placeAt(const AcGePoint3d& point) {
  const double half = circleBubble_ ? bubbleRadius_ : rectHalfWidth_;
  double width = 0.0;
  double height = 0.0;
  layoutSize(width, height);
  setPosition(AcGePoint3d(point.x - (width / 2.0 - half), point.y, 0.0));
  if (relayout()) setPosition(AcGePoint3d(point.x + (width / 2.0 - half), point.y, 0.0));
}

bool MoShBarDescription::setLastLeaderEnd(const AcGePoint3d& point) {
  assertWriteEnabled();
  return mutableLeaderNodes().setLastLeaderEnd(point);
}

// ---- the leader slide ----

// The leader's end slides to where the moved end lands on what it describes, and the
// description moves by the same vector: along its bar (a bar cut), or onto the run of
// positions it labels (a bar-row dimension).
Acad::ErrorStatus MoShBarDescription::moveLeaderGrip(Adesk::Int32 leader, const AcGeVector3d& offset) {
  const MoShRefLine* line = nullptr;
  int node = -1;
  for (int i = 0, first = 0; i < nodeCount() && line == nullptr; ++i) {
    const MoShRefLineNode* entry = nodeAt(i);
    if (entry == nullptr) continue;
    if (leader >= first && leader < first + entry->leaderCount()) {
      line = &entry->leaderAt(leader - first);
      node = i;
    }
    first += entry->leaderCount();
  }
  if (line == nullptr) return Acad::eInvalidInput;
  if (line->pointCount() == 0) return Acad::eOk;
  // The leader's grip stretch: its end, and its next point or where its node starts it.
  const AcGePoint3d end = line->pointAt(0);
  AcGePoint3d second;
  if (line->pointCount() > 1) {
    second = line->pointAt(1);
  } else if (baseLines()) {
    second = node < layout().geometryCount() ? layout().geometryAt(node)->endPoint() : AcGePoint3d::kOrigin;
  } else {
    bubbleIntersection(end, second);
  }
  const AcDbObjectId objectId = line->objectId();
  const Adesk::Int32 bar = line->index();

  OpenedObject<AcDbObject> object(objectId, AcDb::kForRead);
  if (!object) return object.status();
  AcGePoint3d landed;
  if (MoRcBarCut* cut = MoRcBarCut::cast(object.get())) {
    CBarCutScout scout;
    if (scout.loadFromCut(cut) != Acad::eOk) return Acad::eOk;
    if (scout.nearestPoint(end + offset, landed, nullptr, nullptr, &bar, objectId) != Acad::eOk) return Acad::eOk;
  } else if (const auto* dimension = dynamic_cast<const BarRowDimensionLinks*>(MoFqEntity::cast(object.get()))) {
    Adesk::Int32 firstBar = 0;
    Adesk::Int32 lastBar = 0;
    static_cast<void>(xrecordValues(firstBar, lastBar));
    AcGePoint3d a, b;
    if (dimension->runEndPoints(a, b, firstBar, lastBar) != Acad::eOk) return Acad::eOk;
    if (end.isEqualTo(second)) return Acad::eOk;
    // The leader line moved with the grip meets the run, or only the run's line beyond it
    // (the nearer run end then), or runs beside it (nothing moves).
    const AcGeLine3d moved(end + offset, second + offset);
    AcGePoint3d crossing;
    if (moved.intersectWith(AcGeLineSeg3d(a, b), crossing)) {
      landed = crossing;
    } else if (!a.isEqualTo(b) && moved.intersectWith(AcGeLine3d(a, b), crossing)) {
      landed = a.distanceTo(crossing) < b.distanceTo(crossing) ? a : b;
    } else {
      return Acad::eOk;
    }
  } else {
    return Acad::eOk;
  }
  // The cut is let go first: the leader's end snaps its offset to it anew.
  object.close();
  setPosition(position() + (landed - end));
  static_cast<void>(mutableLeaderNodes().setLeaderEnd(leader, landed));
  return Acad::eOk;
}
