// One viewport of a viewport draw: its camera (location, target, up vector), the view
// direction, the transforms between model, world and eye coordinates, and the pixel density
// at a point. Abstract; the recording context supplies a settable one.
#pragma once
#include "base/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcRxObject.h"

class AcGiViewport : public AcRxObject {
 public:
  // Transforms between model (the drawable's current model transform), world and eye
  // coordinates (eye: camera at the origin looking down -Z, up along +Y).
  virtual void getModelToEyeTransform(AcGeMatrix3d& transform) const = 0;
  virtual void getEyeToModelTransform(AcGeMatrix3d& transform) const = 0;
  virtual void getWorldToEyeTransform(AcGeMatrix3d& transform) const = 0;
  virtual void getEyeToWorldTransform(AcGeMatrix3d& transform) const = 0;

  virtual Adesk::Boolean isPerspective() const = 0;
  // Applies / removes the perspective division to an eye-space point; false when the
  // viewport is not in perspective (the point is left as it is).
  virtual Adesk::Boolean doPerspective(AcGePoint3d& point) const = 0;
  virtual Adesk::Boolean doInversePerspective(AcGePoint3d& point) const = 0;

  // Pixels per drawing unit square at a world point (x and y density); with perspective the
  // density falls with the distance from the camera.
  virtual void getNumPixelsInUnitSquare(const AcGePoint3d& givenWorldPoint, AcGePoint2d& pixelArea,
                                        bool includePerspective = true) const = 0;

  // The camera, in world coordinates.
  virtual void getCameraLocation(AcGePoint3d& location) const = 0;
  virtual void getCameraTarget(AcGePoint3d& target) const = 0;
  virtual void getCameraUpVector(AcGeVector3d& upVector) const = 0;
  // The view direction as the platform's VIEWDIR: from the target towards the camera, so a
  // plan view answers +Z. Computed from the camera by default.
  virtual AcGeVector3d viewDir() const;

  // Identity of the viewport: the numeric id within the display and the window number.
  virtual Adesk::UInt64 viewportId() const = 0;
  virtual Adesk::Int16 acadWindowId() const = 0;
  // Lower-left and upper-right corners in device coordinates.
  virtual void getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const = 0;
  // Front and back clipping; false when neither is on.
  virtual Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clipFront, Adesk::Boolean& clipBack,
                                                   double& front, double& back) const = 0;
  virtual double linetypeScaleMultiplier() const = 0;
  // Whether the layer is visible in this viewport (true by default).
  virtual bool layerVisible(const AcDbObjectId& layerId) const {
    (void)layerId;
    return true;
  }
};
