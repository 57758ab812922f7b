// The spline: kept data, its stand-in drawing and extents, transforms and filing.
#include "db/entities/AcDbSpline.h"

#include "db/AcDbDwgFiler.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/detail/FiledValues.h"
#include "db/entities/detail/EntityHelpers.h"
#include "gi/AcGiCommonDraw.h"

using namespace cadhost::db::entities;

// Stores a spline as two sets of data, fit points with tangents and NURBS control points with
// knots and weights, and never computes one from the other. Drawing and extents use the control
// points, or the fit points when there are none. The DWG reader collects everything in locals,
// checks it and only then assigns, while the DXF reader fills the members as groups arrive and
// compares the list lengths with the stated counts at the end. The small helpers file each list as
// a count followed by its values, which is how the DWG reader knows where a list ends.
ACRX_DEFINE_MEMBERS(AcDbSpline);

AcDbSpline::AcDbSpline() = default;
// Order is degree plus one, so the default order 4 gives a cubic, degree 3. The control points
// stay empty, which makes drawing and extents fall back on the fit points.
AcDbSpline::AcDbSpline(const AcGePoint3dArray& fitPoints, int order, double fitTolerance)
    : degree_(order - 1), fitTolerance_(fitTolerance), fitPoints_(fitPoints) {}
// The data is stored as given, with no check of the degree or the list lengths. No fit points are
// set, so getFitData answers eNotApplicable for a spline made this way.
AcDbSpline::AcDbSpline(int degree, Adesk::Boolean rational, Adesk::Boolean closed, Adesk::Boolean periodic,
                       const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
                       const AcGeDoubleArray& weights, double controlPointTolerance, double knotTolerance)
    : degree_(degree),
      rational_(rational != Adesk::kFalse),
      closed_(closed != Adesk::kFalse),
      periodic_(periodic != Adesk::kFalse),
      knotTolerance_(knotTolerance),
      controlPointTolerance_(controlPointTolerance),
      knots_(knots),
      weights_(weights),
      controlPoints_(controlPoints) {}
AcDbSpline::~AcDbSpline() = default;

