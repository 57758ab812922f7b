// The line: geometry, drawing, transforms, grips and its DWG and DXF filing.
#include "db/entities/AcDbLine.h"

#include <memory>

#include "db/AcDbDwgFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/entities/detail/CurvePath.h"
#include "db/entities/detail/EntityHelpers.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiCommonDraw.h"

using namespace cadhost::db::entities;

// Keeps a straight segment as two world points plus an extrusion that holds the normal and the
// thickness. Public setters, the extend overloads, transforms and grip moves call
// assertWriteEnabled before they change those members, and most queries call assertReadEnabled
// first. Splitting, extending and the curve path measure the parameter as distance from the start,
// so any change to the end points also changes the parameter range. Filing goes through the base
// class first, then this class's own fields in a fixed order.
ACRX_DEFINE_MEMBERS(AcDbLine);

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : start_(start), end_(end) {}
AcDbLine::~AcDbLine() = default;

AcGePoint3d AcDbLine::startPoint() const {
  assertReadEnabled();
  return start_;
}
Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  start_ = point;
  return Acad::eOk;
}
AcGePoint3d AcDbLine::endPoint() const {
  assertReadEnabled();
  return end_;
}
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  end_ = point;
  return Acad::eOk;
}
AcGeVector3d AcDbLine::normal() const {
  assertReadEnabled();
  return extrusion_.normal();
}
Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& normal) {
  // A zero vector has no direction to normalise, so it is refused before the object is touched;
  // any other length is accepted and stored as a unit vector.
  if (normal.isZeroLength()) return Acad::eInvalidInput;
  assertWriteEnabled();
  extrusion_.setNormal(normal.normal());
  return Acad::eOk;
}
double AcDbLine::thickness() const {
  assertReadEnabled();
  return extrusion_.thickness();
}
Acad::ErrorStatus AcDbLine::setThickness(double thickness) {
  assertWriteEnabled();
  extrusion_.setThickness(thickness);
  return Acad::eOk;
}

bool AcDbLine::getCurvePath(CurvePath& path) const {
  // The parameter range runs from 0 to the length, which makes a parameter equal to the distance
  // from the start; splitting and extending rely on the same scale.
  path.add(std::make_shared<AcGeLineSeg3d>(start_, end_), 0.0, start_.distanceTo(end_), 1);
  return true;
}

