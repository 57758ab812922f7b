// Copies a lightweight polyline for the recording, through the polyline's public protocol.
#include "display/detail/PlineReader.h"

#include <algorithm>

#include "db/entities/AcDbPolyline.h"

namespace cadhost::gi::detail {

PlineCopy readPline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs) {
  PlineCopy copy;
  const unsigned int count = polyline.numVerts();
  for (unsigned int i = 0; i < count; ++i) {
    PlineCopy::Vertex vertex;
    polyline.getPointAt(i, vertex.point);
    polyline.getBulgeAt(i, vertex.bulge);
    polyline.getWidthsAt(i, vertex.startWidth, vertex.endWidth);
    copy.vertices.push_back(vertex);
  }
  copy.closed = polyline.isClosed();
  copy.normal = polyline.normal();
  copy.elevation = polyline.elevation();
  const size_t n = copy.vertices.size();
  // Four vertices make three segments when open and four when closed, the last running back to the
  // first; fewer than two vertices make none.
  const Adesk::UInt32 total = n < 2 ? 0 : static_cast<Adesk::UInt32>(copy.closed ? n : n - 1);
  // A start past the last segment still returns the vertices and shape, with the segment range
  // left unset.
  if (fromIndex >= total) return copy;
  copy.firstSegment = fromIndex;
  // Of 5 segments from index 3, both numSegs 0 and numSegs 10 give 2; the check above keeps the
  // unsigned subtraction from wrapping.
  copy.segmentCount = numSegs == 0 ? total - fromIndex : std::min(numSegs, total - fromIndex);
  return copy;
}

}  // namespace cadhost::gi::detail
