// MoRcBarRowReference: the sub-rows and their editing, the interval list they expand to, the
// bar stations along the path and the path directions there, and the angle by which a bar is
// turned. Only the bars' distances of the last row asked for are kept for barStation
// (RowStations.h); every other query walks the sub-rows and the path again.
//
// The sub-rows (MoRcBarRowReferenceSubRows.cpp): a flat list of pairs (n intervals of length s), a fraction of n
// counting as a whole interval. Every expansion into intervals stops after 65535 (kMaxIntervals, the 16-bit bar
// index), so a damaged count cannot loop for ever; when the limit cuts a row's intervals (a walk over them, or a
// lengthening at an end) the command line says so, once for each row and count of intervals (RowIntervalLimit.h; the
// rows told are forgotten at the process-state reset, "RowIntervalLimitNotes"). addSubRow merges with the last pair
// of the same spacing (default point tolerance), nothing for n or s not above 0; insertSubRow never merges;
// reverseSubRows swaps the current offsets only. updateRowLength (run by intervalList, intervalAndPlaneStepLists,
// setOffsets and setOffset, so a mere query can trim) makes a row open for read writable for the while
// (bar_detail::WritableWhile), sums the offsets and the intervals and, when an interval ends beyond the path, cuts
// its sub-row there and drops every later one; without a path of two vertices nothing is measured. intervalList
// measured scales the spacings by the first bar plane's distance from the path start over the start offset, factor 1
// for a start offset within the global tolerance of 0 (no division by 0). intervalAndPlaneStepLists gives the
// distances between successive bar planes when they are parallel (classify 16 answering 17), else the intervals
// again. pathIntervalsFromPlaneSteps moves the first bar's plane (its normal pointing towards bar 1) by the steps
// and meets the path with it (IntersectLineWithPolyline); a plane or line that misses answers 3, and so does a step
// other than the last whose path distance cannot be computed (the last then takes the path length). The stations
// (barPoints) start at the start offset and leave out those beyond the path end; the directions (barDirections) are
// the path tangents (tangentAt: the curve's first derivative at the closest point), or with a fixed angle (0 or
// more) all the start tangent turned by the fixed angle less a quarter turn; computeBarPositions answers 5 for a
// station that is not finite or lists of unequal length; barStation takes the fixed angle too. barTurnAngle answers
// π for a zero reference direction and, with a fixed angle, takes a half turn as none.
#include <cmath>
#include <utility>
#include <vector>

#include "common/geometry/Finite.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"
#include "concrete/bar/row/subrows/RowIntervalLimit.h"
#include "concrete/bar/row/subrows/RowStations.h"
#include "concrete/bar/polylines/PolylineIntersections.h"
#include "concrete/bar/polylines/PolylineLengths.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeTol.h"

namespace {

constexpr double kQuarterTurn = 1.5707963267949;  // the angle from the world X axis to Y
constexpr double kHalfTurn = 3.14159265358979;

bool HasUsablePath(const AcDbPolyline* path) { return path != nullptr && path->numVerts() >= 2; }

// Calls `visit(s)` for every interval of the row's sub-rows in order: s repeated n times per
// pair, a fraction of n counting as a whole interval. Bar indices are 16-bit: the walk ends
// after kMaxIntervals intervals, so a damaged count cannot make it run for ever, and the user
// is told that the row is cut there.
template <typename Visit>
void ForEachInterval(const MoRcBarRowReference& row, Visit visit) {
  const AcGeDoubleArray* subRows = row.subRows();
  int expanded = 0;
  for (int i = 0; subRows != nullptr && i + 1 < subRows->length(); i += 2) {
    const double count = std::ceil(subRows->at(i));
    for (double k = 0.0; k < count; k += 1.0) {
      if (expanded == MoRcBarRowReference::kMaxIntervals) {
        row_intervals::TellIntervalsCut(row);
        return;
      }
      ++expanded;
      visit(subRows->at(i + 1));
    }
  }
}

// The distances of a row's bars along its path, summed in the walk's order. The table of the
// last row asked for is kept: it depends on nothing but the sub-rows and the start offset, so
// a row asked for bar after bar (its cut, its placements) sums its intervals once, and any
// change of a row is met at the next look-up.
const row_stations::RowStations& BarDistances(const MoRcBarRowReference& row, double startOffset) {
  static row_stations::RowStations last;
  const AcGeDoubleArray* subRows = row.subRows();
  if (!last.madeFrom(subRows, startOffset)) {
    std::vector<double> distances{startOffset};
    double summed = startOffset;
    ForEachInterval(row, [&](double s) { distances.push_back(summed += s); });
    last.keep(subRows, startOffset, std::move(distances));
  }
  return last;
}

// The one direction every bar takes when the row has a fixed angle: the path's tangent at its
// start point turned about the row normal by the fixed angle less a quarter turn.
Acad::ErrorStatus FixedDirection(const MoRcBarRowReference& row, AcGeVector3d& direction) {
  const AcDbPolyline& path = *row.path();
  AcGePoint3d start;
  if (const Acad::ErrorStatus status = path.getPointAtDist(0.0, start); status != Acad::eOk) return status;
  direction = AcGeVector3d::kIdentity;
  if (const Acad::ErrorStatus status = row.tangentAt(path, start, 0.0, direction, 0); status != Acad::eOk) {
    return status;
  }
  direction.rotateBy(row.fixedAngle() - kQuarterTurn, row.rowNormal());
  return Acad::eOk;
}

}  // namespace

