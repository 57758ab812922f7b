// MoRcBarRowReference: splitting a row at a station of its path. The bars before the station
// stay in this row, those after it move into a new row posted to the same owner; a part of one
// bar becomes a single placed bar unless one-bar rows are kept. A split that fails after the
// path was cut brings the row back from its record as it was and erases what it had posted.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/shapes/PolylineIntersections.h"
#include "concrete/bar/shapes/PolylineSplitting.h"
#include "concrete/bar/shapes/PolylineTangents.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"

namespace {

constexpr double kStationTolerance = 1e-6;
constexpr double kLargestStation = 1.7976931348623157e308;
constexpr double kHalfPi = 1.5707963267948966;

// The intervals of the sub-rows, one entry per gap between two bars.
std::vector<double> GapsOf(const AcGeDoubleArray* subRows) {
  std::vector<double> gaps;
  for (int i = 0; subRows != nullptr && i + 1 < subRows->length(); i += 2) {
    const long count = std::lround(subRows->at(i));
    for (long k = 0; k < count; ++k) gaps.push_back(subRows->at(i + 1));
  }
  return gaps;
}

// The gaps on either side of a station and the offsets that the cut leaves at it; -1 marks an
// offset that was not set.
struct GapPartition {
  std::vector<double> first;
  std::vector<double> second;
  double firstEndOffset = -1.0;
  double secondStartOffset = -1.0;
  double lastStationBefore = 0.0;
  bool firstHoldsBars = false;
};

GapPartition PartitionGaps(const std::vector<double>& gaps, double startOffset, double station) {
  GapPartition parts;
  if (startOffset > station || std::fabs(startOffset - station) <= kStationTolerance) {
    parts.second = gaps;
    parts.secondStartOffset = startOffset - station;
    return parts;
  }
  parts.firstHoldsBars = true;
  double barStation = startOffset;
  bool reached = false;
  for (const double gap : gaps) {
    if (reached) {
      parts.second.push_back(gap);
      continue;
    }
    const double next = barStation + gap;
    if (next < station) {
      parts.first.push_back(gap);
      barStation = next;
    } else {
      parts.secondStartOffset = next - station;
      parts.firstEndOffset = gap - (next - station);
      reached = true;
    }
  }
  parts.lastStationBefore = barStation;
  return parts;
}

// The variant list and bar vectors of the row before the split, handed out bar by bar.
struct BarLists {
  AcArray<Adesk::Int32> variants;
  AcGeVector3dArray vectors;
  int next = 0;

  void handTo(MoRcBarRowReference& row) {
    if (next < variants.length()) {
      AcArray<Adesk::Int32> one;
      one.append(variants.at(next));
      row.appendPositions(one);
    }
    if (next < vectors.length()) row.appendBarVector(vectors.at(next));
    ++next;
  }
};

// One sub-row (count 1) per gap, not merged.
void AppendGaps(MoRcBarRowReference& row, const std::vector<double>& gaps, BarLists& lists) {
  for (const double gap : gaps) {
    lists.handTo(row);
    AcGeDoubleArray values;
    values.append(1.0);
    values.append(gap);
    row.appendSubRowValues(values);
  }
  lists.handTo(row);
}

// Erases (or deletes, when it never reached the drawing) an entity the split had made.
void Withdraw(AcDbObjectId id) {
  if (id.isNull()) return;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite) == Acad::eOk) {
    object->erase();
    object->close();
  }
}

}  // namespace

bool MoRcBarRowReference::splitByCurve(const AcDbCurve&, const AcGeVector3d&, AcDbObjectIdArray&, bool) {
  return false;
}

bool MoRcBarRowReference::splitByLine(const AcGePoint3d&, const AcGePoint3d&, const AcGeVector3d&,
                                      const AcGePoint3dArray&, AcDbObjectId&, AcDbObjectId&, AcDbObjectId&, bool) {
  return false;
}

