// MoShCircle: registration, construction, plane matrices, drawing, list, snaps, grips,
// stretch, transform, conversion to the platform circle, audit and intersection.
//
// Centre, normal and a radius vector; grips on the radius vector and its perpendicular resize it. The
// audit's radius vector for a normal along a world axis is the platform's perpendicular vector of the normal,
// normalised.
#include "concrete/geometry/MoShCircle.h"

#include <cmath>
#include <memory>
#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/geometry/GeometryFamily.h"
#include "db/AcDbAuditInfo.h"
#include "db/entities/AcDbCircle.h"
#include "ed/AcEdOutput.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCurveIntersect.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

// Keeps a circle as a centre, a normal and a radius vector: the vector's length is the radius and
// its direction fixes where the outline grips sit. Drawing, extents, snaps and conversion work out
// the radius from that vector when they need it, so no second value can fall out of step.
// getGripPointsOfCircle sets the order of the points, and the quadrant snap, grip editing and
// stretching all depend on those indices. Explode, extents and intersections without a curve
// operand go through a platform circle built from the same three fields. The geometry relies on a
// unit normal and on a radius vector lying in the circle's plane.
ACRX_DEFINE_MEMBERS(MoShCircle);

void MoShCircle::rxInit() {
  // The parent is given by its name, not by a pointer, so MoShEntity has to be registered for the
  // class tree to link. createObject is handed over here so that the host can make an empty circle
  // before it reads the fields.
  RegisterClassOnce(gpDesc, L"MoShCircle", [] {
    return newAcRxClass(L"MoShCircle", L"MoShEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoShCircle::createObject, L"MOSHCIRCLE", L"MoShCircle");
  });
}

void MoShCircle::rxUninit() { UnregisterClass<MoShCircle>(); }

// Memory failure gives the host a null pointer instead of an exception.
AcRxObject* MoShCircle::createObject() { return new (std::nothrow) MoShCircle(); }

MoShCircle::MoShCircle() = default;

MoShCircle::MoShCircle(const AcDbCircle& circle) : center_(circle.center()), normal_(circle.normal()) {
  // Must follow the initialisers, because ecsMatrixInverse reads center_ and normal_. A vector is
  // turned but not shifted by the matrix, so the centre has no effect on the result. For normal
  // (0, 0, 1) both angles are 0 and radius 5 gives (5, 0, 0).
  radiusVector_ = AcGeVector3d(circle.radius(), 0.0, 0.0).transformBy(ecsMatrixInverse());
  setPropertiesFrom(&circle, /*doSubents=*/false);
}

MoShCircle::~MoShCircle() = default;

// The values are stored as given, unchecked. The caller supplies a unit normal and a radius vector
// perpendicular to it, otherwise the cross product in the grip code no longer has the radius as
// its length.
void MoShCircle::set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& radiusVector) {
  center_ = center;
  normal_ = normal;
  radiusVector_ = radiusVector;
}

const AcGePoint3d& MoShCircle::center() const {
  assertReadEnabled();
  return center_;
}

const AcGeVector3d& MoShCircle::normal() const {
  assertReadEnabled();
  return normal_;
}

double MoShCircle::radius() const {
  assertReadEnabled();
  return radiusVector_.length();
}

int MoShCircle::queryFlag1(int) { return 0; }
int MoShCircle::queryFlag2(int) { return 0; }
Acad::ErrorStatus MoShCircle::modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) { return Acad::eOk; }
Acad::ErrorStatus MoShCircle::erasedNotify(AcDbObject*, Adesk::Boolean) { return Acad::eOk; }
// Closing and erasing go straight to AcDbEntity, not by way of the parent class MoShEntity.
Acad::ErrorStatus MoShCircle::subClose() { return AcDbEntity::subClose(); }
Acad::ErrorStatus MoShCircle::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }

