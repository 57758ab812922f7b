// The records and helpers of the shape analysis of a bar definition: one ShapeAnalysisItem per
// segment of the shape seen as a flat polyline, the default items, the choice of a level end
// segment as reference, and the clean-up of a vertex list from zero-length and folded segments.
#pragma once
#include <memory>

#include "base/AcArray.h"
#include "base/AdeskTypes.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ge/AcGeVector3d.h"

// One segment's result: bit 0 of flags marks a straight segment oblique to the reference
// segment, whose length is split per variant into a component along `direction` and one
// across it. The caller owns the items it receives.
struct ShapeAnalysisItem {
  static constexpr Adesk::Int32 kOblique = 1;

  Adesk::Int32 flags = 0;
  // The axis of the reference frame the segment is measured against, along the segment.
  AcGeVector3d direction{1.0, 0.0, 0.0};
  Adesk::Int32 intValue1 = 0;  // kept for the companion applications; not set here
  Adesk::Int32 intValue2 = 0;  // kept for the companion applications; not set here
  // One entry per variant: the segment length times cos and sin of its angle to `direction`.
  AcGeDoubleArray alongComponents{0, 8};
  AcGeDoubleArray acrossComponents{0, 8};

  bool isOblique() const { return (flags & kOblique) != 0; }
};

// Appends `count` new default items (nothing for a count below 1); answers count.
int AppendDefaultAnalysisItems(int count, AcArray<ShapeAnalysisItem*>& items);

// For a shape of exactly three straight segments (segmentCount 3, straightCount 3): the first
// segment as reference when its angle lies within 0.01 of 0, pi or 2pi, else the third when
// its angle does. True when it chose; `reference` is then the index of the chosen segment.
bool PreferLevelEndSegment(int segmentCount, int straightCount, const AcGeDoubleArray& angles, int& reference);

// A new list without zero-length segments (second points within 1e-6) and without vertices
// that return onto the vertex two places before them. The given list is consumed; null gives
// an empty list, and a list of one vertex comes back as that vertex.
std::unique_ptr<MoRcBarVertexArray> RemoveDegenerateVertices(std::unique_ptr<MoRcBarVertexArray> vertices);
