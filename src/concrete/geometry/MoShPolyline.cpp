// MoShPolyline: registration, its own segment drawing, midpoint grips, whole-polyline stretch
// and the grip count in copy and undo records.
//
// The platform polyline with its own segment drawing (markers 1…n), midpoint grips of straight
// segments, whole-polyline stretch, and the platform grip count in copy and undo records only; the converted flag
// reads one platform record without it.
#include "concrete/geometry/MoShPolyline.h"

#include <algorithm>
#include <new>

#include "common/base/ClassRegistration.h"
#include "common/filing/RecordFields.h"
#include "db/AcDbDwgFiler.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

ACRX_DEFINE_MEMBERS(MoShPolyline);

void MoShPolyline::rxInit() {
  RegisterClassOnce(gpDesc, L"MoShPolyline", [] {
    return newAcRxClass(L"MoShPolyline", L"AcDbPolyline", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoShPolyline::createObject, L"MOSHPOLYLINE", L"MoShPolyline");
  });
}

void MoShPolyline::rxUninit() { UnregisterClass<MoShPolyline>(); }

AcRxObject* MoShPolyline::createObject() { return new (std::nothrow) MoShPolyline(); }

MoShPolyline::MoShPolyline() = default;
MoShPolyline::MoShPolyline(bool converted) : converted_(converted) {}
MoShPolyline::~MoShPolyline() = default;

namespace {

// The record's own part, listed once for the filing walkers: the grip count, a DWG-only entry
// filed in copy and undo records only (the class has no DXF part of its own: the platform
// polyline's groups are its record).
template <class Walk, class Count>
void FileGripCount(Walk& walk, Count& gripCount, bool inFile) {
  using namespace rebar::filing;
  constexpr int kGripCountCode = 90;  // never written: the count has no DXF group
  walk.dwgOnly([&] { walk.when(!inFile, [&] { walk.field(kInt32, gripCount, kGripCountCode); }); });
}

}  // namespace

Acad::ErrorStatus MoShPolyline::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = AcDbPolyline::dwgInFields(filer); status != Acad::eOk) return status;
  // A record that came from a platform polyline lacks the grip count.
  if (converted_) {
    converted_ = false;
    return filer->filerStatus();
  }
  rebar::filing::DwgFieldReader fields(filer);
  FileGripCount(fields, platformGripCount_, filer->filerType() == AcDb::kFileFiler);
  return fields.finish();
}

Acad::ErrorStatus MoShPolyline::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = AcDbPolyline::dwgOutFields(filer); status != Acad::eOk) return status;
  rebar::filing::DwgFieldWriter fields(filer);
  FileGripCount(fields, platformGripCount_, filer->filerType() == AcDb::kFileFiler);
  return fields.finish();
}

void MoShPolyline::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) { worldDraw(draw); }

Acad::ErrorStatus MoShPolyline::getStartParam(double& param) const {
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus MoShPolyline::getSpline(AcDbSpline*& spline) const {
  spline = nullptr;
  return Acad::eNotApplicable;
}

unsigned int MoShPolyline::segmentCount() const {
  const unsigned int vertices = numVerts();
  if (vertices == 0) return 0;
  return isClosed() ? vertices : vertices - 1;
}

// A bulge that is no number counts as an arc.
bool MoShPolyline::isStraight(unsigned int segment) const {
  double bulge = 0.0;
  getBulgeAt(segment, bulge);
  return bulge == 0.0;
}

void MoShPolyline::drawSegments(AcGiGeometry& geometry, AcGiSubEntityTraits& traits) const {
  const unsigned int segments = segmentCount();
  for (unsigned int i = 0; i < segments; ++i) {
    traits.setSelectionMarker(static_cast<Adesk::GsMarker>(i) + 1);
    if (isStraight(i)) {
      AcGePoint3d points[2];
      getPointAt(i, points[0]);
      getPointAt((i + 1) % numVerts(), points[1]);
      geometry.polyline(2, points, nullptr, -1);
      continue;
    }
    AcGeCircArc3d arc;
    if (getArcSegAt(i, arc) != Acad::eOk) continue;
    AcGeInterval interval;
    arc.getInterval(interval);
    const AcGePoint3d middle = arc.evalPoint(interval.lowerBound() + interval.length() / 2.0);
    geometry.circularArc(arc.startPoint(), middle, arc.endPoint(), kAcGiArcSimple);
  }
}

Adesk::Boolean MoShPolyline::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setColor(colorIndex());
  traits.setLayer(layerId());
  traits.setLineType(linetypeId());
  traits.setLineTypeScale(linetypeScale());
  drawSegments(draw->geometry(), traits);
  return Adesk::kTrue;
}