// ---- editing ----

int MoRcBarRowReference::subRowCount() const {
  assertReadEnabled();
  return subRows_ != nullptr ? subRows_->length() / 2 : 0;
}

void MoRcBarRowReference::appendSubRowValue(double value) {
  assertWriteEnabled();
  if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
  subRows_->append(value);
}

void MoRcBarRowReference::addSubRow(double n, double s) {
  assertWriteEnabled();
  if (!(n > 0.0) || !(s > 0.0)) return;
  if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
  // Only the last pair is compared: a run of equal intervals grows.
  const int length = subRows_->length();
  if (length > 1 && std::fabs(subRows_->at(length - 1) - s) <= AcGeContext::gTol.equalPoint()) {
    (*subRows_)[length - 2] += n;
    return;
  }
  subRows_->append(n);
  subRows_->append(s);
}

void MoRcBarRowReference::insertSubRow(int valueIndex, double n, double s) {
  assertWriteEnabled();
  if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
  if (!(n > 0.0) || !(s > 0.0) || valueIndex < 0 || valueIndex > subRows_->length()) return;
  subRows_->insertAt(valueIndex, n);
  subRows_->insertAt(valueIndex + 1, s);
}

void MoRcBarRowReference::removeSubRowAt(int valueIndex) {
  assertWriteEnabled();
  if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
  for (int k = 0; k < 2 && valueIndex >= 0 && valueIndex < subRows_->length(); ++k) subRows_->removeAt(valueIndex);
}

void MoRcBarRowReference::removeFirstSubRow() { removeSubRowAt(0); }

void MoRcBarRowReference::removeLastSubRow() {
  assertWriteEnabled();
  if (subRows_ == nullptr) subRows_ = std::make_unique<AcGeDoubleArray>();
  for (int k = 0; k < 2 && !subRows_->isEmpty(); ++k) subRows_->removeLast();
}

void MoRcBarRowReference::reverseSubRows() {
  assertWriteEnabled();
  AcGeDoubleArray intervals;
  intervalList(intervals, false);
  subRows_.reset();
  intervals.reverse();
  for (int i = 0; i < intervals.length(); ++i) addSubRow(1.0, intervals[i]);
  // The nominal offsets and the remainders stay where they are.
  const double start = startOffset_;
  startOffset_ = std::fabs(endOffset_);
  endOffset_ = std::fabs(start);
}

