// MoLwCross: registration, constructors, the viewport drawing and the snaps.
#include "concrete/bar/markers/MoLwCross.h"

#include <new>
#include <numbers>
#include <vector>

#include "common/base/ClassRegistration.h"
#include "concrete/bar/markers/MarkerPlane.h"
#include "concrete/bar/markers/MarkerShell.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"

// Registers the cross class with the host and draws a cross of constant screen size around one
// stored point. Each viewport drawing derives the arm length from the view height, lays out
// sixteen points in the world XY plane, carries them into the marker plane, and draws three filled
// faces and four rounded ends from them. Snapping uses the stored point alone and does not depend
// on any drawing.
ACRX_DEFINE_MEMBERS(MoLwCross);

void MoLwCross::rxInit() { rxInit(nullptr); }

void MoLwCross::rxInit(AppNameChangeFuncPtr appNameCallback) {
  RegisterClassOnce(gpDesc, L"MoLwCross", [appNameCallback] {
    return newAcRxClass(L"MoLwCross", L"AcDbEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoLwCross::createObject, L"MOLWCROSS", L"MoLwCross", appNameCallback);
  });
}

void MoLwCross::rxUninit() { UnregisterClass<MoLwCross>(); }

AcRxObject* MoLwCross::createObject() { return new (std::nothrow) MoLwCross(); }

MoLwCross::MoLwCross() = default;

MoLwCross::MoLwCross(const AcGePoint3d& point, const AcGeVector3d& normal, Adesk::Int16 colour, bool rotated)
    : point_(point), normal_(normal), colour_(colour), rotated_(rotated) {}

MoLwCross::~MoLwCross() = default;

void MoLwCross::setPosition(const AcGePoint3d& point) {
  assertWriteEnabled();
  point_ = point;
}

AcGePoint3d MoLwCross::position() const {
  assertReadEnabled();
  return point_;
}
AcGeVector3d MoLwCross::normal() const {
  assertReadEnabled();
  return normal_;
}
Adesk::Int16 MoLwCross::colour() const {
  assertReadEnabled();
  return colour_;
}
bool MoLwCross::isRotated() const {
  assertReadEnabled();
  return rotated_;
}
double MoLwCross::size() const {
  assertReadEnabled();
  return size_;
}

Adesk::Boolean MoLwCross::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void MoLwCross::subViewportDraw(AcGiViewportDraw* draw) {
  constexpr double kViewSizeToArm = 70.0;
  // Despite the name this is pi/4, or 45 degrees, which turns the + into an x.
  constexpr double kQuarterTurn = std::numbers::pi / 4.0;
  size_ = markers::CurrentViewSize() / kViewSizeToArm;
  const double s = size_;
  const double w = 0.1 * s;   // half the arm width
  // The middle of an arm end lies a twentieth of the arm length beyond its corners. With s = 10
  // the corners of the right arm are at (10, 1) and (10, -1) and the middle is at (10.5, 0), so
  // the end bulges by 0.5.
  const double r = 1.05 * s;  // the middle of each rounded arm end
  std::vector<AcGePoint3d> points = {
      {-s, w, 0.0},  {-s, -w, 0.0}, {-w, w, 0.0},  {-w, -w, 0.0}, {-w, s, 0.0},  {-w, -s, 0.0},
      {w, -s, 0.0},  {w, s, 0.0},   {w, w, 0.0},   {w, -w, 0.0},  {s, w, 0.0},   {s, -w, 0.0},
      {-r, 0.0, 0.0}, {0.0, r, 0.0}, {0.0, -r, 0.0}, {r, 0.0, 0.0}};

  AcGeMatrix3d placement = AcGeMatrix3d::translation(point_.asVector()) * markers::WorldToMarkerPlane(normal_);
  // Multiplied on the right, the turn acts first, while the points still lie in the XY plane.
  // Turning about the world Z axis there is the same as turning about the normal after placement.
  if (rotated_) placement *= AcGeMatrix3d::rotation(kQuarterTurn, AcGeVector3d::kZAxis);
  // The points are changed in place because the arcs below use the same placed corners as the
  // faces, and the two must meet without a gap.
  for (AcGePoint3d& point : points) point.transformBy(placement);

  // The left arm, the vertical bar and the right arm.
  const std::vector<Adesk::Int32> faces = {4, 0, 1, 3, 2, 4, 4, 5, 6, 7, 4, 8, 9, 11, 10};
  // The vertical bar runs through the centre and the side arms stop at its edges, at -w and w, so
  // the three faces do not overlap. The shell has to come before the arcs, since this call also
  // sets the fill type under which they are drawn.
  markers::DrawFilledShell(*draw, points, faces, colour_);

  // The rounded arm ends: chord arcs through each end's two corners and its middle.
  const AcGiViewportGeometry& geometry = draw->geometry();
  // Each arc takes a corner, the middle and the other corner, so the indices depend on the order
  // of the point table: 0 and 1 are the left corners, 4 and 7 the top, 5 and 6 the bottom, 10 and
  // 11 the right, and 12 to 15 the middles.
  geometry.circularArc(points[0], points[12], points[1], kAcGiArcChord);
  geometry.circularArc(points[4], points[13], points[7], kAcGiArcChord);
  geometry.circularArc(points[5], points[14], points[6], kAcGiArcChord);
  geometry.circularArc(points[10], points[15], points[11], kAcGiArcChord);
}

Acad::ErrorStatus MoLwCross::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                               const AcGePoint3d&, const AcGeMatrix3d&,
                                               AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
  switch (mode) {
    case AcDb::kOsModeEnd:
    case AcDb::kOsModeMid:
    case AcDb::kOsModeCen:
    case AcDb::kOsModeNode:
    case AcDb::kOsModeQuad:
    case AcDb::kOsModeIns:
    case AcDb::kOsModeNear:
      // The centre is appended, so points already in the array stay.
      snapPoints.append(point_);
      break;
    default:
      break;
  }
  // The snap is answered as refused whatever it gave; callers read the points all the same.
  return Acad::eInvalidInput;
}
