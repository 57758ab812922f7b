// MoShLine: registration, construction, drawing, list, snaps, grips, stretch, transform,
// extents, explode, audit and the intersection core.
//
// Start, end and an unnormalised normal; its DWG record carries the MoFqEntity and MoShEntity levels; the
// DXF reader takes exactly three groups. Snaps 1, 2, 8, 10 (other modes 3); the perpendicular snap from a last point
// on the line answers 2 and no point. Audit: coincident ends 122 / 120 (end moved by (10, 10, 10)); a null normal
// becomes Z without an error. Intersection: all eight rows with the intersection type's extension; other arguments
// meet a temporary platform line.
#include "concrete/geometry/MoShLine.h"

#include <cmath>
#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/geometry/GeometryFamily.h"
#include "db/AcDbAuditInfo.h"
#include "db/entities/AcDbLine.h"
#include "ed/AcEdOutput.h"
#include "ge/AcGeCurveIntersect.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcutGeometry.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

ACRX_DEFINE_MEMBERS(MoShLine);

void MoShLine::rxInit() {
  RegisterClassOnce(gpDesc, L"MoShLine", [] {
    return newAcRxClass(L"MoShLine", L"MoShEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoShLine::createObject, L"MOSHLINE", L"MoShLine");
  });
}

void MoShLine::rxUninit() { UnregisterClass<MoShLine>(); }

AcRxObject* MoShLine::createObject() { return new (std::nothrow) MoShLine(); }

MoShLine::MoShLine() = default;

MoShLine::MoShLine(const AcDbLine& line) : start_(line.startPoint()), end_(line.endPoint()), normal_(line.normal()) {
  setPropertiesFrom(&line, /*doSubents=*/false);
}

MoShLine::MoShLine(const AcGePoint3d& start, const AcGePoint3d& end) : start_(start), end_(end) {}

MoShLine::~MoShLine() = default;

int MoShLine::queryFlag1(int) { return 1; }
int MoShLine::queryFlag2(int) { return 1; }
Acad::ErrorStatus MoShLine::modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) { return Acad::eOk; }
Acad::ErrorStatus MoShLine::erasedNotify(AcDbObject*, Adesk::Boolean) { return Acad::eOk; }

Acad::ErrorStatus MoShLine::subClose() { return AcDbEntity::subClose(); }
Acad::ErrorStatus MoShLine::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }

void MoShLine::drawSegment(AcGiGeometry& geometry) const {
  const AcGePoint3d points[2] = {start_, end_};
  geometry.polyline(2, points, &normal_, -1);
}

Adesk::Boolean MoShLine::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  if (draw->isDragging()) traits.setFillType(kAcGiFillNever);
  traits.setLineType(linetypeId());
  traits.setLineTypeScale(linetypeScale());
  drawSegment(draw->geometry());
  return Adesk::kTrue;
}

void MoShLine::subViewportDraw(AcGiViewportDraw* draw) {
  assertReadEnabled();
  drawSegment(draw->geometry());
}

void MoShLine::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  assertReadEnabled();
  drawSegment(draw->geometry());
}

void MoShLine::subList() const {
  assertReadEnabled();
  AcDbEntity::subList();
  acutPrintf(L"\t\tStart\tX: %.4f\tY: %.4f\tZ: %.4f\n", start_.x, start_.y, start_.z);
  acutPrintf(L"\t\tEnd\tX: %.4f\tY: %.4f\tZ: %.4f\n", end_.x, end_.y, end_.z);
}

