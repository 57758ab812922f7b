// MoShEllipse: registration, construction, points and angles, list, snaps, grips, stretch,
// transform, conversion to the platform ellipse, audit and intersection. The drawing is in
// MoShEllipseDraw.cpp.
//
// Two independent semi-axes, angles and the drawing step (versions 0 and 1 file no angles and are
// written back without them). The viewport drawing's segment count follows the size on screen, capped at
// kMaxViewportSegments (4096); axes that are no number draw nothing. Equal angles or a whole turn are drawn as the
// full ellipse. A default-constructed ellipse (as the host makes before reading) has angles and step 0: a full
// ellipse.
#include "concrete/geometry/MoShEllipse.h"

#include <cmath>
#include <memory>
#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/geometry/GeometryFamily.h"
#include "concrete/geometry/MoShArc.h"
#include "concrete/geometry/MoShCircle.h"
#include "db/AcDbAuditInfo.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbEllipse.h"
#include "ed/AcEdOutput.h"
#include "ge/AcGeCurveIntersect.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLine3d.h"

// Models an ellipse or elliptical arc whose points come from pointAt, the centre plus the two
// semi-axis vectors weighted by the cosine and sine of an angle. isFullEllipse selects between two
// sets of grips, and the code that hands grips out and the code that moves them must agree on both
// the test and the order. Either semi-axis may be the longer, so code that needs a major axis
// compares lengths first. Explode, extents and intersections with anything but lines pass through
// a platform ellipse made by one helper from the stored fields.
ACRX_DEFINE_MEMBERS(MoShEllipse);

void MoShEllipse::rxInit() {
  // The host later creates objects through the createObject pointer given here, and finds the
  // class in a DXF file by the name MOSHELLIPSE.
  RegisterClassOnce(gpDesc, L"MoShEllipse", [] {
    return newAcRxClass(L"MoShEllipse", L"MoShEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoShEllipse::createObject, L"MOSHELLIPSE", L"MoShEllipse");
  });
}

void MoShEllipse::rxUninit() { UnregisterClass<MoShEllipse>(); }

AcRxObject* MoShEllipse::createObject() { return new (std::nothrow) MoShEllipse(); }

MoShEllipse::MoShEllipse() = default;

// The platform's major axis becomes the first semi-axis, so an ellipse made this way starts with
// the first one at least as long as the second. Later grip edits can reverse that.
MoShEllipse::MoShEllipse(const AcDbEllipse& ellipse)
    : center_(ellipse.center()),
      normal_(ellipse.normal()),
      firstAxis_(ellipse.majorAxis()),
      secondAxis_(ellipse.minorAxis()),
      startAngle_(ellipse.startAngle()),
      endAngle_(ellipse.endAngle()) {
  setPropertiesFrom(&ellipse, /*doSubents=*/false);
}

MoShEllipse::~MoShEllipse() = default;

// Nothing is checked or normalised. The caller supplies a unit normal with both semi-axes
// perpendicular to it and to each other; the drawing step is not touched.
void MoShEllipse::set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& firstAxis,
                      const AcGeVector3d& secondAxis, double startAngle, double endAngle) {
  center_ = center;
  normal_ = normal;
  firstAxis_ = firstAxis;
  secondAxis_ = secondAxis;
  startAngle_ = startAngle;
  endAngle_ = endAngle;
}

int MoShEllipse::queryFlag1(int) { return 0; }
int MoShEllipse::queryFlag2(int) { return 0; }
// Both notifications leave the ellipse as it is and answer eOk.
Acad::ErrorStatus MoShEllipse::modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) { return Acad::eOk; }
Acad::ErrorStatus MoShEllipse::erasedNotify(AcDbObject*, Adesk::Boolean) { return Acad::eOk; }
Acad::ErrorStatus MoShEllipse::subClose() { return AcDbEntity::subClose(); }
Acad::ErrorStatus MoShEllipse::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }

AcGePoint3d MoShEllipse::pointAt(double angle) const {
  // The angle is the parameter of the ellipse: 0 gives the end of the first semi-axis and π/2 the
  // end of the second. With semi-axes (4, 0, 0) and (0, 2, 0) about the origin, π gives (-4, 0,
  // 0). No major axis is needed, so it does not matter which one is longer.
  return center_ + firstAxis_ * std::cos(angle) + secondAxis_ * std::sin(angle);
}