Acad::ErrorStatus AcDbSpline::getControlPointAt(int index, AcGePoint3d& point) const {
  if (index < 0 || index >= controlPoints_.length()) return Acad::eInvalidIndex;
  point = controlPoints_[index];
  return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getFitPointAt(int index, AcGePoint3d& point) const {
  if (index < 0 || index >= fitPoints_.length()) return Acad::eInvalidIndex;
  point = fitPoints_[index];
  return Acad::eOk;
}
// Succeeds even for a spline made from fit points alone; the control point, knot and weight arrays
// then come back empty.
Acad::ErrorStatus AcDbSpline::getNurbsData(int& degree, Adesk::Boolean& rational, Adesk::Boolean& closed,
                                           Adesk::Boolean& periodic, AcGePoint3dArray& controlPoints,
                                           AcGeDoubleArray& knots, AcGeDoubleArray& weights,
                                           double& controlPointTolerance, double& knotTolerance) const {
  degree = degree_;
  rational = isRational();
  closed = isClosed();
  periodic = isPeriodic();
  controlPoints = controlPoints_;
  knots = knots_;
  weights = weights_;
  controlPointTolerance = controlPointTolerance_;
  knotTolerance = knotTolerance_;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                         Adesk::Boolean& tangentsExist, AcGeVector3d& startTangent,
                                         AcGeVector3d& endTangent) const {
  // Returned before the first output is written, so the caller's variables keep their values.
  if (fitPoints_.isEmpty()) return Acad::eNotApplicable;
  fitPoints = fitPoints_;
  degree = degree_;
  fitTolerance = fitTolerance_;
  // True when at least one tangent is set. A caller that needs both has to test each for zero
  // length, as a zero vector is how an unset tangent is held.
  tangentsExist = !startTangent_.isZeroLength() || !endTangent_.isZeroLength() ? Adesk::kTrue : Adesk::kFalse;
  startTangent = startTangent_;
  endTangent = endTangent_;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbSpline::setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                         const AcGeVector3d& startTangent, const AcGeVector3d& endTangent) {
  // Refused ahead of assertWriteEnabled, so a bad degree changes nothing.
  if (degree < 1 || degree > kMaxDegree) return Acad::eInvalidInput;
  assertWriteEnabled();
  fitPoints_ = fitPoints;
  // The one degree serves both the fit data and the NURBS data, so getNurbsData reports this value
  // too.
  degree_ = degree;
  fitTolerance_ = fitTolerance;
  startTangent_ = startTangent;
  endTangent_ = endTangent;
  return Acad::eOk;
}

Adesk::Boolean AcDbSpline::subWorldDraw(AcGiWorldDraw* draw) {
  const AcGePoint3dArray& points = controlPoints_.isEmpty() ? fitPoints_ : controlPoints_;
  // A single point makes no line: with fewer than two points nothing is drawn, and the call still
  // returns kTrue.
  if (points.length() >= 2) draw->geometry().polyline(static_cast<Adesk::UInt32>(points.length()), points.asArrayPtr());
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDbSpline::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  // Both point lists are moved, whichever one is drawn, so that the fit data and the NURBS data
  // keep describing the same place.
  for (int i = 0; i < controlPoints_.length(); ++i) controlPoints_[i].transformBy(transform);
  for (int i = 0; i < fitPoints_.length(); ++i) fitPoints_[i].transformBy(transform);
  // Tangents are vectors: rotation and scaling act on them, translation does not.
  startTangent_.transformBy(transform);
  endTangent_.transformBy(transform);
  // Transformed on a copy, then passed through unitNormal because scaling changes the vector's
  // length.
  normal_ = unitNormal(AcGeVector3d(normal_).transformBy(transform));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::subGetGeomExtents(AcDbExtents& extents) const {
  // The same choice of list as in subWorldDraw, so the box encloses what is drawn; the two must
  // change together.
  const AcGePoint3dArray& points = controlPoints_.isEmpty() ? fitPoints_ : controlPoints_;
  // With no points at all there is no box to give, and the caller's extents are left alone.
  if (points.isEmpty()) return Acad::eInvalidExtents;
  AcDbExtents box;
  for (int i = 0; i < points.length(); ++i) box.addPoint(points[i]);
  extents = box;
  return Acad::eOk;
}

namespace {
// No weights (a spline that is not rational), or one per control point.
bool weightsFit(const AcGeDoubleArray& weights, const AcGePoint3dArray& controls) {
  // With 4 control points, 0 or 4 weights fit and 3 do not. Both readers apply this rule.
  return weights.isEmpty() || weights.length() == controls.length();
}
void writeDoubles(AcDbDwgFiler* filer, const AcGeDoubleArray& values) {
  // The count goes first even when it is 0; the reader expects one for each list.
  filer->writeUInt32(static_cast<Adesk::UInt32>(values.length()));
  for (int i = 0; i < values.length(); ++i) filer->writeDouble(values[i]);
}
void writePoints(AcDbDwgFiler* filer, const AcGePoint3dArray& values) {
  filer->writeUInt32(static_cast<Adesk::UInt32>(values.length()));
  for (int i = 0; i < values.length(); ++i) filer->writePoint3d(values[i]);
}
void readDoubles(AcDbDwgFiler* filer, AcGeDoubleArray& values) {
  Adesk::UInt32 count = 0;
  filer->readUInt32(&count);
  // The count comes from the filer, so it only bounds the loop and reserves nothing. Reading ends
  // at the first failure, and the last value appended may then be meaningless; the caller must
  // look at the filer status before using the list.
  for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    double value = 0.0;
    filer->readDouble(&value);
    values.append(value);
  }
}
void readPoints(AcDbDwgFiler* filer, AcGePoint3dArray& values) {
  Adesk::UInt32 count = 0;
  filer->readUInt32(&count);
  // Bounded by the filer status in the same way as readDoubles.
  for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    AcGePoint3d value;
    filer->readPoint3d(&value);
    values.append(value);
  }
}
}  // namespace

