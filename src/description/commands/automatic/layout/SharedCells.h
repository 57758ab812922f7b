// After the assignment: every item back in its own order with its cell, and what becomes of
// items that end up in one cell: one of an equal key joins the first item there; one of another
// key takes the nearest cell that came in and neither is in use nor overlaps one in use, or
// keeps its label point.
#pragma once
#include <vector>

#include "ge/AcGePoint2d.h"

// The cell of each item of the incoming order: its saved point is looked up in the reordered
// points from the start, a position an earlier item took passed over. `inconsistent` is set
// when a point is missing (that item gets no cell) or every equal position was taken (the last
// one found is used, its cell then serving two items).
struct RestoredCells {
  std::vector<bool> hasCell;
  std::vector<AcGePoint2d> cells;
  bool inconsistent = false;
};
RestoredCells RestoreItemOrder(const std::vector<AcGePoint2d>& savedPoints,
                               const std::vector<AcGePoint2d>& reorderedPoints,
                               const std::vector<AcGePoint2d>& reorderedCells);

// What the placement does with one item, in item order.
struct CellAction {
  enum Kind { kPlace, kMergeInto, kStay };
  Kind kind = kStay;
  AcGePoint2d cell;  // kPlace
  int target = -1;   // kMergeInto: the earlier item it joins
};
// The size and turn of the cells: a cell that overlaps one in use is not free.
struct CellFrame {
  double angle;
  double w;
  double h;
};
std::vector<CellAction> ResolveSharedCells(const RestoredCells& restored, const std::vector<int>& keys,
                                           const std::vector<AcGePoint2d>& points,
                                           const std::vector<AcGePoint2d>& incoming, const CellFrame& frame);
