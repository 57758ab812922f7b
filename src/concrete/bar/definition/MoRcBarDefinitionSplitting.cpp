// MoRcBarDefinition: the point of the shape nearest to a picked point, and the splits at one
// and at two points into new definitions posted under the numbers the caller gives. All vertex
// lists are built before anything is erased or posted, so a split that cannot build its pieces
// changes nothing.
//
// The two-point pieces are walked by segments, so an arc keeps its three vertices and a reversed arc is marked where
// it begins; all pieces are built before anything is erased or posted. A reshape that is refused or meets an equal
// shape puts back every field the orientation touched; a refused warning erases the new definition whatever its
// flags; a closed shape stays closed on every reshape path. A piece's plain end at the cut takes the lengths a
// record reader takes from an end whose lengths are not given (bar_detail::PlainEndAtCut), so the piece read back
// from its record writes the same record again. A bar without a variant adds nothing to the mean length.
#include <memory>
#include <optional>
#include <string>

#include "common/base/ClassRegistration.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/detail/SplitGeometry.h"
#include "concrete/bar/detail/SplitPieces.h"
#include "concrete/bar/detail/SplitPosting.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "ge/AcGeLineSeg3d.h"
#include "rx/AcRxClass.h"

using bar_detail::CopyVertexAt;
using bar_detail::CutPoint;
using bar_detail::ShapeSegment;
using bar_detail::WalkSegments;

namespace {

// All bits of -1 are set, so a caller must compare with -1 before testing single bits; otherwise a
// refusal reads as every flag below at once.
constexpr Adesk::Int32 kRefused = -1;
// The two pieces use separate bits, so one result describes both: piece one matched and piece two
// not posted gives 0x01 | 0x80 = 0x81.
constexpr Adesk::Int32 kPieceOneMatched = 0x01;
constexpr Adesk::Int32 kPieceOneTooShort = 0x02;
constexpr Adesk::Int32 kPieceTwoMatched = 0x04;
constexpr Adesk::Int32 kPieceTwoTooShort = 0x08;
constexpr Adesk::Int32 kPieceOneNotPosted = 0x40;
constexpr Adesk::Int32 kPieceTwoNotPosted = 0x80;

// The bits a posting status sets for one piece.
struct PieceBits {
  Adesk::Int32 matched;
  // In splitAtPoint this bit marks a first attempt that was too short and stays set even when the
  // rebuilt piece is posted. In splitAtTwoPoints there is no second attempt, so it marks a
  // refusal.
  Adesk::Int32 tooShort;
  Adesk::Int32 notPosted;
};
constexpr PieceBits kPieceOneBits{kPieceOneMatched, kPieceOneTooShort, kPieceOneNotPosted};
constexpr PieceBits kPieceTwoBits{kPieceTwoMatched, kPieceTwoTooShort, kPieceTwoNotPosted};

// The catalogue shapes whose pieces lose their name and shape number.
bool LosesCatalogueShape(Adesk::Int32 shapeNumber) {
  // Asked only by splitAtPoint, and there only for pieces not posted as yard pieces. The open
  // pieces of splitAtTwoPoints lose name and number whatever the shape number is.
  return shapeNumber == 24 || shapeNumber == 22 || shapeNumber == 17;
}

// The segment of the walk holding the point: the first one (splitAtPoint) or the last one
// (splitAtTwoPoints); -1 when it lies on none.
int SegmentHolding(const MoRcBarVertexArray& vertices, const std::vector<ShapeSegment>& segments,
                   const AcGePoint3d& point, bool last) {
  // The choice matters when the point is a vertex shared by two segments: on the vertex between
  // segments 0 and 1, the first match gives 0 and the last gives 1.
  int found = -1;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    if (!bar_detail::IsOnSegment(vertices, segments[k], point)) continue;
    found = static_cast<int>(k);
    if (!last) break;
  }
  return found;
}

// Changes the vertices in place through the list, so it may be given only lists filled with fresh
// copies, not the definition's own vertices.
void MoveBy(MoRcBarVertexArray& vertices, const AcGeVector3d& shift) {
  const AcGeMatrix3d translation = AcGeMatrix3d::translation(shift);
  for (int k = 0; k < vertices.length(); ++k) vertices.at(k)->transformBy(translation);
}

// Plain decimal text, compared character by character with itemKey_: the number 7 equals the key
// "7" but not "07".
std::wstring NumberText(Adesk::Int32 number) { return std::to_wstring(number); }

}  // namespace

