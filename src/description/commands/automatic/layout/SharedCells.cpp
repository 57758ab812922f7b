// The items back in their own order, and the items that share a cell.
#include "description/commands/automatic/layout/SharedCells.h"

#include <algorithm>
#include <limits>

#include "description/commands/automatic/layout/CellAssignment.h"
#include "description/commands/automatic/layout/CellCentres.h"

// Undoes a reordering of items, then settles which item gets which cell. RestoreItemOrder finds
// each saved point among the reordered ones and takes the cell at that position; with reordered
// points A, B, A, the saved points A, A, B get positions 0, 2, 1. ResolveSharedCells takes that
// result, whose vectors must cover every key, and walks the items in order, so the earliest item
// on a cell keeps it and later ones merge, move or stay.
RestoredCells RestoreItemOrder(const std::vector<AcGePoint2d>& savedPoints,
                               const std::vector<AcGePoint2d>& reorderedPoints,
                               const std::vector<AcGePoint2d>& reorderedCells) {
  // The reordered points by value: equal points share one entry listing their positions.
  CellCentres distinct;
  std::vector<std::vector<int>> positions;
  for (std::size_t p = 0; p < reorderedPoints.size(); ++p) {
    const std::vector<int> equal = distinct.matches(reorderedPoints[p]);
    if (equal.empty()) {
      distinct.add(reorderedPoints[p]);
      positions.emplace_back();
      positions.back().push_back(static_cast<int>(p));
    } else {
      // Entry numbers of `distinct` index `positions`, so both must grow together.
      positions[static_cast<std::size_t>(equal.front())].push_back(static_cast<int>(p));
    }
  }
  RestoredCells restored;
  std::vector<bool> taken(reorderedPoints.size(), false);
  for (const AcGePoint2d& saved : savedPoints) {
    std::vector<int> equal;
    for (int entry : distinct.matches(saved)) {
      const std::vector<int>& at = positions[static_cast<std::size_t>(entry)];
      equal.insert(equal.end(), at.begin(), at.end());
    }
    // Several entries may match one point; sorting their joined positions makes the lowest free
    // one win.
    std::sort(equal.begin(), equal.end());
    int found = -1;
    bool free = false;
    // When nothing is free, the loop ends with `found` on the last equal position.
    for (int p : equal) {
      found = p;
      if (!taken[static_cast<std::size_t>(p)]) {
        free = true;
        break;
      }
    }
    if (found < 0 || static_cast<std::size_t>(found) >= reorderedCells.size()) {
      restored.inconsistent = true;
      // A placeholder keeps both vectors in step with savedPoints.
      restored.hasCell.push_back(false);
      restored.cells.emplace_back();
      continue;
    }
    if (!free) restored.inconsistent = true;
    taken[static_cast<std::size_t>(found)] = true;
    restored.hasCell.push_back(true);
    restored.cells.push_back(reorderedCells[static_cast<std::size_t>(found)]);
  }
  return restored;
}

std::vector<CellAction> ResolveSharedCells(const RestoredCells& restored, const std::vector<int>& keys,
                                           const std::vector<AcGePoint2d>& points,
                                           const std::vector<AcGePoint2d>& incoming, const CellFrame& frame) {
  const std::size_t n = keys.size();
  // Working copies, because items change or lose their cells during the pass.
  std::vector<bool> hasCell = restored.hasCell;
  std::vector<AcGePoint2d> cells = restored.cells;
  CellCentres inUse;
  for (std::size_t i = 0; i < n; ++i) {
    if (hasCell[i]) inUse.add(cells[i]);
  }
  const auto OverlapsOneInUse = [&](const AcGePoint2d& cell) {
    for (const AcGePoint2d& used : inUse.points()) {
      if (CellsOverlap(used, cell, frame.angle, frame.w, frame.h)) return true;
    }
    return false;
  };
  // The items by cell: one entry per distinct cell, listing the items that had it.
  CellCentres byCell;
  std::vector<std::vector<std::size_t>> itemsOf;
  const auto list = [&](std::size_t i) {
    const std::vector<int> equal = byCell.matches(cells[i]);
    if (equal.empty()) {
      byCell.add(cells[i]);
      itemsOf.emplace_back(1, i);
    } else {
      itemsOf[static_cast<std::size_t>(equal.front())].push_back(i);
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (hasCell[i]) list(i);
  }
  std::vector<CellAction> actions(n);
  std::vector<bool> merged(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    if (merged[i] || !hasCell[i]) continue;
    actions[i].kind = CellAction::kPlace;
    actions[i].cell = cells[i];
    std::vector<std::size_t> sharing;
    for (int entry : byCell.matches(cells[i])) {
      for (std::size_t k : itemsOf[static_cast<std::size_t>(entry)]) {
        // Items before i are already decided.
        if (k > i) sharing.push_back(k);
      }
    }
    // Item order decides who chooses a free cell first. This separate list also lets list(k) grow
    // itemsOf during the loop.
    std::sort(sharing.begin(), sharing.end());
    sharing.erase(std::unique(sharing.begin(), sharing.end()), sharing.end());
    for (std::size_t k : sharing) {
      // A moved item remains listed under its old cell, so its present cell is checked again.
      if (merged[k] || !hasCell[k] || !cells[k].isEqualTo(cells[i])) continue;
      // With keys 5, 5, 7 on one cell, item 0 is placed, item 1 merges into it and item 2 looks
      // for another cell.
      if (keys[k] == keys[i]) {
        merged[k] = true;
        actions[k].kind = CellAction::kMergeInto;
        actions[k].target = static_cast<int>(i);
        continue;
      }
      // Another position never joins this description: the nearest cell still free, if any.
      int nearest = -1;
      double best = std::numeric_limits<double>::infinity();
      for (std::size_t c = 0; c < incoming.size(); ++c) {
        if (inUse.contains(incoming[c]) || OverlapsOneInUse(incoming[c])) continue;
        const double d = points[k].distanceTo(incoming[c]);
        // On equal distances the earlier incoming cell wins.
        if (d < best) {
          best = d;
          nearest = static_cast<int>(c);
        }
      }
      if (nearest < 0) {
        // Without a cell the item is skipped from here on and its action remains kStay.
        hasCell[k] = false;
        continue;
      }
      // The new cell is recorded before list(k) reads it, and marked in use so no later item takes
      // it; item k is placed when the outer loop reaches it.
      cells[k] = incoming[static_cast<std::size_t>(nearest)];
      inUse.add(cells[k]);
      list(k);
    }
  }
  return actions;
}