Acad::ErrorStatus AcDbSpline::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer); es != Acad::eOk) return es;
  Adesk::Int16 degree = 0;
  bool rational = false, closed = false, periodic = false;
  double knotTol = 0.0, controlTol = 0.0, fitTol = 0.0;
  AcGeVector3d normal, start, end;
  AcGeDoubleArray knots, weights;
  AcGePoint3dArray controls, fits;
  filer->readInt16(&degree);
  filer->readBool(&rational);
  filer->readBool(&closed);
  filer->readBool(&periodic);
  filer->readDouble(&knotTol);
  filer->readDouble(&controlTol);
  filer->readDouble(&fitTol);
  filer->readVector3d(&normal);
  filer->readVector3d(&start);
  filer->readVector3d(&end);
  // Knots, control points, weights, fit points: the lists differ only by position, so this order
  // has to stay the same as in dwgOutFields.
  readDoubles(filer, knots);
  readPoints(filer, controls);
  readDoubles(filer, weights);
  readPoints(filer, fits);
  // Comes before the value checks, so those judge complete data only; on failure the spline keeps
  // its former data.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // Memory filers (undo, clone) carry whatever the spline was made with.
  if (cadhost::db::readsDrawingFile(filer) &&
      (!cadhost::db::detail::isWithin(degree, 1, kMaxDegree) || !weightsFit(weights, controls))) {
    // Still ahead of the assignments, so a refused record leaves the spline's own members
    // untouched. Degree 25 passes and 26 is refused.
    return cadhost::db::detail::refuseDwgValue(filer);
  }
  degree_ = degree;
  rational_ = rational;
  closed_ = closed;
  periodic_ = periodic;
  knotTolerance_ = knotTol;
  controlPointTolerance_ = controlTol;
  fitTolerance_ = fitTol;
  normal_ = filedNormal(filer, normal);
  startTangent_ = start;
  endTangent_ = end;
  knots_ = knots;
  controlPoints_ = controls;
  weights_ = weights;
  fitPoints_ = fits;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSpline::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer); es != Acad::eOk) return es;
  // Narrowed to 16 bits because dwgInFields reads the degree back as an Int16.
  filer->writeInt16(static_cast<Adesk::Int16>(degree_));
  filer->writeBool(rational_);
  filer->writeBool(closed_);
  filer->writeBool(periodic_);
  filer->writeDouble(knotTolerance_);
  filer->writeDouble(controlPointTolerance_);
  filer->writeDouble(fitTolerance_);
  filer->writeVector3d(normal_);
  filer->writeVector3d(startTangent_);
  filer->writeVector3d(endTangent_);
  writeDoubles(filer, knots_);
  writePoints(filer, controlPoints_);
  writeDoubles(filer, weights_);
  writePoints(filer, fitPoints_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSpline::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDbSpline"); es != Acad::eOk) return es;
  // The groups below append, so lists left from earlier data would be mixed with the record's own
  // and fail the count checks.
  knots_.removeAll();
  weights_.removeAll();
  controlPoints_.removeAll();
  fitPoints_.removeAll();
  // -1 means the record stated no count. 0 cannot serve for that, since it is a real count that
  // must match an empty list.
  int counts[3] = {-1, -1, -1};  // 72 knots, 73 control points, 74 fit points, as the record states them
  Acad::ErrorStatus es = cadhost::db::detail::readDxfSection(filer, [this, filer, &counts](const resbuf& item) {
    switch (item.restype) {
      case 210: normal_ = unitNormal(resbufVector(item)); return true;
      case 70: {
        // Only bits 1, 2 and 4 are kept: 12, which is 8 and 4, reads as rational, neither closed
        // nor periodic.
        const int flags = resbufInt(item);
        closed_ = (flags & 1) != 0;
        periodic_ = (flags & 2) != 0;
        rational_ = (flags & 4) != 0;
        return true;
      }
      case 71:
        degree_ = resbufInt(item);
        if (!cadhost::db::detail::isWithin(degree_, 1, kMaxDegree)) {
          cadhost::db::detail::refuseDxfValue(filer, 71, L"degree", degree_);
        }
        return true;
      // The group number picks the slot, so 73 goes to counts[1]. Comparison waits until the whole
      // record is read, because the counts come before the values they describe.
      case 72: case 73: case 74: counts[item.restype - 72] = resbufInt(item); return true;
      case 42: knotTolerance_ = item.resval.rreal; return true;
      case 43: controlPointTolerance_ = item.resval.rreal; return true;
      case 44: fitTolerance_ = item.resval.rreal; return true;
      case 12: startTangent_ = resbufVector(item); return true;
      case 13: endTangent_ = resbufVector(item); return true;
      // Each group carries one value, so the order of groups in the record becomes the order in
      // the list.
      case 40: knots_.append(item.resval.rreal); return true;
      case 41: weights_.append(item.resval.rreal); return true;
      case 10: controlPoints_.append(resbufPoint(item)); return true;
      case 11: fitPoints_.append(resbufPoint(item)); return true;
      default: return false;
    }
  });
  // An error met while reading is returned as it is; a record cut short would otherwise be
  // reported as a wrong count.
  if (es != Acad::eOk) return es;
  const struct {
    int group;
    int held;
    const ACHAR* what;
  } lists[] = {{72, knots_.length(), L"knots"}, {73, controlPoints_.length(), L"control points"},
               {74, fitPoints_.length(), L"fit points"}};
  for (const auto& list : lists) {
    // A record stating 5 control points in group 73 but holding four groups 10 stops here with
    // eBadDxfNumberList. Counts that were not stated are passed over, and the first mismatch ends
    // the check.
    if (counts[list.group - 72] >= 0 && counts[list.group - 72] != list.held) {
      return filer->setError(Acad::eBadDxfNumberList, L"\nError: the record states %d %s (group %d) and holds %d",
                             counts[list.group - 72], list.what, list.group, list.held);
    }
  }
  // Weights have no count group of their own, so they are measured against the control points
  // instead.
  if (!weightsFit(weights_, controlPoints_)) {
    return filer->setError(Acad::eBadDxfNumberList, L"\nError: %d weights (group 41) for %d control points",
                           weights_.length(), controlPoints_.length());
  }
  return es;
}

