// The choices a bar row cut makes over its positions that need no drawing: which positions
// are shown, the padding of a short flags list, the two positions drawn while a new row cut
// is dragged, and the distance from a point to a position's drawn chain.
#pragma once
#include "base/AcArray.h"
#include "base/AdeskTypes.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

class MoRcBarVertexArray;

// A flags list that is not empty but shorter than `count` gets copies of its last entry up to
// `count` entries; an empty or long enough list stays as it is.
void PadPositionFlags(AcArray<Adesk::Int32>& flags, int count);

// Whether position `index` is shown: every position when the list is empty; else its entry is
// not 0, a position past the end of the list taking the last entry (as padding would).
bool IsPositionShown(const AcArray<Adesk::Int32>& flags, int index);

// The two positions a row cut may draw while it is dragged before it has an id: `first`, the
// lowest position with a matrix that is shown, and `last`, the highest such position above it
// when the row is seen edge-on, else `first` again. Both -1 when no position qualifies.
struct DraggedPositions {
  int first = -1;
  int last = -1;
};
DraggedPositions ChooseDraggedPositions(const AcArray<AcGeMatrix3d*>& systems, const AcArray<Adesk::Int32>& flags,
                                        bool edgeOn);

// The distance in the XY plane (every z taken as 0) from the point to a drawn chain: straight
// pieces between the working points of consecutive vertices; a vertex that starts an arc and
// has two vertices after it gives the arc through its working point and those of the next two,
// and the walk goes on from the arc's end vertex; an arc start without two following vertices
// is measured as a straight piece. A chain of one vertex is that point; an empty chain is
// infinitely far.
double ChainDistanceInPlane(const MoRcBarVertexArray& chain, const AcGePoint3d& point);
