// MoRcBarDefinition: the split at a cutting line into two new definitions numbered above the
// highest number in use, with the point on a segment and the vertex list replacement it needs.
#include <limits>
#include <memory>
#include <string>

#include "common/geometry/VectorHelpers.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/detail/SplitGeometry.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/shapes/ShapeNames.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "rx/AcRxClass.h"

using bar_detail::ShapeSegment;

namespace {

constexpr Adesk::Int32 kNewPiece = 1;
constexpr Adesk::Int32 kExistingPiece = 2;
// The number the keys start from when the list of used numbers cannot be opened.
constexpr Adesk::Int32 kNumberWithoutList = 1000;

// The offset point of a vertex: on the line or arc to which its segment is offset.
AcGePoint3d OffsetPoint(const MoRcBarVertex& vertex) {
  return vertex.secondPoint + vertex.direction * vertex.lengthValue;
}

// A vertex the split creates: at `point`, its rounded position `second`, and the offset that
// keeps it on the offset line or arc (none when `offsetTo` is not given or lies on it).
MoRcBarVertex* CutVertex(const AcGePoint3d& point, const AcGePoint3d& second, const AcGePoint3d* offsetTo,
                         bool arcStart) {
  auto* vertex = new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, arcStart ? Adesk::kTrue : Adesk::kFalse,
                                   Adesk::kFalse, 0.0, 0.0);
  vertex->secondPoint = second;
  if (offsetTo != nullptr && !offsetTo->isEqualTo(second)) {
    const AcGeVector3d towards = *offsetTo - second;
    vertex->lengthValue = towards.length();
    vertex->direction = towards.normal();
  }
  return vertex;
}

// Where the plane through `point` perpendicular to the arc's tangent there meets the offset arc.
bool OffsetOnArc(const AcGeCircArc3d& arc, const AcGeCircArc3d& offsetArc, const AcGePoint3d& point,
                 AcGePoint3d& meeting) {
  AcGeLine3d tangent;
  if (!arc.tangent(point, tangent)) return false;
  int count = 0;
  AcGePoint3d second;
  return offsetArc.intersectWith(AcGePlane(point, tangent.direction()), count, meeting, second) && count > 0;
}

// The least sweep a ring piece keeps: a thousandth of a half turn.
constexpr double kShortestRingSweep = 0.0031415926535897903;

// The angle about the line's direction from the X axis to where the line passes the origin.
double AngleAboutLine(const AcGePoint3d& linePoint, const AcGeVector3d& lineDirection) {
  const AcGeVector3d towards = (linePoint - AcGePoint3d::kOrigin).orthoProject(lineDirection);
  return AcGeVector3d::kXAxis.angleTo(towards, lineDirection);
}

// The highest number in use: -1 for an empty list, 1000 when the list cannot be opened.
Adesk::Int32 HighestNumberInUse() {
  Adesk::Int32 number = kNumberWithoutList;
  ItemNumberList list;
  list.lastNumber(number);
  return number;
}

}  // namespace

void MoRcBarDefinition::replaceVertices(const MoRcBarVertexArray& vertices) {
  assertWriteEnabled();
  vertices_ = std::make_unique<MoRcBarVertexArray>(vertices);
}