Acad::ErrorStatus AcDbSpline::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbSpline");
  filer->writeVector3d(dxfCode(210), normal_);
  // Bit 8 is written for every spline; a closed rational one gives 1 + 4 + 8 = 13.
  filer->writeInt16(dxfCode(70), static_cast<Adesk::Int16>((closed_ ? 1 : 0) | (periodic_ ? 2 : 0) | (rational_ ? 4 : 0) | 8));
  filer->writeInt16(dxfCode(71), static_cast<Adesk::Int16>(degree_));
  // The three counts are taken from the very lists written below, which is what dxfInFields
  // compares them with.
  filer->writeInt16(dxfCode(72), static_cast<Adesk::Int16>(knots_.length()));
  filer->writeInt16(dxfCode(73), static_cast<Adesk::Int16>(controlPoints_.length()));
  filer->writeInt16(dxfCode(74), static_cast<Adesk::Int16>(fitPoints_.length()));
  filer->writeDouble(dxfCode(42), knotTolerance_);
  filer->writeDouble(dxfCode(43), controlPointTolerance_);
  filer->writeDouble(dxfCode(44), fitTolerance_);
  // A zero tangent means none was set, so its group is left out.
  if (!startTangent_.isZeroLength()) filer->writeVector3d(dxfCode(12), startTangent_);
  if (!endTangent_.isZeroLength()) filer->writeVector3d(dxfCode(13), endTangent_);
  // Each list is written whole before the next begins; the reader sorts values by group number, so
  // only the order within a list matters.
  for (int i = 0; i < knots_.length(); ++i) filer->writeDouble(dxfCode(40), knots_[i]);
  for (int i = 0; i < weights_.length(); ++i) filer->writeDouble(dxfCode(41), weights_[i]);
  for (int i = 0; i < controlPoints_.length(); ++i) filer->writePoint3d(dxfCode(10), controlPoints_[i]);
  for (int i = 0; i < fitPoints_.length(); ++i) filer->writePoint3d(dxfCode(11), fitPoints_[i]);
  return filer->filerStatus();
}
