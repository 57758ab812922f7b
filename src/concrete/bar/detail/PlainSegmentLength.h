// The length of one segment of a plain bar shape, given the segment's first vertex: the body
// of MoRcBarDefinition::segmentLength (variant -1), shared with the definition's loops over all
// segments, which take the first vertices from one walk (SegmentStarts) instead of walking
// from vertex 0 for every segment.
#pragma once
#include "base/AdeskTypes.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "base/AcArray.h"

class MoRcBarDefinition;

namespace bar_detail {

// The fields of a definition that a segment's length reads.
struct SegmentLengthInputs {
  const MoRcBarDefinition& definition;  // its class: a spatial definition measures some segments longer
  const MoRcBarVertexArray* vertices;
  const AcGeDoubleArray& storedLengths;
  Adesk::Int32 shapeFlag;
  Adesk::Int16 version;
  double diameter;
};

// The length of segment `segment`, which starts at vertex `start` (-1: there is no such
// segment, -1 answered): the stored length, or the one measured on the vertices' points.
double PlainSegmentLength(const SegmentLengthInputs& inputs, int segment, int start, Adesk::Boolean stored);

}  // namespace bar_detail
