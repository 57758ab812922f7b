// MoRcBarRowReference: registration, construction, the offsets, the variant list, the overlap
// check and the questions a row answers about itself.
//
// The model: sub-rows (pairs: n intervals, spacing s, created on the first append), start and end offsets (current
// and nominal, stored as distances), remainders, the fixed angle (-1 none), the row length, the overlap check (a
// flag and half the bar thickness; the interface takes and gives the full thickness), the path (an AcDbPolyline the
// row owns, never in a database), row normal and reference direction, placement kind and reference point, the
// per-bar offset vectors, the explode item number and the variant list (positionList: one variant index per bar,
// negative for none). version is 2 after every constructor. The constructor from a placed bar copies the source's
// filed fields (and for a row its path, sub-rows, variants and bar vectors) and takes offsets, length, overlap check
// and fixed angle from the settings block; the copy constructor copies a row and, at a scale other than 1, scales
// the insertion point about the first path vertex and the spacings. classify answers questions 0, 3, 6, 9, 12 (-1
// when the definition does not open), 16 and 19; any other -2. Every constructor clears the module-wide
// stretch-collection flag (collectingStretchPoints), which the process-state reset clears too
// ("RowStretchCollection"). appendPosition appends a variant and a zero bar vector; appendBarVector makes the list
// when missing and sets the version back to 2.
#include "concrete/bar/row/MoRcBarRowReference.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowSettings.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/entities/AcDbPolyline.h"

// Keeps the state of a row of bars laid along a path and works out from it where a given bar
// stands and how it is turned. Per bar only a variant index and an offset vector are held; origins
// and axes are computed anew on each call from the path, the sub-row intervals, the offsets and
// the placement kind, so a change to one of these moves the bars without further bookkeeping. Bar
// index -1 stands for the row as a whole and is passed to the placed-bar base. Queries assert read
// access and setters write access, so the row must be open accordingly before they are called.
ACRX_DEFINE_MEMBERS(MoRcBarRowReference);

void MoRcBarRowReference::rxInit() { rxInit(nullptr); }

void MoRcBarRowReference::rxInit(AppNameChangeFuncPtr appNameCallback) {
  RegisterClassOnce(gpDesc, L"MoRcBarRowReference", [appNameCallback] {
    return newAcRxClass(L"MoRcBarRowReference", L"MoRcBarReference", kDwgVersion, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarRowReference::createObject, L"MORCBARROWREFERENCE",
                        L"MoRcBarRowReference", appNameCallback);
  });
}

void MoRcBarRowReference::rxUninit() { UnregisterClass<MoRcBarRowReference>(); }

// The non-throwing new makes this answer null when memory runs out, instead of letting an
// exception out into the class factory's caller.
AcRxObject* MoRcBarRowReference::createObject() { return new (std::nothrow) MoRcBarRowReference(); }

// ---- construction ----

MoRcBarRowReference::MoRcBarRowReference() { setCollectingStretchPoints(false); }

MoRcBarRowReference::MoRcBarRowReference(AcDbObjectId definitionId, AcDbObjectId ownerCutId)
    : MoRcBarReference(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                       ownerCutId, definitionId, nullptr, 1.0) {
  setCollectingStretchPoints(false);
}

