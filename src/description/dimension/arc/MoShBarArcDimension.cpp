// MoShBarArcDimension: registration, construction, the radius and the length scale, and the
// platform's entity operations (grips, snaps, extents, stretching, transforms, proxy graphics).
//
// fitRadiusToBars without position points and updateScale without a first cut answer 20092 and change nothing.
#include "description/dimension/MoShBarArcDimension.h"

#include <cmath>

#include "common/database/OpenForReadOrNotify.h"
#include "common/geometry/Finite.h"
#include "common/status/Status.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbExtents.h"
#include "description/dimension/ArcDimensionMath.h"
#include "description/entities/MoShBarDescription.h"
#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShBarArcDimension);

namespace {

// Grip indices below this are the arc's middle, start and end; the texts follow.
constexpr int kFirstTextGrip = 3;

}  // namespace

void MoShBarArcDimension::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarArcDimension", L"MoShBarRowDimension", 3, &MoShBarArcDimension::pseudoConstructor);
}

// ---- construction ----

MoShBarArcDimension::MoShBarArcDimension() {
  applyArcDefaults();
  loadDefaults();
}

// The cut ids and the index range go in before applyArcDefaults, because updateScale there reads
// the first cut id; without it the scale would stay at 1.0. The closing update(false) then runs
// with the scale already taken from the cut.
MoShBarArcDimension::MoShBarArcDimension(const CreationParams& params) {
  runs().uniformBars = params.uniformBars;
  runs().cutIds = params.cutIds;
  runs().firstIndex = params.first;
  runs().lastIndex = params.last;
  applyArcDefaults();
  update(false);
}

MoShBarArcDimension::~MoShBarArcDimension() = default;

void MoShBarArcDimension::applyArcDefaults() {
  runs().isRow = true;
  // Set first because updateScale leaves the scale as it is when there is no cut to read, so a
  // dimension without one works at 1.0.
  lineGeometry().lengthScale = 1.0;
  update(true);
  static_cast<void>(updateScale());
}

int MoShBarArcDimension::queryFlag1(int) { return 0; }
int MoShBarArcDimension::queryFlag2(int) { return 0; }

// ---- radius and scale ----

double MoShBarArcDimension::drawingRadius() const {
  double radius = arcRadius_;
  UnitsAndInputs units;
  static_cast<void>(units.sizeForLoading(&radius));
  return radius * lineGeometry().lengthScale;
}

Acad::ErrorStatus MoShBarArcDimension::setRadius(double radius) {
  assertWriteEnabled();
  // Both finiteness checks come before the first change, so a refused radius leaves the arc and
  // its descriptions as they were.
  if (!std::isfinite(radius)) return Acad::eInvalidInput;
  const double scale = std::isfinite(lineGeometry().lengthScale) && lineGeometry().lengthScale > 0.0 ? lineGeometry().lengthScale : 1.0;
  double stored = radius / scale;
  UnitsAndInputs units;
  static_cast<void>(units.sizeForSaving(nullptr, &stored));
  if (!std::isfinite(stored)) return Acad::eInvalidInput;
  if (!links().descriptionIds.isEmpty() && !objectId().isNull()) {
    // drawingRadius still reads the old arcRadius_ here, so the new value may only be stored after
    // the loop; stored earlier, the change would come out as zero. Going from 500 to 620 moves
    // each description 120 away from the centre, going to 450 moves it 50 inwards.
    const double change = radius - drawingRadius();
    for (const AcDbObjectId& id : links().descriptionIds) {
      OpenedObject<MoShBarDescription> description(id, AcDb::kForWrite);
      // A description that can't be opened keeps its place, and the radius changes all the same.
      if (!description) continue;
      const AcGePoint3d position = description->position();
      AcGeVector3d radial = arc_dimension::Flat(position - arcCenter_);
      // A description at the centre has no radial direction to move along.
      if (radial.isZeroLength()) continue;
      description->setPosition(position + radial.normal() * change);
    }
  }
  arcRadius_ = stored;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarArcDimension::fitRadiusToBars() {
  assertWriteEnabled();
  if (!computeBarPoints() || caches().positionPoints.length() < 2) return status::kRefusedOrUnavailable;
  // Points 0 and 1 are the two ends of the first bar, so the arc is put through that bar's middle.
  // Ends at 400 and 600 from the centre on one ray give a radius of 500.
  const AcGePoint3d middle = caches().positionPoints[0] + (caches().positionPoints[1] - caches().positionPoints[0]) / 2.0;
  return setRadius(middle.distanceTo(arcCenter_));
}

Acad::ErrorStatus MoShBarArcDimension::updateScale() {
  prepareTextStyle();
  if (runs().cutIds.isEmpty()) return status::kRefusedOrUnavailable;
  AcGeMatrix3d scaleMatrix;
  {
    ReadOrNotifyOpened<MoRcBarRowCut> cut(runs().cutIds[0], /*alsoWhileUndoHolds=*/false);
    if (!cut) return status::kRefusedOrUnavailable;
    scaleMatrix = cut->scaleTransform();
  }
  // A vector ignores the matrix's translation, so the length of the transformed unit X axis is the
  // scale along X alone: a matrix that halves sizes gives 0.5.
  const double length = (scaleMatrix * AcGeVector3d::kXAxis).length();
  // Zero or a non-finite length falls back to 1.0, since setRadius divides by this value.
  lineGeometry().lengthScale = std::isfinite(length) && length > 0.0 ? length : 1.0;
  return Acad::eOk;
}

// ---- the platform's entity operations ----

void MoShBarArcDimension::saveAs(AcGiWorldDraw* draw, AcDb::SaveType saveType) { AcDbEntity::saveAs(draw, saveType); }

Acad::ErrorStatus MoShBarArcDimension::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&,
                                                        AcDbIntArray&) const {
  assertReadEnabled();
  // The grips are derived data: the runs and the text points are laid out while read.
  return const_cast<MoShBarArcDimension*>(this)->arcGripPoints(points, /*withMiddle=*/true, /*withTexts=*/true);
}

