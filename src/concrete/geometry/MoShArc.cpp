// MoShArc: registration, construction, angles, drawing, list, snaps, grips, stretch,
// transform, conversion to the platform arc, audit and intersection.
//
// Centre, normal, reference vector, radius and two angles held canonical by normalizeAngles; angles that
// are no finite number are refused by both readers (status 3, the entity left as it was), and angles beyond 1024
// turns are first reduced by whole turns in one exact step, so that the turn-by-turn loops stay short. A transform
// leaves start 0 and the sweep; a sweep of a whole turn draws nothing. toAcDbArc, explode and extents go through the
// platform arc.
#include "concrete/geometry/MoShArc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/geometry/GeometryFamily.h"
#include "db/AcDbAuditInfo.h"
#include "db/entities/AcDbArc.h"
#include "ed/AcEdOutput.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCurveIntersect.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

using formwork_geometry::kFullTurn;

// Holds an arc as centre, normal, reference vector, radius and two angles in radians, counted from
// the reference vector about the normal. Points, grips, snaps and graphics are computed from these
// fields on each call. Edits go the other way: a grip move or transform fits a circle through
// three points and derives the fields from it. Explosion, extents and intersections with classes
// the core does not take pass through a temporary platform arc. Changed angles should go through
// normalizeAngles, because the midpoint and the sweep count on the start not exceeding the end.
ACRX_DEFINE_MEMBERS(MoShArc);

void MoShArc::rxInit() {
  RegisterClassOnce(gpDesc, L"MoShArc", [] {
    return newAcRxClass(L"MoShArc", L"MoShEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoShArc::createObject, L"MOSHARC", L"MoShArc");
  });
}

void MoShArc::rxUninit() { UnregisterClass<MoShArc>(); }

AcRxObject* MoShArc::createObject() { return new (std::nothrow) MoShArc(); }

MoShArc::MoShArc() = default;

// Takes the direction to the arc's start as reference vector, so the start angle is 0 and the end
// angle is the sweep. An arc of radius 2 about the origin from 30 to 120 degrees gives the
// reference vector (0.866, 0.5, 0) and the angles 0 and 1.5708.
MoShArc::MoShArc(const AcDbArc& arc) : center_(arc.center()), normal_(arc.normal()), radius_(arc.radius()) {
  AcGePoint3d start, end;
  arc.getStartPoint(start);
  arc.getEndPoint(end);
  referenceVector_ = (start - center_).normal();
  startAngle_ = 0.0;
  endAngle_ = referenceVector_.angleTo(end - center_, normal_);
  normalizeAngles();
  setPropertiesFrom(&arc, /*doSubents=*/false);
}

MoShArc::~MoShArc() = default;

// Stores the values as given. The angles are not normalized here, so a caller with an unordered
// pair has to see to that itself.
void MoShArc::set(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& referenceVector,
                  double radius, double startAngle, double endAngle) {
  center_ = center;
  normal_ = normal;
  referenceVector_ = referenceVector;
  radius_ = radius;
  startAngle_ = startAngle;
  endAngle_ = endAngle;
}

int MoShArc::queryFlag1(int) { return 0; }
int MoShArc::queryFlag2(int) { return 0; }
Acad::ErrorStatus MoShArc::modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) { return Acad::eOk; }
Acad::ErrorStatus MoShArc::erasedNotify(AcDbObject*, Adesk::Boolean) { return Acad::eOk; }
Acad::ErrorStatus MoShArc::subClose() { return AcDbEntity::subClose(); }
Acad::ErrorStatus MoShArc::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }

namespace {
// Angles further than this from 0 are first reduced by whole turns in one exact step, so that
// the turn-by-turn loops below never run long (a loop on 1e300 would never end: x - T == x).
constexpr double kReduceBeyond = 1024.0 * kFullTurn;

double reducedByWholeTurns(double angle) {
  // fmod keeps the sign and has no rounding error of its own: 7000 becomes about 0.532 and -7000
  // about -0.532. The loops that follow bring negative results into range.
  return std::fabs(angle) > kReduceBeyond ? std::fmod(angle, kFullTurn) : angle;
}
}  // namespace