MoRcBarRowReference::MoRcBarRowReference(const MoRcBarReference& source, const MoRcBarRowSettings& settings,
                                         Adesk::Int16 xAxisFactor, AcDbObjectId owner, Adesk::UInt8 placementKind) {
  setCollectingStretchPoints(false);
  // The source's filed fields, without the value list and the cuts it had.
  clearSegmentValues();
  clearCutIds();
  AcDbDeepCloneFiler filer;
  source.dwgOutFields(&filer);
  filer.rewind();
  // The source writes its record through its own override, so the reader must match: a row's
  // record goes to the row reader, while a plain bar's record has no row part and may only be read
  // by the base reader.
  const MoRcBarRowReference* sourceRow = MoRcBarRowReference::cast(&source);
  if (sourceRow != nullptr) {
    dwgInFields(&filer);
    copyRowPartOf(*sourceRow);
  } else {
    MoRcBarReference::dwgInFields(&filer);
  }
  // Reading the record brings the source's cuts in again, so the list is emptied a second time.
  clearCutIds();
  // Has to come before the definition is set again, because that step registers whichever owner
  // the bar has by then.
  if (!owner.isNull()) setOwnerCutId(owner);
  // Setting the definition again registers the owner with it.
  setDefinitionId(definitionId(), 0);
  setLinkedId(source.linkedId());
  setScale(source.drawScale());
  if (xAxisFactor != 0) {
    AcGeVector3d x, y, z;
    // The base query gives the stored axes. The row's own getAxes turns X and Y by the rotation
    // angle, and storing that result would put the rotation into the axes a second time.
    MoRcBarReference::getAxes(x, y, z, -1);
    setAxes(x * static_cast<double>(xAxisFactor), y, z, 0);
  }
  rowLength_ = settings.rowLength;
  startOffset_ = nominalStartOffset_ = settings.startOffset;
  endOffset_ = nominalEndOffset_ = settings.endOffset;
  startRemainder_ = endRemainder_ = 0.0;
  hideOverlapping_ = settings.overlapFlag;
  overlapHalfWidth_ = settings.thickness / 2.0;
  placementKind_ = placementKind;
  referencePoint_ = AcGePoint3d::kOrigin;
  if ((settings.flags & MoRcBarRowSettings::kFixedAngleGiven) != 0) {
    fixedAngle_ = settings.fixedAngle;
    NormalizeAngle(fixedAngle_);
  } else {
    // The value must be written out: the member starts at 0.0, and 0.0 counts as a fixed angle,
    // since classify tests for 0 or more.
    fixedAngle_ = -1.0;
  }
  explodeItemNumber_ = 0.0;
  // Set last, because reading a row source's record can bring in that record's older version.
  version_ = kRowVersion;
}

MoRcBarRowReference::MoRcBarRowReference(const MoRcBarRowReference& source, bool dropCuts, double scale) {
  setCollectingStretchPoints(false);
  copyFiledRow(source, dropCuts, scale);
  version_ = kRowVersion;
}

// Goes through dwgOut and dwgIn on a filer in memory rather than the field functions alone, so the
// entity's common data travels too. The row part is then taken over directly from the source, and
// the scaling comes last because it works on the copied path and intervals.
void MoRcBarRowReference::copyFiledRow(const MoRcBarRowReference& source, bool dropCuts, double scale) {
  AcDbDeepCloneFiler filer;
  source.dwgOut(&filer);
  filer.rewind();
  dwgIn(&filer);
  copyRowPartOf(source);
  setLinkedId(source.linkedId());
  if (dropCuts) clearCutIds();
  setScale(scale);
  if (scale != 1.0) {
    AcGePoint3d base;
    // Without a path the base stays at the origin, and the insertion point is scaled about that.
    if (path_ != nullptr && path_->numVerts() > 0) path_->getPointAt(0, base);
    AcGePoint3d insertion;
    MoRcBarReference::position(insertion, -1);
    // With the first vertex at x = 100, the insertion point at x = 110 and scale 2, the new x is
    // 100 + 10 * 2 = 120.
    setPosition(base + (insertion - base) * scale);
    scaleSpacings(scale, /*check=*/false);
  }
  explodeItemNumber_ = 0.0;
}

MoRcBarRowReference::~MoRcBarRowReference() { releaseOwnedData(); }

// Frees what the row holds by pointer. The variant list is a direct member and stays, which is why
// copyRowFrom leaves the row's variants as they were.
void MoRcBarRowReference::releaseOwnedData() {
  path_.reset();
  subRows_.reset();
  barVectors_.reset();
}

// ---- overrides of the placed bar's per-bar queries ----