void MoShPolyline::subViewportDraw(AcGiViewportDraw* draw) {
  assertReadEnabled();
  drawSegments(draw->geometry(), draw->subEntityTraits());
}

int MoShPolyline::countPlatformGrips() const {
  AcGePoint3dArray points;
  AcDbIntArray modes, ids;
  AcDbPolyline::subGetGripPoints(points, modes, ids);
  platformGripCount_ = points.length();
  return platformGripCount_;
}

Acad::ErrorStatus MoShPolyline::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                                 AcDbIntArray& geomIds) const {
  assertReadEnabled();
  AcGePoint3dArray platform;
  AcDbPolyline::subGetGripPoints(platform, osnapModes, geomIds);
  platformGripCount_ = platform.length();
  points.append(platform);
  const unsigned int segments = segmentCount();
  for (unsigned int i = 0; i < segments; ++i) {
    if (!isStraight(i)) continue;
    AcGePoint3d start, end;
    getPointAt(i, start);
    getPointAt((i + 1) % numVerts(), end);
    points.append(AcGePoint3d((start.x + end.x) / 2.0, (start.y + end.y) / 2.0, (start.z + end.z) / 2.0));
  }
  return Acad::eOk;
}

// A midpoint grip moves the two platform grips of its segment's vertices: vertex k is
// platform grip k plus the number of arc segments before it.
Acad::ErrorStatus MoShPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (platformGripCount_ == -1) countPlatformGrips();
  if (indices.length() != 1) {
    for (const int index : indices) {
      AcDbIntArray one;
      one.append(index);
      AcDbPolyline::subMoveGripPointsAt(one, offset);
    }
    return Acad::eOk;
  }
  const int grip = indices[0];
  if (grip < platformGripCount_) {
    AcDbPolyline::subMoveGripPointsAt(indices, offset);
    return Acad::eOk;
  }
  int straightSought = grip - platformGripCount_;
  int arcsPassed = 0;
  const unsigned int segments = segmentCount();
  for (unsigned int k = 0; k < segments; ++k) {
    if (!isStraight(k)) {
      ++arcsPassed;
      continue;
    }
    if (straightSought-- > 0) continue;
    const int first = arcsPassed + static_cast<int>(k);
    const bool closing = isClosed() && k + 1 == numVerts();
    AcDbIntArray pair;
    pair.append(first);
    pair.append(closing ? 0 : first + 1);
    AcDbPolyline::subMoveGripPointsAt(pair, offset);
    break;
  }
  return Acad::eOk;
}

// Every stretch point stretched: the polyline moves whole, arcs unchanged.
Acad::ErrorStatus MoShPolyline::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  AcGePoint3dArray stretchPoints;
  AcDbPolyline::subGetStretchPoints(stretchPoints);
  const int count = stretchPoints.length();
  int selected = 0;
  int largest = 0;
  for (const int index : indices) {
    if (index >= 0) ++selected;
    largest = std::max(largest, index);
  }
  if (selected == count && largest < count) return transformBy(AcGeMatrix3d::translation(offset));
  return AcDbPolyline::subMoveStretchPointsAt(indices, offset);
}
