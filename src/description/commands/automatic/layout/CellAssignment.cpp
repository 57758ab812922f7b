// The cell assignment: nearest distances, the greedy choice, the crossing removal and the
// grouping by key. Bucket searches (PointGrid, LeaderGrid) only narrow which cells or leaders a
// rule looks at; the rule decides as it would over the whole list, ties included.
#include "description/commands/automatic/layout/CellAssignment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <vector>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "description/commands/automatic/layout/CellCentres.h"
#include "description/commands/automatic/layout/LeaderGrid.h"
#include "description/commands/automatic/layout/PointGrid.h"
#include "description/commands/automatic/layout/SumOfDistances.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// What a bound must clear before a search stops: far above the rounding of the sums compared.
double Slack(double value) { return 1e-9 * (1.0 + std::fabs(value)); }

AcGePoint3d Spatial(const AcGePoint2d& point) { return AcGePoint3d(point.x, point.y, 0.0); }

// The lists of AssignCells, item by item.
struct Items {
  std::vector<AcGePoint2d> points;
  std::vector<int> keys;
  std::vector<AcGePoint2d> cells;

  int count() const { return static_cast<int>(points.size()); }
  void reorder(const std::vector<int>& order) {
    Items sorted;
    for (int i : order) {
      sorted.points.push_back(points[static_cast<std::size_t>(i)]);
      sorted.keys.push_back(keys[static_cast<std::size_t>(i)]);
      if (!cells.empty()) sorted.cells.push_back(cells[static_cast<std::size_t>(i)]);
    }
    *this = std::move(sorted);
  }
};

double GridSide(double w, double h) {
  const double side = std::max(std::fabs(w), std::fabs(h));
  return std::isfinite(side) && side > 0.0 ? side : 1.0;
}

// Step 2: the distance from every point to its nearest cell.
std::vector<double> NearestCellDistances(const Items& items, const std::vector<AcGePoint2d>& cells, double side) {
  PointGrid grid(side);
  for (std::size_t c = 0; c < cells.size(); ++c) grid.insert(static_cast<int>(c), cells[c]);
  std::vector<double> nearest;
  for (const AcGePoint2d& point : items.points) {
    double best = kInfinity;
    grid.visitRings(
        point,
        [&](int c) { best = std::min(best, point.distanceTo(cells[static_cast<std::size_t>(c)])); },
        [&](double least) { return least > best; });
    nearest.push_back(best);
  }
  return nearest;
}

// Step 4: every item in turn takes the free cell of the least measure, the first listed on
// equal measures. The free cells keep the order they came in, so "first" is the lowest index. A
// taken cell makes every cell that overlaps it no longer free: an item takes one of those only
// when no cell clear of the taken ones is left.
std::vector<AcGePoint2d> GreedyCells(const Items& items, const std::vector<AcGePoint2d>& cells, double angle, double w,
                                     double h) {
  const AcGeVector2d direction(std::cos(angle), std::sin(angle));
  const double largestHalf = std::max(std::fabs(w), std::fabs(h)) / 2.0;
  const double reach = std::hypot(w, h);
  PointGrid untaken(GridSide(w, h));
  PointGrid clear(GridSide(w, h));
  for (std::size_t c = 0; c < cells.size(); ++c) {
    untaken.insert(static_cast<int>(c), cells[c]);
    clear.insert(static_cast<int>(c), cells[c]);
  }
  std::vector<bool> isClear(cells.size(), true);
  const auto best = [&](const PointGrid& free, const AcGePoint2d& point) {
    double least = kInfinity;
    int bestCell = -1;
    free.visitRings(
        point,
        [&](int c) {
          const double d = CellDistance(point, cells[static_cast<std::size_t>(c)], direction, w, h);
          if (d < least || (d == least && c < bestCell) || bestCell < 0) {
            least = d;
            bestCell = c;
          }
        },
        [&](double bound) { return bestCell >= 0 && bound - largestHalf > least + Slack(least); });
    return bestCell;
  };
  std::vector<AcGePoint2d> chosen;
  for (const AcGePoint2d& point : items.points) {
    int bestCell = best(clear, point);
    if (bestCell < 0) bestCell = best(untaken, point);
    if (bestCell < 0) break;
    const AcGePoint2d& taken = cells[static_cast<std::size_t>(bestCell)];
    untaken.erase(bestCell, taken);
    std::vector<int> covered;
    clear.visitNear(taken, taken, reach, [&](int c) {
      if (c == bestCell || CellsOverlap(taken, cells[static_cast<std::size_t>(c)], angle, w, h)) covered.push_back(c);
    });
    if (isClear[static_cast<std::size_t>(bestCell)]) covered.push_back(bestCell);
    for (int c : covered) {
      if (!isClear[static_cast<std::size_t>(c)]) continue;
      isClear[static_cast<std::size_t>(c)] = false;
      clear.erase(c, cells[static_cast<std::size_t>(c)]);
    }
    chosen.push_back(taken);
  }
  return chosen;
}