// First about the world X axis until the normal lies in the XZ plane (π when it has no Y or Z
// part), then about the world Y axis onto Z, both through the centre.
AcGeMatrix3d MoShCircle::ecsMatrix() const {
  double firstAngle = 3.14159265358979;
  // With y and z both near zero the vector (0, y, z) has no direction to measure, so the preset
  // half turn stays. Normal (1, 0, 0) is left on X by that half turn, and the second angle, 3π/2
  // about Y, then brings it onto Z.
  if (std::fabs(normal_.y) >= 1e-8 || std::fabs(normal_.z) >= 1e-8) {
    firstAngle = AcGeVector3d(0.0, normal_.y, normal_.z).angleTo(AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);
  }
  const AcGeMatrix3d first = AcGeMatrix3d::rotation(firstAngle, AcGeVector3d::kXAxis, center_);
  const AcGeVector3d turned = AcGeVector3d(normal_).transformBy(first);
  // Must be measured on the turned normal, which by now has no Y part; only then does a single
  // rotation about Y reach the Z axis.
  const double secondAngle = turned.angleTo(AcGeVector3d::kZAxis, AcGeVector3d::kYAxis);
  const AcGeMatrix3d second = AcGeMatrix3d::rotation(secondAngle, AcGeVector3d::kYAxis, center_);
  // Matrices act on column vectors, so the right-hand factor is applied first. Swapping the
  // factors would give another plane.
  return second * first;
}

AcGeMatrix3d MoShCircle::ecsMatrixInverse() const { return ecsMatrix().inverse(); }

Acad::ErrorStatus MoShCircle::getGripPointsOfCircle(AcGePoint3dArray& points) const {
  // With a unit normal this has the same length as the radius vector. For centre (0, 0, 0), normal
  // Z and radius vector (5, 0, 0) it is (0, 5, 0), so the points come out as (0, 5), (0, -5), (-5,
  // 0), (5, 0) and the centre.
  const AcGeVector3d perpendicular = normal_.crossProduct(radiusVector_);
  points.append(center_ + perpendicular);
  points.append(center_ - perpendicular);
  points.append(center_ - radiusVector_);
  points.append(center_ + radiusVector_);
  points.append(center_);
  return Acad::eOk;
}

Adesk::Boolean MoShCircle::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (draw->regenAbort()) return Adesk::kTrue;
  // Traits apply to geometry drawn after them, so both linetype settings have to come before the
  // circle.
  draw->subEntityTraits().setLineType(linetypeId());
  draw->subEntityTraits().setLineTypeScale(linetypeScale());
  draw->geometry().circle(center_, radiusVector_.length(), normal_);
  // kTrue tells the host that the drawing is complete and needs no separate pass for each
  // viewport.
  return Adesk::kTrue;
}

void MoShCircle::subViewportDraw(AcGiViewportDraw* draw) {
  assertReadEnabled();
  draw->geometry().circle(center_, radiusVector_.length(), normal_);
}

void MoShCircle::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  assertReadEnabled();
  draw->geometry().circle(center_, radiusVector_.length(), normal_);
}

void MoShCircle::subList() const {
  assertReadEnabled();
  acutPrintf(L"  Poloha stredu: [%.3f, %.3f, %.3f]\n", center_.x, center_.y, center_.z);
  acutPrintf(L"  Normalovy vektor: (%.3f, %.3f, %.3f)\n", normal_.x, normal_.y, normal_.z);
  acutPrintf(L"  Polomer kruznice: %f\n", radiusVector_.length());
}

