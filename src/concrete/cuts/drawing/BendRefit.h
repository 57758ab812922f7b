// The bend of a bar lying in a cut view, re-fitted so that it looks right in the view: a bend
// whose shape plane is tilted against the cut plane is drawn as the arc that touches both
// projected legs instead of the projected bulge.
#pragma once
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"

class AcDbPolyline;

// Appends the bend at vertex `i` of the drawn chain (0 < i < length - 2; its bend value the
// bulge) to `polyline` at the end, as plane points of the working points; answers how many
// vertices it appended (1 or 2). The bend keeps its own bulge when its shape plane (the Z axis
// of `barMatrix`, or for a spatial bar the plane of its legs moved by `barMatrix`) is parallel
// to the cut plane (1e-5), when a neighbouring vertex carries a bulge of 0.001 or more, or when
// its legs give no corner. Legs that run side by side (0.001) give a half circle of the legs'
// distance, whose two ends replace the working points of vertices i and i + 1; other legs
// give the arc between points equally far from their corner, the longer leg ending at its
// tangent point with an added vertex.
int BendRefitInView(MoRcBarVertexArray& chain, int i, const AcGeVector3d& cutNormal, const AcGeMatrix3d& barMatrix,
                    bool spatial, AcDbPolyline& polyline);