// Step 6: passes of the crossing removal until one finds no crossing or n * n + 1 were made.
// Before a pass every item below `from` is known to meet no leader: a swap changes only the
// two leaders swapped, so the next pass need look below them only at those their new leaders meet.
void Untangle(Items& items, double side) {
  const int n = items.count();
  LeaderGrid grid(side * 2.0);
  for (int i = 0; i < n; ++i) grid.insert(i, items.points[static_cast<std::size_t>(i)], items.cells[static_cast<std::size_t>(i)]);
  const auto cross = [&](int a, int b) {
    return LeadersCross(items.points[static_cast<std::size_t>(a)], items.cells[static_cast<std::size_t>(a)],
                        items.points[static_cast<std::size_t>(b)], items.cells[static_cast<std::size_t>(b)]);
  };
  const long long passes = static_cast<long long>(n) * n + 1;
  int from = 0;
  for (long long pass = 0; pass < passes; ++pass) {
    int first = -1;
    int partner = -1;
    for (int i = from; i < n && first < 0; ++i) {
      for (int j : grid.candidates(items.points[static_cast<std::size_t>(i)], items.cells[static_cast<std::size_t>(i)])) {
        if (j != i && (partner < 0 || j < partner) && cross(i, j)) partner = j;
      }
      if (partner >= 0) first = i;
    }
    if (first < 0) return;
    for (int s : {first, partner}) grid.erase(s, items.points[static_cast<std::size_t>(s)], items.cells[static_cast<std::size_t>(s)]);
    std::swap(items.cells[static_cast<std::size_t>(first)], items.cells[static_cast<std::size_t>(partner)]);
    for (int s : {first, partner}) grid.insert(s, items.points[static_cast<std::size_t>(s)], items.cells[static_cast<std::size_t>(s)]);
    from = first;
    for (int s : {first, partner}) {
      for (int a : grid.candidates(items.points[static_cast<std::size_t>(s)], items.cells[static_cast<std::size_t>(s)])) {
        if (a < from && a != s && cross(a, s)) from = a;
      }
    }
  }
}

// A point in the frame turned by minus the angle.
AcGePoint2d Turned(const AcGePoint2d& point, double angle) { return AcGePoint2d(point).rotateBy(-angle); }