void MoRcBarRowReference::position(AcGePoint3d& out, int barIndex) const {
  assertReadEnabled();
  if (barIndex == -1) {
    MoRcBarReference::position(out, -1);
    return;
  }
  AcGeMatrix3d matrix;
  AcGePoint3d origin;
  if (placementMatrix(barIndex, matrix, &origin, nullptr, nullptr, nullptr) == Acad::eOk) {
    out = origin;
  } else {
    // A bar that cannot be placed gets the insertion point and no error, so a caller that must
    // tell the two apart has to ask placementMatrix itself.
    MoRcBarReference::position(out, -1);
  }
}

Adesk::Int32 MoRcBarRowReference::variantIndexOf(int barIndex) const {
  assertReadEnabled();
  if (barIndex < 0 || barIndex >= positions_.length()) return -1;
  return positions_.at(barIndex);
}

// Works in two turns: the stored rotation about the bar's own Z, then the bar's turn angle about
// the row normal. Each early return leaves the axes after the first turn, so the output is usable
// even when the stations cannot be computed.
void MoRcBarRowReference::getAxes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, int barIndex) const {
  assertReadEnabled();
  MoRcBarReference::getAxes(x, y, z, -1);
  x.rotateBy(rotationAngle(), z);
  y.rotateBy(rotationAngle(), z);
  if (barIndex < 0 || barIndex >= barCount(0) || placementKind_ == kUnturned) return;
  AcGePoint3dArray points;
  AcGeVector3dArray directions;
  if (computeBarPositions(points, directions, false) != Acad::eOk || barIndex >= points.length()) return;
  double angle = 0.0;
  if (placementKind_ == kRadial) {
    const AcGeVector3d unitNormal = rowNormal_.normal();
    // The vector runs from the reference point out to the bar. Its part along the row normal is
    // removed so that the angle is measured in the row's plane: with normal Z, an offset of (3, 0,
    // 4) becomes (0.6, 0, 0.8) and then (0.6, 0, 0).
    AcGeVector3d toward = (points[barIndex] - referencePoint_).normal();
    toward -= unitNormal * toward.dotProduct(unitNormal);
    angle = barTurnAngle(toward);
  } else {
    if (barIndex >= directions.length()) return;
    angle = barTurnAngle(directions[barIndex]);
  }
  x.rotateBy(angle, rowNormal_);
  y.rotateBy(angle, rowNormal_);
  // Z turns as well because the axis of this turn is the row normal, which need not be parallel to
  // the bar's Z.
  z.rotateBy(angle, rowNormal_);
}

// For a row the segment values are the flat sub-row list, counts at even and spacings at odd
// indices: with {4, 150, 1, 80}, index 1 gives 150 and index 2 gives 1.
double MoRcBarRowReference::segmentValueAt(Adesk::UInt16 index) const {
  assertReadEnabled();
  if (subRows_ == nullptr || index >= subRows_->length()) return 0.0;
  return subRows_->at(index);
}

double MoRcBarRowReference::segmentValueAtIndex(Adesk::UInt16 index) const { return segmentValueAt(index); }

// ---- the row's own operations ----

const AcDbPolyline* MoRcBarRowReference::path() const {
  assertReadEnabled();
  return path_.get();
}

// `row` must be another object, because this row's sub-rows and path are released before those of
// `row` are read.
void MoRcBarRowReference::copyRowFrom(const MoRcBarRowReference& row) {
  assertWriteEnabled();
  releaseOwnedData();
  fixedAngle_ = row.fixedAngle_;
  rowLength_ = row.rowLength_;
  nominalStartOffset_ = row.nominalStartOffset_;
  nominalEndOffset_ = row.nominalEndOffset_;
  startOffset_ = row.startOffset_;
  endOffset_ = row.endOffset_;
  startRemainder_ = row.startRemainder_;
  endRemainder_ = row.endRemainder_;
  AcGeDoubleArray intervals;
  row.intervalList(intervals, false);
  // The intervals come one by one and addSubRow merges equal neighbours, so 150, 150, 150, 80 ends
  // up as the pairs (3, 150) and (1, 80).
  for (int i = 0; i < intervals.length(); ++i) addSubRow(1.0, intervals[i]);
  if (row.path_ != nullptr) path_.reset(static_cast<AcDbPolyline*>(row.path_->clone()));
}