// Brings the angles to start <= end, a sweep of at most one turn, end >= 0 and start <= one turn.
// Start 5.0 and end 1.0 become -1.2832 and 1.0, so a negative start is a valid result when the arc
// crosses the reference direction. Returns false when either angle is not finite.
bool MoShArc::normalizeAngles() {
  // Tested before anything is assigned, so a refused pair stays unchanged.
  if (!std::isfinite(startAngle_) || !std::isfinite(endAngle_)) return false;
  startAngle_ = reducedByWholeTurns(startAngle_);
  endAngle_ = reducedByWholeTurns(endAngle_);
  while (startAngle_ > endAngle_) startAngle_ -= kFullTurn;
  while (endAngle_ - startAngle_ > kFullTurn) endAngle_ -= kFullTurn;
  // Both angles move together, which keeps the sweep: -3.0 and -1.0 become 3.2832 and 5.2832.
  while (endAngle_ < 0.0) {
    startAngle_ += kFullTurn;
    endAngle_ += kFullTurn;
  }
  // This cannot undo the loop before it: the end is not below the start, so both are still
  // positive after the subtraction. Angles 7.0 and 8.0 become 0.7168 and 1.7168.
  while (startAngle_ > kFullTurn) {
    startAngle_ -= kFullTurn;
    endAngle_ -= kFullTurn;
  }
  return true;
}

AcGePoint3d MoShArc::pointAtAngle(double angle) const {
  // The reference vector may have any length but zero; after a transform it is as long as the
  // radius. Without normal(), a radius of 2 would then put the point 4 away from the centre.
  return center_ + referenceVector_.normal().rotateBy(angle, normal_) * radius_;
}

AcGePoint3d MoShArc::startPoint() const { return pointAtAngle(startAngle_); }
// The plain mean is right only while start <= end. Angles -1.2832 and 1.0 give -0.1416, on the
// arc; the same arc written as 5.0 and 1.0 would give 3.0, on the opposite side.
AcGePoint3d MoShArc::midPoint() const { return pointAtAngle((startAngle_ + endAngle_) / 2.0); }
AcGePoint3d MoShArc::endPoint() const { return pointAtAngle(endAngle_); }

// The order start, middle, end is a contract: the snap code and the grip move address these points
// by the indices 0, 1 and 2.
Acad::ErrorStatus MoShArc::getGripPointsOfArc(AcGePoint3dArray& points) const {
  points.append(startPoint());
  points.append(midPoint());
  points.append(endPoint());
  return Acad::eOk;
}

// Changes the direction the angles are counted from while the arc stays in place. With normal Z,
// reference X and angles 0 and 1.5708, a new reference Y measures 4.7124 and 0, which
// normalizeAngles turns into -1.5708 and 0.
Acad::ErrorStatus MoShArc::setReferenceVector(const AcGeVector3d& referenceVector) {
  if (referenceVector.isZeroLength()) return Acad::eInvalidInput;
  // Both directions must be taken while the old reference vector is still in place, since the old
  // angles mean nothing against the new one.
  const AcGeVector3d startDirection = referenceVector_.rotatedBy(startAngle_, normal_);
  const AcGeVector3d endDirection = referenceVector_.rotatedBy(endAngle_, normal_);
  referenceVector_ = referenceVector;
  startAngle_ = referenceVector_.angleTo(startDirection, normal_);
  endAngle_ = referenceVector_.angleTo(endDirection, normal_);
  normalizeAngles();
  return Acad::eOk;
}

namespace {
// The sweep as drawn: a whole turn or more is reduced by a turn, so a sweep of exactly a turn
// draws nothing.
double drawnSweep(double startAngle, double endAngle) {
  double sweep = endAngle - startAngle;
  if (sweep >= kFullTurn) sweep -= kFullTurn;
  return sweep;
}
}  // namespace

Adesk::Boolean MoShArc::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  // On an aborted regeneration kTrue tells the host that no viewport drawing is wanted.
  if (draw->regenAbort()) return Adesk::kTrue;
  // Traits apply to geometry sent after them, so they have to be set before the arc.
  draw->subEntityTraits().setLineType(linetypeId());
  draw->subEntityTraits().setLineTypeScale(linetypeScale());
  const AcGeVector3d startDirection = referenceVector_.rotatedBy(startAngle_, normal_);
  const Adesk::Boolean drawn = draw->geometry().circularArc(center_, radius_, normal_, startDirection,
                                                            drawnSweep(startAngle_, endAngle_));
  // The result is inverted: a nonzero answer from circularArc returns kFalse, upon which the host
  // calls subViewportDraw.
  return drawn ? Adesk::kFalse : Adesk::kTrue;
}