Acad::ErrorStatus MoRcBarDefinition::pointOnSegment(AcGePoint3d& pointOut, AcGeVector3d& directionOut, int segment,
                                                    double fraction, Adesk::Boolean useSecondPoints) const {
  if (!vertices_ || segment < 0) return status::kInconsistent;
  const std::vector<ShapeSegment> segments = bar_detail::WalkSegments(*vertices_);
  if (static_cast<std::size_t>(segment) >= segments.size()) return status::kInconsistent;
  const ShapeSegment& wanted = segments[static_cast<std::size_t>(segment)];
  if (wanted.arc) {
    const AcGeCircArc3d arc = bar_detail::SegmentArc(*vertices_, wanted, useSecondPoints != 0);
    AcGeVector3dArray derivatives;
    const double parameter = arc.startAng() + fraction * (arc.endAng() - arc.startAng());
    const AcGePoint3d point = arc.evalPoint(parameter, 1, derivatives);
    pointOut = point;
    if (derivatives.isEmpty() || derivatives.at(0).isZeroLength()) return status::kInconsistent;
    directionOut = derivatives.at(0).normal();
    return Acad::eOk;
  }
  auto at = [&](int k) { return useSecondPoints ? vertices_->at(k)->secondPoint : vertices_->at(k)->point; };
  const AcGeVector3d along = at(wanted.start + 1) - at(wanted.start);
  pointOut = at(wanted.start) + along * fraction;
  directionOut = along.isZeroLength() ? along : along.normal();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::splitAtLine(const AcGePoint3d& linePoint, const AcGeVector3d& lineDirection,
                                                 AcDbObjectId& firstId, Adesk::Int32& firstStatus,
                                                 Adesk::UInt8& firstReversed, AcDbObjectId& secondId,
                                                 Adesk::Int32& secondStatus, Adesk::UInt8& secondReversed) {
  if (!vertices_) return Acad::eNullObjectPointer;
  const MoRcBarVertexArray& source = *vertices_;
  const int n = source.length();
  const AcGeLine3d cuttingLine(linePoint, lineDirection);
  auto P = [&](int k) -> const AcGePoint3d& { return source.at(k)->point; };
  auto Q = [&](int k) -> const AcGePoint3d& { return source.at(k)->secondPoint; };

  // The segment nearest to the line (the earlier one on equal distances), with H the point of
  // its rounded shape and G the point of its shape nearest to the line.
  const std::vector<ShapeSegment> segments = bar_detail::WalkSegments(source);
  const ShapeSegment* cut = nullptr;
  double nearest = std::numeric_limits<double>::infinity();
  AcGePoint3d g;
  AcGePoint3d h;
  for (const ShapeSegment& segment : segments) {
    double distance = 0.0;
    AcGePoint3d onRounded;
    AcGePoint3d onShape;
    if (segment.arc) {
      onRounded = bar_detail::ArcPointNearestLine(bar_detail::SegmentArc(source, segment, true), cuttingLine, distance);
      double unused = 0.0;
      onShape = bar_detail::ArcPointNearestLine(bar_detail::SegmentArc(source, segment, false), cuttingLine, unused);
    } else {
      AcGePoint3d onLine;
      onRounded = AcGeLineSeg3d(Q(segment.start), Q(segment.end())).closestPointTo(cuttingLine, onLine);
      distance = onRounded.distanceTo(onLine);
      onShape = AcGeLineSeg3d(P(segment.start), P(segment.end())).closestPointTo(cuttingLine, onLine);
    }
    if (cut == nullptr || distance < nearest - AcGeContext::gTol.equalPoint()) {
      cut = &segment;
      nearest = distance;
      g = onShape;
      h = onRounded;
    }
  }
  if (cut == nullptr) return Acad::eInvalidInput;
  const int b = cut->start;

  MoRcBarVertexArray first;
  MoRcBarVertexArray second;
  for (int k = 0; k <= b; ++k) first.append(new MoRcBarVertex(*source.at(k)));
  const AcGePoint3d d = OffsetPoint(*source.at(b));
  int next = b + 1;
  if (cut->arc) {
    const int m = b + 1;
    const int e = b + 2;
    const AcGeCircArc3d offsetArc(d, OffsetPoint(*source.at(m)), OffsetPoint(*source.at(e)));
    const AcGeCircArc3d shapeArc(P(b), P(m), P(e));
    const AcGeCircArc3d roundedArc(Q(b), Q(m), Q(e));
    auto between = [](const AcGeCircArc3d& arc, const AcGePoint3d& from, const AcGePoint3d& to) {
      return arc.evalPoint((arc.paramOf(from) + arc.paramOf(to)) / 2.0);
    };
    const AcGePoint3d g1 = between(shapeArc, P(b), g);
    const AcGePoint3d g2 = between(shapeArc, g, P(e));
    const AcGePoint3d h1 = between(roundedArc, Q(b), h);
    const AcGePoint3d h2 = between(roundedArc, h, Q(e));
    auto cutVertex = [&](const AcGePoint3d& onShape, const AcGePoint3d& onRounded, bool arcStart) {
      AcGePoint3d meeting;
      const bool offset = OffsetOnArc(roundedArc, offsetArc, onRounded, meeting);
      return CutVertex(onShape, onRounded, offset ? &meeting : nullptr, arcStart);
    };
    first.append(cutVertex(g1, h1, false));
    first.append(cutVertex(g, h, false));
    second.append(cutVertex(g, h, true));
    second.append(cutVertex(g2, h2, false));
    next = b + 2;
  } else {
    AcGeVector3d u = h - Q(b);
    bool offset = false;
    AcGePoint3d meeting;
    if (!u.isZeroLength()) {
      u.normalize();
      offset = AcGePlane(h, u).intersectWith(AcGeLine3d(d, u), meeting);
    }
    first.append(CutVertex(g, h, offset ? &meeting : nullptr, false));
    second.append(CutVertex(g, h, offset ? &meeting : nullptr, false));
  }
  for (int k = next; k < n; ++k) second.append(new MoRcBarVertex(*source.at(k)));

  const AcGePoint3d firstReference = n >= 3 ? P(2) : referencePoint_;
  const AcGePoint3d secondReference = n >= 3 ? P(n - 3) : referencePoint_;

  // Two pieces of this definition's own class, filled by the object copy.
  const Adesk::Int32 highest = HighestNumberInUse();
  auto makePiece = [&](Adesk::Int32 number, const MoRcBarVertexArray& list) {
    std::unique_ptr<MoRcBarDefinition> piece(MoRcBarDefinition::cast(isA()->create()));
    if (!piece) piece = std::make_unique<MoRcBarDefinition>();
    piece->copyFrom(this);
    piece->setItemKeyDirect(std::to_wstring(static_cast<long long>(number)).c_str());
    piece->replaceVertices(list);
    // A piece of a set member stays in its set, also when its record files no base link.
    auto* member = dynamic_cast<MoRcBarYardDefinition*>(piece.get());
    const auto* source = dynamic_cast<const MoRcBarYardDefinition*>(this);
    if (member != nullptr && source != nullptr) member->setBaseDefinitionId(source->baseDefinitionId());
    return piece;
  };
  std::unique_ptr<MoRcBarDefinition> firstPiece = makePiece(highest + 2, first);
  std::unique_ptr<MoRcBarDefinition> secondPiece = makePiece(highest + 1, second);

  // End adjustment: when a piece would be too short, the whole cut segment goes to one piece.
  const Acad::ErrorStatus firstCheck = firstPiece->checkSegmentLengths(Adesk::kFalse, nullptr, nullptr);
  const Acad::ErrorStatus secondCheck = secondPiece->checkSegmentLengths(Adesk::kFalse, nullptr, nullptr);
  if (firstCheck != Acad::eOk || secondCheck != Acad::eOk) {
    first.trimEnd();
    second.trimStart();
    if (firstCheck != Acad::eOk && !first.isEmpty()) {
      second.insertAtIndex(0, new MoRcBarVertex(*first.at(first.length() - 1)));
      if (cut->arc) {
        second.at(0)->arcStart = Adesk::kTrue;
        second.insertAtIndex(1, new MoRcBarVertex(*source.at(b + 1)));
      }
    } else if (firstCheck == Acad::eOk && !first.isEmpty() && !second.isEmpty()) {
      if (cut->arc) {
        first.at(first.length() - 1)->arcStart = Adesk::kTrue;
        first.append(new MoRcBarVertex(*source.at(b + 1)));
      }
      first.append(new MoRcBarVertex(*second.at(0)));
      first.at(first.length() - 1)->arcStart = Adesk::kFalse;
    }
    firstPiece->replaceVertices(first);
    secondPiece->replaceVertices(second);
  }
  if (first.length() < 2 || second.length() < 2) return Acad::eInvalidInput;

  // Plain ends and outward directions at the cut.
  auto finishPiece = [&](MoRcBarDefinition& piece, bool isFirst, const AcGePoint3d& reference, int vertexCount) {
    const int shapeClass = ClassifyBarShapeName(&piece);
    if (shapeClass == 2 || shapeClass == 3) {
      piece.setName(L"TT5");
      piece.setShapeNumber(28);
    }
    AcGePoint3d point;
    AcGeVector3d tangent;
    const int segment = isFirst ? piece.segmentCount() - 1 : 0;
    const bool found = piece.pointOnSegment(point, tangent, segment, isFirst ? 1.0 : 0.0, Adesk::kFalse) == Acad::eOk;
    if (isFirst) {
      found ? piece.setSecondDirection(tangent) : static_cast<void>(piece.setSecondDirectionValue(0.0));
      piece.setSecondEnd(bar_detail::PlainEndAtCut(piece.diameter()));
    } else {
      found ? piece.setFirstDirection(-tangent) : static_cast<void>(piece.setFirstDirectionValue(0.0));
      piece.setFirstEnd(bar_detail::PlainEndAtCut(piece.diameter()));
    }
    piece.clearSummaries();
    piece.setShapeCodeDirect(-1);
    if (vertexCount == 2) piece.setReferencePoint(reference);
  };
  finishPiece(*firstPiece, true, firstReference, first.length());
  finishPiece(*secondPiece, false, secondReference, second.length());

  // A ring is cut into two rings: the first sweeps to the line, the second turns on from
  // there through the rest; a second piece too short to be a ring refuses the cut.
  auto* ring = dynamic_cast<MoRcBarDefinitionRing*>(this);
  auto* firstRing = dynamic_cast<MoRcBarDefinitionRing*>(firstPiece.get());
  auto* secondRing = dynamic_cast<MoRcBarDefinitionRing*>(secondPiece.get());
  if (ring != nullptr && firstRing != nullptr && secondRing != nullptr) {
    const double theta = AngleAboutLine(linePoint, lineDirection);
    firstRing->setValue5(theta);
    secondRing->setValue5(ring->value5() - theta);
    secondRing->setValue4(ring->value4() + theta);
    if (!(secondRing->value5() >= kShortestRingSweep)) return Acad::eInvalidInput;
  }

  // Posting; an equal definition already registered answers 26 and is reported instead.
  auto post = [&](std::unique_ptr<MoRcBarDefinition> piece, bool isFirst, AcDbObjectId& id, Adesk::Int32& status,
                  Adesk::UInt8& reversed) {
    reversed = 0;
    status = kNewPiece;
    std::wstring key;
    AcGeMatrix3d transform;
    AcGeVector3d shift;
    const Acad::ErrorStatus posted = piece->postToDictionary(&key, &id, &transform, &shift, Adesk::kTrue);
    if (posted == status::kEqualDefinitionFound) {
      status = kExistingPiece;
      bar_detail::OpenedObject<MoRcBarDefinition> equal(id, AcDb::kForRead);
      const MoRcBarVertexArray* mine = piece->vertices();
      const MoRcBarVertexArray* theirs = equal ? equal->vertices() : nullptr;
      if (theirs != nullptr && !theirs->isEmpty() && mine != nullptr && !mine->isEmpty()) {
        const MoRcBarVertex* cutEnd = isFirst ? mine->at(mine->length() - 1) : mine->at(0);
        const MoRcBarVertex* theirEnd = isFirst ? theirs->at(0) : theirs->at(theirs->length() - 1);
        const AcGePoint3d mapped = transform * cutEnd->secondPoint;
        if (mapped.isEqualTo(theirEnd->secondPoint, PointTolerance())) reversed = 1;
      }
      return;  // the piece is not used further and is freed here
    }
    id = piece->objectId();
    if (!id.isNull()) piece.release()->close();
  };
  post(std::move(firstPiece), true, firstId, firstStatus, firstReversed);
  post(std::move(secondPiece), false, secondId, secondStatus, secondReversed);
  return Acad::eOk;
}