Acad::ErrorStatus MoShBarArcDimension::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  AcGePoint3dArray points;
  // The offset is relative to where the grips are now, so they are laid out again before the move
  // is applied.
  if (const Acad::ErrorStatus status = arcGripPoints(points, true, true); status != Acad::eOk) return status;
  if (indices.isEmpty() || !IsFinite(offset)) return Acad::eOk;
  // Only the first index counts; further grips selected with it are ignored.
  const int index = indices[0];
  if (index < 0) return Acad::eOk;
  if (index < kFirstTextGrip) {
    // The centre stays fixed and just the distance to it matters: a grip at (300, 400) from the
    // centre, moved by (300, 400), gives a radius of 1000. Going through setRadius also carries
    // the linked descriptions along.
    if (index < points.length()) static_cast<void>(setRadius(arcCenter_.distanceTo(points[index] + offset)));
    return Acad::eOk;
  }
  // A grip beyond the texts changes nothing.
  const int text = index - kFirstTextGrip;
  // Index 4 is text 1. The offset is added to what earlier moves left, and layoutArcTexts keeps
  // these entries while it rebuilds the text positions, so a moved text stays moved after a
  // redraw.
  if (text < textLayout().extraOffsets.length()) textLayout().extraOffsets[text] += offset;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarArcDimension::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                                         const AcGePoint3d&, const AcGeMatrix3d&,
                                                         AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
  assertReadEnabled();
  if (mode == AcDb::kOsModeEnd) {
    // Collected apart from snapPoints, so a failed layout adds no points to the caller's list.
    AcGePoint3dArray ends;
    const Acad::ErrorStatus status =
        const_cast<MoShBarArcDimension*>(this)->arcGripPoints(ends, /*withMiddle=*/false, /*withTexts=*/false);
    if (status == Acad::eOk) snapPoints.append(ends);
    return status;
  }
  if (mode == AcDb::kOsModeCen) snapPoints.append(arcCenter_);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarArcDimension::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  AcGePoint3dArray points;
  // The box is spanned by the arc's grips and the text points. The status is dropped: with no
  // points the extents stay as they came and the answer is still eOk.
  static_cast<void>(const_cast<MoShBarArcDimension*>(this)->arcGripPoints(points, true, true));
  for (const AcGePoint3d& point : points) extents.addPoint(point);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarArcDimension::subGetStretchPoints(AcGePoint3dArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus MoShBarArcDimension::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus MoShBarArcDimension::subTransformBy(const AcGeMatrix3d&) {
  // The arc follows its row cut at the next drawing; a transform of the dimension moves nothing.
  assertWriteEnabled();
  return Acad::eOk;
}
