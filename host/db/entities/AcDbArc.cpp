// The arc: geometry in its object coordinate system, drawing, transforms, grips and the
// filing of its angles after the circle's fields (CircularCurve).
#include "db/entities/AcDbArc.h"

#include <algorithm>
#include <memory>

#include "db/AcDbDwgFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/entities/detail/CurvePath.h"
#include "db/entities/detail/EntityHelpers.h"
#include "ge/AcGeCircArc3d.h"
#include "gi/AcGiCommonDraw.h"

using namespace cadhost::db::entities;

// Describes a circular arc by the circle's centre, normal and radius plus two angles, which run
// counterclockwise about the normal from the axis given by ocsXAxis. Both angles are stored within
// one turn, so an arc may cross zero; endParam undoes that wrap, and sweep, length, path,
// splitting and drawing build on it. Transforms and grip edits turn the arc into three points,
// move them and let setThroughPoints fit the circle and angles again. Filing puts the two angles
// after the circle's own fields, in radians for DWG and in degrees for DXF.
ACRX_DEFINE_MEMBERS(AcDbArc);

namespace {
// An angle of the DXF record as the arc keeps it, in [0, 2pi).
double arcAngleOfDegrees(double degrees) { return normalizeAngle(radiansOfDegrees(degrees)); }
}  // namespace

AcDbArc::AcDbArc() = default;
AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d::kZAxis, radius, startAngle, endAngle) {}
// Angles of any size are accepted and reduced to one turn, so getSplitCurves can pass parameters
// beyond 2pi directly.
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : CircularCurve(center, normal, radius),
      startAngle_(normalizeAngle(startAngle)),
      endAngle_(normalizeAngle(endAngle)) {}
AcDbArc::~AcDbArc() = default;

double AcDbArc::startAngle() const {
  assertReadEnabled();
  return startAngle_;
}
// Moves only the start; the end angle stays, so the sweep changes. An angle of -pi/2 is stored as
// 3pi/2.
Acad::ErrorStatus AcDbArc::setStartAngle(double angle) {
  assertWriteEnabled();
  startAngle_ = normalizeAngle(angle);
  return Acad::eOk;
}
double AcDbArc::endAngle() const {
  assertReadEnabled();
  return endAngle_;
}
Acad::ErrorStatus AcDbArc::setEndAngle(double angle) {
  assertWriteEnabled();
  endAngle_ = normalizeAngle(angle);
  return Acad::eOk;
}
// The end angle made greater than the start, so that parameters rise along the arc. From 270 to 90
// degrees it gives 450, a sweep of 180. Equal angles give a full turn, never an empty arc.
double AcDbArc::endParam() const { return endAngle_ > startAngle_ ? endAngle_ : endAngle_ + kTwoPi; }
double AcDbArc::totalAngle() const {
  assertReadEnabled();
  return endParam() - startAngle_;
}
double AcDbArc::length() const { return totalAngle() * radius_; }
// Takes angles past 2pi as well, such as those from endParam or the middle of an arc that crosses
// zero.
AcGePoint3d AcDbArc::pointAtAngle(double angle) const { return center_ + ocsDirection(extrusion_.normal(), angle) * radius_; }

AcGeCircArc3d AcDbArc::geArc() const {
  assertReadEnabled();
  // The end is passed as endParam so that the range rises, and the reference axis is the one the
  // stored angles are measured from; another axis would rotate the arc.
  return AcGeCircArc3d(center_, extrusion_.normal(), ocsXAxis(extrusion_.normal()), radius_, startAngle_, endParam());
}

// The curve parameter is the angle itself in radians, running from startAngle_ to endParam.
// Splitting and extending expect their parameters on the same scale.
bool AcDbArc::getCurvePath(CurvePath& path) const {
  path.add(std::make_shared<AcGeCircArc3d>(geArc()), startAngle_, endParam(), 1);
  return true;
}