Acad::ErrorStatus AcDbLine::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const {
  assertReadEnabled();
  planarity = AcDb::kLinear;
  const AcGeVector3d direction = end_ - start_;
  // The line's own normal gives the plane only if that plane contains the line. With normal +Z, a
  // line along X qualifies, but one along Z does not and gets a plane built on a vector
  // perpendicular to its direction. A zero-length line has no direction to contradict the normal,
  // so it takes this branch too.
  if (direction.isZeroLength() || direction.isPerpendicularTo(extrusion_.normal())) {
    plane.set(start_, extrusion_.normal());
  } else {
    plane.set(start_, direction.perpVector());
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
  assertReadEnabled();
  const AcGeVector3d direction = end_ - start_;
  // The side is direction cross normal, so a positive distance goes to the right as seen against
  // the normal: for a line along +X with normal +Z the side is -Y, and an offset of 2 lowers both
  // ends by 2 in Y.
  const AcGeVector3d side = direction.crossProduct(extrusion_.normal());
  // The product vanishes for a zero-length line and for one parallel to its normal; neither has a
  // sideways direction.
  if (side.isZeroLength()) return Acad::eDegenerateGeometry;
  const AcGeVector3d shift = side.normal() * offsetDist;
  offsetCurves.append(new AcDbLine(start_ + shift, end_ + shift));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const {
  assertReadEnabled();
  const double length = start_.distanceTo(end_);
  // The length divides the parameter below, so a line without length is turned away first.
  if (length == 0.0) return Acad::eDegenerateGeometry;
  AcGePoint3d from = start_;
  double last = 0.0;
  // The loop runs one step past the last parameter and uses the full length there, which adds the
  // closing piece. A line of length 10 split at 4 and 7 gives the pieces 0 to 4, 4 to 7 and 7 to
  // 10.
  for (int i = 0; i <= params.length(); ++i) {
    const double param = i < params.length() ? params[i] : length;
    // Parameters must come in ascending order and stay between 0 and the length.
    if (param < last || param > length) return Acad::eInvalidInput;
    // A repeated parameter, a 0 at the front or the full length at the back would give a piece
    // without length, so it is passed over.
    if (param == last) continue;
    // The last piece takes the stored end point itself, which keeps rounding in the division from
    // shifting it.
    const AcGePoint3d to = i < params.length() ? start_ + (end_ - start_) * (param / length) : end_;
    auto* span = new AcDbLine(from, to);
    // The two-point constructor sets only the ends, so normal, thickness and the entity properties
    // are carried over one by one.
    span->extrusion_.setNormal(extrusion_.normal());
    span->extrusion_.setThickness(extrusion_.thickness());
    span->setPropertiesFrom(this);
    curveSegments.append(span);
    from = to;
    last = param;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::extend(double newParam) {
  const double length = start_.distanceTo(end_);
  if (length == 0.0) return Acad::eDegenerateGeometry;
  assertWriteEnabled();
  // The factor may lie outside 0 to 1. For a line from x = 0 to x = 10, parameter 15 gives factor
  // 1.5 and moves the end to x = 15, while -5 moves the start to x = -5.
  const AcGePoint3d point = start_ + (end_ - start_) * (newParam / length);
  if (newParam < 0.0) {
    start_ = point;
  } else if (newParam > length) {
    end_ = point;
  } else {
    // A parameter on the existing line, both ends included, would not lengthen it and is refused
    // with the points unchanged.
    return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) {
  const AcGeLine3d carrier(start_, end_);
  // Coincident ends define no carrier line, and a target off the carrier would turn the line
  // instead of extending it.
  if (start_.isEqualTo(end_) || !carrier.isOn(toPoint)) return Acad::eInvalidInput;
  assertWriteEnabled();
  (extendStart ? start_ : end_) = toPoint;
  return Acad::eOk;
}

Adesk::Boolean AcDbLine::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  const AcGePoint3d points[2] = {start_, end_};
  draw->geometry().polyline(2, points, &extrusion_.normal());
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbLine::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  start_.transformBy(transform);
  end_.transformBy(transform);
  // The transform works on a copy of the normal, and the result is made unit length again because
  // a scaling matrix changes it.
  extrusion_.setNormal(unitNormal(AcGeVector3d(extrusion_.normal()).transformBy(transform)));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  points.append(start_);
  points.append(start_ + (end_ - start_) * 0.5);
  points.append(end_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  // Flags are gathered before anything moves, so each end shifts at most once however many grips
  // are picked. Grips 0 and 1 together still move the start by a single offset, and the end by one
  // as well.
  bool moveStart = false, moveEnd = false;
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == 0 || indices[i] == 1) moveStart = true;
    if (indices[i] == 2 || indices[i] == 1) moveEnd = true;
  }
  if (moveStart) start_ += offset;
  if (moveEnd) end_ += offset;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  points.append(start_);
  points.append(end_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == 0) start_ += offset;
    if (indices[i] == 1) end_ += offset;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk) return es;
  // Values are read into locals and stored only after the filer reports success, so a failed read
  // leaves this class's fields as they were. The read order has to match dwgOutFields, since the
  // values carry no tags.
  AcGePoint3d start, end;
  AcGeVector3d normal;
  double thickness = 0.0;
  filer->readPoint3d(&start);
  filer->readPoint3d(&end);
  filer->readVector3d(&normal);
  filer->readDouble(&thickness);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  start_ = start;
  end_ = end;
  extrusion_.setNormal(filedNormal(filer, normal));
  extrusion_.setThickness(thickness);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writePoint3d(start_);
  filer->writePoint3d(end_);
  filer->writeVector3d(extrusion_.normal());
  filer->writeDouble(extrusion_.thickness());
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDbLine"); es != Acad::eOk) return es;
  // Groups are matched by code and may come in any order; returning false tells the loop that a
  // code is not one of this class's. Values go straight into the members, and a group that is
  // absent leaves its member alone.
  return cadhost::db::detail::readDxfSection(filer, [this](const resbuf& item) {
    switch (item.restype) {
      case 39: extrusion_.setThickness(item.resval.rreal); return true;
      case 10: start_ = resbufPoint(item); return true;
      case 11: end_ = resbufPoint(item); return true;
      case 210: extrusion_.setNormal(unitNormal(resbufVector(item))); return true;
      default: return false;
    }
  });
}

Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbLine");
  if (extrusion_.thickness() != 0.0) filer->writeDouble(dxfCode(39), extrusion_.thickness());
  filer->writePoint3d(dxfCode(10), start_);
  filer->writePoint3d(dxfCode(11), end_);
  if (extrusion_.normal() != AcGeVector3d::kZAxis) filer->writeVector3d(dxfCode(210), extrusion_.normal());
  return filer->filerStatus();
}
