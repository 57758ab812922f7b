// MoRcBarRowReference: the sub-rows, their intervals, the bar stations along the path and the
// directions there. Built so far: a bar at every interval point (each interval count rounded
// up), merging sub-rows, reversing them.
#include <cmath>

#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "ge/AcGeTol.h"

// Expands the sub-row list, stored as pairs of count and interval, into single intervals and bar
// stations along the path. intervalList and barStation both round a count up, so bar i stands
// after the first i listed intervals. addSubRow builds the pairs and merges equal neighbours,
// which reverseSubRows relies on to fold its single intervals together again. computeBarPositions
// gathers the stations bar by bar, and checkDirections runs it only for its status. Plane steps
// are not worked out, so that list comes back empty.
Acad::ErrorStatus MoRcBarRowReference::intervalAndPlaneStepLists(AcGeDoubleArray& intervals,
                                                                 AcGeDoubleArray& planeSteps) const {
  planeSteps.setLogicalLength(0);
  return intervalList(intervals, false);
}

Acad::ErrorStatus MoRcBarRowReference::intervalList(AcGeDoubleArray& intervals, bool) const {
  assertReadEnabled();
  intervals.setLogicalLength(0);
  for (int i = 0; subRows_ != nullptr && i + 1 < subRows_->length(); i += 2) {
    // A count of 2.3 gives three intervals; a count of zero gives none.
    const int count = static_cast<int>(std::ceil(subRows_->at(i)));
    for (int k = 0; k < count; ++k) intervals.append(subRows_->at(i + 1));
  }
  return Acad::eOk;
}

// Start offset 50, sub-rows (3, 200) and (1, 100) and end offset 30 give 50 + 600 + 100 + 30 =
// 780.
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
  // The negated comparisons turn away NaN as well as zero and negative values.
  if (!(n > 0.0) || !(s > 0.0)) return;
  if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
  const int length = subRows_->length();
  // Only the last sub-row is compared: (2, 200) after (3, 200) gives (5, 200), its count sitting
  // just before its interval.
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
  // The intervals are copied out before the list is dropped, since addSubRow refills it. Sub-rows
  // (2, 100) and (1, 150) become (1, 150) and (2, 100).
  intervalList(intervals, false);
  subRows_.reset();
  intervals.reverse();
  for (int i = 0; i < intervals.length(); ++i) addSubRow(1.0, intervals[i]);
  const double start = startOffset_;
  startOffset_ = std::fabs(endOffset_);
  endOffset_ = std::fabs(start);
}

Acad::ErrorStatus MoRcBarRowReference::pathIntervalsFromPlaneSteps(const AcGeDoubleArray&, AcGeDoubleArray&,
                                                                   double&) const {
  return kRefused;
}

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
    // Distance 0 is the start of the path; bar 0 itself stands at startOffset_.
    if (const Acad::ErrorStatus status = stationAt(0.0, point, direction); status != Acad::eOk) return status;
    points.append(point);
    directions.append(direction);
    return Acad::eOk;
  }
  const int count = barCount(0);
  for (int i = 0; i < count; ++i) {
    // On failure the lists keep the bars found so far, so the status must be checked before they
    // are used.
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
  // With start offset 50 and sub-rows (2, 100) and (3, 150), bar 3 stands at 50 + 100 + 100 + 150
  // = 400. An index past the last interval stops at the last bar.
  for (int i = 0; subRows_ != nullptr && i + 1 < subRows_->length() && intervals < barIndex; i += 2) {
    const int count = static_cast<int>(std::ceil(subRows_->at(i)));
    for (int k = 0; k < count && intervals < barIndex; ++k, ++intervals) distance += subRows_->at(i + 1);
  }
  return stationAt(distance, point, direction);
}

double MoRcBarRowReference::barTurnAngle(const AcGeVector3d& direction) const {
  assertReadEnabled();
  // Without a reference direction there is nothing to measure from, and a half turn is returned.
  if (referenceDirection_.isZeroLength()) return 3.14159265358979;
  double angle = referenceDirection_.angleTo(direction, rowNormal_);
  NormalizeAngle(angle);
  return angle;
}