// Fits the circle through three points and keeps the arc that passes through the middle one. The
// extrusion normal is read but not changed, so it has to be right beforehand. Points that define
// no circle, such as three on a line, give false and leave the arc as it was.
bool AcDbArc::setThroughPoints(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end) {
  AcGe::ErrorCondition error = AcGe::kOk;
  AcGeCircArc3d arc;
  arc.set(start, middle, end, error);
  if (error != AcGe::kOk) return false;
  // The fitted arc may run clockwise as seen from the extrusion normal, while stored arcs run
  // counterclockwise, so the ends are swapped. With normal +Z, the points (1,0), (0,-1), (-1,0)
  // are stored as 180 to 0 degrees, which still passes through (0,-1) at 270.
  const bool reversed = arc.normal().dotProduct(extrusion_.normal()) < 0.0;
  center_ = arc.center();
  radius_ = arc.radius();
  // Uses the centre assigned just above; with the old centre the angles would be wrong.
  startAngle_ = ocsAngle(extrusion_.normal(), (reversed ? end : start) - center_);
  endAngle_ = ocsAngle(extrusion_.normal(), (reversed ? start : end) - center_);
  return true;
}

Acad::ErrorStatus AcDbArc::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const {
  assertReadEnabled();
  // A positive distance grows the radius and a negative one shrinks it. With radius 5, an offset
  // of -2 gives 3, while -5 leaves nothing and is refused.
  if (radius_ + offsetDist <= 0.0) return Acad::eDegenerateGeometry;
  auto* arc = new AcDbArc(center_, extrusion_.normal(), radius_ + offsetDist, startAngle_, endAngle_);
  arc->extrusion_.setThickness(extrusion_.thickness());
  arc->setPropertiesFrom(this);
  offsetCurves.append(arc);
  return Acad::eOk;
}

// Parameters must be in ascending order between startAngle_ and endParam. For an arc from 270 to
// 90 degrees split at 360, the pieces run from 270 to 0 and from 0 to 90, once their constructors
// have reduced the angles.
Acad::ErrorStatus AcDbArc::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const {
  assertReadEnabled();
  double from = startAngle_;
  const double last = endParam();
  // Runs one step past the parameters, where the arc's own end closes the last piece.
  for (int i = 0; i <= params.length(); ++i) {
    const double to = i < params.length() ? params[i] : last;
    if (to < from || to > last + 1e-12) return Acad::eInvalidInput;
    // A repeated parameter, or one at either end of the arc, would otherwise make a piece with
    // equal angles, which counts as a full circle.
    if (to == from) continue;
    auto* arc = new AcDbArc(center_, extrusion_.normal(), radius_, from, to);
    arc->extrusion_.setThickness(extrusion_.thickness());
    arc->setPropertiesFrom(this);
    curveSegments.append(arc);
    from = to;
  }
  return Acad::eOk;
}

// The new parameter must lie outside the present range, and its side decides which end moves. An
// arc from 30 to 90 degrees extended to -30 stores a start of 330 and now sweeps 120.
Acad::ErrorStatus AcDbArc::extend(double newParam) {
  const double last = endParam();
  if (newParam >= startAngle_ && newParam <= last) return Acad::eInvalidInput;
  // A sweep of a full turn or more can't be told from a shorter one once the angles are reduced,
  // so it is refused on either side.
  if (newParam < startAngle_ && last - newParam >= kTwoPi) return Acad::eInvalidInput;
  if (newParam > last && newParam - startAngle_ >= kTwoPi) return Acad::eInvalidInput;
  assertWriteEnabled();
  (newParam < startAngle_ ? startAngle_ : endAngle_) = normalizeAngle(newParam);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) {
  // The full circle is tested, not the arc, because the point to extend to normally lies beyond
  // the arc's ends.
  const AcGeCircArc3d circle(center_, extrusion_.normal(), radius_);
  if (!circle.isOn(toPoint)) return Acad::eInvalidInput;
  assertWriteEnabled();
  (extendStart ? startAngle_ : endAngle_) = ocsAngle(extrusion_.normal(), toPoint - center_);
  return Acad::eOk;
}

Adesk::Boolean AcDbArc::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  // Drawn from a start direction and a positive sweep, so an arc across angle zero needs no
  // special case.
  draw->geometry().circularArc(center_, radius_, extrusion_.normal(), ocsDirection(extrusion_.normal(), startAngle_), totalAngle(),
                               kAcGiArcSimple);
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbArc::subTransformBy(const AcGeMatrix3d& transform) {
  // Any other transform could make an ellipse out of the circle, which these fields can't hold.
  if (!transform.isUniScaledOrtho()) return Acad::eNotApplicable;
  assertWriteEnabled();
  // The middle point settles which of the two arcs between the transformed ends is meant; the ends
  // alone would not.
  const double middle = startAngle_ + totalAngle() / 2.0;
  AcGePoint3d start = pointAtAngle(startAngle_), mid = pointAtAngle(middle), end = pointAtAngle(endParam());
  start.transformBy(transform);
  mid.transformBy(transform);
  end.transformBy(transform);
  // The normal keeps its sense (a mirror swaps the ends instead); the three transformed
  // points give centre, radius and angles.
  extrusion_.setNormal(unitNormal(AcGeVector3d(extrusion_.normal()).transformBy(transform)));
  // Has to follow the new normal, since the angles and the direction test are taken from it.
  setThroughPoints(start, mid, end);
  return Acad::eOk;
}

