// MoRcBarCut: placing the cut in its view and the geometric services descriptions and bar-row
// dimensions ask of it: the bar's direction in the view, the nearest bar point and the
// nearest drawn end.
//
// PlaceInView (setScale, alignToView, finish step after a successful recompute), viewDirection (cases 1 and 2),
// closestPointInView, closestEndPoint.
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"

namespace {

// A vector running along the view's z axis comes out with zero length, which viewDirection tests
// for before it normalizes.
AcGeVector3d Flattened(AcGeVector3d vector) {
  vector.z = 0.0;
  return vector;
}

AcGePoint3d Flattened(AcGePoint3d point) {
  point.z = 0.0;
  return point;
}

// Replaces `candidate` by `point` when it lies nearer to `target` (the first one wins ties).
void TakeNearer(const AcGePoint3d& target, const AcGePoint3d& point, AcGePoint3d& candidate, double& distance) {
  const double d = target.distanceTo(point);
  if (d < distance) {
    distance = d;
    candidate = point;
  }
}

}  // namespace

// ---- placing in the view ----

void MoRcBarCut::setScale(double factor) { scaleMatrix_ = AcGeMatrix3d::scaling(factor, scaleCentre_); }

AcGeMatrix3d MoRcBarCut::alignToView(const AcGePoint3d& viewOrigin, const AcGeVector3d& viewX,
                                     const AcGeVector3d& viewY, const AcGeVector3d& viewZ,
                                     const AcGePoint3d& modelOrigin, const AcGeVector3d& modelX,
                                     const AcGeVector3d& modelY, const AcGeVector3d& modelZ) {
  // The rightmost matrix acts first: a model point is aligned to the view, then scaled about
  // scaleCentre_. With factor 0.5 and the centre at x 4, a point aligned to x 10 ends at 4 + 0.5 *
  // 6 = 7.
  viewMatrix_ =
      scaleMatrix_ * AcGeMatrix3d::alignCoordSys(modelOrigin, modelX, modelY, modelZ, viewOrigin, viewX, viewY, viewZ);
  return viewMatrix_;
}

Acad::ErrorStatus MoRcBarCut::placeInView(double scale, const AcGePoint3d& viewOrigin, const AcGeVector3d& viewX,
                                          const AcGeVector3d& viewY, const AcGeVector3d& viewZ,
                                          const AcGePoint3d& modelOrigin, const AcGeVector3d& modelX,
                                          const AcGeVector3d& modelY, const AcGeVector3d& modelZ) {
  recordGraphicsModified();
  const Acad::ErrorStatus status = recompute(-1, nullptr);
  if (status != Acad::eOk) return status;
  // The scale has to be set first, because alignToView multiplies the current scaleMatrix_ into
  // viewMatrix_; setting it afterwards would leave viewMatrix_ with the old scale.
  setScale(scale);
  alignToView(viewOrigin, viewX, viewY, viewZ, modelOrigin, modelX, modelY, modelZ);
  finishRecompute();
  return Acad::eOk;
}

// ---- directions and nearest points ----

AcGeVector3d MoRcBarCut::viewDirection(AcGeVector3d& direction, int& directionCase) {
  const AcGeMatrix3d total = viewMatrix_ * barMatrix_;
  directionCase = 1;
  AcGeVector3d barZ = AcGeVector3d::kZAxis;
  direction = Flattened(barZ.transformBy(total));
  if (direction.isZeroLength()) {
    // The bar's plane faces the view: across its start direction as the view shows it.
    directionCase = 2;
    AcGeVector3d start = AcGeVector3d::kXAxis;
    {
      OpenedObject<MoRcBarDefinition> definition(barDefinitionId(), AcDb::kForRead);
      if (definition) definition->startDirection(start, -1);
    }
    // With an identity total the bar's z axis flattens to zero, and a start direction of (1, 0, 0)
    // gives (1, 0, 0) x (0, 0, 1) = (0, -1, 0). If the definition does not open, the x axis set
    // above serves as the start.
    direction = Flattened(start.transformBy(total).crossProduct(AcGeVector3d::kZAxis));
    // The start direction can itself run along the view's z axis; the x axis then spares normalize
    // a zero vector, while directionCase stays 2.
    if (direction.isZeroLength()) direction = AcGeVector3d::kXAxis;
  }
  direction.normalize();
  return direction;
}

Acad::ErrorStatus MoRcBarCut::closestPointInView(const AcGePoint3d& point, AcGePoint3d& nearest,
                                                 AcGeVector3d& direction) {
  const AcGeMatrix3d total = viewMatrix_ * barMatrix_;
  const AcGeMatrix3d units = AcGeMatrix3d::scaling(unitFactor_, AcGePoint3d::kOrigin);
  AcGePoint3d inDefinition = point;
  // Undoes the forward path in reverse order: first the view and bar matrices, then the units.
  // With an identity total and unitFactor_ 10, x 50 becomes 5, and an answer of 5 goes back out as
  // 50. unitFactor_ must not be 0, or there is no inverse.
  inDefinition.transformBy(total.inverse()).transformBy(units.inverse());
  OpenedObject<MoRcBarDefinition> definition(barDefinitionId(), AcDb::kForRead);
  if (!definition) return definition.status();
  const Acad::ErrorStatus status = definition->closestPointOnFirstSegment(inDefinition, nearest, direction);
  if (status == Acad::eOk) {
    nearest = Flattened(nearest.transformBy(units).transformBy(total));
    // The unit scaling is left out here because a uniform factor would change only the direction's
    // length.
    direction = Flattened(direction.transformBy(total));
  }
  return status;
}

Acad::ErrorStatus MoRcBarCut::closestEndPoint(AcGePoint3d& point) const {
  // This status stands when the cut is not edge-on and has no view vertices; the point then comes
  // back as given.
  Acad::ErrorStatus answer = status::kRefusedOrUnavailable;
  AcGePoint3d target = point;
  AcGePoint3d candidate = point;
  double distance = 1e300;
  if (edgeOn_ != 0 && lineMode_ == 2 && endPointsValid_) {
    answer = Acad::eOk;
    candidate = endPoints_[0];
    distance = target.distanceTo(endPoints_[0]);
    TakeNearer(target, endPoints_[1], candidate, distance);
  } else if (edgeOn_ != 0) {
    answer = Acad::eOk;
    int index = 0;
    for (;;) {
      AcGePoint3d ends[2];
      AcGeVector3d unused;
      // The index is not advanced in this loop, so the walk relies on segmentAt moving it on. A
      // single point still competes as a candidate before it ends the walk.
      const Acad::ErrorStatus walked = segmentAt(ends, unused, index, /*wholeChain=*/false);
      if (walked == Acad::eOk || walked == status::kSinglePoint) {
        for (const AcGePoint3d& end : ends) TakeNearer(target, Flattened(end), candidate, distance);
      }
      if (walked != Acad::eOk) break;
    }
  } else if (!viewVertices_->isEmpty()) {
    target = Flattened(target);
    answer = Acad::eOk;
    for (int i = 0; i < viewVertices_->length(); ++i) {
      // Every vertex of a lying cut competes, the inner ones included, not just the first and
      // last.
      TakeNearer(target, viewVertices_->at(i)->secondPoint, candidate, distance);
    }
  }
  point = candidate;
  return answer;
}