// The queries from here to angleOfPoint cannot fail: each writes its result through the reference
// and answers eOk, which is why the grip code ignores the status.
Acad::ErrorStatus MoShEllipse::startAngle(double& angle) const {
  angle = startAngle_;
  return Acad::eOk;
}

Acad::ErrorStatus MoShEllipse::endAngle(double& angle) const {
  angle = endAngle_;
  return Acad::eOk;
}

Acad::ErrorStatus MoShEllipse::startPoint(AcGePoint3d& point) const {
  point = pointAt(startAngle_);
  return Acad::eOk;
}

Acad::ErrorStatus MoShEllipse::endPoint(AcGePoint3d& point) const {
  point = pointAt(endAngle_);
  return Acad::eOk;
}

Acad::ErrorStatus MoShEllipse::pointAtAngle(double angle, AcGePoint3d& point) const {
  point = pointAt(angle);
  return Acad::eOk;
}

Acad::ErrorStatus MoShEllipse::angleOfPoint(const AcGePoint3d& point, double& angle) const {
  // Measures the direction from the centre to the point, counted from the first semi-axis
  // counter-clockwise about the normal, from 0 up to a full turn. The distance from the centre
  // plays no part, so the point need not lie on the curve.
  angle = firstAxis_.angleTo(point - center_, normal_);
  return Acad::eOk;
}

// The order is a contract: 0 and 1 are the ends of the second semi-axis, 2 and 3 those of the
// first, 4 the centre. The full-ellipse branch of subMoveGripPointsAt and the quadrant snap use
// these numbers.
Acad::ErrorStatus MoShEllipse::getGripPointsOfEllipse(AcGePoint3dArray& points) const {
  points.append(center_ + secondAxis_);
  points.append(center_ - secondAxis_);
  points.append(center_ - firstAxis_);
  points.append(center_ + firstAxis_);
  points.append(center_);
  return Acad::eOk;
}

const AcGeVector3d& MoShEllipse::longerAxis() const {
  return secondAxis_.length() > firstAxis_.length() ? secondAxis_ : firstAxis_;
}

const AcGeVector3d& MoShEllipse::shorterAxis() const {
  return firstAxis_.length() > secondAxis_.length() ? secondAxis_ : firstAxis_;
}

// Compares with a tolerance, since angles that were computed or read back may differ in the last
// digits.
bool MoShEllipse::isFullEllipse() const { return std::fabs(endAngle_ - startAngle_) < 1e-8; }

void MoShEllipse::subList() const {
  assertReadEnabled();
  acutPrintf(L"  Poloha stredu: [%.3f, %.3f, %.3f]\n", center_.x, center_.y, center_.z);
  acutPrintf(L"  Normalovy vektor: (%.3f, %.3f, %.3f)\n", normal_.x, normal_.y, normal_.z);
  acutPrintf(L"  Prvni poloosa: %f\n", firstAxis_.length());
  acutPrintf(L"  Druha poloosa: %f\n", secondAxis_.length());
}

Acad::ErrorStatus MoShEllipse::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  // A full ellipse has five grips, an arc three: start, end and centre. Index 0 therefore means
  // the second semi-axis in one case and the start angle in the other.
  if (isFullEllipse()) return getGripPointsOfEllipse(points);
  points.append(pointAt(startAngle_));
  points.append(pointAt(endAngle_));
  points.append(center_);
  return Acad::eOk;
}

namespace {
AcGeVector3d projection(const AcGeVector3d& v, const AcGeVector3d& d) {
  const double square = v.dotProduct(v);
  // A null vector has no direction to project on; the null result leaves the semi-axis unchanged
  // and avoids dividing by zero.
  return square == 0.0 ? AcGeVector3d() : v * (v.dotProduct(d) / square);
}

// The first semi-axis is kept pointing into non-negative Y.
void keepFirstAxisUp(AcGeVector3d& axis) {
  // The full ellipse looks the same with its semi-axis reversed, so the flip changes no outline.
  // Pulling grip 3 of (0, 3, 0) by (0, -5, 0) gives (0, -2, 0), stored as (0, 2, 0). An axis with
  // y = 0 stays as it is, in either direction.
  if (axis.y < 0.0) axis = -axis;
}
}  // namespace

