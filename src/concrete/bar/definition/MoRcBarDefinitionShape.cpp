// MoRcBarDefinition: the geometry refresh that every change ends in (bends, length check,
// tube rings), the validation with the closure codes, the removal of coinciding vertices and
// the per-vertex boundary flags.
//
// The geometry refresh with its tube rings, validation and the closure codes, coinciding vertices, the per-vertex
// boundary flags. The rings have ringSideCount() points: tubeSideCount() (ISOLINES rounded up to a multiple of 4, 0
// for 0 or less, at most kMaxTubeSides = 2048, what the host's largest ISOLINES 2047 gives), lowered for a shape
// whose rings would hold more than kMaxRingPoints (262144) points together to the largest multiple of 4 that fits,
// never below 8. So a record read with any isolines (it is kept as read, DXF 90 or DWG Int16) refreshes and draws in
// bounded time and memory: a bar of 1000 vertices with ISOLINES 2047 gets rings of 260 points and draws 260 surface
// lines per segment instead of 2048; the tube keeps its 8 sides.
#include <cmath>
#include <memory>
#include <numbers>

#include "common/units/SettingsAccess.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarSegments.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcutGeometry.h"

using bar_detail::ArcThrough;
using bar_detail::StartsArc;

namespace {

// The unit first derivative of the arc at the point, or zero when the arc gives none.
AcGeVector3d ArcDirectionAt(const AcGeCircArc3d& arc, const AcGePoint3d& point) {
  AcGeVector3dArray derivatives;
  arc.evalPoint(arc.paramOf(point), 1, derivatives);
  if (derivatives.isEmpty() || derivatives.at(0).isZeroLength()) return AcGeVector3d::kIdentity;
  return derivatives.at(0).normal();
}

// Fills the ring of points of radius `radius` around `centre`, perpendicular to `axis`.
void BuildRing(MoRcBarVertex& vertex, const AcGePoint3d& centre, const AcGeVector3d& axis,
               const AcGeVector3d& firstRadial, double radius, int sides) {
  vertex.points->setLogicalLength(0);
  const double step = 2.0 * std::numbers::pi / sides;
  for (int k = 0; k < sides; ++k) vertex.points->append(centre + radius * firstRadial.rotatedBy(k * step, axis));
  vertex.workVector1 = axis;
  vertex.workVector2 = firstRadial;
  vertex.workVector3 = axis.crossProduct(firstRadial);
}

}  // namespace

Acad::ErrorStatus MoRcBarDefinition::refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) {
  if (!vertices_ || vertices_->length() < 2) return status::kTooFewVertices;
  recalcBends(keepEnds);
  if (keepEnds) return Acad::eOk;

  Acad::ErrorStatus status = Acad::eOk;
  if (checkLength) {
    const double total = length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue, /*oneVariant=*/Adesk::kFalse, 0);
    const double maximal = MaxBarLength(diameter_ * 1000.0);
    if (maximal > 1e-10 && total > maximal && (warningMask_ & kWarnTooLong) != 0) status = status::kTooLong;
    if (status == Acad::eOk) {
      int vertexOut = -1, segmentOut = -1;
      status = checkSegmentLengths(/*rounded=*/Adesk::kTrue, &vertexOut, &segmentOut);
    }
  }

  MoRcBarVertexArray& vertices = *vertices_;
  const int n = vertices.length();
  const int sides = ringSideCount();
  for (int i = 0; i < n; ++i) {
    MoRcBarVertex& vertex = *vertices.at(i);
    if (vertex.points) {
      vertex.points->setLogicalLength(0);
    } else {
      vertex.points = std::make_unique<AcGePoint3dArray>(sides, 8);
    }
    if (i < n - 1 && vertex.arcStart && vertices.at(i + 1)->arcStart) return status::kConsecutiveArcs;
  }

  auto Q = [&](int i) -> const AcGePoint3d& { return vertices.at(i)->secondPoint; };
  const double radius = diameter_ / 2.0;
  AcGeVector3d previousOut;
  AcGeVector3d firstOut;
  AcGeCircArc3d workingArc;
  for (int i = 0; i < n; ++i) {
    AcGeVector3d out;
    AcGeVector3d nextIn;
    const bool arcMiddle = i > 0 && StartsArc(vertices, i - 1);
    if (StartsArc(vertices, i) || arcMiddle) {
      if (StartsArc(vertices, i) && i + 2 < n) workingArc = ArcThrough(Q(i), Q(i + 1), Q(i + 2));
      out = ArcDirectionAt(workingArc, Q(i));
      if (i + 1 < n) nextIn = ArcDirectionAt(workingArc, Q(i + 1));
    } else {
      if (i < n - 1) {
        out = Q(i + 1) - Q(i);
        if (!out.isZeroLength()) out.normalize();
      }
      nextIn = out;
    }
    if (i == 0) firstOut = out;
    AcGeVector3d axis = previousOut + out;
    if (i == n - 1 && auxShapeCode_ > -1) axis = previousOut + firstOut;
    if (axis.isZeroLength()) return status::kNoRingAxis;
    axis.normalize();
    const AcGeVector3d firstRadial = axis.perpVector();
    BuildRing(*vertices.at(i), Q(i), axis, firstRadial, radius, sides);
    if (i == n - 1 && auxShapeCode_ > -1) BuildRing(*vertices.at(0), Q(0), axis, firstRadial, radius, sides);
    previousOut = nextIn;
  }
  return status;
}