Acad::ErrorStatus MoShCircle::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                                const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray&) const {
  assertReadEnabled();
  switch (mode) {
    case AcDb::kOsModeCen: snapPoints.append(center_); break;
    case AcDb::kOsModeQuad: {
      AcGePoint3dArray grips;
      getGripPointsOfCircle(grips);
      int nearest = 0;
      // Stops before index 4, which is the centre and no quadrant point. The strict comparison
      // keeps the lower index on a tie. With radius 5 about the origin, a pick at (4, 1) is about
      // 5.66, 7.21, 9.06 and 1.41 away from the four points, so index 3 is taken.
      for (int i = 1; i < 4; ++i) {
        if (pickPoint.distanceTo(grips[i]) < pickPoint.distanceTo(grips[nearest])) nearest = i;
      }
      snapPoints.append(grips[nearest]);
      break;
    }
    case AcDb::kOsModeNear:
      snapPoints.append(AcGeCircArc3d(center_, normal_, radiusVector_.length()).closestPointTo(pickPoint));
      break;
    default: break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShCircle::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  return getGripPointsOfCircle(points);
}

namespace {
// v (v · d) / (v · v); nothing for a null v.
AcGeVector3d projection(const AcGeVector3d& v, const AcGeVector3d& d) {
  const double square = v.dotProduct(v);
  // The part of d that runs along v: v = (5, 0, 0) and d = (1, 3, 0) give (5, 0, 0) * 5 / 25 = (1,
  // 0, 0). The test keeps a null v from dividing by zero.
  return square == 0.0 ? AcGeVector3d() : v * (v.dotProduct(d) / square);
}
}  // namespace

Acad::ErrorStatus MoShCircle::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (indices.isEmpty()) return Acad::eOk;
  const AcGeVector3d perpendicular = normal_.crossProduct(radiusVector_);
  // Only the first index decides, even when several grips are selected. The numbers are the
  // positions in getGripPointsOfCircle, so the two must change together.
  switch (indices[0]) {
    case 0:
    case 1: {
      // Grip 1 lies on the opposite side, hence the minus sign: a pull away from the centre
      // enlarges the circle at either grip. Radius 5 with grip 0 moved by (0, 2, 0) gives a
      // perpendicular of length 7. The radius vector then takes that length but keeps its
      // direction.
      const AcGeVector3d moved = indices[0] == 0 ? perpendicular + projection(perpendicular, offset)
                                                 : perpendicular - projection(perpendicular, offset);
      radiusVector_ = radiusVector_.normal() * moved.length();
      break;
    }
    // Here the radius vector itself changes and may turn round. Moving grip 3 of (5, 0, 0) by (-8,
    // 0, 0) leaves (-3, 0, 0), a circle of radius 3 with grips 2 and 3 on swapped sides.
    case 2: radiusVector_ -= projection(radiusVector_, offset); break;
    case 3: radiusVector_ += projection(radiusVector_, offset); break;
    case 4: center_ += offset; break;
    default: break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShCircle::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  return getGripPointsOfCircle(points);
}

Acad::ErrorStatus MoShCircle::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  // More than four indices means that all five points were caught. The grip code would look at the
  // first one only and resize the circle, so this case goes to the base class.
  if (indices.length() > 4) return AcDbEntity::subMoveStretchPointsAt(indices, offset);
  return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus MoShCircle::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  center_.transformBy(transform);
  // Scaling would change the length of the normal, and with it the grip distances, so it is made a
  // unit vector again. The radius vector is not normalised: it carries the scale, and factor 2
  // turns radius 5 into 10.
  normal_ = normal_.transformBy(transform).normal();
  radiusVector_.transformBy(transform);
  return Acad::eOk;
}

Acad::ErrorStatus MoShCircle::subGetTransformedCopy(const AcGeMatrix3d& transform, AcDbEntity*& copy) const {
  return formwork_geometry::TransformedCopy(*this, transform, copy);
}

AcDbCircle* MoShCircle::toAcDbCircle() const {
  assertReadEnabled();
  auto* circle = new (std::nothrow) AcDbCircle(center_, normal_, radiusVector_.length());
  // The caller owns the result and has to allow for null when memory runs out.
  if (circle != nullptr) circle->setPropertiesFrom(this, /*doSubents=*/true);
  return circle;
}

Acad::ErrorStatus MoShCircle::subExplode(AcDbVoidPtrArray& entities) const {
  if (AcDbCircle* circle = toAcDbCircle(); circle != nullptr) entities.append(circle);
  return Acad::eOk;
}

Acad::ErrorStatus MoShCircle::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  // A temporary on the stack, never added to a database; the platform works out the box of a
  // tilted circle.
  const AcDbCircle temporary(center_, normal_, radiusVector_.length());
  temporary.getGeomExtents(extents);
  return Acad::eOk;
}