// Projects the query onto each segment and keeps the nearest result. A startVertex of -1 searches
// the whole shape; another value restricts the search to the segment beginning at that vertex.
// Without vertices, or when no segment begins there, both out and segmentOut keep the values the
// caller gave them.
AcGePoint3d& MoRcBarDefinition::closestPoint(AcGePoint3d& out, Adesk::Int32 startVertex, const AcGePoint3d& query,
                                             Adesk::Int32* segmentOut) const {
  if (!vertices_) return out;
  const std::vector<ShapeSegment> segments = WalkSegments(*vertices_);
  bool found = false;
  double nearest = 0.0;
  Adesk::Int32 examined = 0;
  for (const ShapeSegment& segment : segments) {
    if (startVertex != -1 && segment.start != startVertex) continue;
    AcGePoint3d candidate;
    if (segment.arc) {
      candidate = bar_detail::SegmentArc(*vertices_, segment, /*secondPoints=*/false).closestPointTo(query);
    } else {
      candidate = AcGeLineSeg3d(vertices_->at(segment.start)->point, vertices_->at(segment.end())->point)
                      .closestPointTo(query);
    }
    const double distance = candidate.distanceTo(query);
    // The strict comparison keeps the earlier segment on a tie, for example when the nearest point
    // is a vertex shared by two segments.
    if (!found || distance < nearest) {
      found = true;
      nearest = distance;
      out = candidate;
      if (segmentOut != nullptr) *segmentOut = examined;
    }
    // Counts only segments that passed the filter, so segmentOut is a position in the walk and not
    // a vertex index. With segments starting at vertices 0, 1 and 3, a hit on the last gives 2;
    // with startVertex 3 the same hit gives 0.
    ++examined;
  }
  return out;
}

// Makes a piece with this definition's fields but its own key and vertices. The result is a bare
// new object, so the caller must hand it on; both splits pass it straight to PostPiece.
MoRcBarDefinition* MoRcBarDefinition::makeCopyOfClass(const AcRxClass* pieceClass, const wchar_t* itemKey,
                                                      const MoRcBarVertexArray& vertices) const {
  MoRcBarDefinition* piece = nullptr;
  // Only a class strictly derived from this one is created through its class descriptor. A null
  // class, such as a failed lookup by name, or an unrelated one falls through to the plain
  // constructor below.
  if (pieceClass != nullptr && pieceClass != MoRcBarDefinition::desc() && pieceClass->isDerivedFrom(desc())) {
    piece = MoRcBarDefinition::cast(pieceClass->create());
  }
  if (piece == nullptr) return new MoRcBarDefinition(*this, itemKey, vertices);
  piece->copyFieldsFrom(*this);
  piece->copyVariants(variants_.get());
  // Vertices and key are set after the field copy, so the piece's own values stand whatever was
  // copied before.
  piece->vertices_ = std::make_unique<MoRcBarVertexArray>(vertices);
  // A wide string cannot be assigned from a null pointer, so a null key becomes an empty one.
  piece->itemKey_ = itemKey != nullptr ? itemKey : L"";
  return piece;
}

