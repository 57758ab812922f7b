// The cell array: keys, assignment, the placement and merging of the descriptions, and their way
// into the drawing.
#include "description/commands/automatic/CellArray.h"

#include <algorithm>
#include <map>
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
#include "description/parts/MoShRefLineNode.h"
#include "description/scout/BarCutScout.h"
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

// Twice the signed area of the triangle p, q, r: its sign says on which side of p-q r lies.
double Side(const AcGePoint2d& p, const AcGePoint2d& q, const AcGePoint2d& r) {
  return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// Whether the leader a-b crosses the segment c-d: each one's ends lie strictly on either side
// of the other, and the crossing lies farther than `endGap` from b, where the leader ends on its
// bar (a bar lying on its bar, or drawn through the same point, is not crossed). A segment that
// only touches the other or runs along it does not cross it.
bool LeaderCrosses(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c, const AcGePoint2d& d,
                   double endGap) {
  const auto apart = [](double s, double t) { return (s > 0.0 && t < 0.0) || (s < 0.0 && t > 0.0); };
  const double sc = Side(a, b, c);
  const double sd = Side(a, b, d);
  if (!apart(sc, sd) || !apart(Side(c, d, a), Side(c, d, b))) return false;
  const AcGePoint2d crossing = c + (d - c) * (sc / (sc - sd));
  return crossing.distanceTo(b) > endGap;
}

// The scouts of the described cuts, each loaded once (null: the cut does not load).
using BarScouts = std::map<AcDbObjectId, std::unique_ptr<CBarCutScout>>;

// A placed label: its box, its leaders, each from the bubble's centre to where it ends, and the
// cuts it describes; a crossing nearer than `endGap` to a leader's end does not count, and the
// label keeps as much clear round its box (a tenth of the label's height).
struct PlacedLabel {
  AcDbExtents box;
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> leaders;
  AcDbObjectIdArray cuts;
  double endGap = 0.0;
};

PlacedLabel LabelAt(MoShBarDescription& description) {
  PlacedLabel label{LabelBox(description), {}, AcDbObjectIdArray()};
  label.endGap = (label.box.maxPoint().y - label.box.minPoint().y) / 10.0;
  AcGePoint3dArray ends;
  description.leaderEndPoints(ends);
  const AcGePoint2d centre = Flat(description.position());
  for (const AcGePoint3d& end : ends) label.leaders.emplace_back(centre, Flat(end));
  description.describedObjectIds(label.cuts, /*resolve=*/true);
  return label;
}

// The box grown by the margin on every side.
AcDbExtents Grown(const AcDbExtents& box, double margin) {
  const AcGeVector3d by(margin, margin, 0.0);
  return AcDbExtents(box.minPoint() - by, box.maxPoint() + by);
}

// Two labels in each other's way: the first one's box, with its clearance (as its end gap) round
// it, meets the other's, a leader of one runs through the other, or leaders of both cross.
bool InTheWay(const PlacedLabel& a, const PlacedLabel& b) {
  if (BoxesMeet(Grown(a.box, a.endGap), b.box)) return true;
  for (const auto& [from, to] : a.leaders) {
    if (SegmentMeetsBox(from, to, b.box)) return true;
    for (const auto& [otherFrom, otherTo] : b.leaders) {
      if (LeaderCrosses(from, to, otherFrom, otherTo, a.endGap) &&
          LeaderCrosses(otherFrom, otherTo, from, to, b.endGap)) {
        return true;
      }
    }
  }
  for (const auto& [from, to] : b.leaders) {
    if (SegmentMeetsBox(from, to, a.box)) return true;
  }
  return false;
}

// A label in the way of a line already drawn: the line runs through its box or its clearance (a
// label does not stand on a dimension's lines, a leader or a bar), or a leader of it crosses a
// bar of a cut it does not describe (it reaches its bar from the free side, not across the
// section).
bool InTheWay(const PlacedLabel& label, const LineInTheWay& line) {
  if (SegmentMeetsBox(line.from, line.to, Grown(label.box, label.endGap))) return true;
  if (!line.bar || label.cuts.contains(line.owner)) return false;
  return std::any_of(label.leaders.begin(), label.leaders.end(), [&](const auto& leader) {
    return LeaderCrosses(leader.first, leader.second, line.from, line.to, label.endGap);
  });
}

// The point of the leader's bar nearest to the point; false when the leader's cut does not load.
bool NearestOnBar(const MoShRefLine& leader, const AcGePoint2d& point, BarScouts& scouts, AcGePoint3d& nearest) {
  auto found = scouts.find(leader.objectId());
  if (found == scouts.end()) {
    auto scout = std::make_unique<CBarCutScout>();
    if (scout->load(leader.objectId()) != Acad::eOk) scout.reset();
    found = scouts.emplace(leader.objectId(), std::move(scout)).first;
  }
  if (found->second == nullptr) return false;
  const Adesk::Int32 bar = leader.index();
  return found->second->nearestPoint(AcGePoint3d(point.x, point.y, 0.0), nearest, nullptr, nullptr,
                                     bar >= 0 ? &bar : nullptr, leader.objectId()) == Acad::eOk;
}

// Calls the visitor with every leader of the description that has a point.
template <class Visit>
void ForEachLeader(MoShBarDescription& description, Visit visit) {
  for (int i = 0; i < description.nodeCount(); ++i) {
    const MoShRefLineNode* node = description.nodeAt(i);
    for (int j = 0; node != nullptr && j < node->leaderCount(); ++j) {
      MoShRefLine* leader = description.leaderAt(i, j);
      if (leader != nullptr && leader->pointCount() > 0) visit(*leader);
    }
  }
}

// Each leader of the description ends on its bar where the bar comes nearest to the bubble: a
// bar seen lengthwise is reached from the side the label stands on, not across the section. A
// leader whose cut does not load keeps its end.
void ReachBarsFromTheBubble(MoShBarDescription& description, BarScouts& scouts) {
  const AcGePoint2d centre = Flat(description.position());
  ForEachLeader(description, [&](MoShRefLine& leader) {
    AcGePoint3d nearest;
    if (NearestOnBar(leader, centre, scouts, nearest)) {
      leader.setPointAt(0, AcGePoint3d(nearest.x, nearest.y, leader.pointAt(0).z));
    }
  });
}

// How far the cell's centre lies from the bars the description's leaders reach, summed over
// its leaders (a leader whose cut does not load measures to its end).
double ReachFrom(MoShBarDescription& description, const AcGePoint2d& cell, BarScouts& scouts) {
  double reach = 0.0;
  ForEachLeader(description, [&](MoShRefLine& leader) {
    AcGePoint3d nearest = leader.pointAt(0);
    static_cast<void>(NearestOnBar(leader, cell, scouts, nearest));
    reach += cell.distanceTo(Flat(nearest));
  });
  return reach;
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
  std::vector<std::optional<AcGePoint2d>> keptCells;
  for (int i = 0; i < n; ++i) {
    const CellAction& action = actions[static_cast<std::size_t>(i)];
    if (action.kind == CellAction::kMergeInto) continue;
    kept.push_back(std::move(items_[static_cast<std::size_t>(i)]));
    keptCells.push_back(action.kind == CellAction::kPlace ? std::optional<AcGePoint2d>(action.cell) : std::nullopt);
  }
  items_ = std::move(kept);
  KeepLabelsApart(keptCells, incoming);
  return Acad::eOk;
}

// A description's label lies where its own layout puts it: its bubble beside the cell's centre
// and its rows on the side away from its leaders, which may leave the cell. A label that meets
// what stands before it (a label placed before it or one already in the drawing: the boxes
// meet, a leader runs through the other or leaders cross; a line of the drawing runs through
// its box; a leader crosses a bar it does not describe) moves to the cell that came in, in use
// by no item, where it meets nothing, the cell nearest to its bars first; when there is no such
// cell, to the one where it meets fewer than in its own and fewest, the nearer first on equal
// counts; else it stays. Wherever it stands, each leader ends where its bar comes nearest to the
// bubble.
void CellArray::KeepLabelsApart(const std::vector<std::optional<AcGePoint2d>>& cells,
                                const std::vector<AcGePoint2d>& incoming) {
  std::vector<PlacedLabel> placed;
  for (const AcDbExtents& box : surroundings_.boxes) placed.push_back(PlacedLabel{box, {}, AcDbObjectIdArray()});
  std::vector<AcGePoint2d> inUse;
  for (const std::optional<AcGePoint2d>& cell : cells) {
    if (cell) inUse.push_back(*cell);
  }
  const auto used = [&](const AcGePoint2d& cell) {
    return std::any_of(inUse.begin(), inUse.end(), [&](const AcGePoint2d& u) { return u.isEqualTo(cell); });
  };
  const auto meets = [&](const PlacedLabel& label) {
    std::size_t count = 0;
    for (const PlacedLabel& other : placed) count += InTheWay(label, other) ? 1 : 0;
    for (const LineInTheWay& line : surroundings_.lines) count += InTheWay(label, line) ? 1 : 0;
    return count;
  };
  BarScouts scouts;
  const auto placeAt = [&](MoShBarDescription& description, const AcGePoint2d& cell) {
    description.placeAt(AcGePoint3d(cell.x, cell.y, 0.0));
    ReachBarsFromTheBubble(description, scouts);
    return LabelAt(description);
  };
  for (std::size_t i = 0; i < items_.size(); ++i) {
    MoShBarDescription* description = items_[i]->description();
    if (description == nullptr) continue;
    if (cells[i]) ReachBarsFromTheBubble(*description, scouts);
    PlacedLabel label = LabelAt(*description);
    std::size_t least = cells[i] ? meets(label) : 0;
    if (least > 0) {
      // The free cells by how far their centres lie from the bars the leaders reach, nearest
      // first; the label is tried there in that order until it meets nothing.
      std::vector<std::pair<double, AcGePoint2d>> candidates;
      for (const AcGePoint2d& cell : incoming) {
        if (!used(cell)) candidates.emplace_back(ReachFrom(*description, cell, scouts), cell);
      }
      std::stable_sort(candidates.begin(), candidates.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      std::optional<AcGePoint2d> best;
      for (const auto& [reach, cell] : candidates) {
        const std::size_t count = meets(placeAt(*description, cell));
        if (count >= least) continue;
        least = count;
        best = cell;
        if (least == 0) break;
      }
      const AcGePoint2d chosen = best ? *best : *cells[i];
      if (best) inUse.push_back(*best);
      label = placeAt(*description, chosen);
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