Acad::ErrorStatus MoRcBarDefinition::validate(int* segmentOut, int* vertexOut) {
  if (!vertices_ || vertices_->isEmpty()) return status::kTooFewVertices;
  removeDuplicateVertices();
  const int n = vertices_->length();
  if (n < 2) return status::kTooFewVertices;
  auto P = [this](int i) -> const AcGePoint3d& { return vertices_->at(i)->point; };

  for (int i = 0; i <= n - 2; ++i) {
    const AcGeLineSeg3d segment(P(i), P(i + 1));
    for (int k = 0; k < n; ++k) {
      if (k == i || k == i + 1 || !segment.isOn(P(k))) continue;
      if (k == i + 2) return status::kInconsistent;
      if (shapeCode_ <= -2) return status::kClosureContradicts;
      if (segmentOut != nullptr) *segmentOut = i;
      if (vertexOut != nullptr) *vertexOut = k;
      if (shapeCode_ == -1) {
        if (P(k).isEqualTo(P(i))) {
          shapeCode_ = 0;
        } else if (shapeNumber_ != 0) {
          shapeCode_ = 1;
        }
      }
      refineClosure(n);
      return Acad::eOk;
    }
  }
  if (shapeCode_ >= 0) return status::kClosureContradicts;
  if (shapeCode_ == -1) shapeCode_ = -2;
  refineClosure(n);
  return Acad::eOk;
}

void MoRcBarDefinition::refineClosure(int vertexCount) {
  auxShapeCode_ = shapeCode_;
  const int n = vertexCount;
  if (n <= 2 || shapeCode_ <= -1 || !vertices_ || vertices_->length() < n) return;
  auto P = [this](int i) -> const AcGePoint3d& { return vertices_->at(i)->point; };
  const AcGeLine3d first(P(0), P(1));
  const AcGeLine3d last(P(n - 2), P(n - 1));
  if (first.isColinearTo(last)) {
    auxShapeCode_ = -2;
    return;
  }
  const bool endsApart = !P(n - 1).isEqualTo(P(0));
  if ((first.isOn(P(n - 1)) && endsApart) || (last.isOn(P(0)) && endsApart)) {
    shapeCode_ = -2;
    auxShapeCode_ = -2;
    return;
  }
  for (int k = 1; k <= n - 3; ++k) {
    const AcGeLine3d line(P(k), P(k + 1));
    if (line.isOn(P(0)) || line.isOn(P(n - 1))) {
      auxShapeCode_ = -2;
      return;
    }
  }
}

void MoRcBarDefinition::removeDuplicateVertices() {
  if (!vertices_) return;
  for (int i = 0; i < vertices_->length() - 1;) {
    if (vertices_->at(i)->point.isEqualTo(vertices_->at(i + 1)->point)) {
      vertices_->removeAt(i);
    } else {
      ++i;
    }
  }
}

Adesk::Boolean MoRcBarDefinition::isOpenShape() const {
  const int n = vertexCount();
  if (n == 0) return Adesk::kFalse;
  return !vertices_->at(0)->point.isEqualTo(vertices_->at(n - 1)->point);
}

namespace {

// On a copy of a closed list: slides the first flagged vertex a quarter of its incoming
// segment onwards and lets the following vertices follow; false when that opens the shape.
bool FlagsKeepShapeClosed(const MoRcBarVertexArray& given) {
  MoRcBarVertexArray moved(given);
  const int n = moved.length();
  auto Q = [&](int i) -> AcGePoint3d& { return moved.at(i)->secondPoint; };
  int flagged = -1;
  for (int f = 1; f < n; ++f) {
    if (moved.at(f)->secondFlag) {
      flagged = f;
      break;
    }
  }
  if (flagged > 0) {
    AcGePoint3d origin = Q(flagged);
    const double quarter = Q(flagged).distanceTo(Q(flagged - 1)) / 4.0;
    Q(flagged) = acutPolar(Q(flagged), acutAngle(Q(flagged - 1), Q(flagged)), quarter);
    for (int i = flagged + 1; i < n; ++i) {
      const AcGePoint3d V = Q(i);
      Q(i) = acutPolar(Q(i - 1), acutAngle(origin, V), origin.distanceTo(V));
      if (moved.at(i)->secondFlag && i < n - 1) {
        AcGePoint3d meet;
        if (AcGeLine3d(V, Q(i + 1)).intersectWith(AcGeLine3d(origin, V), meet)) {
          Q(i) = meet;
        } else {
          Q(i) = V;
        }
      }
      if (V.isEqualTo(Q(i))) break;
      origin = V;
    }
  }
  const bool givenClosed = n > 0 && given.at(n - 1)->secondPoint.isEqualTo(given.at(0)->secondPoint);
  const bool movedClosed = n > 0 && Q(n - 1).isEqualTo(Q(0));
  return !(givenClosed && !movedClosed);
}

}  // namespace

Acad::ErrorStatus MoRcBarDefinition::setVertexFlags(const MoRcBarVertexArray& given) {
  if (given.isEmpty()) return Acad::eInvalidInput;
  // The definition is changed open for write; one open for read is upgraded for the call.
  const bool upgraded = !objectId().isNull() && !isWriteEnabled() && upgradeOpen() == Acad::eOk;
  Acad::ErrorStatus status = Acad::eOk;
  if (shapeCode_ > -1 && !FlagsKeepShapeClosed(given)) {
    status = status::kWouldOpenClosedShape;
  } else {
    assertWriteEnabled();
    for (int i = 0; i < given.length() && i < vertexCount(); ++i) {
      vertices_->at(i)->secondFlag = given.at(i)->secondFlag;
    }
  }
  if (upgraded) downgradeOpen();
  return status;
}

int MoRcBarDefinition::countFlaggedVertices() const {
  const int n = vertexCount();
  if (n == 0) return -1;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (vertices_->at(i)->secondFlag) ++count;
  }
  return count;
}