namespace {
// A unit vector perpendicular to the normal, in the plane of two world axes by the first rule
// that applies; a normal along a world axis takes the platform's perpendicular vector.
AcGeVector3d unitPerpendicular(const AcGeVector3d& n) {
  // Each rule tests both components it uses, so its divisor cannot be zero. For (3, 4, 0), x =
  // sqrt(16 / 25) = 0.8 and y = -0.8 * 3 / 4 = -0.6: length 1, and the dot product is 2.4 - 2.4 =
  // 0. A z part does not disturb this, since the result has z = 0.
  if (n.x != 0.0 && n.y != 0.0) {
    const double x = std::sqrt(n.y * n.y / (n.x * n.x + n.y * n.y));
    return AcGeVector3d(x, -x * n.x / n.y, 0.0);
  }
  if (n.y != 0.0 && n.z != 0.0) {
    const double y = std::sqrt(n.z * n.z / (n.y * n.y + n.z * n.z));
    return AcGeVector3d(0.0, y, -y * n.y / n.z);
  }
  if (n.x != 0.0 && n.z != 0.0) {
    const double x = std::sqrt(n.z * n.z / (n.x * n.x + n.z * n.z));
    return AcGeVector3d(x, 0.0, -x * n.x / n.z);
  }
  return n.perpVector().normal();
}
}  // namespace

Acad::ErrorStatus MoShCircle::audit(AcDbAuditInfo* info) {
  assertWriteEnabled();
  // True only with a non-null info, which is why the repairs below use info without another test.
  const bool fix = info != nullptr && info->fixErrors();
  // Checked before the radius, because unitPerpendicular needs a normal that is not null. It
  // counts as two errors, since the radius vector is replaced too, whatever its value: X is
  // certain to lie in the plane of the new normal Z.
  if (normal_.length() == 0.0) {
    if (info != nullptr) info->errorsFound(2);
    if (!fix) return Acad::eLeftErrorsUnfixed;
    info->printError(L"MoShCircle", L"0.000", L"normál. vektor = 0", L"normál. vektor = 1");
    normal_ = AcGeVector3d::kZAxis;
    info->printError(L"MoShCircle", L"0.000", L"poloměr = 0", L"poloměr = 1");
    radiusVector_ = AcGeVector3d::kXAxis;
    info->errorsFixed(2);
    return Acad::eFixedAllErrors;
  }
  if (radiusVector_.length() == 0.0) {
    if (info != nullptr) info->errorsFound(1);
    if (!fix) return Acad::eLeftErrorsUnfixed;
    info->printError(L"MoShCircle", L"0.000", L"poloměr = 0", L"poloměr = 1");
    // The lost radius cannot be recovered, so the circle gets radius 1 in its existing plane.
    radiusVector_ = unitPerpendicular(normal_);
    info->errorsFixed(1);
    return Acad::eFixedAllErrors;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShCircle::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  assertReadEnabled();
  // A null operand means that the helper has no curve for this entity; the platform then does the
  // intersection with a temporary circle, which is freed on return.
  const std::unique_ptr<AcGeCurve3d> operand = formwork_geometry::OperandOf(other, 6);
  if (operand == nullptr) {
    std::unique_ptr<AcDbCircle> circle(toAcDbCircle());
    if (circle == nullptr) return Acad::eOutOfMemory;
    return circle->intersectWith(other, type, points, thisMarker, otherMarker);
  }
  const AcGeCircArc3d own(center_, normal_, radiusVector_.length());
  // Points must lie on both curves here, whatever type says; type and the markers are used only by
  // the platform call above.
  acgeIntersectCurves(own, *operand, AcGe::kOnBothOperands, points, formwork_geometry::IntersectionTolerance());
  return Acad::eOk;
}

Acad::ErrorStatus MoShCircle::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                               const AcGePlane& projPlane, AcGePoint3dArray& points,
                                               Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  assertReadEnabled();
  // Circle and ellipse share this routine, so a change in it affects both.
  return formwork_geometry::IntersectProjected(this, other, type, projPlane, points, thisMarker, otherMarker);
}
