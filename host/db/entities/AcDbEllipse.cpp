// The ellipse: parameters and angles, geometry, drawing, transforms, grips and filing.
#include "db/entities/AcDbEllipse.h"

#include <cmath>
#include <memory>

#include "db/AcDbDwgFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/entities/detail/CurvePath.h"
#include "db/entities/detail/EntityHelpers.h"
#include "ge/AcGeEllipArc3d.h"
#include "gi/AcGiCommonDraw.h"

using namespace cadhost::db::entities;

// Holds an ellipse or elliptical arc as a centre, a unit normal, a major axis vector whose length
// is the major radius, a minor to major ratio, and start and end parameters. The minor axis and
// the angles are derived on demand, so the parameters are the stored truth and the angles follow
// the ratio. The stored end may lie below the start, and path, drawing, closedness and mirroring
// therefore go through paramEnd, which raises it. The filing methods write the stored fields as
// they are.
ACRX_DEFINE_MEMBERS(AcDbEllipse);

namespace {
// A whole turn is kept as 2pi, other values normalised.
double normalizeParam(double param) {
  // Keeps the end of a full ellipse at 2pi even when rounding moved it slightly: 6.2831853071796
  // is within the tolerance and becomes exactly kTwoPi, which endAngle later compares for
  // equality.
  if (std::fabs(param - kTwoPi) < 1e-12) return kTwoPi;
  return normalizeAngle(param);
}
}  // namespace

AcDbEllipse::AcDbEllipse() = default;
AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                         double radiusRatio, double startAngle, double endAngle) {
  set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle);
}
AcDbEllipse::~AcDbEllipse() = default;

Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                                   double endAngle) {
  // The ratio must lie in (0, 1]: zero would break the division in paramOfAngle, and above 1 the
  // major axis would be the shorter one. Bad input is refused before any field changes.
  if (majorAxis.isZeroLength() || radiusRatio <= 0.0 || radiusRatio > 1.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  center_ = center;
  // The parameter hides the helper function of the same name, hence the qualified call.
  normal_ = cadhost::db::entities::unitNormal(unitNormal);
  majorAxis_ = majorAxis;
  ratio_ = radiusRatio;
  // paramOfAngle divides by the member ratio_, so the ratio has to be stored before the angles are
  // converted.
  startParam_ = paramOfAngle(startAngle);
  // A full turn is detected from the angles themselves, because atan2 in paramOfAngle loses whole
  // turns. Angles pi/2 to 5pi/2 are stored as parameters pi/2 and 5pi/2.
  endParam_ = endAngle - startAngle >= kTwoPi - 1e-12 ? startParam_ + kTwoPi : paramOfAngle(endAngle);
  if (endParam_ == startParam_ + kTwoPi && startParam_ == 0.0) endParam_ = kTwoPi;
  return Acad::eOk;
}

AcGePoint3d AcDbEllipse::center() const { return center_; }
Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& center) {
  assertWriteEnabled();
  center_ = center;
  return Acad::eOk;
}
AcGeVector3d AcDbEllipse::normal() const { return normal_; }
AcGeVector3d AcDbEllipse::majorAxis() const { return majorAxis_; }
// The cross product gives only the direction; the length is the major radius times the ratio, so
// 10 at ratio 0.5 gives 5. The order normal x major makes parameters run counter-clockwise about
// the normal.
AcGeVector3d AcDbEllipse::minorAxis() const { return normal_.crossProduct(majorAxis_).normal() * (majorAxis_.length() * ratio_); }
double AcDbEllipse::radiusRatio() const { return ratio_; }
// The stored parameters stay, so the angles change with the ratio: parameter pi/4 is angle pi/4 at
// ratio 1 but about 0.464 at ratio 0.5. Set the ratio before setting angles.
Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double ratio) {
  if (ratio <= 0.0 || ratio > 1.0) return Acad::eInvalidInput;
  assertWriteEnabled();
  ratio_ = ratio;
  return Acad::eOk;
}
// The point at parameter t is major * cos t + minor * sin t, so its true angle has tangent ratio *
// tan t, and this inverts that. At ratio 0.5 the angle pi/4 gives atan2(1.414, 0.707), about
// 1.107. Using atan2 keeps the quadrant, and the two agree at multiples of pi/2.
double AcDbEllipse::paramOfAngle(double angle) const {
  return normalizeParam(std::atan2(std::sin(angle) / ratio_, std::cos(angle)));
}
double AcDbEllipse::angleOfParam(double param) const {
  return normalizeParam(std::atan2(ratio_ * std::sin(param), std::cos(param)));
}
double AcDbEllipse::startAngle() const { return angleOfParam(startParam_); }
// A stored end of 2pi is returned directly, since atan2 cannot yield a full turn.
double AcDbEllipse::endAngle() const { return endParam_ == kTwoPi ? kTwoPi : angleOfParam(endParam_); }
Acad::ErrorStatus AcDbEllipse::setStartAngle(double angle) { return setStartParam(paramOfAngle(angle)); }
Acad::ErrorStatus AcDbEllipse::setEndAngle(double angle) { return setEndParam(paramOfAngle(angle)); }
Acad::ErrorStatus AcDbEllipse::setStartParam(double param) {
  assertWriteEnabled();
  startParam_ = normalizeAngle(param);
  return Acad::eOk;
}
// Unlike the start, the end may stay at 2pi, so a full ellipse from 0 keeps distinct start and end
// values.
Acad::ErrorStatus AcDbEllipse::setEndParam(double param) {
  assertWriteEnabled();
  endParam_ = normalizeParam(param);
  return Acad::eOk;
}
// Start 3pi/2 with end pi/2 gives 5pi/2, a sweep of pi. An end equal to the start counts as a full
// turn, not as an empty arc.
double AcDbEllipse::paramEnd() const { return endParam_ > startParam_ ? endParam_ : endParam_ + kTwoPi; }
// Decided from the parameters and not from the path: getCurvePath calls this method, so the base
// version, which calls getCurvePath, would recurse without end.
Adesk::Boolean AcDbEllipse::isClosed() const {
  return paramEnd() - startParam_ >= kTwoPi - 1e-12 ? Adesk::kTrue : Adesk::kFalse;
}