// Projects the point onto the shape, cuts the segment found there and posts up to two pieces. A
// negative number means that piece is not wanted. The result is -1 for a refusal, otherwise the
// piece bits; 0 also comes back when there is nothing to cut.
Adesk::Int32 MoRcBarDefinition::splitAtPoint(AcGePoint3d point, Adesk::Int32 numberOne, Adesk::Int32 numberTwo,
                                             AcGeMatrix3d* transformOne, AcGeMatrix3d* transformTwo,
                                             AcDbObjectId* idOne, AcDbObjectId* idTwo, Adesk::Boolean yardPieces,
                                             Adesk::Int32 startVertex) {
  assertWriteEnabled();
  // Set before the first return, so the caller gets valid transforms even when no piece is posted.
  if (transformOne != nullptr) *transformOne = AcGeMatrix3d::kIdentity;
  if (transformTwo != nullptr) *transformTwo = AcGeMatrix3d::kIdentity;
  if (!vertices_) return 0;
  const MoRcBarVertexArray& source = *vertices_;
  const int n = source.length();

  AcGePoint3d q;
  closestPoint(q, startVertex, point, nullptr);
  const std::vector<ShapeSegment> segments = WalkSegments(source);
  const int cut = SegmentHolding(source, segments, q, /*last=*/false);
  // Tested before the numbers, so a point that lands on no segment gives 0 even if the numbers
  // would be refused.
  if (cut < 0) return 0;
  // At least one piece must be wanted and the numbers must differ: (-1, 5) posts only piece two,
  // while (5, 5) and (-1, -1) are refused.
  if ((numberOne < 0 && numberTwo < 0) || numberOne == numberTwo) return kRefused;

  const ShapeSegment& segment = segments[static_cast<std::size_t>(cut)];
  const int i = segment.start;
  const bool arc = segment.arc;
  const bool ring = IsKindOfNamed(*this, L"MoRcBarDefinitionRing");
  const bool yard = IsKindOfNamed(*this, L"MoRcBarYardDefinition");
  auto P = [&](int k) -> const AcGePoint3d& { return source.at(k)->point; };
  const AcGeCircArc3d cutArc = arc ? bar_detail::SegmentArc(source, segment, false) : AcGeCircArc3d();

  // Piece one: from the first vertex to the cut point (rebuilt: to the cut segment's start).
  auto buildPieceOne = [&](bool rebuild, MoRcBarVertexArray& list) -> bool {
    if (rebuild) {
      for (int k = 0; k <= i; ++k) list.append(new MoRcBarVertex(*source.at(k)));
      // The copied vertex may have begun the arc that was cut. Its other vertices are not in this
      // list, so the mark must go or the last vertex would announce an arc that does not follow.
      list.at(list.length() - 1)->arcStart = Adesk::kFalse;
      return true;
    }
    if (ring && i != 0) {
      // Picks a source vertex about halfway to the cut, to fix the circle together with vertex 0
      // and q. For i = 4 it is vertex 3, for i = 1 vertex 1; it stays within 1 to i, so it is
      // never vertex 0.
      const int m = i / 2 + 1;
      AcGePoint3d middle;
      if (!bar_detail::ArcPartMiddle(AcGeCircArc3d(P(0), P(m), q), q, P(0), P(i), middle)) return false;
      list.append(CopyVertexAt(*source.at(0), P(0), true));
      list.append(CopyVertexAt(*source.at(m), middle, false));
    } else {
      for (int k = 0; k <= i; ++k) list.append(new MoRcBarVertex(*source.at(k)));
    }
    const MoRcBarVertex& start = *source.at(i);
    if (arc) {
      AcGePoint3d middle;
      // The part of the arc left before the cut needs a new middle vertex, because the old one
      // belongs to the whole arc and may lie beyond q.
      if (!bar_detail::ArcPartMiddle(cutArc, P(i), q, P(i), middle)) return false;
      list.append(new MoRcBarVertex(middle, AcGeVector3d::kIdentity, 0.0, Adesk::kFalse, start.secondFlag,
                                    start.halfBend, start.angleValue));
    }
    // The cut point becomes the last vertex, with no half bend of its own; its flag and angle come
    // from the start of the cut segment.
    list.append(new MoRcBarVertex(q, AcGeVector3d::kIdentity, 0.0, Adesk::kFalse, start.secondFlag, 0.0,
                                  start.angleValue));
    return true;
  };
  // Piece two: from the cut point (rebuilt: from the cut segment's end) to the last vertex,
  // moved so that its first vertex lies at the origin.
  const int before = arc ? i + 1 : i;  // i': the vertex before the first whole one
  // With a straight cut segment starting at vertex 2, before is 2 and the whole vertices begin at
  // 3. With an arc starting there, before is 3, its middle vertex, and they begin at 4.
  auto buildPieceTwo = [&](bool rebuild, MoRcBarVertexArray& list) -> bool {
    if (rebuild) {
      for (int k = before + 1; k < n; ++k) list.append(new MoRcBarVertex(*source.at(k)));
      // The shift is read from the source vertex, which MoveBy leaves alone because the list holds
      // copies.
      MoveBy(list, AcGePoint3d::kOrigin - P(before + 1));
      return true;
    }
    // Only computed here and applied at the end: the arc middles below are found in the source's
    // coordinates, so moving the list earlier would mix two positions.
    const AcGeVector3d shift = AcGePoint3d::kOrigin - q;
    const MoRcBarVertex& start = *source.at(i);
    const MoRcBarVertex& next = *source.at(before + 1);
    const bool firstStartsArc = arc || (ring && before != 0);
    list.append(new MoRcBarVertex(q, start.direction, start.lengthValue, firstStartsArc ? Adesk::kTrue : Adesk::kFalse,
                                  next.secondFlag, 0.0, next.angleValue));
    if (arc) {
      AcGePoint3d middle;
      if (!bar_detail::ArcPartMiddle(cutArc, q, P(before + 1), P(before + 1), middle)) return false;
      const MoRcBarVertex& m = *source.at(before);
      list.append(new MoRcBarVertex(middle, AcGeVector3d::kIdentity, 0.0, Adesk::kFalse, m.secondFlag, m.halfBend,
                                    m.angleValue));
    }
    if (ring) {
      // The middle index between before and the end: n = 9 and before = 2 give 7 / 2 + 2 = 5, so
      // the circle runs through q, vertex 5 and vertex 8.
      const int m = (n - before) / 2 + before;
      AcGePoint3d middle;
      if (!bar_detail::ArcPartMiddle(AcGeCircArc3d(q, P(m), P(n - 1)), q, P(m), P(before + 1), middle)) return false;
      list.append(CopyVertexAt(*source.at(m), middle, false));
      list.append(new MoRcBarVertex(*source.at(n - 1)));
    } else {
      for (int k = before + 1; k < n; ++k) list.append(new MoRcBarVertex(*source.at(k)));
    }
    MoveBy(list, shift);
    return true;
  };

  MoRcBarVertexArray firstList;
  MoRcBarVertexArray secondList;
  if (numberOne >= 0 && !buildPieceOne(false, firstList)) return kRefused;
  if (numberTwo >= 0 && !buildPieceTwo(false, secondList)) return kRefused;

  const std::wstring textOne = NumberText(numberOne);
  const std::wstring textTwo = NumberText(numberTwo);
  const bool keyOne = numberOne >= 0 && itemKey_ == textOne;
  const bool keyTwo = numberTwo >= 0 && itemKey_ == textTwo;
  // A piece that takes this definition's own number needs that key free, so this one is erased
  // first. The tests before erase() keep yard definitions and objects without an id from being
  // erased; the flag is true only if the erase succeeded.
  const bool erased = (keyOne || keyTwo) && !yard && !objectId().isNull() && erase(true) == Acad::eOk;

  const bool yardPosting = yard && yardPieces;
  const AcRxClass* pieceClass = desc();
  // The loop does not stop at a match, so the later name wins if both apply. The yard class below
  // overrides either one.
  for (const ACHAR* name : {L"MoRcBarDefinitionSpatial", L"MoRcBarDefinitionBinder"}) {
    if (IsKindOfNamed(*this, name)) pieceClass = acrxFindClass(name);
  }
  if (yardPosting) pieceClass = acrxFindClass(L"MoRcBarYardDefinition");

  Adesk::Int32 bits = 0;
  bool ownKeyRefused = false;
  {
    // The inner block ends this guard before erase(false) runs below. splitAtTwoPoints undoes its
    // erase while the guard still stands and so needs a WritableWhile there.
    bar_detail::ReadOnlyWhile readOnly(this);
    auto makePiece = [&](const std::wstring& key, const MoRcBarVertexArray& list, int plainEnd) {
      MoRcBarDefinition* piece = makeCopyOfClass(pieceClass, key.c_str(), list);
      if (yardPosting) {
        // A yard piece stays a member of this definition's set.
        auto* member = dynamic_cast<MoRcBarYardDefinition*>(piece);
        // This name hides the vertex list called source in the enclosing method.
        const auto* source = dynamic_cast<const MoRcBarYardDefinition*>(this);
        if (member != nullptr && source != nullptr) member->setBaseDefinitionId(source->baseDefinitionId());
      } else {
        if (LosesCatalogueShape(shapeNumber_)) {
          piece->setName(L"X");
          piece->shapeNumber_ = 0;
        }
        // Only the end at the cut is replaced: index 1 for piece one, index 0 for piece two. The
        // other end stays as copied from this definition.
        piece->ends_[plainEnd] = bar_detail::PlainEndAtCut(piece->diameter_);
      }
      piece->coordSystem_ = coordSystem_;
      return piece;
    };
    auto postPiece = [&](const std::wstring& key, MoRcBarVertexArray& list, int plainEnd, const PieceBits& pieceBits,
                         AcGeMatrix3d* transform, AcDbObjectId* id, const auto& rebuild) {
      Acad::ErrorStatus status =
          bar_detail::PostPiece(makePiece(key, list, plainEnd), yardPosting, transform, id);
      // One more try with the piece shortened to whole source vertices, made as a new object. For
      // piece two, a retry that posts leaves 0x08, one that finds an equal definition 0x0C, and
      // one refused for another reason 0x88.
      if (status == status::kSegmentTooShortForBends) {
        bits |= pieceBits.tooShort;
        MoRcBarVertexArray rebuilt;
        rebuild(true, rebuilt);
        status = bar_detail::PostPiece(makePiece(key, rebuilt, plainEnd), yardPosting, transform, id);
      }
      if (status == status::kEqualDefinitionFound) {
        bits |= pieceBits.matched;
      } else if (!bar_detail::CountsAsPosted(status)) {
        bits |= pieceBits.notPosted;
      }
      return bar_detail::CountsAsPosted(status);
    };
    if (numberOne >= 0) {
      const bool posted = postPiece(textOne, firstList, 1, kPieceOneBits, transformOne, idOne, buildPieceOne);
      if (keyOne && !posted) ownKeyRefused = true;
    }
    if (numberTwo >= 0) {
      const bool posted = postPiece(textTwo, secondList, 0, kPieceTwoBits, transformTwo, idTwo, buildPieceTwo);
      if (keyTwo && !posted) ownKeyRefused = true;
    }
  }
  // Brings this definition back only if the piece meant to take its number was not posted. A
  // refusal of the other piece leaves it erased, since its key is in use again.
  if (erased && ownKeyRefused) erase(false);
  return bits;
}

