// MoRcBarCut: the clipping of a cut chain at the cut and depth planes and the search of an
// edge-on bar's segment, not built on this line of work yet: each leaves the chain as it is.
#include "concrete/cuts/MoRcBarCut.h"

void MoRcBarCut::clipToPlanes(MoRcBarVertexArray*) {}
void MoRcBarCut::clipToPlanes3d(MoRcBarVertexArray*) {}
void MoRcBarCut::findEdgeOnSegment(MoRcBarVertexArray*) {}