void MoShArc::subViewportDraw(AcGiViewportDraw* draw) {
  assertReadEnabled();
  draw->geometry().circularArc(center_, radius_, normal_, referenceVector_.rotatedBy(startAngle_, normal_),
                               drawnSweep(startAngle_, endAngle_));
}

void MoShArc::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  assertReadEnabled();
  draw->geometry().circularArc(center_, radius_, normal_, referenceVector_.rotatedBy(startAngle_, normal_),
                               drawnSweep(startAngle_, endAngle_));
}

void MoShArc::subList() const {
  assertReadEnabled();
  // Only this local copy is raised above the start, so that the length is not negative; the stored
  // end angle is printed unchanged. Start 5.0 and end 1.0 give 7.2832 and a length of 2.2832 times
  // the radius. The step by ceil avoids a long loop, and the loop after it catches a rest left by
  // rounding.
  double end = endAngle_;
  if (end < startAngle_) end += std::ceil((startAngle_ - end) / kFullTurn) * kFullTurn;
  while (end < startAngle_) end += kFullTurn;
  acutPrintf(L"  Poloha stredu: [%.3f, %.3f, %.3f]\n", center_.x, center_.y, center_.z);
  acutPrintf(L"  Normalovy vektor: (%.3f, %.3f, %.3f)\n", normal_.x, normal_.y, normal_.z);
  acutPrintf(L"  Polomer kruznice: %.3f\n", radius_);
  acutPrintf(L"  Pocatecni uhel je %.3f\n", startAngle_);
  acutPrintf(L"  Koncovy uhel je %.3f\n", endAngle_);
  acutPrintf(L"  Delka oblouku: %.3f\n", radius_ * (end - startAngle_));
}

Acad::ErrorStatus MoShArc::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                             const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray&) const {
  assertReadEnabled();
  AcGePoint3dArray grips;
  getGripPointsOfArc(grips);
  switch (mode) {
    case AcDb::kOsModeEnd:
      // When both ends are equally far from the pick point, the start is taken.
      snapPoints.append(pickPoint.distanceTo(grips[2]) < pickPoint.distanceTo(grips[0]) ? grips[2] : grips[0]);
      break;
    case AcDb::kOsModeMid: snapPoints.append(grips[1]); break;
    case AcDb::kOsModeCen: snapPoints.append(center_); break;
    case AcDb::kOsModeNear:
      // The bounded arc, not the full circle, is asked, so the snap point cannot fall in the gap
      // between the ends.
      snapPoints.append(
          AcGeCircArc3d(center_, normal_, referenceVector_, radius_, startAngle_, endAngle_).closestPointTo(pickPoint));
      break;
    default: break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShArc::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  return getGripPointsOfArc(points);
}

// The arc through the three grips, one of them moved; the reference vector stays.
Acad::ErrorStatus MoShArc::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (indices.isEmpty()) return Acad::eOk;
  AcGePoint3dArray grips;
  getGripPointsOfArc(grips);
  const int index = indices[0];
  // Another index moves nothing, and the arc is then fitted again through its own three points.
  if (index >= 0 && index <= 2) grips[index] += offset;
  const AcGeCircArc3d through(grips[0], grips[1], grips[2]);
  center_ = through.center();
  // The normal follows from the order of the three points. Dragging the middle grip across the
  // chord turns it over, so the angles measured about it still run from the start grip through the
  // middle to the end.
  normal_ = through.normal();
  radius_ = through.radius();
  startAngle_ = referenceVector_.angleTo(through.startPoint() - center_, normal_);
  endAngle_ = referenceVector_.angleTo(through.endPoint() - center_, normal_);
  normalizeAngles();
  return Acad::eOk;
}

Acad::ErrorStatus MoShArc::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  return getGripPointsOfArc(points);
}

