// MoRcBarRowReference: the sub-rows, their intervals, the bar stations along the path and the
// bar positions and shapes. Built so far: a bar at every interval point (each interval count
// rounded up), merging sub-rows, reversing them; no bar is hidden by the overlap check.
#include <cmath>

#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "ge/AcGeTol.h"

Adesk::Int32 MoRcBarRowReference::barCount(int) const {
  assertReadEnabled();
  if (subRows_ == nullptr || subRows_->length() < 2) return 0;
  double intervals = 0.0;
  // Pairs (n, s): n intervals of length s; a partial interval still ends in a bar.
  for (int i = 0; i + 1 < subRows_->length(); i += 2) intervals += std::ceil(subRows_->at(i));
  return static_cast<Adesk::Int32>(intervals) + 1;
}

Acad::ErrorStatus MoRcBarRowReference::overlapFlags(AcArray<Adesk::Int32>& flags, const AcGeDoubleArray*) const {
  assertReadEnabled();
  flags.setLogicalLength(0);
  for (int i = 0; i < barCount(0); ++i) flags.append(1);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::intervalAndPlaneStepLists(AcGeDoubleArray& intervals,
                                                                 AcGeDoubleArray& planeSteps) const {
  planeSteps.setLogicalLength(0);
  return intervalList(intervals, false);
}

Acad::ErrorStatus MoRcBarRowReference::intervalList(AcGeDoubleArray& intervals, bool) const {
  assertReadEnabled();
  intervals.setLogicalLength(0);
  for (int i = 0; subRows_ != nullptr && i + 1 < subRows_->length(); i += 2) {
    const int count = static_cast<int>(std::ceil(subRows_->at(i)));
    for (int k = 0; k < count; ++k) intervals.append(subRows_->at(i + 1));
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::rebuildPositions() { return kRefused; }

void MoRcBarRowReference::updateRowLength() {
  assertWriteEnabled();
  double length = startOffset_;
  for (int i = 0; subRows_ != nullptr && i + 1 < subRows_->length(); i += 2) {
    length += subRows_->at(i) * subRows_->at(i + 1);
  }
  rowLength_ = length + endOffset_;
}

void MoRcBarRowReference::addSubRow(double n, double s) {
  assertWriteEnabled();
  if (!(n > 0.0) || !(s > 0.0)) return;
  if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
  const int length = subRows_->length();
  if (length > 1 && std::fabs(subRows_->at(length - 1) - s) <= AcGeContext::gTol.equalPoint()) {
    (*subRows_)[length - 2] += n;
    return;
  }
  subRows_->append(n);
  subRows_->append(s);
}

void MoRcBarRowReference::reverseSubRows() {
  assertWriteEnabled();
  AcGeDoubleArray intervals;
  intervalList(intervals, false);
  subRows_.reset();
  intervals.reverse();
  for (int i = 0; i < intervals.length(); ++i) addSubRow(1.0, intervals[i]);
  const double start = startOffset_;
  startOffset_ = std::fabs(endOffset_);
  endOffset_ = std::fabs(start);
}

void MoRcBarRowReference::appendPosition(Adesk::Int32 value) {
  assertWriteEnabled();
  positions_.append(value);
  appendBarVector(AcGeVector3d::kIdentity);
}

void MoRcBarRowReference::appendBarVector(const AcGeVector3d& vector) {
  assertWriteEnabled();
  if (barVectors_ == nullptr) barVectors_ = std::make_unique<AcGeVector3dArray>();
  barVectors_->append(vector);
  version_ = kRowVersion;
}

Acad::ErrorStatus MoRcBarRowReference::pathIntervalsFromPlaneSteps(const AcGeDoubleArray&, AcGeDoubleArray&,
                                                                   double&) const {
  return kRefused;
}

void MoRcBarRowReference::insertPositions(const AcDbVoidPtrArray&, const AcArray<AcGePlane>&,
                                          const AcDbObjectIdArray*, Adesk::Int32, Adesk::Int32) {}

void MoRcBarRowReference::insertPositionsFromBars(const AcDbVoidPtrArray&, const AcArray<AcGePlane>&,
                                                  const AcDbObjectIdArray*) {}

Acad::ErrorStatus MoRcBarRowReference::checkDirections(Adesk::Int32) const {
  AcGePoint3dArray points;
  AcGeVector3dArray directions;
  return computeBarPositions(points, directions, false);
}

Acad::ErrorStatus MoRcBarRowReference::computeBarPositions(AcGePoint3dArray& points, AcGeVector3dArray& directions,
                                                           bool firstOnly) const {
  assertReadEnabled();
  points.setLogicalLength(0);
  directions.setLogicalLength(0);
  AcGePoint3d point;
  AcGeVector3d direction;
  if (firstOnly) {
    if (const Acad::ErrorStatus status = stationAt(0.0, point, direction); status != Acad::eOk) return status;
    points.append(point);
    directions.append(direction);
    return Acad::eOk;
  }
  const int count = barCount(0);
  for (int i = 0; i < count; ++i) {
    if (const Acad::ErrorStatus status = barStation(i, point, direction); status != Acad::eOk) return status;
    points.append(point);
    directions.append(direction);
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::segmentDirectionAt(const AcDb3dPolyline&, const AcGePoint3d&, double,
                                                          AcGeVector3d&) const {
  return kRefused;
}

Acad::ErrorStatus MoRcBarRowReference::tangentAt(const AcDbCurve&, const AcGePoint3d&, double, AcGeVector3d&,
                                                 int) const {
  return kRefused;
}

Adesk::Int32 MoRcBarRowReference::shapeVersionOf() const { return 0; }

Acad::ErrorStatus MoRcBarRowReference::barStation(int barIndex, AcGePoint3d& point, AcGeVector3d& direction) const {
  assertReadEnabled();
  // Sub-row k follows sub-row k - 1; each of its intervals moves one bar further.
  double distance = startOffset_;
  int intervals = 0;
  for (int i = 0; subRows_ != nullptr && i + 1 < subRows_->length() && intervals < barIndex; i += 2) {
    const int count = static_cast<int>(std::ceil(subRows_->at(i)));
    for (int k = 0; k < count && intervals < barIndex; ++k, ++intervals) distance += subRows_->at(i + 1);
  }
  return stationAt(distance, point, direction);
}

double MoRcBarRowReference::barTurnAngle(const AcGeVector3d& direction) const {
  assertReadEnabled();
  if (referenceDirection_.isZeroLength()) return 3.14159265358979;
  double angle = referenceDirection_.angleTo(direction, rowNormal_);
  NormalizeAngle(angle);
  return angle;
}

Acad::ErrorStatus MoRcBarRowReference::barShapeAt(int barIndex, AcGePoint3dArray& points,
                                                  const MoRcBarDefinition* definition) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> opened;
  if (definition == nullptr) {
    if (opened.open(definitionId(), AcDb::kForRead) != Acad::eOk) return opened.status();
    definition = opened.get();
  }
  const bool variant = definition->isVariable() && barIndex >= 0 && barIndex < positions_.length() &&
                       positions_.at(barIndex) >= 0;
  if (variant) {
    // A variant that cannot be had leaves the list empty (getPoints empties it first).
    definition->getPoints(points, positions_.at(barIndex), Adesk::kFalse);
    return Acad::eOk;
  }
  points.setLogicalLength(0);
  const MoRcBarVertexArray* vertices = definition->vertices();
  for (int i = 0; vertices != nullptr && i < vertices->length(); ++i) points.append(vertices->at(i)->point);
  return Acad::eOk;
}