bool AcDbEllipse::getCurvePath(CurvePath& path) const {
  const double major = majorAxis_.length();
  path.add(std::make_shared<AcGeEllipArc3d>(center_, majorAxis_.normal(), normal_.crossProduct(majorAxis_).normal(),
                                            major, major * ratio_, startParam_, paramEnd()),
           startParam_, paramEnd(), 1);
  path.closed = isClosed() != Adesk::kFalse;
  return true;
}

Acad::ErrorStatus AcDbEllipse::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  plane.set(center_, normal_);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

Adesk::Boolean AcDbEllipse::subWorldDraw(AcGiWorldDraw* draw) {
  const double major = majorAxis_.length();
  // The call takes radii instead of axis vectors, so the major axis direction is passed as its
  // angle in the OCS of the normal.
  draw->geometry().ellipticalArc(center_, normal_, major, major * ratio_, startParam_, paramEnd(),
                                 ocsAngle(normal_, majorAxis_), kAcGiArcSimple);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbEllipse::subTransformBy(const AcGeMatrix3d& transform) {
  if (!transform.isUniScaledOrtho()) return Acad::eNotApplicable;
  assertWriteEnabled();
  center_.transformBy(transform);
  // The vector's length takes up the scale, so the ratio needs no change under a uniform scale.
  majorAxis_.transformBy(transform);
  normal_ = unitNormal(AcGeVector3d(normal_).transformBy(transform));
  // Under a reflection the normal and major axis are both mapped, but their cross product flips,
  // so the point at t moves to -t. The arc from s to e thus becomes -e to -s: 0 to pi/2 turns into
  // 3pi/2 to 2pi.
  if (transform.det() < 0.0) {
    // Both values are read before startParam_ is overwritten, as paramEnd depends on it.
    const double start = startParam_, end = paramEnd();
    startParam_ = normalizeAngle(-end);
    endParam_ = normalizeParam(-start);
    // For a full turn the two normalised values describe the same direction, and rounding could
    // leave a sliver between them. Setting the end from the start keeps the ellipse whole.
    if (end - start >= kTwoPi - 1e-12) endParam_ = startParam_ + kTwoPi;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  const AcGeVector3d minor = minorAxis();
  points.append(center_);
  points.append(center_ + majorAxis_);
  points.append(center_ - majorAxis_);
  points.append(center_ + minor);
  points.append(center_ - minor);
  return Acad::eOk;
}
// Grips change lengths only; the axis directions stay fixed. Indices follow subGetGripPoints:
// centre, both major ends, both minor ends. With several indices, each one works on the result of
// the one before.
Acad::ErrorStatus AcDbEllipse::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int i = 0; i < indices.length(); ++i) {
    const int index = indices[i];
    if (index == 0) center_ += offset;
    if (index == 1 || index == 2) {
      const AcGeVector3d moved = (index == 1 ? majorAxis_ : -majorAxis_) + offset;
      const double minorLength = majorAxis_.length() * ratio_;
      const double length = moved.orthoProject(normal_).length();
      // The minor radius is held while the major changes, so radii 10 and 5 dragged to 15 give
      // ratio 1/3. A drag to 4 would push the ratio above 1 and is ignored.
      if (length >= minorLength && length > 0.0) {
        majorAxis_ = majorAxis_.normal() * length;
        ratio_ = minorLength / length;
      }
    }
    if (index == 3 || index == 4) {
      const AcGeVector3d minor = minorAxis();
      const double length = ((index == 3 ? minor : -minor) + offset).orthoProject(normal_).length();
      // With major radius 10, dragging the minor end out to 8 sets ratio 0.8; lengths of 0 or
      // beyond 10 are ignored to keep the ratio in (0, 1].
      if (length > 0.0 && length <= majorAxis_.length()) ratio_ = length / majorAxis_.length();
    }
  }
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::subGetStretchPoints(AcGePoint3dArray& points) const {
  points.append(center_);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == 0) center_ += offset;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEllipse::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk) return es;
  AcGePoint3d center;
  AcGeVector3d normal, major;
  double ratio = 1.0, start = 0.0, end = 0.0;
  filer->readPoint3d(&center);
  filer->readVector3d(&normal);
  filer->readVector3d(&major);
  filer->readDouble(&ratio);
  filer->readDouble(&start);
  filer->readDouble(&end);
  // Everything is read into locals first, so a failed read leaves the ellipse's own fields
  // unchanged. The reading order must match dwgOutFields, because the values carry no tags.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  center_ = center;
  normal_ = filedNormal(filer, normal);
  majorAxis_ = major;
  ratio_ = ratio;
  startParam_ = start;
  endParam_ = end;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writePoint3d(center_);
  filer->writeVector3d(normal_);
  filer->writeVector3d(majorAxis_);
  filer->writeDouble(ratio_);
  filer->writeDouble(startParam_);
  filer->writeDouble(endParam_);
  return filer->filerStatus();
}
Acad::ErrorStatus AcDbEllipse::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDbEllipse"); es != Acad::eOk) return es;
  // Each field is set as its group code arrives, so the codes may come in any order and an absent
  // one keeps the current value.
  return cadhost::db::detail::readDxfSection(filer, [this](const resbuf& item) {
    switch (item.restype) {
      case 10: center_ = resbufPoint(item); return true;
      case 11: majorAxis_ = resbufVector(item); return true;
      case 210: normal_ = unitNormal(resbufVector(item)); return true;
      case 40: ratio_ = item.resval.rreal; return true;
      case 41: startParam_ = item.resval.rreal; return true;
      case 42: endParam_ = item.resval.rreal; return true;
      default: return false;
    }
  });
}
Acad::ErrorStatus AcDbEllipse::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbEllipse");
  filer->writePoint3d(dxfCode(10), center_);
  filer->writeVector3d(dxfCode(11), majorAxis_);
  filer->writeVector3d(dxfCode(210), normal_);
  filer->writeDouble(dxfCode(40), ratio_);
  // Codes 41 and 42 carry the parameters, not the values of startAngle and endAngle, and
  // dxfInFields reads them back without conversion.
  filer->writeDouble(dxfCode(41), startParam_);
  filer->writeDouble(dxfCode(42), endParam_);
  return filer->filerStatus();
}