Acad::ErrorStatus MoShEllipse::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (indices.isEmpty()) return Acad::eOk;
  if (isFullEllipse()) {
    // Only the first index counts here. Each grip changes its own semi-axis and leaves the other
    // alone: moving grip 0 of (0, 2, 0) by (1, 1, 0) keeps just the part along the axis and gives
    // (0, 3, 0). Grips 1 and 2 lie on the negative side, so they subtract.
    switch (indices[0]) {
      case 0: secondAxis_ += projection(secondAxis_, offset); break;
      case 1: secondAxis_ -= projection(secondAxis_, offset); break;
      case 2:
        firstAxis_ -= projection(firstAxis_, offset);
        keepFirstAxisUp(firstAxis_);
        break;
      case 3:
        firstAxis_ += projection(firstAxis_, offset);
        keepFirstAxisUp(firstAxis_);
        break;
      case 4: center_ += offset; break;
      default: break;
    }
    return Acad::eOk;
  }
  // A move this small is ignored, so an arc's angles are not recomputed for nothing.
  if (offset.length() <= 1e-8) return Acad::eOk;
  const int count = indices.length();
  // The number of selected grips decides what an end grip does: alone it changes its angle, while
  // both ends together move the arc. For indices 0 and 1 only index 0 shifts the centre, and with
  // all three only index 2 does, so the offset is applied once.
  for (const int index : indices) {
    if (index == 0 && count == 1) {
      // The old start point is worked out before the call overwrites startAngle_. The semi-axes
      // stay, so the end slides along the same ellipse: with lengths 4 and 2, moving (4, 0) by
      // (-4, 2) aims at (0, 2) and gives π/2.
      angleOfPoint(pointAt(startAngle_) + offset, startAngle_);
    } else if (index == 0 && count == 2) {
      center_ += offset;
    } else if (index == 1 && count == 1) {
      angleOfPoint(pointAt(endAngle_) + offset, endAngle_);
    } else if (index == 2) {
      center_ += offset;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShEllipse::subGetStretchPoints(AcGePoint3dArray& points) const {
  AcDbIntArray modes, ids;
  // Stretch points are the grip points in the same order, which lets subMoveStretchPointsAt pass
  // its indices on unchanged. The two integer arrays are only there to satisfy the call.
  return subGetGripPoints(points, modes, ids);
}

Acad::ErrorStatus MoShEllipse::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus MoShEllipse::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                                 const AcGePoint3d&, const AcGeMatrix3d&,
                                                 AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
  assertReadEnabled();
  AcGePoint3dArray grips;
  // Taken from the full ellipse even for an arc, because an arc's own grips do not include the
  // ends of the semi-axes.
  getGripPointsOfEllipse(grips);
  switch (mode) {
    case AcDb::kOsModeEnd: {
      const AcGePoint3d start = pointAt(startAngle_);
      const AcGePoint3d end = pointAt(endAngle_);
      // The start is chosen only when it is strictly nearer; on a tie the end point is taken.
      snapPoints.append(pickPoint.distanceTo(start) < pickPoint.distanceTo(end) ? start : end);
      break;
    }
    case AcDb::kOsModeCen: snapPoints.append(center_); break;
    case AcDb::kOsModeQuad: {
      int nearest = 0;
      // Index 4 is the centre and is left out of the search.
      for (int i = 1; i < 4; ++i) {
        if (pickPoint.distanceTo(grips[i]) < pickPoint.distanceTo(grips[nearest])) nearest = i;
      }
      snapPoints.append(grips[nearest]);
      break;
    }
    case AcDb::kOsModeNear: {
      // One test picks both references, so they always name different vectors. With equal lengths
      // the first semi-axis counts as the major one.
      const bool firstIsMajor = firstAxis_.length() >= secondAxis_.length();
      const AcGeVector3d& major = firstIsMajor ? firstAxis_ : secondAxis_;
      const AcGeVector3d& minor = firstIsMajor ? secondAxis_ : firstAxis_;
      const AcGeEllipArc3d full(center_, major, minor, major.length(), minor.length());
      int found = 0;
      AcGePoint3d first, second;
      // The line through the centre and the pick point can cross the whole ellipse once on each
      // side of the centre. found tells how many of the two points were filled in; with 0 no snap
      // point is added.
      full.intersectWith(AcGeLine3d(center_, pickPoint), found, first, second);
      if (found == 2) snapPoints.append(second);
      if (found == 1) snapPoints.append(first);
      break;
    }
    default: break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShEllipse::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  center_.transformBy(transform);
  // Kept at unit length under scaling, while the semi-axes take the scale with them. The angles
  // need no change, because pointAt counts them from the semi-axes, which turn together with the
  // ellipse.
  normal_ = normal_.transformBy(transform).normal();
  firstAxis_.transformBy(transform);
  secondAxis_.transformBy(transform);
  return Acad::eOk;
}

Acad::ErrorStatus MoShEllipse::subGetTransformedCopy(const AcGeMatrix3d& transform, AcDbEntity*& copy) const {
  return formwork_geometry::TransformedCopy(*this, transform, copy);
}

namespace {
// The platform ellipse of the fields: the strictly longer semi-axis as its major axis (the
// second when they are equal), the angles unchanged.
AcDbEllipse* makePlatformEllipse(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& first,
                                 const AcGeVector3d& second, double startAngle, double endAngle) {
  const bool firstIsMajor = first.length() > second.length();
  const AcGeVector3d& major = firstIsMajor ? first : second;
  const AcGeVector3d& other = firstIsMajor ? second : first;
  // The longer length is the divisor, so the ratio stays between 0 and 1: lengths 2 and 4 give
  // 0.5. When both semi-axes are null the ratio is set to 0 without dividing.
  const double ratio = major.length() > 0.0 ? other.length() / major.length() : 0.0;
  return new (std::nothrow) AcDbEllipse(center, normal, major, ratio, startAngle, endAngle);
}
}  // namespace

AcDbEllipse* MoShEllipse::toAcDbEllipse() const {
  assertReadEnabled();
  AcDbEllipse* ellipse = makePlatformEllipse(center_, normal_, firstAxis_, secondAxis_, startAngle_, endAngle_);
  // Properties are copied here and not in the helper, because the extents use the same helper and
  // depend on the geometry alone. The caller owns the returned ellipse, which is null when memory
  // runs out.
  if (ellipse != nullptr) ellipse->setPropertiesFrom(this, /*doSubents=*/true);
  return ellipse;
}

Acad::ErrorStatus MoShEllipse::subExplode(AcDbVoidPtrArray& entities) const {
  // The new ellipse belongs to whoever receives the array.
  if (AcDbEllipse* ellipse = toAcDbEllipse(); ellipse != nullptr) entities.append(ellipse);
  return Acad::eOk;
}

Acad::ErrorStatus MoShEllipse::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  std::unique_ptr<AcDbEllipse> temporary(
      makePlatformEllipse(center_, normal_, firstAxis_, secondAxis_, startAngle_, endAngle_));
  if (temporary != nullptr) temporary->getGeomExtents(extents);
  return Acad::eOk;
}

// At most one error is reported: two or more null vectors, else a null first semi-axis, a
// null second semi-axis or a null normal. The angles are not examined.
Acad::ErrorStatus MoShEllipse::audit(AcDbAuditInfo* info) {
  assertWriteEnabled();
  const bool firstNull = firstAxis_.length() == 0.0;
  const bool secondNull = secondAxis_.length() == 0.0;
  const bool normalNull = normal_.length() == 0.0;
  // The count separates what can be rebuilt from what cannot: with one null vector the other two
  // determine it, with two or more there is nothing to derive from.
  const int nulls = int{firstNull} + int{secondNull} + int{normalNull};
  if (nulls == 0) return Acad::eOk;
  if (info != nullptr) info->errorsFound(1);
  // Leaves before any field changes. Past this line info is not null, so the repairs use it
  // freely.
  if (info == nullptr || !info->fixErrors()) return Acad::eLeftErrorsUnfixed;
  if (nulls >= 2) {
    info->printError(L"MoShEllipse", L"0.000, 0.000", L"Neplatné hodnoty velikostí poloos a n. v.",
                     L"Velikosti poloos = (2, 1)");
    // All three vectors are replaced, including one that was still valid, so that they are
    // perpendicular to each other.
    normal_ = AcGeVector3d::kZAxis;
    firstAxis_ = AcGeVector3d(2.0, 0.0, 0.0);
    secondAxis_ = AcGeVector3d(0.0, 1.0, 0.0);
  } else if (firstNull) {
    info->printError(L"MoShEllipse", L"0.000", L"První poloosa = 0", L"První poloosa = 2 * druhá poloosa");
    // The order of the factors keeps first × second along the normal. Second (0, 3, 0) and normal
    // (0, 0, 1) give the direction (1, 0, 0) and, at twice the length 3, the semi-axis (6, 0, 0).
    firstAxis_ = secondAxis_.crossProduct(normal_).normal() * (2.0 * secondAxis_.length());
  } else if (secondNull) {
    info->printError(L"MoShEllipse", L"0.000", L"Druhá poloosa = 0", L"Druhá poloosa = první poloosa / 2");
    // The reverse of the case above: normal (0, 0, 1) and first (4, 0, 0) give the direction (0,
    // 1, 0) and half the length, (0, 2, 0). Normalising first makes the length independent of the
    // stored normal's length.
    secondAxis_ = normal_.crossProduct(firstAxis_).normal() * (firstAxis_.length() / 2.0);
  } else {
    info->printError(L"MoShEllipse", L"0.000", L"Norm. vektor = 0", L"Norm. vektor = 1");
    // Follows the same handedness: (4, 0, 0) × (0, 2, 0) = (0, 0, 8), which becomes (0, 0, 1).
    normal_ = firstAxis_.crossProduct(secondAxis_).normal();
  }
  info->errorsFixed(1);
  return Acad::eFixedAllErrors;
}

// Lines meet the full ellipse directly; any other argument meets the platform ellipse, the
// family's arcs, circles and ellipses converted to their platform twins first.
Acad::ErrorStatus MoShEllipse::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                                Adesk::GsMarker otherMarker) const {
  assertReadEnabled();
  if (const std::unique_ptr<AcGeCurve3d> segment = formwork_geometry::OperandOf(other, 2); segment != nullptr) {
    const AcGeVector3d& major = longerAxis();
    const AcGeVector3d& minor = shorterAxis();
    const AcGeEllipArc3d own(center_, major, minor, major.length(), minor.length());
    acgeIntersectCurves(own, *segment, AcGe::kOnBothOperands, points, formwork_geometry::IntersectionTolerance());
    return Acad::eOk;
  }
  std::unique_ptr<AcDbEllipse> ellipse(toAcDbEllipse());
  if (ellipse == nullptr) return Acad::eOutOfMemory;
  // Owns the converted twin until the platform call has returned. It stays empty for other
  // classes, and then the entity itself is passed.
  std::unique_ptr<AcDbEntity> converted;
  if (const auto* arc = MoShArc::cast(other); arc != nullptr) {
    converted.reset(arc->toAcDbArc());
  } else if (const auto* otherEllipse = MoShEllipse::cast(other); otherEllipse != nullptr) {
    converted.reset(otherEllipse->toAcDbEllipse());
  } else if (const auto* circle = MoShCircle::cast(other); circle != nullptr) {
    converted.reset(circle->toAcDbCircle());
  }
  // The platform ellipse carries the stored angles, so here an arc is met as an arc.
  return ellipse->intersectWith(converted != nullptr ? converted.get() : other, type, points, thisMarker,
                                otherMarker);
}

Acad::ErrorStatus MoShEllipse::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  // Only the access check is made here; the shared routine receives both entities and the plane.
  assertReadEnabled();
  return formwork_geometry::IntersectProjected(this, other, type, projPlane, points, thisMarker, otherMarker);
}
