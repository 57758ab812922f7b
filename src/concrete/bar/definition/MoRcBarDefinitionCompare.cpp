// MoRcBarDefinition shape comparison: the loose test isSameShape (diameter, ends, vertex kinds
// and bend angles, forwards or reversed), the strict getMatchTransform on the rounded shapes
// with the matrix between two equal definitions, getTransformTo for straight bars, and setName.
// Names and texts take no part in any comparison.
#include <cmath>
#include <memory>
#include <vector>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

namespace {

constexpr double kDiameterTolerance = 1e-10;
constexpr double kLengthTolerance = 1e-10;
// Half a degree: forward bend angles may differ this much.
constexpr double kForwardAngleTolerance = 0.008726646259971648;
// Reversed bend angles must agree closely.
constexpr double kReverseAngleTolerance = 1e-10;
// The half turn of a straight bar about its axis, as the platform's pi is written.
constexpr double kHalfTurn = 3.14159265358979;

const MoRcBarVertex& VertexOf(const MoRcBarDefinition& definition, int index) {
  return *definition.vertices()->at(index);
}

// The angle at inner vertex i: between P_i - P_(i-1) and P_(i+1) - P_i.
double AngleAt(const MoRcBarDefinition& definition, int i) {
  const AcGePoint3d& before = VertexOf(definition, i - 1).point;
  const AcGePoint3d& at = VertexOf(definition, i).point;
  const AcGePoint3d& after = VertexOf(definition, i + 1).point;
  return (at - before).angleTo(after - at);
}

// The angle at vertex j when the shape is walked backwards: between P_j - P_(j+1) and
// P_(j-1) - P_j.
double ReversedAngleAt(const MoRcBarDefinition& definition, int j) {
  const AcGePoint3d& before = VertexOf(definition, j + 1).point;
  const AcGePoint3d& at = VertexOf(definition, j).point;
  const AcGePoint3d& after = VertexOf(definition, j - 1).point;
  return (at - before).angleTo(after - at);
}

// The frame of the plane through (u, o, v): origin o, first axis towards u, second towards v
// (made orthonormal by the plane), completed by z = first x second.
struct Frame {
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
};

Frame FrameOf(const AcGePoint3d& u, const AcGePoint3d& o, const AcGePoint3d& v) {
  Frame frame;
  AcGePlane(u, o, v).getCoordSystem(frame.origin, frame.xAxis, frame.yAxis);
  frame.zAxis = frame.xAxis.crossProduct(frame.yAxis);
  return frame;
}

AcGeMatrix3d Align(const Frame& from, const Frame& to) {
  return AcGeMatrix3d::alignCoordSys(from.origin, from.xAxis, from.yAxis, from.zAxis, to.origin, to.xAxis, to.yAxis,
                                     to.zAxis);
}

// Copies of a definition's vertices for the strict comparison: the last vertex takes the
// half bend of the first.
std::vector<std::unique_ptr<MoRcBarVertex>> ComparisonCopies(const MoRcBarDefinition& definition) {
  std::vector<std::unique_ptr<MoRcBarVertex>> copies;
  const int n = definition.vertexCount();
  for (int i = 0; i < n; ++i) copies.push_back(std::make_unique<MoRcBarVertex>(VertexOf(definition, i)));
  if (n > 0) copies.back()->halfBend = copies.front()->halfBend;
  return copies;
}

// The offset between two second points; zero when they coincide under the host tolerance.
AcGeVector3d OffsetBetween(const AcGePoint3d& from, const AcGePoint3d& to) {
  return from.isEqualTo(to) ? AcGeVector3d() : to - from;
}

bool SecondPointsAndBendEqual(const MoRcBarVertex& a, const MoRcBarVertex& b) {
  return a.isEqual(b, /*compareArcStart*/ Adesk::kFalse, /*comparePoint*/ Adesk::kFalse,
                   /*compareSecondPoint*/ Adesk::kTrue) != Adesk::kFalse;
}

bool IsTyped(const BarEnd& end) { return end.type != 0; }

}  // namespace

