// The run index list of a bar-row dimension from its bar points, and the per-boundary reading of
// a row cut's position systems: where the spacing changes (on a line or along an arc), the
// shown and added positions inserted, the class of a boundary and the spacing before each
// boundary. The dimension's own operations call these with its members; they hold no state.
#pragma once
#include "base/AcArray.h"
#include "base/AdeskTypes.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// The row cut's position systems: one matrix or null per position of the row.
using PositionSystems = AcArray<AcGeMatrix3d*>;

// The boundaries of the bar points (point k stands for position firstIndex + k): the first
// position, each position after which the spacing to the next point differs from the spacing
// before it by at least tol, and the last counted position. A point within tol of the previous
// counted one is passed over; every measured distance goes to spacings (when given), passed
// over or not. With uniformBars the distance is the true distance, else its length along
// barAxis. Fewer than two points, or all within tol of the first, leave the list empty.
void StraightRunPoints(const AcGePoint3dArray& points, Adesk::Int32 firstIndex, bool uniformBars,
                       const AcGeVector3d& barAxis, double tol, AcArray<Adesk::Int32>& list,
                       AcGeDoubleArray* spacings);
// The same with distances measured along the arc through the first, the middle (count / 2) and
// the last point: radius times the angle at the centre.
void ArcRunPoints(const AcGePoint3dArray& points, Adesk::Int32 firstIndex, double tol, AcArray<Adesk::Int32>& list,
                  AcGeDoubleArray* spacings);

// Every shown position of firstIndex..lastIndex that the list does not hold yet, inserted in
// order. Position p is shown when the flags are empty, its flag (entry p) is 1 or missing, or
// the row style is 1 or 5.
void InsertShownPositions(AcArray<Adesk::Int32>& list, Adesk::Int32 firstIndex, Adesk::Int32 lastIndex,
                          const AcArray<Adesk::Int32>& flags, Adesk::Int32 rowStyle);
// Each added position, in stored order, inserted before the first greater entry unless the list
// holds it, it lies beyond lastIndex, or (a limit of 0 or more) it is not below cutLimit.
void InsertAddedPositions(AcArray<Adesk::Int32>& list, const AcArray<Adesk::Int32>& added, Adesk::Int32 lastIndex,
                          Adesk::Int32 cutLimit);

// The point of position x (the origin carried by M x S[x], z 0); false when x lies outside S
// or S has no system there.
bool PositionPoint(const AcGeMatrix3d& viewTransform, const PositionSystems& systems, Adesk::Int32 x,
                   AcGePoint3d& point);

// The class of entry k of the run index list: 2 the last entry; 7 a single spacing followed
// by another (or ending the list); 6 a single spacing after it; 0 a neighbour or the boundary
// itself without a position system (or outside the row); 3 the spacing before the boundary,
// along barAxis, is smaller than the one after it; 4 otherwise. An index k outside the list
// counts as 0.
Adesk::Int32 ClassifyBoundary(const AcArray<Adesk::Int32>& list, Adesk::Int32 k, const AcGeMatrix3d& viewTransform,
                              const PositionSystems& systems, const AcGeVector3d& barAxis);

// For each boundary after the first whose bar and the bar before it both have a system: the
// length along barAxis of the step from the bar before to the boundary bar.
void RunSpacings(const AcArray<Adesk::Int32>& list, const AcGeMatrix3d& viewTransform,
                 const PositionSystems& systems, const AcGeVector3d& barAxis, AcGeDoubleArray& spacings);
