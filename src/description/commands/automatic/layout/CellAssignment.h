// Which description goes into which cell: the items (a label point and a group key each) take
// the free cells greedily, farthest item first; crossing leaders swap their cells; items of one
// key whose cells touch gather in one cell, move to a better free cell, and join a description
// of their key that their leaders would run through.
#pragma once
#include "base/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"

// The rules the assignment decides by, one place for each.
//
// The greedy measure of a cell for a label point: the distance less half the cell height when
// the cell lies less than 3/4 pi off the text direction, else less half the cell width.
double CellDistance(const AcGePoint2d& point, const AcGePoint2d& cell, const AcGeVector2d& textDirection, double w,
                    double h);
// Whether the leaders point-to-cell of two items meet (a shared end counts).
bool LeadersCross(const AcGePoint2d& point1, const AcGePoint2d& cell1, const AcGePoint2d& point2,
                  const AcGePoint2d& cell2);
// Whether two cells touch, diagonals included: less than w + 1e-6 apart along the text and
// less than h + 1e-6 across it.
bool CellsTouch(const AcGePoint2d& a, const AcGePoint2d& b, double angle, double w, double h);
// Whether two cells cover one another's area: less than w - 1e-6 apart along the text and less
// than h - 1e-6 across it (cells side by side, touching, do not). A label in a cell covers the
// cells that overlap it: they are no longer free for another label.
bool CellsOverlap(const AcGePoint2d& a, const AcGePoint2d& b, double angle, double w, double h);
// Whether the leader from..to meets the outline of the w by h rectangle turned by the angle
// around the cell centre.
bool LeaderMeetsCell(const AcGePoint2d& from, const AcGePoint2d& to, const AcGePoint2d& cell, double angle, double w,
                     double h);

// One pass of the crossing removal over the first n items: the first pair (i ascending, then j)
// whose leaders meet swaps its cells. True when no pair met.
bool UntangleLeaders(int n, const AcGePoint2dArray& points, AcGePoint2dArray& cells);

// Reorders the three lists in place so that cell i belongs to point i and key i; the cells
// beyond the items are dropped. A cell is free while it overlaps no cell taken; only when no
// such cell is left does an item take a cell that overlaps one taken. With `grouping` items of one key gather as said above; with
// `diagnostics` a yellow line is drawn from every point to its cell in model space. 0, or 3
// without changing anything when the lists are of other lengths than cells >= keys == points.
int AssignCells(AcGePoint2dArray& cells, AcArray<int>& keys, AcGePoint2dArray& points, double angle, double h,
                double w, bool grouping, bool diagnostics);
