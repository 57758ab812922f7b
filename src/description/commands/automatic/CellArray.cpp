// The cell array: keys, assignment, the placement and merging of the descriptions, and their way
// into the drawing.
#include "description/commands/automatic/CellArray.h"

#include <algorithm>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/commands/automatic/layout/CellAssignment.h"
#include "description/commands/automatic/layout/SharedCells.h"
#include "description/entities/MoShBarDescription.h"
#include "description/parts/MoShRefLine.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeTol.h"

namespace {

constexpr const wchar_t* kSourceFile = L"CellArray";

// Keys of items that are never merged with another: the k-th such item adds k times this.
constexpr int kOwnKeyStep = 110000;

Acad::ErrorStatus ViewKey(AcDbObjectId cutId, Adesk::Int32 barIndex, int& key) {
  OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
  if (!cut) return cut.status();
  AcGeMatrix3d transform;
  if (auto* rowCut = MoRcBarRowCut::cast(cut.get())) {
    AcArray<AcGeMatrix3d*> systems;
    rowCut->positionSystems(systems);
    int index = barIndex;
    // A row cut that names no bar: its first position that has a system.
    if (index == -1) {
      for (index = 0; index < systems.length() && systems[index] == nullptr; ++index) {
      }
    }
    if (index < 0 || index >= systems.length() || systems[index] == nullptr) return Acad::eInvalidInput;
    transform = rowCut->viewTransform() * *systems[index];
  } else {
    transform = cut->totalTransform();
  }
  AcGeVector3d axis = AcGeVector3d::kZAxis;
  key = ViewKeyOfAxis(axis.transformBy(transform));
  return Acad::eOk;
}

AcGePoint2d Flat(const AcGePoint3d& point) { return AcGePoint2d(point.x, point.y); }

}  // namespace

int ViewKeyOfAxis(const AcGeVector3d& axis) {
  if (axis.isPerpendicularTo(AcGeVector3d::kZAxis)) return 0;
  if (axis.isParallelTo(AcGeVector3d::kZAxis)) return 10000000;
  return 100000000;
}

void CellArray::setLayers(AcDbObjectId bubble, AcDbObjectId leader, AcDbObjectId number, AcDbObjectId text,
                          AcDbObjectId rowDimension) {
  bubbleLayer_ = bubble;
  leaderLayer_ = leader;
  numberLayer_ = number;
  textLayer_ = text;
  rowDimensionLayer_ = rowDimension;
}

void CellArray::maxDescriptionSize(double& w, double& h) const {
  w = 0.0;
  h = 0.0;
  for (const auto& item : items_) {
    if (item->description() == nullptr) continue;
    double width = 0.0;
    double height = 0.0;
    item->description()->layoutSize(width, height);
    if (width > w) w = width;
    if (height > h) h = height;
  }
}

Acad::ErrorStatus CellArray::GroupKey(CellItem& item, int& key) {
  MoShBarDescription* description = item.description();
  if (description == nullptr) return Acad::eNotApplicable;
  Adesk::Int32 number = 0;
  const Acad::ErrorStatus numbered = description->positionNumber(number);
  if (numbered != Acad::eOk) return numbered;
  AcDbObjectIdArray described;
  description->describedObjectIds(described, /*resolve=*/true);
  AcArray<Adesk::Int32> indices;
  description->leaderBarIndices(indices);
  int viewKey = 0;
  const Acad::ErrorStatus viewed = ViewKey(described.isEmpty() ? AcDbObjectId() : described[0],
                                           indices.isEmpty() ? -1 : indices[0], viewKey);
  if (viewed != Acad::eOk) return viewed;
  key = number + viewKey;
  return Acad::eOk;
}

void CellArray::mergeLeader(CellItem& target, CellItem& merged) {
  MoShBarDescription* from = merged.description();
  MoShBarDescription* to = target.description();
  if (from == nullptr || to == nullptr) return;
  AcDbObjectIdArray described;
  from->describedObjectIds(described, /*resolve=*/true);
  AcArray<Adesk::Int32> indices;
  from->leaderBarIndices(indices);
  AcGePoint3dArray ends;
  from->leaderEndPoints(ends);
  auto leader = std::make_unique<MoShRefLine>();
  if (!described.isEmpty()) leader->setObjectId(described[0]);
  if (!indices.isEmpty()) leader->setIndex(indices[0]);
  if (!ends.isEmpty()) leader->appendPoint(ends[0]);
  to->addLeaderToNode(0, leader);
}