Acad::ErrorStatus MoShArc::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (indices.length() > 2) return AcDbEntity::subMoveStretchPointsAt(indices, offset);
  return subMoveGripPointsAt(indices, offset);
}

// Rebuilt through the transformed start, middle and end point; the reference vector then
// points at the start (length of the radius), the start angle is 0 and the end angle the sweep.
// Points the doubles cannot hold give no arc: the transform is refused and the arc stays as it
// was, so that it never holds a value a drawing file may not.
Acad::ErrorStatus MoShArc::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  // All three points are computed from the old fields, and results stay in locals until the check
  // has passed.
  const AcGePoint3d start = startPoint().transformBy(transform);
  const AcGePoint3d middle = midPoint().transformBy(transform);
  const AcGePoint3d end = endPoint().transformBy(transform);
  const AcGeCircArc3d through(start, middle, end);
  const AcGePoint3d center = through.center();
  const AcGeVector3d normal = through.normal();
  const double radius = through.radius();
  const AcGeVector3d startVector = start - center;
  const AcGeVector3d endVector = end - center;
  const double startAngle = startVector.angleTo(startVector, normal);
  // Measured from the new start vector, this is the sweep: angles 1.0 and 2.5 become 0 and 1.5
  // under a plain move.
  const double endAngle = startVector.angleTo(endVector, normal);
  const auto finite = [](std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
  };
  if (!finite({center.x, center.y, center.z, normal.x, normal.y, normal.z, radius, startVector.x, startVector.y,
               startVector.z, endVector.x, endVector.y, endVector.z, startAngle, endAngle})) {
    return Acad::eInvalidInput;
  }
  center_ = center;
  normal_ = normal;
  radius_ = radius;
  referenceVector_ = startVector;
  startVector_ = startVector;
  endVector_ = endVector;
  startAngle_ = startAngle;
  endAngle_ = endAngle;
  return Acad::eOk;
}

Acad::ErrorStatus MoShArc::subGetTransformedCopy(const AcGeMatrix3d& transform, AcDbEntity*& copy) const {
  return formwork_geometry::TransformedCopy(*this, transform, copy);
}

// Builds the platform arc by way of the XY plane, because the AcDbArc constructor used here takes
// no normal. A copy of this arc is turned into that plane, its angles are counted from X, the
// platform arc is made from it, and the inverse matrix turns that back. The caller owns the
// result; null means that memory ran out.
AcDbArc* MoShArc::toAcDbArc() const {
  assertReadEnabled();
  const AcGeVector3d x = referenceVector_.normal();
  const AcGeVector3d z = normal_.normal();
  // The order z by x makes the frame right-handed: z (0, 0, 1) and x (1, 0, 0) give y (0, 1, 0).
  // The other order would mirror the arc.
  const AcGeVector3d y = z.crossProduct(x).normal();
  // Both systems share the world origin, so the matrix only rotates. The plane's distance from the
  // origin survives as the z of the flat centre.
  const AcGeMatrix3d toWorld = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, x, y, z, AcGePoint3d::kOrigin,
                                                           AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                           AcGeVector3d::kZAxis);
  MoShArc flat;
  flat.set(center_, normal_, referenceVector_, radius_, startAngle_, endAngle_);
  flat.transformBy(toWorld);
  // The transform has left the reference vector at the start with angle 0, but AcDbArc counts from
  // the X axis. For an arc from 30 to 120 degrees in the plane, 0 and 1.5708 become 0.5236 and
  // 2.0944.
  flat.setReferenceVector(AcGeVector3d::kXAxis);
  auto* arc = new (std::nothrow) AcDbArc(flat.center_, flat.radius_, flat.startAngle_, flat.endAngle_);
  if (arc == nullptr) return nullptr;
  arc->setPropertiesFrom(this, /*doSubents=*/true);
  arc->transformBy(toWorld.inverse());
  return arc;
}

Acad::ErrorStatus MoShArc::subExplode(AcDbVoidPtrArray& entities) const {
  // A failed allocation shows only as an array left without a new entity, not in the status, which
  // is why the code that explodes an arc tests for an empty array.
  if (AcDbArc* arc = toAcDbArc(); arc != nullptr) entities.append(arc);
  return Acad::eOk;
}

