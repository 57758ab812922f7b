// The recording context's viewport: a settable camera and the eye transforms derived from it.
#include <cmath>

#include "display/RecordingDraw.h"

namespace cadhost::gi {

namespace {
// Eye system: origin at the camera, Z towards the camera from the target, Y the up vector
// made perpendicular, X = Y x Z.
AcGeMatrix3d eyeToWorld(const AcGePoint3d& location, const AcGePoint3d& target, const AcGeVector3d& up) {
  AcGeVector3d zAxis = (location - target).normal();
  // A camera placed on its target gives no viewing direction, so the eye looks straight down world
  // Z.
  if (zAxis.isZeroLength()) zAxis = AcGeVector3d::kZAxis;
  AcGeVector3d xAxis = up.crossProduct(zAxis).normal();
  // An up vector that is zero or parallel to the line of sight leaves a zero cross product; some
  // perpendicular of Z then serves as X, which keeps the matrix invertible.
  if (xAxis.isZeroLength()) xAxis = zAxis.perpVector().normal();
  // Z and X are perpendicular unit vectors here, so Y needs no normalising.
  const AcGeVector3d yAxis = zAxis.crossProduct(xAxis);
  AcGeMatrix3d m;
  m.setCoordSystem(location, xAxis, yAxis, zAxis);
  return m;
}
}  // namespace

// Keeps the inputs unchecked: each transform is derived anew on request, and eyeToWorld deals with
// degenerate directions.
void RecordingViewport::setCamera(const AcGePoint3d& location, const AcGePoint3d& target,
                                  const AcGeVector3d& upVector) {
  location_ = location;
  target_ = target;
  up_ = upVector;
}

void RecordingViewport::getWorldToEyeTransform(AcGeMatrix3d& transform) const {
  transform = eyeToWorld(location_, target_, up_).inverse();
}
void RecordingViewport::getEyeToWorldTransform(AcGeMatrix3d& transform) const {
  transform = eyeToWorld(location_, target_, up_);
}
void RecordingViewport::getModelToEyeTransform(AcGeMatrix3d& transform) const {
  AcGeMatrix3d worldToEye;
  getWorldToEyeTransform(worldToEye);
  // The right-hand factor applies first: model to world, then world to eye.
  transform = worldToEye * *modelToWorld_;
}
void RecordingViewport::getEyeToModelTransform(AcGeMatrix3d& transform) const {
  AcGeMatrix3d modelToEye;
  getModelToEyeTransform(modelToEye);
  transform = modelToEye.inverse();
}

// Perspective projects eye points onto the plane at the target distance in front of the camera.
Adesk::Boolean RecordingViewport::doPerspective(AcGePoint3d& point) const {
  // Points level with or behind the camera have no projection and stay untouched, which also keeps
  // the division below from meeting zero.
  if (!perspective_ || point.z >= 0.0) return Adesk::kFalse;
  // With the target 10 away, a point at z = -20 has its x and y halved. z is left as it was,
  // because doInversePerspective needs that depth to undo the scaling.
  const double factor = location_.distanceTo(target_) / -point.z;
  point.x *= factor;
  point.y *= factor;
  return Adesk::kTrue;
}
Adesk::Boolean RecordingViewport::doInversePerspective(AcGePoint3d& point) const {
  if (!perspective_ || point.z >= 0.0) return Adesk::kFalse;
  const double factor = -point.z / location_.distanceTo(target_);
  point.x *= factor;
  point.y *= factor;
  return Adesk::kTrue;
}

void RecordingViewport::getNumPixelsInUnitSquare(const AcGePoint3d& givenWorldPoint, AcGePoint2d& pixelArea,
                                                 bool includePerspective) const {
  double density = pixelsPerUnit_;
  if (perspective_ && includePerspective) {
    const double distance = location_.distanceTo(givenWorldPoint);
    // pixelsPerUnit_ holds at the target's distance: with the target 10 away, a point 20 away gets
    // half the density. A point at the camera itself keeps the unscaled value.
    if (distance > 0.0) density *= location_.distanceTo(target_) / distance;
  }
  pixelArea.set(density, density);
}

void RecordingViewport::getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const {
  lowerLeft.set(0.0, 0.0);
  upperRight.set(800.0, 600.0);
}

Adesk::Boolean RecordingViewport::getFrontAndBackClipValues(Adesk::Boolean& clipFront, Adesk::Boolean& clipBack,
                                                            double& front, double& back) const {
  // No clipping in this viewport, yet all four outputs are set so that callers never read
  // uninitialised values.
  clipFront = Adesk::kFalse;
  clipBack = Adesk::kFalse;
  front = 0.0;
  back = 0.0;
  return Adesk::kFalse;
}

}  // namespace cadhost::gi
