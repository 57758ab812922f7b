// The vertex lists of the pieces of a shape cut at two points: forward piece, backward piece
// and closed remainder. Walking by segments (not by vertices) steps over an arc's three vertices
// as one, so no middle vertex is skipped or doubled, and a reversed arc is marked at the vertex
// where it begins in the piece.
#include "concrete/bar/detail/SplitPieces.h"

namespace bar_detail {

MoRcBarVertex* CopyVertexAt(const MoRcBarVertex& source, const AcGePoint3d& point, bool arcStart) {
  auto* copy = new MoRcBarVertex(source);
  copy->point = point;
  copy->arcStart = arcStart ? Adesk::kTrue : Adesk::kFalse;
  return copy;
}

namespace {

class PieceWalk {
 public:
  PieceWalk(const MoRcBarVertexArray& vertices, const std::vector<ShapeSegment>& segments, MoRcBarVertexArray& out)
      : vertices_(vertices), segments_(segments), out_(out) {}

  const MoRcBarVertex& vertex(int index) const { return *vertices_.at(index); }
  const AcGePoint3d& point(int index) const { return vertices_.at(index)->point; }
  const ShapeSegment& segment(int index) const { return segments_[static_cast<std::size_t>(index)]; }
  int lastSegment() const { return static_cast<int>(segments_.size()) - 1; }

  // Appends a copy of vertex `index` at its own point.
  void copy(int index, bool arcStart) { out_.append(CopyVertexAt(vertex(index), point(index), arcStart)); }
  void copyAt(int index, const AcGePoint3d& at, bool arcStart) {
    out_.append(CopyVertexAt(vertex(index), at, arcStart));
  }
  // Appends the middle vertex of the arc segment (whole: at its own point).
  void wholeMiddle(const ShapeSegment& arc) { copy(arc.start + 1, false); }
  // Appends the arc's middle vertex moved to the middle of the part between p and v, chosen
  // by the reference point r; false when it cannot be found.
  bool partMiddle(const ShapeSegment& arc, const AcGePoint3d& p, const AcGePoint3d& v, const AcGePoint3d& r) {
    AcGePoint3d middle;
    if (!ArcPartMiddle(SegmentArc(vertices_, arc, /*secondPoints=*/false), p, v, r, middle)) return false;
    copyAt(arc.start + 1, middle, false);
    return true;
  }

 private:
  const MoRcBarVertexArray& vertices_;
  const std::vector<ShapeSegment>& segments_;
  MoRcBarVertexArray& out_;
};

}  // namespace

bool buildForwardPiece(const MoRcBarVertexArray& vertices, const std::vector<ShapeSegment>& segments,
                       const CutPoint& a, const CutPoint& b, const ForwardClosing& closing, MoRcBarVertexArray& out,
                       std::optional<AcGeVector3d>& closingOffset) {
  PieceWalk walk(vertices, segments, out);
  const ShapeSegment& sa = walk.segment(a.segment);
  const ShapeSegment& sb = walk.segment(b.segment);
  const int n = vertices.length();

  walk.copyAt(sa.start, a.point, sa.arc);
  if (a.segment == b.segment) {
    // Both points on one arc: the piece is the part of it between them.
    if (sa.arc && !walk.partMiddle(sa, a.point, b.point, a.point)) return false;
  } else {
    if (sa.arc && !walk.partMiddle(sa, a.point, walk.point(sa.end()), walk.point(sa.start))) return false;
    for (int j = a.segment + 1; j <= b.segment; ++j) {
      const ShapeSegment& whole = walk.segment(j);
      walk.copy(whole.start, whole.arc);
      if (j < b.segment && whole.arc) walk.wholeMiddle(whole);
    }
    if (sb.arc && !walk.partMiddle(sb, b.point, walk.point(sb.start), walk.point(sb.start))) return false;
  }
  walk.copyAt(sb.end(), b.point, false);

  if (b.segment == walk.lastSegment()) {
    if (!closing.closedPieces) return true;
    out.insertAtIndex(0, CopyVertexAt(walk.vertex(0), b.point, false));
    if (closing.shapeNumber == 19 || closing.shapeNumber == 20) closingOffset = b.point - a.point;
    return true;
  }
  if (!closing.closedPieces) {
    out.removeLastVertex();
    walk.copyAt(n - 1, b.point, false);
    return true;
  }
  walk.copyAt(n - 1, a.point, false);
  if (closing.shapeNumber == 24) {
    out.insertAtIndex(0, CopyVertexAt(walk.vertex(0), b.point, false));
    closingOffset = b.point - a.point;
  }
  return true;
}

bool buildBackwardPiece(const MoRcBarVertexArray& vertices, const std::vector<ShapeSegment>& segments,
                        const CutPoint& a, const CutPoint& b, MoRcBarVertexArray& out) {
  PieceWalk walk(vertices, segments, out);
  const ShapeSegment& sa = walk.segment(a.segment);
  const ShapeSegment& sb = walk.segment(b.segment);
  const int n = vertices.length();
  const bool lastIsArc = walk.segment(walk.lastSegment()).arc;

  // From A back along the cut segment to its start.
  walk.copyAt(0, a.point, sa.arc);
  if (sa.arc && !walk.partMiddle(sa, a.point, walk.point(sa.start), walk.point(sa.start))) return false;
  // The whole segments before sA, reversed; an arc begins at its own end vertex now.
  for (int j = a.segment; j >= 1; --j) {
    const ShapeSegment& before = walk.segment(j - 1);
    walk.copy(walk.segment(j).start, before.arc);
    if (before.arc) walk.wholeMiddle(before);
  }
  // The corner at the first vertex's point, carrying the attributes of vertex 1.
  walk.copyAt(1, walk.point(0), lastIsArc);
  // From the last vertex back to the segment after sB, reversed.
  for (int j = walk.lastSegment(); j > b.segment; --j) {
    const ShapeSegment& whole = walk.segment(j);
    if (whole.arc) walk.wholeMiddle(whole);
    walk.copy(whole.start, walk.segment(j - 1).arc);
  }
  // The part of sB from its end back to B.
  if (sb.arc && !walk.partMiddle(sb, b.point, walk.point(sb.end()), walk.point(sb.end()))) return false;
  walk.copyAt(n - 1, b.point, false);
  return true;
}

bool buildClosedRemainder(const MoRcBarVertexArray& vertices, const std::vector<ShapeSegment>& segments,
                          const CutPoint& a, const CutPoint& b, MoRcBarVertexArray& out) {
  PieceWalk walk(vertices, segments, out);
  const ShapeSegment& sa = walk.segment(a.segment);
  const ShapeSegment& sb = walk.segment(b.segment);
  const int n = vertices.length();

  for (int j = 0; j < a.segment; ++j) {
    const ShapeSegment& whole = walk.segment(j);
    walk.copy(whole.start, whole.arc);
    if (whole.arc) walk.wholeMiddle(whole);
  }
  walk.copy(sa.start, sa.arc);
  if (sa.arc && !walk.partMiddle(sa, walk.point(sa.start), a.point, walk.point(sa.start))) return false;
  // The straight line from A to B replaces the part between them.
  walk.copyAt(sa.end(), a.point, false);
  walk.copyAt(sb.start, b.point, sb.arc);
  if (sb.arc && !walk.partMiddle(sb, b.point, walk.point(sb.end()), walk.point(sb.end()))) return false;
  for (int k = sb.end(); k < n; ++k) walk.copy(k, vertices.at(k)->arcStart);
  return true;
}

}  // namespace bar_detail