void MoRcBarRowReference::updateRowLength() {
  // The length and the sub-rows are worked out first; the row is changed (and a row open for
  // read made writable for the while) only when they differ, so a mere query of a row that
  // fits its path leaves it unmodified.
  double length = startOffset_;
  std::unique_ptr<AcGeDoubleArray> trimmed;
  // Without a path of two vertices there is nothing to measure the sub-rows against.
  const bool measure = HasUsablePath(path_.get());
  int expanded = 0;
  for (int i = 0; subRows_ != nullptr && i + 1 < subRows_->length(); i += 2) {
    const double s = subRows_->at(i + 1);
    const double count = std::ceil(subRows_->at(i));
    double fitted = 0.0;
    bool beyondPath = false;
    for (; fitted < count; fitted += 1.0, ++expanded) {
      if (expanded == kMaxIntervals) {
        row_intervals::TellIntervalsCut(*this);
        break;
      }
      length += s;
      AcGePoint3d station;
      if (measure && path_->getPointAtDist(length, station) != Acad::eOk) {
        length -= s;
        beyondPath = true;
        break;
      }
    }
    if (!beyondPath) continue;
    // Only the intervals that end on the path stay; every later sub-row goes.
    trimmed = std::make_unique<AcGeDoubleArray>(*subRows_);
    trimmed->setLogicalLength(i);
    if (fitted > 0.0) {
      trimmed->append(fitted);
      trimmed->append(s);
    }
    break;
  }
  length += endOffset_;
  if (trimmed == nullptr && length == rowLength_) return;

  bar_detail::WritableWhile writable(this);
  if (!writable.writable()) return;
  assertWriteEnabled();
  rowLength_ = length;
  if (trimmed != nullptr) subRows_ = std::move(trimmed);
}

// ---- intervals ----