// Step 7.1: the clusters of each key; the new item order and every member given its cluster's cell.
void GatherClusters(Items& items, double angle, double w, double h) {
  const int n = items.count();
  std::vector<int> keyOrder;  // keys by first item
  std::unordered_map<int, std::vector<int>> byKey;
  for (int i = 0; i < n; ++i) {
    std::vector<int>& members = byKey[items.keys[static_cast<std::size_t>(i)]];
    if (members.empty()) keyOrder.push_back(items.keys[static_cast<std::size_t>(i)]);
    members.push_back(i);
  }
  const double reach = std::max(std::fabs(w), std::fabs(h)) + 2e-6;
  std::vector<int> order;
  std::vector<AcGePoint2d> cells;
  for (int key : keyOrder) {
    const std::vector<int>& ofKey = byKey[key];
    const int m = static_cast<int>(ofKey.size());
    std::vector<AcGePoint2d> turned;
    PointGrid grid(reach * 1.001);
    for (int t = 0; t < m; ++t) {
      turned.push_back(Turned(items.cells[static_cast<std::size_t>(ofKey[static_cast<std::size_t>(t)])], angle));
      grid.insert(t, turned.back());
    }
    std::vector<bool> clustered(static_cast<std::size_t>(m), false);
    for (int start = 0; start < m; ++start) {
      if (clustered[static_cast<std::size_t>(start)]) continue;
      // A later item joins when it touches a member that joined before it: taking the
      // candidates in item order, every member below a candidate has had its turn to find it.
      std::vector<int> cluster;
      std::vector<int> waiting{start};
      while (!waiting.empty()) {
        std::pop_heap(waiting.begin(), waiting.end(), std::greater<>());
        const int t = waiting.back();
        waiting.pop_back();
        if (clustered[static_cast<std::size_t>(t)]) continue;
        clustered[static_cast<std::size_t>(t)] = true;
        cluster.push_back(t);
        const AcGePoint2d& at = turned[static_cast<std::size_t>(t)];
        grid.visitNear(at, at, reach, [&](int u) {
          if (u <= t || clustered[static_cast<std::size_t>(u)]) return;
          if (!CellsTouch(items.cells[static_cast<std::size_t>(ofKey[static_cast<std::size_t>(t)])],
                          items.cells[static_cast<std::size_t>(ofKey[static_cast<std::size_t>(u)])], angle, w, h)) {
            return;
          }
          waiting.push_back(u);
          std::push_heap(waiting.begin(), waiting.end(), std::greater<>());
        });
      }
      std::sort(cluster.begin(), cluster.end());
      std::vector<AcGePoint2d> memberCells;
      std::vector<AcGePoint2d> memberPoints;
      for (int t : cluster) {
        memberCells.push_back(items.cells[static_cast<std::size_t>(ofKey[static_cast<std::size_t>(t)])]);
        memberPoints.push_back(items.points[static_cast<std::size_t>(ofKey[static_cast<std::size_t>(t)])]);
      }
      const SumOfDistances sums(memberPoints);
      const int least = sums.leastOf(memberCells, kInfinity);
      const AcGePoint2d cell = memberCells[static_cast<std::size_t>(std::max(least, 0))];
      for (int t : cluster) {
        order.push_back(ofKey[static_cast<std::size_t>(t)]);
        cells.push_back(cell);
      }
    }
  }
  items.reorder(order);
  items.cells = std::move(cells);
}

// The groups of the walks of steps 7.3 and 7.4: an item and every later item with an equal cell.
class CellGroups {
 public:
  explicit CellGroups(const Items& items) : visited_(items.points.size(), false) {
    for (int i = 0; i < items.count(); ++i) {
      const AcGePoint2d& cell = items.cells[static_cast<std::size_t>(i)];
      int slot = -1;
      for (int candidate : equal_.matches(cell)) slot = slot < 0 ? candidate : slot;
      if (slot < 0) {
        equal_.add(cell);
        slot = equal_.count() - 1;
        members_.emplace_back();
      }
      members_[static_cast<std::size_t>(slot)].push_back(i);
    }
  }
  // The group starting at the item (the item and the later ones with its cell when it was
  // grouped); empty when an earlier group took the item.
  std::vector<int> groupAt(int i, const Items& items) {
    std::vector<int> group;
    if (visited_[static_cast<std::size_t>(i)]) return group;
    for (int slot : equal_.matches(items.cells[static_cast<std::size_t>(i)])) {
      for (int member : members_[static_cast<std::size_t>(slot)]) {
        if (member >= i && !visited_[static_cast<std::size_t>(member)]) group.push_back(member);
      }
    }
    std::sort(group.begin(), group.end());
    group.erase(std::unique(group.begin(), group.end()), group.end());
    if (group.empty() || group.front() != i) group.insert(group.begin(), i);
    for (int member : group) visited_[static_cast<std::size_t>(member)] = true;
    return group;
  }

 private:
  CellCentres equal_;
  std::vector<std::vector<int>> members_;
  std::vector<bool> visited_;
};

