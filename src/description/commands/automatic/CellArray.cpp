// The cell array: keys, assignment, the placement and merging of the descriptions, and their way
// into the drawing.
#include "description/commands/automatic/CellArray.h"

#include <algorithm>
#include <optional>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbExtents.h"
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

// The box of a description's bubble and label rows, laid out where it stands (the leaders add
// nothing to it).
AcDbExtents LabelBox(MoShBarDescription& description) {
  static_cast<void>(description.relayout());
  AcDbExtents box;
  static_cast<void>(description.getGeomExtents(box));
  return box;
}

// Whether two label boxes overlap by more than a touch.
bool BoxesMeet(const AcDbExtents& a, const AcDbExtents& b) {
  constexpr double kTouch = 1e-6;
  return a.minPoint().x < b.maxPoint().x - kTouch && b.minPoint().x < a.maxPoint().x - kTouch &&
         a.minPoint().y < b.maxPoint().y - kTouch && b.minPoint().y < a.maxPoint().y - kTouch;
}

// Whether the segment runs through the inside of the box (clipped to its slab on each axis).
bool SegmentMeetsBox(const AcGePoint2d& from, const AcGePoint2d& to, const AcDbExtents& box) {
  constexpr double kTouch = 1e-6;
  double enter = 0.0;
  double leave = 1.0;
  const double start[2] = {from.x, from.y};
  const double delta[2] = {to.x - from.x, to.y - from.y};
  const double low[2] = {box.minPoint().x + kTouch, box.minPoint().y + kTouch};
  const double high[2] = {box.maxPoint().x - kTouch, box.maxPoint().y - kTouch};
  for (int axis = 0; axis < 2; ++axis) {
    if (delta[axis] == 0.0) {
      if (start[axis] <= low[axis] || start[axis] >= high[axis]) return false;
      continue;
    }
    double t1 = (low[axis] - start[axis]) / delta[axis];
    double t2 = (high[axis] - start[axis]) / delta[axis];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter >= leave) return false;
  }
  return true;
}

// A placed label: its box and its leaders, each from the bubble's centre to where it ends.
struct PlacedLabel {
  AcDbExtents box;
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> leaders;
};

PlacedLabel LabelAt(MoShBarDescription& description) {
  PlacedLabel label{LabelBox(description), {}};
  AcGePoint3dArray ends;
  description.leaderEndPoints(ends);
  const AcGePoint2d centre = Flat(description.position());
  for (const AcGePoint3d& end : ends) label.leaders.emplace_back(centre, Flat(end));
  return label;
}

// Two labels in each other's way: their boxes meet, or a leader of one runs through the other.
bool InTheWay(const PlacedLabel& a, const PlacedLabel& b) {
  if (BoxesMeet(a.box, b.box)) return true;
  for (const auto& [from, to] : a.leaders) {
    if (SegmentMeetsBox(from, to, b.box)) return true;
  }
  for (const auto& [from, to] : b.leaders) {
    if (SegmentMeetsBox(from, to, a.box)) return true;
  }
  return false;
}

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
  const std::vector<CellAction> actions = ResolveSharedCells(restored, keys, points, incoming, CellFrame{angle_, w, h});
  for (int i = 0; i < n; ++i) {
    const CellAction& action = actions[static_cast<std::size_t>(i)];
    if (action.kind == CellAction::kPlace) {
      items_[static_cast<std::size_t>(i)]->description()->placeAt(AcGePoint3d(action.cell.x, action.cell.y, 0.0));
    } else if (action.kind == CellAction::kMergeInto) {
      mergeLeader(*items_[static_cast<std::size_t>(action.target)], *items_[static_cast<std::size_t>(i)]);
    }
  }
  std::vector<std::unique_ptr<CellItem>> kept;
  std::vector<AcGePoint2d> keptPoints;
  std::vector<std::optional<AcGePoint2d>> keptCells;
  for (int i = 0; i < n; ++i) {
    const CellAction& action = actions[static_cast<std::size_t>(i)];
    if (action.kind == CellAction::kMergeInto) continue;
    kept.push_back(std::move(items_[static_cast<std::size_t>(i)]));
    keptPoints.push_back(points[static_cast<std::size_t>(i)]);
    keptCells.push_back(action.kind == CellAction::kPlace ? std::optional<AcGePoint2d>(action.cell) : std::nullopt);
  }
  items_ = std::move(kept);
  KeepLabelsApart(keptPoints, keptCells, incoming);
  return Acad::eOk;
}

// A description's label lies where its own layout puts it: its bubble beside the cell's centre
// and its rows on the side away from its leaders, which may leave the cell. A label in the way
// of one placed before it or of a text already in the drawing (the boxes meet, or a leader of
// one runs through the other) moves to
// the nearest cell that came in, in use by no item, where it is in the way of none; it stays
// when there is no such cell.
void CellArray::KeepLabelsApart(const std::vector<AcGePoint2d>& points,
                                const std::vector<std::optional<AcGePoint2d>>& cells,
                                const std::vector<AcGePoint2d>& incoming) {
  std::vector<PlacedLabel> placed;
  for (const AcDbExtents& text : textsInTheWay_) placed.push_back(PlacedLabel{text, {}});
  std::vector<AcGePoint2d> inUse;
  for (const std::optional<AcGePoint2d>& cell : cells) {
    if (cell) inUse.push_back(*cell);
  }
  const auto used = [&](const AcGePoint2d& cell) {
    return std::any_of(inUse.begin(), inUse.end(), [&](const AcGePoint2d& u) { return u.isEqualTo(cell); });
  };
  const auto inTheWay = [&](const PlacedLabel& label) {
    return std::any_of(placed.begin(), placed.end(), [&](const PlacedLabel& other) { return InTheWay(label, other); });
  };
  for (std::size_t i = 0; i < items_.size(); ++i) {
    MoShBarDescription* description = items_[i]->description();
    if (description == nullptr) continue;
    PlacedLabel label = LabelAt(*description);
    if (cells[i] && inTheWay(label)) {
      std::vector<AcGePoint2d> candidates;
      for (const AcGePoint2d& cell : incoming) {
        if (!used(cell)) candidates.push_back(cell);
      }
      std::stable_sort(candidates.begin(), candidates.end(), [&](const AcGePoint2d& a, const AcGePoint2d& b) {
        return points[i].distanceTo(a) < points[i].distanceTo(b);
      });
      bool moved = false;
      for (const AcGePoint2d& cell : candidates) {
        description->placeAt(AcGePoint3d(cell.x, cell.y, 0.0));
        PlacedLabel there = LabelAt(*description);
        if (inTheWay(there)) continue;
        label = std::move(there);
        inUse.push_back(cell);
        moved = true;
        break;
      }
      if (!moved) {
        description->placeAt(AcGePoint3d(cells[i]->x, cells[i]->y, 0.0));
        label = LabelAt(*description);
      }
    }
    placed.push_back(std::move(label));
  }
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
