// MoRcBarCut: the bar's end hooks and bend arcs, added to a cut chain in the definition's
// coordinates before the chain is placed. A hook is an arc and a straight tail at a bar end; a
// bend arc replaces a sharp corner that carries a bend radius.
//
// The end hooks (the end vertex moves in by the hook radius plus half the diameter; an arc and a straight tail in
// the plane the end's direction gives; a tail without a corner point follows the arc's tangent in the direction it
// runs, and one taken from the corner point always runs on in that direction, so a half-circle hook's tail turns
// back along the bar; no hook when the end's plane cannot be formed from its points or its direction lies along the
// end segment) and the bend points of a corner (the arc touching both legs, its middle at most five radii from the
// corner, the touching points 1e-5 short of the neighbours), which set the global tolerance to 1e-10.
#include <cmath>

#include "common/database/OpenedObject.h"
#include "common/geometry/ArcHelpers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "ge/AcGeCircArc3d.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Legs and design points closer than this count as one point.
const AcGeTol kCloseTolerance(1e-5, 1e-5);

// A vertex that the cut adds to its chain: design and working point at `point`, nothing else.
MoRcBarVertex* NewChainVertex(const AcGePoint3d& designPoint, const AcGePoint3d& workingPoint) {
  auto* vertex = new MoRcBarVertex(designPoint, AcGeVector3d(), 0.0, Adesk::kFalse, Adesk::kFalse, 0.0, 0.0);
  vertex->secondPoint = workingPoint;
  return vertex;
}

}  // namespace

Acad::ErrorStatus MoRcBarCut::addEndHooks(MoRcBarVertexArray* chain) {
  MoRcBarVertexArray* target = chain != nullptr ? chain : viewVertices_.get();
  if (target == nullptr || target->length() == 0) return status::kRefusedOrUnavailable;
  if (barEnds_[0].type > 0) addEndHook(barEnds_[0], 0, 1, target);
  // Counted again: the start hook's vertices come before the far end.
  const int n = target->length();
  if (barEnds_[1].type > 0) addEndHook(barEnds_[1], n - 1, n - 2, target);
  return Acad::eOk;
}

void MoRcBarCut::addEndHook(BarEnd end, int endIndex, int neighbourIndex, MoRcBarVertexArray* chain) {
  MoRcBarVertexArray* target = chain != nullptr ? chain : viewVertices_.get();
  if (target == nullptr) return;
  int e = endIndex;
  int b = neighbourIndex;
  const int inwards = e < b ? 1 : -1;

  // The point that fixes the plane the hook is bent in.
  OpenedObject<MoRcBarDefinition> definition(definitionId_, AcDb::kForRead);
  if (!definition) return;
  const int definitionCount = definition->vertexCount();
  const double d = definition->diameter();
  const AcGePoint3d extraPoint = definition->extraPoint();
  definition.close();
  auto designPoint = [target](int index) { return target->at(index)->point; };
  if (target->at(e) == nullptr || target->at(b) == nullptr) return;
  AcGePoint3d reference;
  if (definitionCount < 3) {
    reference = extraPoint;
  } else {
    if (target->at(2 * b - e) == nullptr) return;
    reference = designPoint(2 * b - e);
  }

  // An end vertex on its neighbour: the hook starts one vertex further in.
  const MoRcBarVertexArray& model = *modelVertices_;
  if (model.at(e) != nullptr && model.at(b) != nullptr &&
      model.at(e)->point.isEqualTo(model.at(b)->point, kCloseTolerance)) {
    if (model.length() < 4) return;
    e += inwards;
    b += inwards;
    if (target->at(b) == nullptr || target->at(2 * b - e) == nullptr) return;
    reference = designPoint(2 * b - e);
  }

  // The end's direction is given in the plane of the end segment and the reference point.
  const AcGePlane local(designPoint(b), designPoint(e), reference);
  // Three points on one line give no plane, so no hook direction.
  if (local.isDegenerate()) return;
  AcGePoint3d origin;
  AcGeVector3d u;
  AcGeVector3d v;
  local.getCoordSystem(origin, u, v);
  const AcGeMatrix3d toLocal =
      AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                  AcGeVector3d::kZAxis, origin, u, v, u.crossProduct(v));

  MoRcBarVertex& endVertex = *target->at(e);
  const AcGeVector3d t = (target->at(b)->secondPoint - endVertex.secondPoint).normal();
  AcGeVector3d h = end.direction;
  h.transformBy(toLocal);
  h = h.normal();
  const AcGeVector3d normal = h.crossProduct(t).normal();
  // A direction of zero length or along the end segment bends the hook in no plane.
  if (normal.isZeroLength()) return;

  // The hook's centre line keeps the bar's outer edge at the end.
  const double r = (end.bendFactor + 1.0) * d / 2.0;
  endVertex.secondPoint += (r + d / 2.0) * t;
  const AcGePoint3d centre = endVertex.secondPoint + r * h;
  const AcGeCircArc3d hook(centre, normal, -h, r, 0.0, kPi - end.angle);
  const AcGePoint3d arcEnd = hook.endPoint();
  AcGePoint3d arcMiddle = arcEnd;
  ArcMidPoint(hook, arcMiddle);

  // The tail leaves the arc's end away from the corner the arc rounds off; without such a
  // corner it follows the arc's tangent in the direction the arc runs. For an arc of half a
  // circle or more the corner point lies on the far side of the tangent, so the tail taken
  // from it is turned to run on in the arc's direction of travel.
  const AcGeVector3d travel = normal.crossProduct(arcEnd - centre).normal();
  AcGePoint3d corner;
  AcGeVector3d tail = travel;
  if (ArcCornerPoint(hook, arcEnd, corner) == Acad::eOk) {
    tail = (arcEnd - corner).normal();
    if (tail.dotProduct(travel) < 0.0) tail.negate();
  }
  const AcGePoint3d tailEnd = arcEnd + end.length * tail;

  if (inwards > 0) {
    MoRcBarVertex* atArcEnd = NewChainVertex(arcEnd, arcEnd);
    atArcEnd->arcStart = Adesk::kTrue;
    target->insertAtIndex(e, atArcEnd);
    target->insertAtIndex(e + 1, NewChainVertex(arcEnd, arcMiddle));
    target->insertAtIndex(e, NewChainVertex(arcEnd, tailEnd));
  } else {
    endVertex.arcStart = Adesk::kTrue;
    target->append(NewChainVertex(arcEnd, arcEnd));
    target->insertAtIndex(e + 1, NewChainVertex(arcEnd, arcMiddle));
    target->append(NewChainVertex(arcEnd, tailEnd));
  }
}