Acad::ErrorStatus CellArray::assign() {
  const int n = count();
  std::vector<int> keys;
  int ownKeys = 0;
  for (const auto& item : items_) {
    int key = 0;
    const Acad::ErrorStatus keyed = GroupKey(*item, key);
    if (keyed != Acad::eOk) return keyed;
    if (item->isMulti() == 1 || item->description()->isBubbleOnly()) key += ++ownKeys * kOwnKeyStep;
    keys.push_back(key);
  }
  std::vector<AcGePoint2d> points;
  for (const auto& item : items_) {
    AcGePoint3d point;
    const Acad::ErrorStatus found = item->point(point);
    if (found != Acad::eOk) return found;
    points.push_back(Flat(point));
  }
  double w = 0.0;
  double h = 0.0;
  maxDescriptionSize(w, h);

  AcGePoint2dArray cells = cells_;
  AcArray<int> keyArray;
  AcGePoint2dArray pointArray;
  for (int i = 0; i < n; ++i) {
    keyArray.append(keys[static_cast<std::size_t>(i)]);
    pointArray.append(points[static_cast<std::size_t>(i)]);
  }
  AssignCells(cells, keyArray, pointArray, angle_, h, w, /*grouping=*/true, /*diagnostics=*/false);

  std::vector<AcGePoint2d> reorderedPoints;
  std::vector<AcGePoint2d> reorderedCells;
  for (int i = 0; i < pointArray.length(); ++i) reorderedPoints.push_back(pointArray[i]);
  for (int i = 0; i < cells.length(); ++i) reorderedCells.push_back(cells[i]);
  const RestoredCells restored = RestoreItemOrder(points, reorderedPoints, reorderedCells);
  if (restored.inconsistent) FQ_ASSERTION_BOX(L"An array element value changed", kSourceFile, kSourceFile);

  std::vector<AcGePoint2d> incoming;
  for (int c = 0; c < cells_.length(); ++c) incoming.push_back(cells_[c]);
  const std::vector<CellAction> actions = ResolveSharedCells(restored, keys, points, incoming);
  for (int i = 0; i < n; ++i) {
    const CellAction& action = actions[static_cast<std::size_t>(i)];
    if (action.kind == CellAction::kPlace) {
      items_[static_cast<std::size_t>(i)]->description()->placeAt(AcGePoint3d(action.cell.x, action.cell.y, 0.0));
    } else if (action.kind == CellAction::kMergeInto) {
      mergeLeader(*items_[static_cast<std::size_t>(action.target)], *items_[static_cast<std::size_t>(i)]);
    }
  }
  std::vector<std::unique_ptr<CellItem>> kept;
  for (int i = 0; i < n; ++i) {
    if (actions[static_cast<std::size_t>(i)].kind != CellAction::kMergeInto) kept.push_back(std::move(items_[static_cast<std::size_t>(i)]));
  }
  items_ = std::move(kept);
  return Acad::eOk;
}

void CellArray::placeDescriptions(const AcGePoint2dArray& cells, double /*w*/, double /*h*/,
                                  const SchemeCutParams* /*schemes*/) {
  cells_ = cells;
  for (const auto& item : items_) {
    if (item->description() != nullptr) {
      item->description()->setLayers(&bubbleLayer_, &leaderLayer_, &numberLayer_, &textLayer_);
    }
  }
  assign();
  for (const auto& item : items_) {
    MoShBarDescription* description = item->description();
    if (description == nullptr) continue;
    AcDbObjectId id;
    if (AppendToCurrentSpace(description, &id, L"*Model_Space", /*closeEntity=*/true, /*useOpenRecord=*/false) !=
        Acad::eOk) {
      continue;
    }
    OpenedObject<MoShBarDescription> added(id, AcDb::kForRead);
    if (!added) continue;
    added->registerWithObjects();
    if (added->upgradeOpen() == Acad::eOk) added->setCountsAsRuns(false);
  }
}