// Step 7.3: each group moves to the free cell of the least sum of distances to its points, when
// that sum is below the group's own. A free cell is one that came in and overlaps no cell in use;
// the cell a group takes, and those overlapping it, are no longer free.
void TakeBetterCells(Items& items, const std::vector<AcGePoint2d>& incoming, double angle, double w, double h,
                     double side) {
  const double reach = std::hypot(w, h);
  PointGrid used(side);
  for (int i = 0; i < items.count(); ++i) used.insert(i, items.cells[static_cast<std::size_t>(i)]);
  const auto coveredByUse = [&](const AcGePoint2d& cell) {
    bool covered = false;
    used.visitNear(cell, cell, reach, [&](int i) {
      const AcGePoint2d& inUse = items.cells[static_cast<std::size_t>(i)];
      covered = covered || inUse.isEqualTo(cell) || CellsOverlap(inUse, cell, angle, w, h);
    });
    return covered;
  };
  std::vector<AcGePoint2d> free;
  for (const AcGePoint2d& cell : incoming) {
    if (!coveredByUse(cell)) free.push_back(cell);
  }
  PointGrid grid(side);
  std::vector<bool> isFree(free.size(), true);
  for (std::size_t f = 0; f < free.size(); ++f) grid.insert(static_cast<int>(f), free[f]);
  CellGroups groups(items);
  for (int i = 0; i < items.count(); ++i) {
    const std::vector<int> group = groups.groupAt(i, items);
    if (group.empty()) continue;
    std::vector<AcGePoint2d> points;
    for (int member : group) points.push_back(items.points[static_cast<std::size_t>(member)]);
    const SumOfDistances sums(points);
    const double own = sums.at(items.cells[static_cast<std::size_t>(i)]);
    const int f = sums.leastBelow(grid, free, own);
    if (f < 0) continue;
    const AcGePoint2d taken = free[static_cast<std::size_t>(f)];
    std::vector<int> covered{f};
    grid.visitNear(taken, taken, reach, [&](int c) {
      if (c != f && CellsOverlap(taken, free[static_cast<std::size_t>(c)], angle, w, h)) covered.push_back(c);
    });
    for (int c : covered) {
      if (!isFree[static_cast<std::size_t>(c)]) continue;
      isFree[static_cast<std::size_t>(c)] = false;
      grid.erase(c, free[static_cast<std::size_t>(c)]);
    }
    for (int member : group) items.cells[static_cast<std::size_t>(member)] = taken;
  }
}

// Step 7.4: a group whose leaders would run through the cell of another item of its key takes
// that item's cell.
void JoinCrossedDescriptions(Items& items, double angle, double w, double h) {
  const double halfDiagonal = std::hypot(w, h) / 2.0 + 1e-6;
  std::unordered_map<int, PointGrid> byKey;
  for (int i = 0; i < items.count(); ++i) {
    auto found = byKey.try_emplace(items.keys[static_cast<std::size_t>(i)], GridSide(w, h)).first;
    found->second.insert(i, items.cells[static_cast<std::size_t>(i)]);
  }
  CellGroups groups(items);
  for (int i = 0; i < items.count(); ++i) {
    const std::vector<int> group = groups.groupAt(i, items);
    if (group.empty()) continue;
    const AcGePoint2d groupCell = items.cells[static_cast<std::size_t>(i)];
    const int key = items.keys[static_cast<std::size_t>(i)];
    PointGrid& ofKey = byKey.at(key);
    int after = -1;  // items up to here were looked at
    for (;;) {
      const AcGePoint2d at = items.cells[static_cast<std::size_t>(i)];  // the members' common cell
      std::vector<int> candidates;
      for (int member : group) {
        const AcGePoint2d& point = items.points[static_cast<std::size_t>(member)];
        const AcGePoint2d low(std::min(at.x, point.x), std::min(at.y, point.y));
        const AcGePoint2d high(std::max(at.x, point.x), std::max(at.y, point.y));
        ofKey.visitNear(low, high, halfDiagonal, [&](int j) {
          if (j > after) candidates.push_back(j);
        });
      }
      std::sort(candidates.begin(), candidates.end());
      candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
      int met = -1;
      for (int j : candidates) {
        const AcGePoint2d& cell = items.cells[static_cast<std::size_t>(j)];
        if (cell.isEqualTo(groupCell)) continue;
        for (int member : group) {
          if (LeaderMeetsCell(at, items.points[static_cast<std::size_t>(member)], cell, angle, w, h)) {
            met = j;
            break;
          }
        }
        if (met >= 0) break;
      }
      if (met < 0) break;
      const AcGePoint2d target = items.cells[static_cast<std::size_t>(met)];
      for (int member : group) {
        ofKey.erase(member, items.cells[static_cast<std::size_t>(member)]);
        items.cells[static_cast<std::size_t>(member)] = target;
        ofKey.insert(member, target);
      }
      after = met;
    }
  }
}

void DrawLeaders(const Items& items) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, database->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return;
  for (int i = 0; i < items.count(); ++i) {
    auto* line = new AcDbLine(Spatial(items.points[static_cast<std::size_t>(i)]), Spatial(items.cells[static_cast<std::size_t>(i)]));
    line->setColorIndex(2);
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, line) != Acad::eOk) {
      delete line;
      continue;
    }
    line->close();
  }
  space->close();
}

}  // namespace