Adesk::Boolean MoRcBarDefinition::isSameShape(const MoRcBarDefinition* other, Adesk::Boolean compareEnds) const {
  if (other == nullptr) return Adesk::kFalse;
  if (std::fabs(diameter_ - other->diameter_) > kDiameterTolerance) return Adesk::kFalse;
  if (compareEnds && !(ends_[0].isEqualParallel(other->ends_[0]) && ends_[1].isEqualParallel(other->ends_[1]))) {
    return Adesk::kFalse;
  }
  const int n = vertexCount();
  if (n != other->vertexCount()) return Adesk::kFalse;

  bool forward = true;
  bool reverse = true;
  for (int i = 0; i < n; ++i) {
    const MoRcBarVertex& a = VertexOf(*this, i);
    if (forward && !a.isSameKind(VertexOf(*other, i))) forward = false;
    if (reverse && !a.isSameKind(VertexOf(*other, n - 1 - i))) reverse = false;
    if (!forward && !reverse) return Adesk::kFalse;
    // The vertex at index 1 takes no part in the angle test; drawings are matched this way.
    const bool inner = i >= 2 && i <= n - 2;
    if (!inner) continue;
    if (forward) {
      if (std::fabs(AngleAt(*this, i) - AngleAt(*other, i)) > kForwardAngleTolerance) return Adesk::kFalse;
    } else if (reverse) {
      if (std::fabs(AngleAt(*this, i) - ReversedAngleAt(*other, n - 1 - i)) > kReverseAngleTolerance) {
        return Adesk::kFalse;
      }
    }
  }
  return Adesk::kTrue;
}

Adesk::Boolean MoRcBarDefinition::getMatchTransform(const MoRcBarDefinition* other, AcGeMatrix3d* out) const {
  if (out != nullptr) out->setToIdentity();
  if (other == nullptr) return Adesk::kFalse;
  if (std::fabs(diameter_ - other->diameter_) > kDiameterTolerance) return Adesk::kFalse;
  const int n = vertexCount();
  if (n != other->vertexCount()) return Adesk::kFalse;
  const double ownLength = length(/*rounded*/ Adesk::kTrue, /*withEnds*/ Adesk::kTrue, /*oneVariant*/ Adesk::kFalse, 0);
  const double otherLength =
      other->length(/*rounded*/ Adesk::kTrue, /*withEnds*/ Adesk::kTrue, /*oneVariant*/ Adesk::kFalse, 0);
  if (std::fabs(ownLength - otherLength) > kLengthTolerance) return Adesk::kFalse;
  if (n == 2) return getTransformTo(other, out);
  // A shape without a segment has no frame to match.
  if (n < 3) return Adesk::kFalse;
  if (!ends_[0].isEqual(other->ends_[0]) || !ends_[1].isEqual(other->ends_[1])) return Adesk::kFalse;

  const auto own = ComparisonCopies(*this);
  const auto others = ComparisonCopies(*other);
  const auto q = [](const std::vector<std::unique_ptr<MoRcBarVertex>>& list, int i) { return list[i]->secondPoint; };

  // R turns this shape's last bend onto the other's first one.
  const Frame endFrame = FrameOf(q(own, n - 2), q(own, n - 1), q(own, n - 3));
  const Frame startFrame = FrameOf(q(others, 1), q(others, 0), q(others, 2));
  const AcGeMatrix3d turn = Align(endFrame, startFrame);
  const AcGeVector3d startOffset = OffsetBetween(q(own, 0), q(others, 0));
  const AcGeVector3d endOffset = OffsetBetween(q(own, n - 1), q(others, n - 1));

  bool forward = true;
  bool reverse = true;
  for (int i = 0; i < n; ++i) {
    const MoRcBarVertex& b = *others[i];
    MoRcBarVertex a(*own[i]);
    a.secondPoint += startOffset;
    if (forward && !SecondPointsAndBendEqual(a, b)) forward = false;
    MoRcBarVertex r(*own[n - 1 - i]);
    r.secondPoint += endOffset;
    r.transformBy(turn);
    if (reverse && !SecondPointsAndBendEqual(r, b)) reverse = false;
    if (!forward && !reverse) return Adesk::kFalse;
  }
  if (out != nullptr) {
    *out = other->coordSystem_ * coordSystem_.inverse();
    if (!forward) *out = *out * turn;
  }
  return Adesk::kTrue;
}