void MoRcBarRowReference::appendRow(const MoRcBarRowReference& row) {
  assertWriteEnabled();
  AcArray<Adesk::Int32> positions;
  row.positionList(positions);
  AcGeDoubleArray joined;
  // The gap between this row's last bar and the first bar of `row`: an end offset of 30 here and a
  // start offset of 50 there make one interval of 80.
  const double joining = row.startOffset(false) + endOffset_;
  if (joining > 0.0) joined.append(joining);
  AcGeDoubleArray intervals;
  row.intervalList(intervals, false);
  joined.append(intervals);
  for (int i = 0; i < joined.length(); ++i) addSubRow(1.0, joined[i]);
  appendPositions(positions);
  if (row.path_ != nullptr) appendPolyline(*row.path_);
}

Acad::ErrorStatus MoRcBarRowReference::reverse() {
  assertWriteEnabled();
  {
    // Opened for read first and upgraded only for a variable definition, so a plain one is never
    // opened for write. The block ends the opening before the sub-rows and the path are turned.
    OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
    if (definition && definition->isVariable() && definition->upgradeOpen() == Acad::eOk) {
      definition->reverseVariants();
    }
  }
  reverseSubRows();
  return reversePath();
}

// The shape centre is measured before and after the insertion point is set, and the difference is
// what the rest of the row has to follow.
Acad::ErrorStatus MoRcBarRowReference::moveBasePoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
  if (!definition) return definition.status();
  AcGePoint3d before;
  MoRcBarReference::vertexBoxCenterWcs(definition.get(), before, -1);
  setPosition(point);
  AcGePoint3d after;
  MoRcBarReference::vertexBoxCenterWcs(definition.get(), after, -1);
  // Closed before moveBy, so that the definition is not still held open here while the row is
  // moved.
  definition.close();
  if (after.isEqualTo(before)) return status::kNothingDone;
  AcGeVector3d x, y, z;
  MoRcBarReference::getAxes(x, y, z, -1);
  const AcGeVector3d unitZ = z.normal();
  AcGeVector3d moved = after - before;
  // Takes out the part along the bar's Z: with Z = (0, 0, 1), a move of (10, 0, 5) becomes (10, 0,
  // 0).
  moved -= unitZ * moved.dotProduct(unitZ);
  return moveBy(moved, true, true);
}

void MoRcBarRowReference::setOverlapCheck(Adesk::Int32 flag, double thickness) {
  assertWriteEnabled();
  hideOverlapping_ = flag;
  // Half the thickness is stored, 12 as 6, and overlapCheck doubles it again; with the flag
  // cleared, 0 is stored and a thickness given along with it is not kept.
  overlapHalfWidth_ = flag != 0 ? thickness / 2.0 : 0.0;
}

void MoRcBarRowReference::overlapCheck(Adesk::Int32& flag, double& thickness) const {
  assertReadEnabled();
  flag = hideOverlapping_;
  thickness = 2.0 * overlapHalfWidth_;
}

// Stores the angle as given, without the normalising the settings constructor does. A negative
// value means no fixed angle.
void MoRcBarRowReference::setFixedAngle(double angle) {
  assertWriteEnabled();
  fixedAngle_ = angle;
}

double MoRcBarRowReference::fixedAngle() const {
  assertReadEnabled();
  return fixedAngle_;
}

double MoRcBarRowReference::rowLength() const {
  assertReadEnabled();
  return rowLength_;
}