bool MoRcBarRowReference::splitAtPoints(const AcGePoint3dArray& points, const AcGeVector3d& viewDirection,
                                        AcDbObjectId& newRowId, AcDbObjectId& firstBarId, AcDbObjectId& secondBarId,
                                        bool keepOneBarRows) {
  if (path_ == nullptr || path_->numVerts() < 2) return false;
  // A straight path has no plane of its own: the polyline's plane is its normal's.
  AcGePlane pathPlane;
  if (isPathPlanar(pathPlane) != Acad::eOk) {
    AcGePoint3d first;
    path_->getPointAt(0, first);
    pathPlane = AcGePlane(first, path_->normal());
  }
  double endParam = 0.0;
  double pathLength = 0.0;
  if (path_->getEndParam(endParam) != Acad::eOk || path_->getDistAtParam(endParam, pathLength) != Acad::eOk) {
    return false;
  }
  const bool viewAlongNormal = viewDirection.isCodirectionalTo(rowNormal_);
  double best = kLargestStation;
  for (unsigned int k = 0; k + 1 < path_->numVerts() || (path_->isClosed() && k < path_->numVerts()); ++k) {
    for (const AcGePoint3d& point : points) {
      AcGeVector3d barDirection;
      if (path_->segType(k) == AcDbPolyline::kLine) {
        // A fixed angle seen along the row normal takes its direction from the snapping of
        // the placed bar, which rows do not have yet: no station from this segment.
        if (viewAlongNormal && fixedAngle_ >= 0.0) continue;
        AcGeLineSeg3d line;
        if (path_->getLineSegAt(k, line) != Acad::eOk) continue;
        barDirection = (line.endPoint() - line.startPoint()).rotateBy(kHalfPi, viewDirection);
      } else if (path_->segType(k) == AcDbPolyline::kArc) {
        AcGeCircArc3d arc;
        if (path_->getArcSegAt(k, arc) != Acad::eOk) continue;
        if (!viewAlongNormal) {
          barDirection = (arc.endPoint() - arc.startPoint()).rotateBy(kHalfPi, viewDirection);
        } else if (fixedAngle_ < 0.0) {
          barDirection = point - arc.center();
        } else {
          continue;
        }
      } else {
        continue;
      }
      const AcGeVector3d normal = barDirection.crossProduct(viewDirection);
      if (normal.length() <= kStationTolerance) continue;
      AcGeLine3d crossing;
      if (!AcGePlane(point, normal.normal()).intersectWith(pathPlane, crossing)) continue;
      AcGePoint3d hit;
      AcGePoint3d secondHit;
      if (IntersectLineWithPolyline(crossing, path_.get(), hit, secondHit, nullptr) != 1) continue;
      double param = 0.0;
      double station = 0.0;
      if (path_->getParamAtPoint(hit, param) != Acad::eOk || param < k || param > k + 1.0) continue;
      if (path_->getDistAtPoint(hit, station) != Acad::eOk) continue;
      if (station <= kStationTolerance || std::fabs(station - pathLength) <= kStationTolerance) continue;
      best = std::min(best, station);
    }
  }
  if (best == kLargestStation) return false;
  if (!isWriteEnabled() && !objectId().isNull() && upgradeOpen() != Acad::eOk) return false;
  if (placementKind_ == kAlongPathCentred) placementKind_ = kAlongPath;
  AcGePoint3d pathStart;
  AcGePoint3d splitPoint;
  path_->getPointAt(0, pathStart);
  if (path_->getPointAtDist(best, splitPoint) != Acad::eOk) return false;
  return splitAtDistance(viewDirection, pathStart, splitPoint, best, newRowId, firstBarId, secondBarId,
                         keepOneBarRows);
}

Acad::ErrorStatus MoRcBarRowReference::makeSingleBar(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                                                     const AcGeVector3d&, Adesk::Int32, AcDbObjectId&) {
  return kRefused;
}