namespace {

// The foot of the perpendicular from `last` onto the line through start and end, built in the
// plane of the line and the last point. False when that plane does not exist (the last point
// on the line, or a line of no length) or the construction lines do not meet.
bool perpendicularFoot(const AcGePoint3d& start, const AcGePoint3d& end, const AcGePoint3d& last,
                       AcGePoint3d& foot) {
  const AcGeVector3d xRaw = start - end;
  const AcGeVector3d zRaw = xRaw.crossProduct(start - last);
  const AcGeVector3d yRaw = xRaw.crossProduct(zRaw);
  if (xRaw.isZeroLength() || zRaw.isZeroLength() || yRaw.isZeroLength()) return false;
  const AcGeVector3d x = xRaw.normal();
  const AcGeVector3d y = yRaw.normal();
  const AcGeVector3d z = zRaw.normal();
  const AcGeMatrix3d toWorld = AcGeMatrix3d::alignCoordSys(start, x, y, z, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                           AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  const AcGePoint3d s = AcGePoint3d(start).transformBy(toWorld);
  const AcGePoint3d e = AcGePoint3d(end).transformBy(toWorld);
  const AcGePoint3d l = AcGePoint3d(last).transformBy(toWorld);
  const double angle = acutAngle(s, e);
  const AcGePoint3d through = acutPolar(l, angle - 3.14159265358979 / 2.0, 1.0);
  const AcGeLine2d line(AcGePoint2d(s.x, s.y), AcGePoint2d(e.x, e.y));
  const AcGeLine2d perpendicular(AcGePoint2d(l.x, l.y), AcGePoint2d(through.x, through.y));
  AcGePoint2d meeting;
  if (!line.intersectWith(perpendicular, meeting)) return false;
  foot = AcGePoint3d(meeting.x, meeting.y, 0.0).transformBy(toWorld.inverse());
  return true;
}

}  // namespace

Acad::ErrorStatus MoShLine::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                              const AcGePoint3d& lastPoint, const AcGeMatrix3d&,
                                              AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
  assertReadEnabled();
  switch (mode) {
    case AcDb::kOsModeEnd:
      snapPoints.append(start_);
      snapPoints.append(end_);
      return Acad::eOk;
    case AcDb::kOsModeMid:
      snapPoints.append(start_ + (end_ - start_) / 2.0);
      return Acad::eOk;
    case AcDb::kOsModePerp: {
      AcGePoint3d foot;
      if (!perpendicularFoot(start_, end_, lastPoint, foot)) return Acad::eNotApplicable;
      snapPoints.append(foot);
      return Acad::eOk;
    }
    case AcDb::kOsModeNear:
      snapPoints.append(AcGeLineSeg3d(start_, end_).closestPointTo(pickPoint));
      return Acad::eOk;
    default:
      return Acad::eInvalidInput;
  }
}

Acad::ErrorStatus MoShLine::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  points.append(start_);
  points.append(start_ + (end_ - start_) / 2.0);
  points.append(end_);
  return Acad::eOk;
}

Acad::ErrorStatus MoShLine::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (const int index : indices) {
    if (index == 0 || index == 1) start_ += offset;
    if (index == 1 || index == 2) end_ += offset;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShLine::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  points.append(start_);
  points.append(end_);
  return Acad::eOk;
}

Acad::ErrorStatus MoShLine::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (const int index : indices) {
    if (index == 0) start_ += offset;
    if (index == 1) end_ += offset;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShLine::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  start_.transformBy(transform);
  end_.transformBy(transform);
  normal_.transformBy(transform);
  return Acad::eOk;
}

Acad::ErrorStatus MoShLine::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents = AcDbExtents();
  extents.addPoint(start_);
  extents.addPoint(end_);
  return Acad::eOk;
}

Acad::ErrorStatus MoShLine::subExplode(AcDbVoidPtrArray& entities) const {
  assertReadEnabled();
  auto* line = new AcDbLine(start_, end_);
  line->setPropertiesFrom(this, /*doSubents=*/true);
  line->setNormal(normal_);
  entities.append(line);
  return Acad::eOk;
}

// The line asserts nothing here. A null normal becomes Z without an error being counted, also
// when nothing is to be fixed.
Acad::ErrorStatus MoShLine::audit(AcDbAuditInfo* info) {
  if (start_.isEqualTo(end_)) {
    if (info == nullptr) return Acad::eLeftErrorsUnfixed;
    info->errorsFound(1);
    if (!info->fixErrors()) return Acad::eLeftErrorsUnfixed;
    info->printError(L"MoShLine", L"start == end", L"Start point is identical wit end point",
                     L"Now is end point = pt + 10");
    end_ += AcGeVector3d(10.0, 10.0, 10.0);
    info->errorsFixed(1);
    return Acad::eFixedAllErrors;
  }
  if (normal_.length() == 0.0) normal_ = AcGeVector3d::kZAxis;
  return Acad::eOk;
}

// Types 1 and 3 make this line infinite, types 2 and 3 the argument's line infinite and its
// arc a full circle; circles and ellipses are full anyway. Another argument meets a temporary
// platform line.
Acad::ErrorStatus MoShLine::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                             Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const {
  assertReadEnabled();
  const std::unique_ptr<AcGeCurve3d> operand = formwork_geometry::OperandOf(other, 8);
  if (operand == nullptr) {
    AcDbLine temporary(start_, end_);
    return temporary.intersectWith(other, type, points, thisMarker, otherMarker);
  }
  const AcGeLineSeg3d own(start_, end_);
  acgeIntersectCurves(own, *operand, static_cast<AcGe::ExtendType>(type), points,
                      formwork_geometry::IntersectionTolerance());
  return Acad::eOk;
}

Acad::ErrorStatus MoShLine::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& projPlane,
                                             AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                             Adesk::GsMarker otherMarker) const {
  assertReadEnabled();
  return formwork_geometry::IntersectProjected(this, other, type, projPlane, points, thisMarker, otherMarker);
}