// Cuts the shape at two projected points and posts up to two pieces: the backward piece or closed
// remainder under numberOne, the forward piece under numberTwo. Unlike splitAtPoint, it returns -1
// when there are no vertices or a point lies on no segment, and a piece that is too short is not
// rebuilt.
Adesk::Int32 MoRcBarDefinition::splitAtTwoPoints(AcGePoint3d firstPoint, AcGePoint3d secondPoint,
                                                 Adesk::Int32 numberOne, Adesk::Int32 numberTwo,
                                                 AcGeMatrix3d* transformOne, AcGeMatrix3d* transformTwo,
                                                 AcDbObjectId* idOne, AcDbObjectId* idTwo, Adesk::Boolean,
                                                 Adesk::Boolean closedPieces, Adesk::Int32 firstStartVertex,
                                                 Adesk::Int32 secondStartVertex, AcGeVector3d* offset,
                                                 AcGeVector3d* closingOffset) {
  assertWriteEnabled();
  if (transformOne != nullptr) *transformOne = AcGeMatrix3d::kIdentity;
  if (transformTwo != nullptr) *transformTwo = AcGeMatrix3d::kIdentity;
  if (!vertices_) return kRefused;
  const MoRcBarVertexArray& source = *vertices_;

  AcGePoint3d q1;
  AcGePoint3d q2;
  closestPoint(q1, firstStartVertex, firstPoint, nullptr);
  closestPoint(q2, secondStartVertex, secondPoint, nullptr);
  const std::vector<ShapeSegment> segments = WalkSegments(source);
  // Taking the last match assigns a cut on a shared vertex to the segment that begins there, not
  // to the one that ends there.
  CutPoint one{q1, SegmentHolding(source, segments, q1, /*last=*/true)};
  CutPoint two{q2, SegmentHolding(source, segments, q2, /*last=*/true)};
  if (one.segment < 0 || two.segment < 0) return kRefused;
  const bool sameSegment = one.segment == two.segment;
  // Two cuts on one straight segment are refused; two cuts on one arc are accepted and ordered by
  // their parameter below.
  if (sameSegment && !segments[static_cast<std::size_t>(one.segment)].arc) return kRefused;
  if ((numberOne < 0 && numberTwo < 0) || numberOne == numberTwo) return kRefused;

  // A is the cut point met first along the shape; on one arc, the one nearer the arc's start.
  bool swap = two.segment < one.segment;
  if (sameSegment) {
    const AcGeCircArc3d arc = bar_detail::SegmentArc(source, segments[static_cast<std::size_t>(one.segment)], false);
    // Segment indices are equal here, so only the position along the arc can order the points.
    swap = arc.paramOf(two.point) < arc.paramOf(one.point);
  }
  // With the first point on segment 4 and the second on segment 1, a is the second point and b the
  // first. The numbers are not exchanged with the points: numberOne always goes with firstList.
  const CutPoint& a = swap ? two : one;
  const CutPoint& b = swap ? one : two;

  MoRcBarVertexArray firstList;
  MoRcBarVertexArray secondList;
  std::optional<AcGeVector3d> closing;
  if (numberOne >= 0) {
    const bool built = closedPieces ? bar_detail::buildClosedRemainder(source, segments, a, b, firstList)
                                    : bar_detail::buildBackwardPiece(source, segments, a, b, firstList);
    if (!built) return kRefused;
  }
  if (numberTwo >= 0) {
    const bar_detail::ForwardClosing rule{closedPieces != 0, shapeNumber_};
    if (!bar_detail::buildForwardPiece(source, segments, a, b, rule, secondList, closing)) return kRefused;
  }
  // Written only when the builder supplied a closing vector, otherwise the caller's value stays.
  // It is set before posting, so it can be filled even if both pieces are then refused.
  if (closing && closingOffset != nullptr) *closingOffset = *closing;

  const std::wstring textOne = NumberText(numberOne);
  const std::wstring textTwo = NumberText(numberTwo);
  // Not constant, because the posting step below clears it once it has undone the erase.
  bool erased = (itemKey_ == textOne || itemKey_ == textTwo) && !objectId().isNull() && erase(true) == Acad::eOk;

  const bool spatial = IsKindOfNamed(*this, L"MoRcBarDefinitionSpatial");
  const bool binder = IsKindOfNamed(*this, L"MoRcBarDefinitionBinder");
  // A spatial definition gives spatial pieces, open or closed. A binder passes its class on only
  // to closed pieces; its open pieces are plain definitions.
  const AcRxClass* pieceClass = spatial                   ? acrxFindClass(L"MoRcBarDefinitionSpatial")
                                : binder && closedPieces ? acrxFindClass(L"MoRcBarDefinitionBinder")
                                                          : desc();
  auto makePiece = [&](const std::wstring& key, const MoRcBarVertexArray& list) {
    MoRcBarDefinition* piece = makeCopyOfClass(pieceClass, key.c_str(), list);
    // Open pieces are cut at both ends and no longer match the named shape. Closed pieces keep the
    // ends, name and shape number copied from this definition.
    if (!closedPieces) {
      piece->ends_[0] = bar_detail::PlainEndAtCut(piece->diameter_);
      piece->ends_[1] = bar_detail::PlainEndAtCut(piece->diameter_);
      piece->setName(L"X");
      piece->shapeNumber_ = 0;
    }
    // Reset for closed pieces too, although they keep their shape number.
    piece->shapeCode_ = -1;
    piece->coordSystem_ = coordSystem_;
    return piece;
  };

  Adesk::Int32 bits = 0;
  {
    bar_detail::ReadOnlyWhile readOnly(this);
    auto post = [&](const std::wstring& key, const MoRcBarVertexArray& list, const PieceBits& pieceBits,
                    AcGeMatrix3d* transform, AcDbObjectId* id) {
      const Acad::ErrorStatus status = bar_detail::PostPiece(makePiece(key, list), /*yardPosting=*/false, transform, id);
      if (bar_detail::CountsAsPosted(status)) return;
      // Undone at once and not after both posts, so if piece one was to take the number, this
      // definition is already back when piece two is posted.
      if (erased && itemKey_ == key) {
        // The piece that was to take this definition's number is refused: it comes back.
        bar_detail::WritableWhile writable(this);
        erase(false);
        erased = false;
      }
      // Each piece sets at most one bit here, since one attempt gives one status.
      if (status == status::kEqualDefinitionFound) {
        bits |= pieceBits.matched;
      } else if (status == status::kSegmentTooShortForBends) {
        bits |= pieceBits.tooShort;
      } else {
        bits |= pieceBits.notPosted;
      }
    };
    if (numberOne >= 0) {
      // The offset runs from the shape's first vertex to whichever end of piece one lies nearer.
      // With that vertex at (0,0,0) and ends at (10,0,0) and (3,0,0) it is (3,0,0); on a tie the
      // last vertex is taken. It is worked out before posting and left untouched when piece one is
      // not wanted.
      if (offset != nullptr && firstList.length() > 0) {
        const AcGePoint3d& origin = source.at(0)->point;
        const AcGePoint3d& first = firstList.at(0)->point;
        const AcGePoint3d& last = firstList.at(firstList.length() - 1)->point;
        *offset = (first.distanceTo(origin) < last.distanceTo(origin) ? first : last) - origin;
      }
      post(textOne, firstList, kPieceOneBits, transformOne, idOne);
    }
    if (numberTwo >= 0) post(textTwo, secondList, kPieceTwoBits, transformTwo, idTwo);
  }
  // 0 means that every wanted piece counted as posted; a refusal before posting has already
  // returned -1.
  return bits;
}