// The order is start, middle, end, centre, and subMoveGripPointsAt relies on these positions 0 to
// 3.
Acad::ErrorStatus AcDbArc::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  assertReadEnabled();
  points.append(pointAtAngle(startAngle_));
  points.append(pointAtAngle(startAngle_ + totalAngle() / 2.0));
  points.append(pointAtAngle(endParam()));
  points.append(center_);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  // Taken before any change, so that several selected grips are moved from the same arc and fitted
  // once at the end.
  AcGePoint3d ends[3] = {pointAtAngle(startAngle_), pointAtAngle(startAngle_ + totalAngle() / 2.0),
                         pointAtAngle(endParam())};
  bool reshape = false;
  for (int i = 0; i < indices.length(); ++i) {
    const int index = indices[i];
    if (index >= 0 && index <= 2) {
      ends[index] += offset;
      reshape = true;
    } else if (index == 3) {
      center_ += offset;
      // The three points follow the centre, so a later fit in the same call starts from the
      // shifted arc. Moving the centre alone needs no fit: radius and angles stay.
      for (AcGePoint3d& point : ends) point += offset;
    }
  }
  // If the dragged points define no circle, the fit changes nothing and the call still returns
  // eOk.
  if (reshape) setThroughPoints(ends[0], ends[1], ends[2]);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetStretchPoints(AcGePoint3dArray& points) const {
  assertReadEnabled();
  points.append(pointAtAngle(startAngle_));
  points.append(pointAtAngle(endParam()));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  AcDbIntArray grips;
  for (int i = 0; i < indices.length(); ++i) {
    if (indices[i] == 0) grips.append(0);
    // Stretch point 1 is the end, which is grip 2; grip 1 is the middle and is no stretch point.
    if (indices[i] == 1) grips.append(2);
  }
  // When both ends move together the arc is shifted whole, keeping its radius and angles. With one
  // end, the middle and the other end stay put and the arc is fitted anew.
  if (grips.length() == 2) {
    assertWriteEnabled();
    center_ += offset;
    return Acad::eOk;
  }
  return subMoveGripPointsAt(grips, offset);
}

Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* filer) {
  // The circle's fields and the angles are taken together, once all have read.
  if (const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk) return es;
  // Held aside instead of letting the circle's reader store them, so a failure in the angles can't
  // leave a new circle with old angles.
  const DwgFields fields = readDwgFields(filer);
  double start = 0.0, end = 0.0;
  filer->readDouble(&start);
  filer->readDouble(&end);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  takeDwgFields(fields);
  // Brought into range as the DXF reader brings them (an arc's own angles always are), so
  // that a damaged file's angle saved as DXF reads back as the same one.
  startAngle_ = normalizeAngle(start);
  endAngle_ = normalizeAngle(end);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = CircularCurve::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeDouble(startAngle_);
  filer->writeDouble(endAngle_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = CircularCurve::dxfInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDbArc"); es != Acad::eOk) return es;
  return cadhost::db::detail::readDxfSection(filer, [this](const resbuf& item) {
    switch (item.restype) {
      // The file holds degrees; 450 is stored as pi/2.
      case 50: startAngle_ = arcAngleOfDegrees(item.resval.rreal); return true;
      case 51: endAngle_ = arcAngleOfDegrees(item.resval.rreal); return true;
      default: return false;
    }
  });
}

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = CircularCurve::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbArc");
  // The reader's own conversion is passed along with the angle, so a change to arcAngleOfDegrees
  // affects writing as well as reading.
  filer->writeDouble(dxfCode(50), dxfDegrees(startAngle_, arcAngleOfDegrees));
  filer->writeDouble(dxfCode(51), dxfDegrees(endAngle_, arcAngleOfDegrees));
  return filer->filerStatus();
}
