// The free-area scan: cells of w by h (turned to the description angle) just outside a closed
// outline, where the automatic description puts its descriptions. Rows one cell height apart
// cross the outline; cells go beside each crossing on the side away from the area and in bands
// above the top and below the bottom; too few cells grow outward ring by ring.
#pragma once
#include "base/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class AcDbPolyline;
class CellCentres;

// What FindFreeCells answers.
inline constexpr int kScanDone = 0;
inline constexpr int kScanFailed = 3;

// Finds the cells around the outline (turned by minus the angle in the drawing while it is
// scanned, and back). kScanFailed when the outline is no polyline, cannot be opened or
// converted, or has no extents (said on the command line). Fewer cells than `needed` is no
// failure. With `diagnostics` each cell is drawn as a green rectangle in model space.
int FindFreeCells(AcDbObjectId outline, double w, double h, double angle, int needed, AcGePoint2dArray& cells,
                  bool diagnostics);

// The directions of the outline at the first and last crossing of the latest middle row of a
// scan; the next scan starts from them. Both -10 at load.
double PreviousFirstScanAngle();
double PreviousLastScanAngle();
// Puts both back to -10 (the process-state reset).
void ResetScanAngles();

// One cell beside an anchor: left of it for horizontal +1, right for -1; above it for vertical
// +1, below for -1 (any other value counts as +1).
struct CellPlacement {
  double w;
  double h;
  int vertical;
  int horizontal;
};

// Adds the cell's centre to the cells: 0, or -1 when the area test refuses it. The area test
// runs when a bottom edge is given (the two lower corners of the last cell placed downward).
int PlaceCell(const AcGePoint2d& anchor, const CellPlacement& placement, const AcDbPolyline& outline,
              const AcGePoint3dArray& keyPoints, AcGePoint2dArray* lastBottomEdge, CellCentres& cells);

// 0 when none of the corners and the midpoints of the edges c0-c1, c1-c2, c2-c3 lies inside
// the outline, -1 when one does.
int CellClearOfArea(const AcDbPolyline& outline, const AcGePoint3dArray& keyPoints, const AcGePoint2d (&corners)[4]);
