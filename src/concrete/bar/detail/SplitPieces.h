// The vertex lists of the pieces of a shape cut at two points A and B (A met first along the
// shape): the forward piece from A to B, the backward piece from A back to the first vertex
// and on from the last vertex back to B, and the closed remainder (the shape with the part
// between A and B replaced by a straight line). Every arc, whole or cut, is carried with its
// three vertices and arcStart on the vertex where it begins in the piece's own direction.
#pragma once
#include <optional>
#include <vector>

#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/detail/SplitGeometry.h"

namespace bar_detail {

// A cut point and the index (in the segment walk) of the segment it lies on.
struct CutPoint {
  AcGePoint3d point;
  int segment = -1;
};

// What the closing of the forward piece depends on.
struct ForwardClosing {
  bool closedPieces = false;
  Adesk::Int32 shapeNumber = 0;
};

// Each answers false, with `out` left incomplete, when a middle vertex of a cut arc cannot be
// found. closingOffset receives B - A where the closing rule asks for it.
bool buildForwardPiece(const MoRcBarVertexArray& vertices, const std::vector<ShapeSegment>& segments,
                       const CutPoint& a, const CutPoint& b, const ForwardClosing& closing, MoRcBarVertexArray& out,
                       std::optional<AcGeVector3d>& closingOffset);
bool buildBackwardPiece(const MoRcBarVertexArray& vertices, const std::vector<ShapeSegment>& segments,
                        const CutPoint& a, const CutPoint& b, MoRcBarVertexArray& out);
bool buildClosedRemainder(const MoRcBarVertexArray& vertices, const std::vector<ShapeSegment>& segments,
                          const CutPoint& a, const CutPoint& b, MoRcBarVertexArray& out);

// A copy of the vertex placed at the point, with arcStart as given.
MoRcBarVertex* CopyVertexAt(const MoRcBarVertex& source, const AcGePoint3d& point, bool arcStart);

}  // namespace bar_detail
