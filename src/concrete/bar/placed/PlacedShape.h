// The placed bar's view of its definition's shape: a deep copy of the vertices in drawing
// units, the walk over them that skips the middle vertex of each arc, the sampled arcs, and
// the error box the placed bar shows when the shape cannot be had.
#pragma once
#include <functional>

#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "common/status/Status.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

class AcDbExtents;
class MoRcBarDefinition;

namespace placed_shape {


// Appends a copy of the definition's shape scaled to drawing units; 3 when it has none.
Acad::ErrorStatus CopyInDrawingUnits(MoRcBarDefinition& definition, MoRcBarVertexArray& vertices);
// The same for the definition opened for read by id (and closed again); its open status when
// it does not open.
Acad::ErrorStatus CopyInDrawingUnits(AcDbObjectId definition, MoRcBarVertexArray& vertices);
// CopyInDrawingUnits by id, showing the error box (with the caller's `line`) when the shape
// cannot be had; the status either way.
Acad::ErrorStatus CopyInDrawingUnitsOrShowBox(AcDbObjectId definition, MoRcBarVertexArray& vertices, int line);

// The index of the vertex after the segment that starts at `index`: two on for an arc (its
// middle vertex skipped), else one on.
int NextSegmentStart(const MoRcBarVertexArray& vertices, int index);
// The grip points of the shape placed by `placement` (second points throughout): the start
// vertex of every segment and then the last vertex into `corners`, each segment's point into
// `middles`: an arc's middle vertex, else the chord's middle, moved along the unit direction of
// its start vertex i by `valueAt(i + 1)` when i + 1 < `valueCount` (a segment value keeps the
// grip that far off the chord, towards the outline).
void SegmentGripPoints(const MoRcBarVertexArray& vertices, const AcGeMatrix3d& placement, int valueCount,
                       const std::function<double(int)>& valueAt, AcGePoint3dArray& corners,
                       AcGePoint3dArray& middles);
// Whether the vertex at the index starts an arc with two vertices after it.
bool StartsWholeArc(const MoRcBarVertexArray& vertices, int index);

// Widens the box by the first 49 of 50 samples of the arc through the three points (the
// last sample is the arc's end, which its own vertex adds).
void AddArcSamples(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end, AcDbExtents& box);

// The error box of the placed bar: the status's text, the calling line, the bar's source
// path and the class name as caption, with this build's date and time.
void ShowErrorBox(Acad::ErrorStatus status, int line);

}  // namespace placed_shape