void MoRcBarDefinition::setName(const wchar_t* text) {
  if (text == nullptr) return;
  name_ = std::wstring(text);
}

Adesk::Boolean MoRcBarDefinition::getTransformTo(const MoRcBarDefinition* other, AcGeMatrix3d* out) const {
  if (other == nullptr) return Adesk::kFalse;
  const BarEnd& e0 = ends_[0];
  const BarEnd& e1 = ends_[1];
  const BarEnd& o0 = other->ends_[0];
  const BarEnd& o1 = other->ends_[1];
  const int typed = (IsTyped(e0) ? 1 : 0) + (IsTyped(e1) ? 1 : 0);
  const int otherTyped = (IsTyped(o0) ? 1 : 0) + (IsTyped(o1) ? 1 : 0);
  if (typed != otherTyped) return Adesk::kFalse;

  if (typed > 0) {
    if (typed == 2 &&
        e0.direction.isCodirectionalTo(e1.direction) != o0.direction.isCodirectionalTo(o1.direction)) {
      return Adesk::kFalse;
    }
    const auto pairPasses = [](const BarEnd& a, const BarEnd& b) {
      return IsTyped(a) && IsTyped(b) && a.isEqualIgnoringDirection(b);
    };
    if (!pairPasses(e0, o0) && !pairPasses(e1, o1) && !pairPasses(e0, o1) && !pairPasses(e1, o0)) {
      return Adesk::kFalse;
    }
  }
  if (out == nullptr) return Adesk::kTrue;

  const AcGeMatrix3d base = other->coordSystem_ * coordSystem_.inverse();
  *out = base;

  const bool crossed = (typed == 1 && IsTyped(e0) != IsTyped(o0)) ||
                       (typed == 2 && !e0.isEqualIgnoringDirection(o0) && e0.isEqualIgnoringDirection(o1) &&
                        e1.isEqualIgnoringDirection(o0));
  AcGeMatrix3d crossing;  // G: this bar's last segment plane onto the other's first
  const int n = vertexCount();
  const int otherN = other->vertexCount();
  if (crossed && n >= 2 && otherN >= 2) {
    const Frame ownFrame =
        FrameOf(VertexOf(*this, n - 2).secondPoint, VertexOf(*this, n - 1).secondPoint, referencePoint_);
    const Frame otherFrame = FrameOf(VertexOf(*other, 1).secondPoint, VertexOf(*other, 0).secondPoint,
                                     other->referencePoint_);
    crossing = Align(ownFrame, otherFrame);
  }
  if (crossed) *out = base * crossing;

  const AcGeMatrix3d halfTurn = AcGeMatrix3d::rotation(kHalfTurn, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin);
  // The typed end that decides the turn: end 1 when it is the only typed one, else end 0.
  const BarEnd& decisive = (typed == 1 && IsTyped(e1)) ? e1 : e0;
  const bool decisiveIsFirst = &decisive == &e0;
  // Crossed: compared with the other's opposite end; otherwise with the other's same end.
  const BarEnd& counterpart = crossed ? (decisiveIsFirst ? o1 : o0) : (decisiveIsFirst ? o0 : o1);
  if (!decisive.direction.isCodirectionalTo(counterpart.direction)) {
    *out = crossed ? base * crossing * halfTurn : base * halfTurn;
  }
  return Adesk::kTrue;
}