bool MoRcBarRowReference::splitAtDistance(const AcGeVector3d& /*viewDirection*/, const AcGePoint3d& pathStart,
                                          const AcGePoint3d& splitPoint, double station, AcDbObjectId& newRowId,
                                          AcDbObjectId& firstBarId, AcDbObjectId& secondBarId,
                                          bool keepOneBarRows) {
  if (!isWriteEnabled() && !objectId().isNull() && upgradeOpen() != Acad::eOk) return false;
  if (path_ == nullptr) return false;
  AcGeVector3d startTangent;
  const bool turnFixedAngle = fixedAngle_ >= 0.0;
  if (turnFixedAngle) {
    AcGePoint3d first;
    path_->getPointAt(0, first);
    GetPolylineTangentAtPoint(path_.get(), first, startTangent);
  }

  const GapPartition parts = PartitionGaps(GapsOf(subRows_.get()), startOffset(false), station);
  BarLists lists;
  positionList(lists.variants);
  if (barVectors_ != nullptr) lists.vectors = *barVectors_;
  const int barCount = static_cast<int>(parts.first.size() + parts.second.size()) + (parts.firstHoldsBars ? 2 : 1);
  const int lastBar = lists.variants.isEmpty() ? barCount - 1 : static_cast<int>(parts.first.size()) + 1;

  // The placements of the last bar and of bar 0, taken before the path is cut.
  struct BarPlacement {
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
  };
  BarPlacement lastPlacement;
  BarPlacement firstPlacement;
  AcGeMatrix3d unused;
  placementMatrix(lastBar, unused, &lastPlacement.origin, &lastPlacement.x, &lastPlacement.y, &lastPlacement.z);
  placementMatrix(0, unused, &firstPlacement.origin, &firstPlacement.x, &firstPlacement.y, &firstPlacement.z);

  // The row as it is now, read back when a later step fails.
  AcDbDeepCloneFiler record;
  dwgOutFields(&record);
  AcDbObjectId madeNewRow;
  AcDbObjectId madeFirstBar;
  AcDbObjectId madeSecondBar;
  const auto restore = [&]() {
    Withdraw(madeNewRow);
    Withdraw(madeFirstBar);
    Withdraw(madeSecondBar);
    record.rewind();
    dwgInFields(&record);
    return false;
  };

  AcDbPolyline* firstPath = nullptr;
  AcDbPolyline* secondPath = nullptr;
  if (SplitPolylineAtPoint(splitPoint, *path_, firstPath, secondPath, rowNormal_, false) != Acad::eOk) {
    return restore();
  }
  std::unique_ptr<AcDbPolyline> secondPart(secondPath);
  if (firstPath != nullptr) path_.reset(firstPath);
  clearSubRows();

  const bool makeNewRow = !parts.second.empty() || (keepOneBarRows && parts.secondStartOffset > 0.0);
  std::unique_ptr<MoRcBarRowReference> newRow;
  if (makeNewRow) {
    newRow = std::make_unique<MoRcBarRowReference>(*this, true, 1.0);
    newRow->clearPositions();
    newRow->clearBarVectors();
  } else if (parts.secondStartOffset > 0.0) {
    if (makeSingleBar(lastPlacement.origin, lastPlacement.x, lastPlacement.y, lastPlacement.z, lastBar,
                      madeSecondBar) != Acad::eOk) {
      return restore();
    }
  }

  const bool keepThisRow = !parts.first.empty() || (keepOneBarRows && parts.firstHoldsBars);
  if (keepThisRow) {
    clearPositions();
    clearBarVectors();
    AppendGaps(*this, parts.first, lists);
    const double endOffset = parts.firstEndOffset >= 0.0 ? parts.firstEndOffset : station - parts.lastStationBefore;
    setOffset(endOffset, false);
    ownerChanged(nullptr, true);
  } else if (parts.firstHoldsBars) {
    ++lists.next;
    if (makeSingleBar(firstPlacement.origin, firstPlacement.x, firstPlacement.y, firstPlacement.z, 0,
                      madeFirstBar) != Acad::eOk) {
      return restore();
    }
  }

  if (newRow != nullptr) {
    if (secondPart != nullptr) newRow->setPath(secondPart.get(), &referenceDirection_, &rowNormal_);
    AppendGaps(*newRow, parts.second, lists);
    newRow->setOffset(parts.secondStartOffset, true);
    AcGePoint3d insertion;
    MoRcBarReference::position(insertion, -1);
    newRow->setPosition(insertion + (splitPoint - pathStart));
    if (turnFixedAngle && newRow->path_ != nullptr) {
      AcGePoint3d newStart;
      newRow->path_->getPointAt(0, newStart);
      AcGeVector3d newTangent;
      if (GetPolylineTangentAtPoint(newRow->path_.get(), newStart, newTangent) == Acad::eOk) {
        newRow->setFixedAngle(fixedAngle_ + newTangent.angleTo(startTangent, newRow->rowNormal_));
      }
    }
    MoRcBarRowReference* posted = newRow.release();
    AcDbObjectId postedId;
    if (postToOwner(posted, postedId) != Acad::eOk) {
      if (posted->objectId().isNull()) {
        delete posted;
      } else {
        madeNewRow = posted->objectId();
        if (posted->isWriteEnabled() || posted->isReadEnabled()) posted->close();
      }
      return restore();
    }
    if (postedId.isNull()) {
      // An owner without a bar list posts the row and leaves it open.
      postedId = posted->objectId();
      posted->close();
    }
    madeNewRow = postedId;
  }

  if (!keepThisRow && !objectId().isNull()) erase();
  newRowId = madeNewRow;
  firstBarId = madeFirstBar;
  secondBarId = madeSecondBar;
  return true;
}