double MoRcBarRowReference::startOffset(bool measured) const {
  assertReadEnabled();
  if (!measured) return startOffset_;
  AcGeMatrix3d matrix;
  AcGePoint3d origin;
  AcGeVector3d z;
  AcGePoint3d start;
  if (path_ == nullptr || placementMatrix(0, matrix, &origin, nullptr, nullptr, &z) != Acad::eOk ||
      path_->getPointAtDist(0.0, start) != Acad::eOk) {
    return startOffset_;
  }
  // This is the distance square to the bar's plane, not the length along the path: with the bar 50
  // along a straight path and its Z turned 60 degrees from the path, it is 50 * cos 60° = 25.
  return std::fabs(AcGePlane(origin, z).signedDistanceTo(start));
}

double MoRcBarRowReference::endOffset(bool measured) const {
  assertReadEnabled();
  if (!measured) return endOffset_;
  AcGeMatrix3d matrix;
  AcGePoint3d origin;
  AcGeVector3d z;
  if (path_ == nullptr || placementMatrix(barCount(0) - 1, matrix, &origin, nullptr, nullptr, &z) != Acad::eOk) {
    return endOffset_;
  }
  double length = 0.0;
  AcGePoint3d end;
  // The end point is looked up by the path's full length; when either step fails, the stored
  // offset is answered, as for a failed placement.
  if (pathLength(length) != Acad::eOk || path_->getPointAtDist(length, end) != Acad::eOk) return endOffset_;
  return std::fabs(AcGePlane(origin, z).signedDistanceTo(end));
}

void MoRcBarRowReference::positionList(AcArray<Adesk::Int32>& out) const {
  assertReadEnabled();
  out = positions_;
}

void MoRcBarRowReference::setPositionList(const AcArray<Adesk::Int32>& positions) {
  assertWriteEnabled();
  positions_ = positions;
}

// Only the variant list grows. The per-bar vectors keep their length, unlike with appendPosition,
// which extends both.
void MoRcBarRowReference::appendPositions(const AcArray<Adesk::Int32>& positions) {
  assertWriteEnabled();
  positions_.append(positions);
}

void MoRcBarRowReference::reversePositions() {
  assertWriteEnabled();
  positions_.reverse();
}

void MoRcBarRowReference::clearPositions() {
  assertWriteEnabled();
  positions_.setLogicalLength(0);
}

void MoRcBarRowReference::clearBarVectors() {
  assertWriteEnabled();
  barVectors_.reset();
}

// Signs are dropped, so -25 is stored as 25. The row length depends on the offsets and is
// therefore updated last, here and in setOffset.
void MoRcBarRowReference::setOffsets(double start, double end) {
  assertWriteEnabled();
  startOffset_ = nominalStartOffset_ = std::fabs(start);
  endOffset_ = nominalEndOffset_ = std::fabs(end);
  updateRowLength();
}

void MoRcBarRowReference::setOffset(double value, bool atStart) {
  assertWriteEnabled();
  if (atStart) {
    startOffset_ = nominalStartOffset_ = std::fabs(value);
  } else {
    endOffset_ = nominalEndOffset_ = std::fabs(value);
  }
  updateRowLength();
}

// Both pairs are taken from the current offsets: current 40, nominal 50 and factor 2 leave 80 in
// both. The row length is not updated, so a caller has to bring it into line.
void MoRcBarRowReference::scaleOffsets(double factor) {
  assertWriteEnabled();
  startOffset_ = nominalStartOffset_ = startOffset_ * factor;
  endOffset_ = nominalEndOffset_ = endOffset_ * factor;
}

void MoRcBarRowReference::clearSubRows() {
  assertWriteEnabled();
  subRows_.reset();
}

// `values` must hold whole (n, s) pairs, since readers such as classify step through the list by
// two and an odd entry would shift counts and spacings.
void MoRcBarRowReference::appendSubRowValues(const AcGeDoubleArray& values) {
  assertWriteEnabled();
  if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
  subRows_->append(values);
}

void MoRcBarRowReference::setExplodeItemNumber(double itemNumber) {
  assertWriteEnabled();
  explodeItemNumber_ = itemNumber;
}