Acad::ErrorStatus MoShArc::subGetGeomExtents(AcDbExtents& extents) const {
  AcDbVoidPtrArray exploded;
  explode(exploded);
  // The extents are read before the exploded arc is deleted on the next line.
  if (!exploded.isEmpty()) static_cast<AcDbEntity*>(exploded[0])->getGeomExtents(extents);
  formwork_geometry::DeleteEntities(exploded);
  return Acad::eOk;
}

namespace {
std::wstring vectorMessage(const wchar_t* format, const AcGeVector3d& v) {
  wchar_t text[160];
  // swprintf wants the room in characters, here 160, not in bytes.
  std::swprintf(text, sizeof text / sizeof text[0], format, v.x, v.y, v.z);
  return text;
}
}  // namespace

// Checks the normal, then the reference vector (after the normal's fix), then the radius.
Acad::ErrorStatus MoShArc::audit(AcDbAuditInfo* info) {
  assertReadEnabled();
  // Without an info object the audit only checks; the fixing branches may therefore use info
  // without testing it again.
  const bool fix = info != nullptr && info->fixErrors();
  // Write access is demanded only when something may be changed, so a checking audit also works on
  // an arc opened for read.
  if (fix) assertWriteEnabled();
  int errors = 0;
  if (normal_.length() == 0.0) {
    ++errors;
    if (fix) {
      // The normal is made perpendicular to the reference vector while there is one. If both are
      // zero, it becomes the Z axis, and the reference vector is then derived from that, so this
      // repair has to come first.
      normal_ = referenceVector_.length() == 0.0 ? AcGeVector3d::kZAxis : referenceVector_.perpVector().normal();
      info->printError(L"MoShArc", L"0.000", L"normál. vektor = (0, 0, 0)",
                       vectorMessage(L"normál. vektor = (%.3f, %.3f, %.3f)", normal_).c_str());
    }
  }
  if (referenceVector_.length() == 0.0) {
    ++errors;
    if (fix) {
      referenceVector_ = normal_.perpVector().normal();
      info->printError(L"MoShArc", L"0.000", L"ref. vektor = (0, 0, 0)",
                       vectorMessage(L"ref. vektor = (%.3f, %.3f, %.3f)", referenceVector_).c_str());
    }
  }
  if (radius_ == 0.0) {
    ++errors;
    if (fix) {
      radius_ = 1.0;
      info->printError(L"MoShArc", L"0.000", L"poloměr = 0.0", L"poloměr 1.0");
    }
  }
  if (errors == 0) return Acad::eOk;
  // The count covers all three checks: a zero normal, reference vector and radius report 3 errors
  // found, and 3 fixed when fixing is on.
  if (info != nullptr) info->errorsFound(errors);
  if (!fix) return Acad::eLeftErrorsUnfixed;
  info->errorsFixed(errors);
  return Acad::eFixedAllErrors;
}

Acad::ErrorStatus MoShArc::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  assertReadEnabled();
  // Rows up to 6 cover lines, circles and arcs, which the curve core handles directly. Ellipses
  // and other classes give null and are left to the platform arc's own intersection.
  const std::unique_ptr<AcGeCurve3d> operand = formwork_geometry::OperandOf(other, 6);
  if (operand == nullptr) {
    // The temporary arc is owned here and goes away on return; only the points outlive it.
    std::unique_ptr<AcDbArc> arc(toAcDbArc());
    if (arc == nullptr) return Acad::eOutOfMemory;
    return arc->intersectWith(other, type, points, thisMarker, otherMarker);
  }
  const AcGeCircArc3d own(center_, normal_, referenceVector_, radius_, startAngle_, endAngle_);
  // Only points lying on both curves are asked for, whatever the type says; the type has a say on
  // the platform path alone.
  acgeIntersectCurves(own, *operand, AcGe::kOnBothOperands, points, formwork_geometry::IntersectionTolerance());
  return Acad::eOk;
}

Acad::ErrorStatus MoShArc::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                            Adesk::GsMarker otherMarker) const {
  assertReadEnabled();
  // The arc takes part through its own explosion, that is, the platform arc made by toAcDbArc.
  return formwork_geometry::IntersectProjected(this, other, type, projPlane, points, thisMarker, otherMarker);
}
