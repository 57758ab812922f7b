// The cell assignment written straight from its rules, every list walked whole: what the
// bucketed assignment must answer on any layout. Shared by the assignment tests.
#pragma once
#include <cmath>
#include <limits>
#include <vector>

#include "description/commands/automatic/layout/CellAssignment.h"

namespace layout_test {

// Works out a cell assignment in plain steps, as the yardstick for the faster one. Points are
// ordered farthest first, choose cells greedily, have crossing leaders untangled and are clustered
// by key; then whole groups move to better free cells or join a description of their key that
// their leaders meet. Each step starts from the cells the previous one left, so the order of steps
// is part of the answer. In the result, entry i of the three lists belongs to one item, but the
// items no longer stand in their incoming order.
struct DirectItems {
  std::vector<AcGePoint2d> cells;
  std::vector<int> keys;
  std::vector<AcGePoint2d> points;
};

// Takes the lists by value because it reorders them. There must be at least as many cells as
// points, and one key per point. Mind the order of sizes: h before w here, but w before h in the
// cell helpers.
inline DirectItems DirectAssignCells(std::vector<AcGePoint2d> cells, std::vector<int> keys,
                                     std::vector<AcGePoint2d> points, double angle, double h, double w) {
  const int n = static_cast<int>(points.size());
  // The greedy step reorders and shortens cells, while the search for free cells needs the full
  // list in its first order, as ties go to the earlier cell.
  const std::vector<AcGePoint2d> incoming = cells;
  // Nearest distances and the order, farthest first, equal ones as they came.
  std::vector<double> nearest;
  for (const AcGePoint2d& p : points) {
    double best = std::numeric_limits<double>::infinity();
    for (const AcGePoint2d& c : cells) best = std::min(best, p.distanceTo(c));
    nearest.push_back(best);
  }
  // An insertion sort with a strict comparison, so equal distances are never swapped. The three
  // lists move together to keep each item whole. Nearest distances 1, 3, 3 become 3, 3, 1 with the
  // two threes in their old order.
  for (int i = 1; i < n; ++i) {
    for (int j = i; j > 0 && nearest[j - 1] < nearest[j]; --j) {
      std::swap(nearest[j - 1], nearest[j]);
      std::swap(points[j - 1], points[j]);
      std::swap(keys[j - 1], keys[j]);
    }
  }
  // Greedy choice over the free cells at positions e and later: those clear of the cells taken
  // first, any of them when none is clear.
  const AcGeVector2d direction(std::cos(angle), std::sin(angle));
  const auto clearOfTaken = [&](int e, int f) {
    for (int t = 0; t < e; ++t) {
      if (CellsOverlap(cells[t], cells[f], angle, w, h)) return false;
    }
    return true;
  };
  for (int e = 0; e < n; ++e) {
    int best = -1;
    double bestD = std::numeric_limits<double>::infinity();
    // The first round admits just cells clear of those taken, at positions 0 to e - 1. The second,
    // reached when the first finds none, admits the overlapping ones too, so an item always gets a
    // cell.
    for (bool anyCell : {false, true}) {
      for (int f = e; f < static_cast<int>(cells.size()); ++f) {
        if (!anyCell && !clearOfTaken(e, f)) continue;
        const double d = CellDistance(points[e], cells[f], direction, w, h);
        if (best < 0 || d < bestD) {
          bestD = d;
          best = f;
        }
      }
      if (best >= 0) break;
    }
    const AcGePoint2d chosen = cells[best];
    // Moved rather than swapped, so the remaining cells keep their order for later ties: choosing
    // C from A, B, C, D gives C, A, B, D, where a swap would give C, B, A, D.
    cells.erase(cells.begin() + best);
    cells.insert(cells.begin() + e, chosen);
  }
  cells.resize(n);
  // Untangling.
  AcGePoint2dArray pointArray;
  AcGePoint2dArray cellArray;
  for (int i = 0; i < n; ++i) {
    pointArray.append(points[i]);
    cellArray.append(cells[i]);
  }
  // The limit ends the loop where swapping never settles, as with a point described twice; 3 items
  // get at most 10 passes.
  for (long long pass = 0; pass < static_cast<long long>(n) * n + 1; ++pass) {
    if (UntangleLeaders(n, pointArray, cellArray)) break;
  }
  for (int i = 0; i < n; ++i) cells[i] = cellArray[i];
  // Clusters per key, in order of the keys' first items.
  std::vector<int> order;
  std::vector<AcGePoint2d> clusterCells;
  std::vector<bool> keyDone(n, false);
  for (int first = 0; first < n; ++first) {
    if (keyDone[first]) continue;
    std::vector<int> ofKey;
    for (int i = first; i < n; ++i) {
      if (keys[i] == keys[first]) {
        ofKey.push_back(i);
        keyDone[i] = true;
      }
    }
    std::vector<bool> clustered(ofKey.size(), false);
    for (std::size_t s = 0; s < ofKey.size(); ++s) {
      if (clustered[s]) continue;
      clustered[s] = true;
      std::vector<int> members{ofKey[s]};
      // One forward walk, with nobody looked at again: if the second item touches only the third,
      // and the third joins later, the second stays out and starts its own cluster.
      for (std::size_t t = s + 1; t < ofKey.size(); ++t) {
        if (clustered[t]) continue;
        for (int m : members) {
          if (CellsTouch(cells[m], cells[ofKey[t]], angle, w, h)) {
            clustered[t] = true;
            members.push_back(ofKey[t]);
            break;
          }
        }
      }
      // The cluster takes the member cell with the smallest sum of leader lengths. For points (0,
      // 0) and (2, 0) with cells (0, 3) and (2, 3) both sums are about 6.61, and the first cell
      // wins.
      int bestCell = 0;
      double bestSum = std::numeric_limits<double>::infinity();
      for (std::size_t c = 0; c < members.size(); ++c) {
        double sum = 0.0;
        for (int m : members) sum += points[m].distanceTo(cells[members[c]]);
        if (sum < bestSum) {
          bestSum = sum;
          bestCell = static_cast<int>(c);
        }
      }
      for (int m : members) {
        order.push_back(m);
        clusterCells.push_back(cells[members[bestCell]]);
      }
    }
  }
  DirectItems items;
  for (std::size_t i = 0; i < order.size(); ++i) {
    items.points.push_back(points[order[i]]);
    items.keys.push_back(keys[order[i]]);
    items.cells.push_back(clusterCells[i]);
  }
  // Free cells and better cells.
  std::vector<AcGePoint2d> free;
  // Cells given up by clustering become free again here, unless they overlap one still in use.
  for (const AcGePoint2d& c : incoming) {
    bool used = false;
    for (const AcGePoint2d& u : items.cells) used = used || u.isEqualTo(c) || CellsOverlap(u, c, angle, w, h);
    if (!used) free.push_back(c);
  }
  const auto groupOf = [&](int i, std::vector<bool>& visited) {
    std::vector<int> group{i};
    visited[i] = true;
    // Starting after i is enough, since the callers walk upwards and have already visited the
    // items before it.
    for (int k = i + 1; k < n; ++k) {
      if (!visited[k] && items.cells[k].isEqualTo(items.cells[i])) {
        group.push_back(k);
        visited[k] = true;
      }
    }
    return group;
  };
  std::vector<bool> visited(n, false);
  for (int i = 0; i < n; ++i) {
    if (visited[i]) continue;
    const std::vector<int> group = groupOf(i, visited);
    double own = 0.0;
    for (int m : group) own += items.points[m].distanceTo(items.cells[i]);
    // Starting from the group's own sum means it moves only for a strictly shorter total.
    double best = own;
    int bestFree = -1;
    for (std::size_t f = 0; f < free.size(); ++f) {
      double sum = 0.0;
      for (int m : group) sum += items.points[m].distanceTo(free[f]);
      if (sum < best) {
        best = sum;
        bestFree = static_cast<int>(f);
      }
    }
    if (bestFree < 0) continue;
    const AcGePoint2d taken = free[bestFree];
    for (int m : group) items.cells[m] = taken;
    // The taken cell and those it overlaps leave the list; the cell the group came from is not
    // added to it.
    std::vector<AcGePoint2d> still;
    for (const AcGePoint2d& f : free) {
      if (!f.isEqualTo(taken) && !CellsOverlap(taken, f, angle, w, h)) still.push_back(f);
    }
    free = std::move(still);
  }
  // Leaders through a description of the key.
  std::vector<bool> walked(n, false);
  for (int i = 0; i < n; ++i) {
    if (walked[i]) continue;
    const std::vector<int> group = groupOf(i, walked);
    // Kept from before any move, while the leaders below use the current cells. After joining one
    // description, the group can therefore be moved on by a later j.
    const AcGePoint2d groupCell = items.cells[i];
    for (int j = 0; j < n; ++j) {
      if (items.keys[j] != items.keys[i] || items.cells[j].isEqualTo(groupCell)) continue;
      bool meets = false;
      for (int m : group) meets = meets || LeaderMeetsCell(items.cells[m], items.points[m], items.cells[j], angle, w, h);
      if (!meets) continue;
      const AcGePoint2d target = items.cells[j];
      for (int m : group) items.cells[m] = target;
    }
  }
  return items;
}

}  // namespace layout_test