void MoRcBarRowReference::flipReferenceDirection() {
  assertWriteEnabled();
  referenceDirection_ = -referenceDirection_;
}

void MoRcBarRowReference::setPlacement(Adesk::UInt8 kind, const AcGePoint3d& referencePoint) {
  assertWriteEnabled();
  placementKind_ = kind;
  referencePoint_ = referencePoint;
}

// ---- questions ----

namespace {

// Three vertices count as straight only if both segments run the same way without bulge: x = 0, 5,
// 9 is straight, while x = 0, 5, 3 doubles back and is bent. Four or more vertices are bent by
// their number alone, even on one line.
int PathShape(const AcDbPolyline* path) {
  if (path == nullptr || path->numVerts() < 2) return MoRcBarRowReference::kNone;
  const unsigned int count = path->numVerts();
  if (path->isClosed() || count > 3) return MoRcBarRowReference::kBent;
  double bulge0 = 0.0;
  path->getBulgeAt(0, bulge0);
  if (count == 2) return bulge0 == 0.0 ? MoRcBarRowReference::kStraightPath : MoRcBarRowReference::kBent;
  double bulge1 = 0.0;
  path->getBulgeAt(1, bulge1);
  AcGePoint3d p0, p1, p2;
  path->getPointAt(0, p0);
  path->getPointAt(1, p1);
  path->getPointAt(2, p2);
  const bool inOrder = (p1 - p0).isCodirectionalTo(p2 - p1);
  return inOrder && bulge0 == 0.0 && bulge1 == 0.0 ? MoRcBarRowReference::kStraightPath
                                                   : MoRcBarRowReference::kBent;
}

}  // namespace

int MoRcBarRowReference::classify(int question) const {
  assertReadEnabled();
  switch (question) {
    case kPathShape:
      return PathShape(path_.get());
    case kSubRowStructure: {
      if (subRows_ == nullptr || subRows_->isEmpty()) return kNone;
      if (path_ != nullptr && path_->numVerts() > 2) return kSubRowsComplex;
      // Steps over the counts only. {4, 150, 3, 200} stays simple, while {4, 150, 1, 80} is
      // complex because of its single interval.
      for (int i = 0; i < subRows_->length(); i += 2) {
        if (subRows_->at(i) == 1.0) return kSubRowsComplex;
      }
      return kSubRowsSimple;
    }
    case kPlacementFamily:
      return placementKind_ == kUnturned || placementKind_ == kRadial ? kBarOriginOnPath : kShapeCentreOnPath;
    case kFixedAngleSet:
      return fixedAngle_ >= 0.0 ? kHasFixedAngle : kNoFixedAngle;
    case kDefinitionKind: {
      OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
      if (!definition) return kNone;
      return definition->isVariable() ? kVariableDefinition : kPlainDefinition;
    }
    case kBarPlanes: {
      AcGePoint3dArray points;
      AcGeVector3dArray directions;
      // The points serve only as the number of bars; the planes come from each bar's own
      // placement.
      if (computeBarPositions(points, directions, false) != Acad::eOk) return kNone;
      AcGeVector3d firstZ;
      bool haveFirst = false;
      for (int i = 0; i < points.length(); ++i) {
        AcGeMatrix3d matrix;
        AcGeVector3d z;
        if (placementMatrix(i, matrix, nullptr, nullptr, nullptr, &z) != Acad::eOk) continue;
        if (i == 0) {
          firstZ = z;
          haveFirst = true;
        } else if (haveFirst && !z.isParallelTo(firstZ)) {
          return kTurnedPlanes;
        }
      }
      return kParallelPlanes;
    }
    case kPlacementKindOf:
      // Kind 3 gives 20 + 3 = 23, the last answer there is; kStraight (4) has none and gets the
      // unknown answer.
      return placementKind_ <= kRadial ? kKind0 + placementKind_ : kUnknownQuestion;
    default:
      return kUnknownQuestion;
  }
}