double CellDistance(const AcGePoint2d& point, const AcGePoint2d& cell, const AcGeVector2d& textDirection, double w,
                    double h) {
  const double distance = point.distanceTo(cell);
  return textDirection.angleTo(cell - point) < 2.3561944901923426 ? distance - h / 2.0 : distance - w / 2.0;
}

bool LeadersCross(const AcGePoint2d& point1, const AcGePoint2d& cell1, const AcGePoint2d& point2,
                  const AcGePoint2d& cell2) {
  const AcDbLine first(Spatial(point1), Spatial(cell1));
  const AcDbLine second(Spatial(point2), Spatial(cell2));
  AcGePoint3dArray points;
  first.intersectWith(&second, AcDb::kOnBothOperands, points);
  return !points.isEmpty();
}

bool CellsTouch(const AcGePoint2d& a, const AcGePoint2d& b, double angle, double w, double h) {
  const AcGeVector2d apart = AcGeVector2d(b - a).rotateBy(-angle);
  return std::fabs(apart.x) < w + 1e-6 && std::fabs(apart.y) < h + 1e-6;
}

bool CellsOverlap(const AcGePoint2d& a, const AcGePoint2d& b, double angle, double w, double h) {
  const AcGeVector2d apart = AcGeVector2d(b - a).rotateBy(-angle);
  return std::fabs(apart.x) < w - 1e-6 && std::fabs(apart.y) < h - 1e-6;
}

bool LeaderMeetsCell(const AcGePoint2d& from, const AcGePoint2d& to, const AcGePoint2d& cell, double angle, double w,
                     double h) {
  const AcGeVector2d along = AcGeVector2d(std::cos(angle), std::sin(angle)) * (w / 2.0);
  const AcGeVector2d across = AcGeVector2d(-std::sin(angle), std::cos(angle)) * (h / 2.0);
  AcDbPolyline rectangle;
  rectangle.addVertexAt(0, cell - along - across);
  rectangle.addVertexAt(1, cell + along - across);
  rectangle.addVertexAt(2, cell + along + across);
  rectangle.addVertexAt(3, cell - along + across);
  rectangle.setClosed(Adesk::kTrue);
  const AcDbLine leader(Spatial(from), Spatial(to));
  AcGePoint3dArray points;
  rectangle.intersectWith(&leader, AcDb::kOnBothOperands, points);
  return !points.isEmpty();
}

bool UntangleLeaders(int n, const AcGePoint2dArray& points, AcGePoint2dArray& cells) {
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      if (j == i || !LeadersCross(points[i], cells[i], points[j], cells[j])) continue;
      std::swap(cells[i], cells[j]);
      return false;
    }
  }
  return true;
}

int AssignCells(AcGePoint2dArray& cells, AcArray<int>& keys, AcGePoint2dArray& points, double angle, double h,
                double w, bool grouping, bool diagnostics) {
  const int n = points.length();
  if (keys.length() != n || cells.length() < n) return 3;
  Items items;
  for (int i = 0; i < n; ++i) {
    items.points.push_back(points[i]);
    items.keys.push_back(keys[i]);
  }
  std::vector<AcGePoint2d> incoming;
  for (int c = 0; c < cells.length(); ++c) incoming.push_back(cells[c]);
  const double side = GridSide(w, h);

  const std::vector<double> nearest = NearestCellDistances(items, incoming, side);
  std::vector<int> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return nearest[static_cast<std::size_t>(a)] > nearest[static_cast<std::size_t>(b)];
  });
  items.reorder(order);
  items.cells = GreedyCells(items, incoming, angle, w, h);
  Untangle(items, side);
  if (grouping) {
    GatherClusters(items, angle, w, h);
    TakeBetterCells(items, incoming, angle, w, h, side);
    JoinCrossedDescriptions(items, angle, w, h);
  }
  if (diagnostics) DrawLeaders(items);

  cells.removeAll();
  keys.removeAll();
  points.removeAll();
  for (int i = 0; i < n; ++i) {
    cells.append(items.cells[static_cast<std::size_t>(i)]);
    keys.append(items.keys[static_cast<std::size_t>(i)]);
    points.append(items.points[static_cast<std::size_t>(i)]);
  }
  return 0;
}
