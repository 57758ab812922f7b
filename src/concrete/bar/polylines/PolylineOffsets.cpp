// Offsets of bar paths through a point, and their ends brought onto the source's ends.
#include "concrete/bar/polylines/PolylineOffsets.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

#include "base/AcArray.h"
#include "common/errors/AssertionBox.h"
#include "concrete/bar/polylines/PolylineCopies.h"
#include "concrete/bar/polylines/PolylineLengths.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint2d.h"

namespace {

// Where the library's failures are reported from, as the box names it.
constexpr const wchar_t* kSourcePath = L"..\\..\\..\\..\\Concrete\\Bar\\Arx\\FQBarLibUtil";
// The line the box gives for a copy that could not be made.
constexpr int kCloneFailureLine = 545;
// A through point nearer than this to the reference point asks for no offset at all.
constexpr double kLeastOffset = 0.01;
// How near the through point an end of the offset must lie to count as running through it.
constexpr double kThroughPointTolerance = 0.01;
// The share of the distance within which an offset first segment counts as passing the target.
constexpr double kSideTolerance = 0.1;
// The two tries of the side search: the distance as given, then negated.
constexpr int kSideAttempts = 2;

// Opens a closed polyline, its first point added again as the last vertex.
void openRepeatingFirstPoint(AcDbPolyline& polyline) {
  if (!polyline.isClosed()) return;
  AcGePoint2d first;
  polyline.getPointAt(0, first);
  polyline.addVertexAt(polyline.numVerts(), first, 0.0, -1.0, -1.0);
  polyline.setClosed(Adesk::kFalse);
}

// The direction of travel along the polyline's segment at one of its points: the segment's
// line, or the arc's tangent there.
std::optional<AcGeVector3d> travelDirection(const AcDbPolyline& polyline, unsigned int segment,
                                            const AcGePoint3d& at) {
  switch (polyline.segType(segment)) {
    case AcDbPolyline::kLine: {
      AcGeLineSeg3d line;
      if (polyline.getLineSegAt(segment, line) != Acad::eOk) return std::nullopt;
      return line.endPoint() - line.startPoint();
    }
    case AcDbPolyline::kArc: {
      AcGeCircArc3d arc;
      if (polyline.getArcSegAt(segment, arc) != Acad::eOk) return std::nullopt;
      AcGeLine3d tangent;
      if (arc.tangent(at, tangent)) return tangent.direction();
      return arc.normal().crossProduct(at - arc.center());
    }
    default:
      return std::nullopt;
  }
}

// Where the line meets the polyline's segment taken whole (a line's carrier, an arc's circle),
// the nearer of two points to `near`.
std::optional<AcGePoint3d> meetSegmentCarrier(const AcDbPolyline& polyline, unsigned int segment,
                                              const AcGeLine3d& line, const AcGePoint3d& near) {
  switch (polyline.segType(segment)) {
    case AcDbPolyline::kLine: {
      AcGeLineSeg3d piece;
      AcGePoint3d hit;
      if (polyline.getLineSegAt(segment, piece) != Acad::eOk) return std::nullopt;
      if (!line.intersectWith(AcGeLine3d(piece.startPoint(), piece.endPoint()), hit)) return std::nullopt;
      return hit;
    }
    case AcDbPolyline::kArc: {
      AcGeCircArc3d arc;
      if (polyline.getArcSegAt(segment, arc) != Acad::eOk) return std::nullopt;
      const AcGeCircArc3d circle(arc.center(), arc.normal(), arc.radius());
      int count = 0;
      AcGePoint3d first;
      AcGePoint3d second;
      if (!circle.intersectWith(line, count, first, second) || count == 0) return std::nullopt;
      if (count == 2 && second.distanceTo(near) < first.distanceTo(near)) return second;
      return first;
    }
    default:
      return std::nullopt;
  }
}

// The line through the source's vertex square to the source's segment there.
std::optional<AcGeLine3d> endPerpendicular(const AcDbPolyline& source, unsigned int vertex, unsigned int segment) {
  AcGePoint3d at;
  if (source.getPointAt(vertex, at) != Acad::eOk) return std::nullopt;
  const std::optional<AcGeVector3d> direction = travelDirection(source, segment, at);
  if (!direction || direction->isZeroLength()) return std::nullopt;
  return AcGeLine3d(at, direction->rotatedBy(std::numbers::pi / 2.0, source.normal()));
}

// The polyline of the first segment alone (its bulge kept), in the polyline's plane.
Acad::ErrorStatus firstSegmentOf(const AcDbPolyline& polyline, AcDbPolyline*& segment) {
  AcGePoint3dArray points;
  AcGeDoubleArray bulges;
  for (unsigned int i = 0; i < 2; ++i) {
    AcGePoint3d point;
    if (const Acad::ErrorStatus es = polyline.getPointAt(i, point); es != Acad::eOk) return es;
    points.append(point);
  }
  double bulge = 0.0;
  polyline.getBulgeAt(0, bulge);
  bulges.append(bulge);
  bulges.append(0.0);
  return BuildPolyline(points, &bulges, polyline.normal(), segment);
}

// A clone of the polyline made open, a closed one repeating its first point once at the end.
Acad::ErrorStatus openCopy(const AcDbPolyline& polyline, AcDbPolyline*& result) {
  AcDbPolyline* copy = AcDbPolyline::cast(polyline.clone());
  if (copy == nullptr) {
    ShowAssertionBox(acadErrorStatusText(Acad::eOutOfMemory), kCloneFailureLine, kSourcePath, kSourcePath,
                     L"" __DATE__, L"" __TIME__);
    return Acad::eOutOfMemory;
  }
  const unsigned int count = copy->numVerts();
  if (copy->isClosed() && count > 1) {
    AcGePoint2d first;
    AcGePoint2d last;
    copy->getPointAt(0, first);
    copy->getPointAt(count - 1, last);
    if (first.isEqualTo(last)) copy->removeVertexAt(count - 1);
  }
  openRepeatingFirstPoint(*copy);
  result = copy;
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus OffsetPolyline(const AcDbPolyline* polyline, double distance, AcDbPolyline*& result, bool strict) {
  if (polyline == nullptr) return status::kRefusedOrUnavailable;
  const unsigned int vertexCount = polyline->numVerts();
  const double elevation = polyline->elevation();
  AcDbPolyline* working = nullptr;
  if (const Acad::ErrorStatus es =
          CopyPolylineMoved(polyline, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, working, nullptr);
      es != Acad::eOk) {
    return es;
  }
  const std::unique_ptr<AcDbPolyline> copy(working);
  AcDbVoidPtrArray curves;
  if (const Acad::ErrorStatus es = copy->getOffsetCurves(distance, curves); es != Acad::eOk) return es;
  if (curves.isEmpty()) return status::kRefusedOrUnavailable;

  // Every curve is ours: the first accepted polyline goes to the caller, the rest are deleted.
  AcDbPolyline* accepted = nullptr;
  for (int i = 0; i < curves.length(); ++i) {
    std::unique_ptr<AcDbEntity> curve(static_cast<AcDbEntity*>(curves[i]));
    if (accepted != nullptr) continue;
    AcDbPolyline* offset = AcDbPolyline::cast(curve.get());
    if (offset == nullptr) continue;
    offset->setElevation(elevation);
    if (!strict || offset->numVerts() == vertexCount) {
      accepted = offset;
      static_cast<void>(curve.release());
    }
  }
  if (accepted == nullptr) return Acad::eInvalidInput;
  result = accepted;
  return Acad::eOk;
}

Acad::ErrorStatus OffsetSideFromFirstSegment(const AcDbPolyline* polyline, const AcGePoint3d& target,
                                             double& distance, bool strict) {
  if (polyline == nullptr) return status::kRefusedOrUnavailable;
  const AcGeTol tolerance(kSideTolerance * std::fabs(distance), AcGeContext::gTol.equalVector());
  for (int attempt = 0; attempt < kSideAttempts; ++attempt) {
    if (attempt > 0) distance = -distance;
    AcDbPolyline* built = nullptr;
    if (firstSegmentOf(*polyline, built) != Acad::eOk) {
      delete built;
      return Acad::eInvalidInput;
    }
    const std::unique_ptr<AcDbPolyline> segment(built);
    AcDbPolyline* offsetSegment = nullptr;
    const Acad::ErrorStatus es = OffsetPolyline(segment.get(), distance, offsetSegment, strict);
    const std::unique_ptr<AcDbPolyline> offset(offsetSegment);
    if (es == status::kRefusedOrUnavailable) continue;
    if (es != Acad::eOk) return es;
    AcGePoint3d closest;
    if (offset->getClosestPointTo(target, closest, /*extend=*/Adesk::kTrue) != Acad::eOk ||
        closest.isEqualTo(target, tolerance)) {
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus ExtendOffsetToSourceEnds(const AcDbPolyline* source, AcDbPolyline* offset) {
  if (source == nullptr || offset == nullptr || source->numVerts() < 2) return status::kRefusedOrUnavailable;
  const unsigned int last = source->numVerts() - 1;
  AcGePoint3d first;
  source->getPointAt(0, first);
  const std::optional<AcGeLine3d> startLine = endPerpendicular(*source, 0, 0);
  const std::optional<AcGePoint3d> start =
      startLine ? meetSegmentCarrier(*offset, 0, *startLine, first) : std::nullopt;
  openRepeatingFirstPoint(*offset);
  if (!start) return Acad::eInvalidInput;
  if (const Acad::ErrorStatus es = offset->extend(/*extendStart=*/Adesk::kTrue, *start); es != Acad::eOk) return es;

  AcGePoint3d end;
  source->getPointAt(last, end);
  const std::optional<AcGeLine3d> endLine = endPerpendicular(*source, last, last - 1);
  const std::optional<AcGePoint3d> stop = endLine ? meetSegmentCarrier(*offset, last - 1, *endLine, end) : std::nullopt;
  if (!stop) return Acad::eInvalidInput;
  return offset->extend(/*extendStart=*/Adesk::kFalse, *stop);
}

Acad::ErrorStatus OffsetPolylineThroughPoint(const AcDbPolyline* polyline, const AcGePoint3d& reference,
                                             const AcGePoint3d& through, AcDbPolyline*& result, double* length,
                                             bool strict) {
  if (polyline == nullptr) return status::kRefusedOrUnavailable;
  const AcGePlane referencePlane(reference, polyline->normal());
  const AcGePoint3d foot = referencePlane.closestPointTo(through);
  const AcGeVector3d lift = through - foot;
  double distance = reference.distanceTo(foot);
  if (distance < kLeastOffset) return openCopy(*polyline, result);

  if (const Acad::ErrorStatus es = OffsetSideFromFirstSegment(polyline, foot, distance, strict); es != Acad::eOk) {
    return es;
  }
  AcDbPolyline* made = nullptr;
  if (OffsetPolyline(polyline, distance, made, strict) != Acad::eOk) {
    delete made;
    return status::kRefusedOrUnavailable;
  }
  std::unique_ptr<AcDbPolyline> offset(made);
  AcGePoint3d first;
  AcGePoint3d last;
  offset->getPointAt(0, first);
  offset->getPointAt(offset->numVerts() - 1, last);
  const AcGeTol throughTolerance(kThroughPointTolerance, AcGeContext::gTol.equalVector());
  if (!first.isEqualTo(foot, throughTolerance) && !last.isEqualTo(foot, throughTolerance) &&
      ExtendOffsetToSourceEnds(polyline, offset.get()) != Acad::eOk) {
    return Acad::eInvalidInput;
  }
  if (offset->isClosed() && first.isEqualTo(last)) offset->removeVertexAt(offset->numVerts() - 1);
  if (strict && !offset->isClosed() && offset->numVerts() != polyline->numVerts()) {
    result = offset.release();
    return Acad::eInvalidInput;
  }
  if (lift.length() > 0.0) offset->transformBy(AcGeMatrix3d::translation(lift));
  openRepeatingFirstPoint(*offset);
  if (length != nullptr) GetPolylineLength(offset.get(), *length);
  result = offset.release();
  return Acad::eOk;
}