Acad::ErrorStatus MoRcBarCut::bendPoints(const MoRcBarVertexArray& chain, int corner, AcGePoint3d points[3]) {
  AcGeContext::gTol = AcGeTol(1e-10, 1e-10);
  if (corner < 1) return Acad::eInvalidInput;
  if (chain.at(corner + 1) == nullptr) return status::kRefusedOrUnavailable;
  // A corner inside an arc gets no bend.
  if (chain.at(corner - 1)->arcStart || chain.at(corner)->arcStart || (corner > 1 && chain.at(corner - 2)->arcStart)) {
    return status::kRefusedOrUnavailable;
  }
  const AcGePoint3d p = chain.at(corner)->secondPoint;
  const AcGeVector3d a = chain.at(corner - 1)->secondPoint - p;
  const AcGeVector3d b = chain.at(corner + 1)->secondPoint - p;
  if (a.isZeroLength(kCloseTolerance) || b.isZeroLength(kCloseTolerance)) return status::kRefusedOrUnavailable;
  const AcGeVector3d u1 = a.normal();
  const AcGeVector3d u2 = b.normal();
  AcGeVector3d bisector = u1 + u2;
  if (bisector.isZeroLength(kCloseTolerance)) return status::kRefusedOrUnavailable;  // the legs run straight on
  bisector = bisector.normal();

  const double r = chain.at(corner)->halfBend;
  const double theta = a.angleTo(b);
  const double h = std::sin(theta / 2.0);
  // The middle of the arc that touches both legs, at most five radii from a sharp corner.
  double q = r;
  if (h > 1e-5) q = r * (1.0 - h) / h;
  if (q > 5.0 * r) q = 5.0 * r;
  const AcGePoint3d middle = p + q * bisector;

  double f = r;
  if (!a.crossProduct(b).isZeroLength(kCloseTolerance)) {
    const double epsilon = a.angleTo(b, AcGeVector3d::kZAxis);
    if (std::fabs(epsilon - 2.0 * kPi) > 1e-5) f = r * std::tan(std::fabs(epsilon - kPi) / 2.0);
  }
  // The touching points stay short of the neighbouring vertices.
  points[0] = p + std::fmin(a.length() - 1e-5, f) * u1;
  points[1] = middle;
  points[2] = p + std::fmin(b.length() - 1e-5, f) * u2;
  return Acad::eOk;
}
