// MoShBarRowDimension: its grips (the middle, start and end of the dimension line, then one per
// text), what moving each grip does (a line grip moves the line along the offset direction and
// carries the linked descriptions; a text grip moves that text only), its end-point snaps, its
// refusal of stretching, its extents and its proxy graphics.
//
// A text grip past the texts changes nothing, a grip below 0 neither; a text's user offset is looked up by the
// text's number (laying the texts out for the grips adds no offsets). A move whose offset would not be finite is
// refused (eInvalidInput), nothing stored.
#include <algorithm>
#include <cmath>

#include "common/database/OpenedObject.h"
#include "common/geometry/NearestPoints.h"
#include "common/geometry/VectorHelpers.h"
#include "db/AcDbExtents.h"
#include "description/dimension/drawing/ExtensionLines.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

namespace {

const AcGeVector3d kUp = AcGeVector3d::kZAxis;

// Beyond this angle (radians) a line grip of lying bars turns the descriptions as well.
constexpr double kLeastTurn = 0.001;
// A cut record of lying bars whose radius value is larger than this is an arc.
constexpr double kLeastBulge = 0.001;

AcGePoint2d Xy(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// The grip of a dimension over lying bars that stands for the whole line: the middle piece's
// second point when it is flagged, else halfway along it.
AcGePoint3d MiddleTripleGrip(const MoShBarRowDimension::PointTriple& triple) {
  if (triple.flag) return triple.points[1];
  return triple.points[0] + (triple.points[2] - triple.points[0]) / 2.0;
}

}  // namespace

void MoShBarRowDimension::lineGrips(AcGePoint3dArray& points, const AcGePoint3dArray& starts,
                                    const AcGeVector3dArray& toLines, bool withMiddle, bool withEnds) const {
  if (starts.isEmpty() || toLines.isEmpty()) return;
  if (isArcLayout()) {
    const int last = std::min(starts.length(), toLines.length()) - 1;
    if (withMiddle) points.append(caches_.arcMiddle);
    points.append(starts[0] + toLines[0]);
    points.append(starts[last] + toLines[last]);
    if (withEnds) {
      points.append(starts[0]);
      points.append(starts[last]);
    }
    return;
  }
  const AcGeVector3d line = runs_.uniformBars ? lineVector() : ProjectVector(lineVector(), lineGeometry_.barAxis);
  const AcGePoint3d start = starts[0] + toLines[0];
  if (withMiddle) points.append(start + line / 2.0);
  points.append(start);
  points.append(start + line);
  if (withEnds) {
    points.append(starts[0]);
    points.append(starts[0] + line);
  }
}

Acad::ErrorStatus MoShBarRowDimension::gripPointsOf(AcGePoint3dArray& points, bool withMiddle, bool withTexts,
                                                    bool withEnds) {
  if (!runs_.isRow && caches_.firstCutViewKind == 2) {
    // Lying bars: the pieces and texts the last line geometry built.
    if (withMiddle && !caches_.lyingLines.empty()) points.append(MiddleTripleGrip(caches_.lyingLines[caches_.lyingLines.size() / 2]));
    if (!caches_.lyingLines.empty()) {
      points.append(caches_.lyingLines.front().points[0]);
      points.append(caches_.lyingLines.back().points[2]);
    }
    if (withTexts) {
      for (std::size_t i = 0; i < caches_.lyingTexts.size(); ++i) {
        const int k = static_cast<int>(i);
        points.append(caches_.lyingTexts[i].position + (k < textLayout_.extraOffsets.length() ? textLayout_.extraOffsets[k] : AcGeVector3d()));
      }
    }
    return Acad::eOk;
  }

  ExtLineGeometry geometry;
  computeLineGeometry(geometry, /*fullCircle=*/true);
  lineGrips(points, geometry.starts, geometry.toLines, withMiddle, withEnds);
  if (geometry.starts.isEmpty() || geometry.toLines.isEmpty()) return Acad::eOk;
  if (!withTexts || !hasText()) return Acad::eOk;

  const bool arcLayout = isArcLayout();
  const AcGePoint3d base = arcLayout ? geometry.starts[0] : geometry.starts[0] + geometry.toLines[0];
  AcGeVector3d offset;
  AcGeVector3d beyond;
  textOffsetVectors(offset, &beyond, nullptr);
  for (int k = 0; k < textLayout_.positions.length(); ++k) {
    const AcGeVector3d side = k < textLayout_.sides.length() && textLayout_.sides[k] == 1 ? beyond : offset;
    const AcGeVector3d extra = !arcLayout && k < textLayout_.extraOffsets.length() ? textLayout_.extraOffsets[k] : AcGeVector3d();
    AcGeVector3d centre;
    if (k < textLayout_.rows.count() && textLayout_.rows.at(k).text() != nullptr) {
      AcGePoint2d low;
      AcGePoint2d high;
      textLayout_.drawingStyle.extentsBox(textLayout_.rows.at(k).text(), Adesk::kFalse, -1, Adesk::kFalse, low, high);
      centre = AcGeVector3d(low.x + (high.x - low.x) / 2.0, (high.y - low.y) / 2.0, 0.0).rotatedBy(textLayout_.angle, kUp);
    }
    points.append(base + side + textLayout_.positions[k] + extra + centre);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&,
                                                        AcDbIntArray&) const {
  assertReadEnabled();
  // The line geometry is derived data, computed while the dimension is only read.
  const_cast<MoShBarRowDimension*>(this)->gripPointsOf(points, /*withMiddle=*/true, /*withTexts=*/true,
                                                       /*withEnds=*/false);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                                         const AcGePoint3d&, const AcGeMatrix3d&,
                                                         AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
  assertReadEnabled();
  if (mode != AcDb::kOsModeEnd) return Acad::eOk;
  const_cast<MoShBarRowDimension*>(this)->gripPointsOf(snapPoints, /*withMiddle=*/false, /*withTexts=*/false,
                                                       /*withEnds=*/true);
  return Acad::eOk;
}

// The dimension offers no stretch points: its position comes from its bars.
Acad::ErrorStatus MoShBarRowDimension::subGetStretchPoints(AcGePoint3dArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus MoShBarRowDimension::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}

bool MoShBarRowDimension::moveLyingLineGrip(int grip, const AcGeVector3d& offset, AcGeVector3d& shift,
                                            double& angle) {
  if (lineGeometry_.barPoints.isEmpty() || caches_.lyingLines.empty()) return false;
  AcGePoint3d gripPoint;
  if (grip == 1) {
    gripPoint = caches_.lyingLines.front().points[0];
  } else if (grip == 2) {
    gripPoint = caches_.lyingLines.back().points[2];
  } else {
    gripPoint = MiddleTripleGrip(caches_.lyingLines[caches_.lyingLines.size() / 2]);
  }
  const AcGePoint2d moved = Xy(gripPoint + offset);

  const RowCutInfo* record = nullptr;
  for (const RowCutInfo& cut : caches_.lyingPath.cuts) {
    if (cut.index >= 0 && !cut.segmentStart.isEqualTo(cut.segmentEnd)) {
      record = &cut;
      break;
    }
  }
  if (record == nullptr) return false;

  AcGePoint2d nearest;
  AcGeVector2d tangent;
  bool found = false;
  if (record->radius > kLeastBulge) {
    const AcGeCircArc2d arc(Xy(record->segmentStart), Xy(record->segmentEnd), record->radius, /*bulgeFlag=*/false);
    found = NearestOnArc2d(arc, moved, nearest, tangent);
  } else {
    found = NearestOnSegment2d(AcGeLineSeg2d(Xy(record->segmentStart), Xy(record->segmentEnd)), moved, nearest,
                               tangent);
  }
  if (!found || tangent.isZeroLength()) return false;

  const AcGeVector2d direction(lineGeometry_.offsetDirection.x, lineGeometry_.offsetDirection.y);
  if (direction.isZeroLength()) return false;
  const AcGePoint2d first = Xy(lineGeometry_.barPoints[0]);
  const AcGeLine2d alongOffset(first, direction);
  const AcGeLine2d across(nearest, AcGeVector2d(-tangent.y, tangent.x));
  AcGePoint2d crossing;
  if (alongOffset.isParallelTo(across) || !alongOffset.intersectWith(across, crossing)) return false;

  double distance = direction.normal().dotProduct(crossing - first);
  const double length = lineGeometry_.offsetDirection.length();
  if (std::abs(length - 1.0) > AcGeContext::gTol.equalVector() && length > AcGeContext::gTol.equalVector()) {
    distance /= length;
  }
  if (!std::isfinite(distance)) return false;
  lineGeometry_.offsetDistance = distance;
  if (objectId().isNull()) return false;

  AcGeVector3d tangent3(tangent.x, tangent.y, 0.0);
  if (record->direction.dotProduct(tangent3) < 0.0) tangent3.negate();
  angle = record->direction.angleTo(tangent3, kUp);
  shift = AcGePoint3d(nearest.x, nearest.y, 0.0) - record->barPoint;
  shift.z = 0.0;
  update(false);
  return true;
}

Acad::ErrorStatus MoShBarRowDimension::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (indices.isEmpty()) return Acad::eOk;
  assertWriteEnabled();
  const int grip = indices[0];
  if (grip >= 3) {
    // A grip past the texts changes nothing.
    if (grip - 2 <= textLayout_.extraOffsets.length()) {
      AcGeVector3d& moved = textLayout_.extraOffsets[grip - 3];
      const AcGeVector3d sum = moved + offset;
      if (!std::isfinite(sum.x) || !std::isfinite(sum.y)) return Acad::eInvalidInput;
      moved = AcGeVector3d(sum.x, sum.y, 0.0);
    }
    return Acad::eOk;
  }
  if (grip < 0) return Acad::eOk;

  bool moved = false;
  AcGeVector3d shift;
  double angle = 0.0;
  if (runs_.isRow || caches_.firstCutViewKind != 2) {
    const double distance = lineGeometry_.offsetDirection.dotProduct(lineGeometry_.offsetDirection * lineGeometry_.offsetDistance + offset);
    if (!std::isfinite(distance)) return Acad::eInvalidInput;
    lineGeometry_.offsetDistance = distance;
    if (!objectId().isNull()) {
      moved = true;
      shift = ProjectVector(offset, lineGeometry_.offsetDirection);
    }
  } else {
    moved = moveLyingLineGrip(grip, offset, shift, angle);
  }
  if (!moved) return Acad::eOk;

  for (const AcDbObjectId& id : AcDbObjectIdArray(links_.descriptionIds)) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForWrite);
    if (!description) continue;
    AcGeMatrix3d carry = AcGeMatrix3d::translation(shift);
    if (std::abs(angle) > kLeastTurn) carry *= AcGeMatrix3d::rotation(angle, kUp, description->position());
    description->transformBy(carry);
    description->modifiedNotify(this, nullptr);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  if (lineGeometry_.barPoints.isEmpty()) return Acad::eOk;
  const AcGePoint3d base = lineGeometry_.barPoints[0];
  const AcGeVector3d line = lineVector();
  const AcGeVector3d offset = lineGeometry_.offsetDirection * lineGeometry_.offsetDistance;
  extents.addPoint(base);
  extents.addPoint(base + line);
  extents.addPoint(base + offset);
  extents.addPoint(base + offset + line);
  return Acad::eOk;
}

// Older formats keep what the dimension draws, whatever the format.
void MoShBarRowDimension::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  if (draw != nullptr) worldDraw(draw);
}