Acad::ErrorStatus MoRcBarRowReference::intervalList(AcGeDoubleArray& intervals, bool measured) const {
  assertReadEnabled();
  const_cast<MoRcBarRowReference*>(this)->updateRowLength();
  intervals.setLogicalLength(0);
  double factor = 1.0;
  // Measured: the spacing seen across the bars' planes, scaled as the first bar's plane stands
  // from the path start. A start offset of (about) 0 gives no scale to measure: factor 1.
  if (measured && std::fabs(startOffset_) > AcGeContext::gTol.equalPoint() && path_ != nullptr) {
    AcGeMatrix3d matrix;
    AcGePoint3d origin;
    AcGeVector3d z;
    AcGePoint3d start;
    if (placementMatrix(0, matrix, &origin, nullptr, nullptr, &z) == Acad::eOk &&
        path_->getPointAtDist(0.0, start) == Acad::eOk) {
      factor = std::fabs(AcGePlane(origin, z).signedDistanceTo(start)) / startOffset_;
    }
  }
  ForEachInterval(*this, [&](double s) { intervals.append(s * factor); });
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::intervalAndPlaneStepLists(AcGeDoubleArray& intervals,
                                                                 AcGeDoubleArray& planeSteps) const {
  assertReadEnabled();
  intervalList(intervals, false);
  planeSteps.setLogicalLength(0);
  if (classify(kBarPlanes) != kParallelPlanes) {
    planeSteps = intervals;
    return Acad::eOk;
  }
  // Parallel bar planes: the distance of each bar's plane from the previous bar's.
  AcGePoint3dArray points;
  AcGeVector3dArray directions;
  computeBarPositions(points, directions, false);
  bool havePrevious = false;
  AcGePlane previous;
  for (int k = 0; k < points.length(); ++k) {
    AcGeMatrix3d matrix;
    AcGePoint3d origin;
    AcGeVector3d z;
    if (placementMatrix(k, matrix, &origin, nullptr, nullptr, &z) != Acad::eOk) continue;
    if (havePrevious) planeSteps.append(std::fabs(previous.signedDistanceTo(origin)));
    previous = AcGePlane(origin, z);
    havePrevious = true;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::pathIntervalsFromPlaneSteps(const AcGeDoubleArray& steps,
                                                                   AcGeDoubleArray& intervals, double& rest) const {
  assertReadEnabled();
  intervals.setLogicalLength(0);
  if (!HasUsablePath(path_.get())) return Acad::eInvalidInput;
  AcGePoint3d pathStart;
  if (const Acad::ErrorStatus status = path_->getPointAt(0, pathStart); status != Acad::eOk) return status;
  AcGeMatrix3d matrix;
  AcGeVector3d normal;
  if (const Acad::ErrorStatus status = placementMatrix(0, matrix, nullptr, nullptr, nullptr, &normal);
      status != Acad::eOk) {
    return status;
  }
  normal = normal.normal();
  // The normal is made to point from bar 0 towards bar 1.
  AcGePoint3d first;
  AcGePoint3d second;
  position(first, 0);
  position(second, 1);
  const AcGePoint3d projected = AcGePlane(first, normal).closestPointTo(second);
  const AcGeVector3d towardsNext = second - projected;
  if (!towardsNext.isZeroLength()) normal = towardsNext.normal();

  // A straight path still lies in its own plane.
  AcGePlane pathPlane;
  if (const Acad::ErrorStatus status = isPathPlanar(pathPlane); status != Acad::eOk && status != status::kPathNotPlanar) {
    return status;
  }
  double pathLength = 0.0;
  GetPolylineLength(path_.get(), pathLength);

  double moved = 0.0;
  double reached = 0.0;
  for (int i = 0; i < steps.length(); ++i) {
    moved += steps[i];
    const AcGePlane barPlane(pathStart + normal * moved, normal);
    AcGeLine3d line;
    if (!pathPlane.intersectWith(barPlane, line)) return Acad::eInvalidInput;
    AcGePoint3d crossing;
    AcGePoint3d secondCrossing;
    if (IntersectLineWithPolyline(line, path_.get(), crossing, secondCrossing, nullptr) == 0) return Acad::eInvalidInput;
    double param = 0.0;
    double distance = 0.0;
    if (path_->getParamAtPoint(crossing, param) != Acad::eOk || path_->getDistAtParam(param, distance) != Acad::eOk) {
      // Only the last plane may stand past what the path measures: it ends the row.
      if (i + 1 != steps.length()) return Acad::eInvalidInput;
      distance = pathLength;
    }
    intervals.append(distance - reached);
    reached = distance;
  }
  rest = pathLength - reached;
  return Acad::eOk;
}

// ---- stations and directions ----

Acad::ErrorStatus MoRcBarRowReference::barPoints(AcGePoint3dArray& points, bool firstOnly) const {
  assertReadEnabled();
  points.setLogicalLength(0);
  if (path_ == nullptr) return Acad::eInvalidInput;
  double distance = firstOnly ? 0.0 : startOffset_;
  AcGePoint3d point;
  Acad::ErrorStatus found = path_->getPointAtDist(distance, point);
  if (found != Acad::eOk) return found;
  if (firstOnly) {
    points.append(point);
    return Acad::eOk;
  }
  // Stations beyond the path end are left out.
  ForEachInterval(*this, [&](double s) {
    if (found == Acad::eOk) points.append(point);
    distance += s;
    found = path_->getPointAtDist(distance, point);
  });
  if (found == Acad::eOk) points.append(point);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::barDirections(AcGeVector3dArray& directions, bool firstOnly,
                                                     Adesk::Int32 value) const {
  assertReadEnabled();
  directions.setLogicalLength(0);
  if (!HasUsablePath(path_.get())) return Acad::eInvalidInput;
  double distance = firstOnly ? 0.0 : startOffset_;
  AcGePoint3d point;
  if (const Acad::ErrorStatus status = path_->getPointAtDist(distance, point); status != Acad::eOk) return status;
  if (!IsFinite(point)) return status::kStationNotFinite;
  const bool fixed = fixedAngle_ >= 0.0;
  AcGeVector3d fixedVector;
  if (fixed) {
    if (const Acad::ErrorStatus status = FixedDirection(*this, fixedVector); status != Acad::eOk) return status;
  }
  // The direction at the current station, normalised, appended.
  auto appendDirection = [&]() {
    AcGeVector3d direction = fixedVector;
    if (!fixed) {
      if (const Acad::ErrorStatus status = tangentAt(*path_, point, distance, direction, value); status != Acad::eOk) {
        return status;
      }
    }
    directions.append(direction.normal());
    return Acad::eOk;
  };
  if (firstOnly) return appendDirection();
  Acad::ErrorStatus status = Acad::eOk;
  ForEachInterval(*this, [&](double s) {
    if (status != Acad::eOk) return;
    if (status = appendDirection(); status != Acad::eOk) return;
    distance += s;
    status = path_->getPointAtDist(distance, point);
  });
  if (status != Acad::eOk) return status;
  return appendDirection();
}

Acad::ErrorStatus MoRcBarRowReference::computeBarPositions(AcGePoint3dArray& points, AcGeVector3dArray& directions,
                                                           bool firstOnly) const {
  assertReadEnabled();
  points.setLogicalLength(0);
  directions.setLogicalLength(0);
  if (!HasUsablePath(path_.get())) return Acad::eInvalidInput;
  // A direction look-up that fails beyond the path end stops where the stations stop too.
  if (barDirections(directions, firstOnly, 0) == status::kStationNotFinite) return status::kStationNotFinite;
  const Acad::ErrorStatus status = barPoints(points, firstOnly);
  if (points.length() != directions.length()) return status::kStationNotFinite;
  return status;
}

Acad::ErrorStatus MoRcBarRowReference::checkDirections(Adesk::Int32 value) const {
  AcGeVector3dArray directions;
  return barDirections(directions, false, value);
}

Acad::ErrorStatus MoRcBarRowReference::barStation(int barIndex, AcGePoint3d& point, AcGeVector3d& direction) const {
  assertReadEnabled();
  if (!HasUsablePath(path_.get())) return Acad::eInvalidInput;
  const bool fixed = fixedAngle_ >= 0.0;
  AcGeVector3d fixedVector;
  if (fixed && FixedDirection(*this, fixedVector) != Acad::eOk) {
    // Asked a second time; that answer is the one returned.
    if (const Acad::ErrorStatus status = FixedDirection(*this, fixedVector); status != Acad::eOk) return status;
  }
  // Bar i stands after the first i intervals (fewer when the row has fewer): the distances of
  // all the bars are summed once and kept for the next bars.
  const double distance = BarDistances(*this, startOffset_).distanceOf(barIndex);
  double param = 0.0;
  if (const Acad::ErrorStatus status = path_->getParamAtDist(distance, param); status != Acad::eOk) return status;
  if (const Acad::ErrorStatus status = path_->getPointAtParam(param, point); status != Acad::eOk) return status;
  if (!IsFinite(point)) return status::kStationNotFinite;
  AcGeVector3d found = fixedVector;
  if (!fixed) {
    if (const Acad::ErrorStatus status = tangentAt(*path_, point, distance, found, 0); status != Acad::eOk) {
      return status;
    }
  }
  direction = found.normal();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::tangentAt(const AcDbCurve& curve, const AcGePoint3d& point, double,
                                                 AcGeVector3d& direction, int) const {
  if (direction.isZeroLength()) direction = AcGeVector3d::kXAxis;
  AcGePoint3d closest;
  if (const Acad::ErrorStatus status = curve.getClosestPointTo(point, closest, Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  return curve.getFirstDeriv(closest, direction);
}

Acad::ErrorStatus MoRcBarRowReference::segmentDirectionAt(const AcDb3dPolyline& polyline, const AcGePoint3d& point,
                                                          double, AcGeVector3d& direction) const {
  AcGePoint3dArray vertices;
  Get3dPolylineVertices(&polyline, vertices);
  for (int i = 0; i + 1 < vertices.length(); ++i) {
    if (!AcGeLineSeg3d(vertices[i], vertices[i + 1]).isOn(point)) continue;
    direction = vertices[i + 1] - vertices[i];
    return Acad::eOk;
  }
  return Acad::eInvalidInput;
}

Adesk::Int32 MoRcBarRowReference::shapeVersionOf() const {
  const auto* variableRow = MoRcBarRowVarReference::cast(this);
  return variableRow != nullptr ? variableRow->shapeVersion() : 0;
}

double MoRcBarRowReference::barTurnAngle(const AcGeVector3d& direction) const {
  assertReadEnabled();
  if (referenceDirection_.isZeroLength()) return kHalfTurn;
  double angle = referenceDirection_.angleTo(direction, rowNormal_);
  // With a fixed angle a bar facing against the reference direction is not turned round.
  if (fixedAngle_ != -1.0 && std::fabs(angle - kHalfTurn) < 1e-6) angle -= kHalfTurn;
  NormalizeAngle(angle);
  return angle;
}
