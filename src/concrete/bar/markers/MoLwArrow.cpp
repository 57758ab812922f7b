// MoLwArrow: registration, constructors, the guarded members and the viewport drawing.
#include "concrete/bar/markers/MoLwArrow.h"

#include <algorithm>
#include <vector>
#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/bar/markers/MarkerPlane.h"
#include "concrete/bar/markers/MarkerShell.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "gi/AcGiCommonDraw.h"

// Registers the arrow class with the host, keeps the arrow's points, normal, angle and kind, and
// builds its filled shape anew at each viewport drawing. The constructors settle the angle, either
// as given or measured in the marker plane, and the drawing takes the direction from that stored
// angle alone. The second point enters the drawing only through its distance from the first.
// Setters need the object open for write and getters need it open for read.
ACRX_DEFINE_MEMBERS(MoLwArrow);

void MoLwArrow::rxInit() { rxInit(nullptr); }

void MoLwArrow::rxInit(AppNameChangeFuncPtr appNameCallback) {
  RegisterClassOnce(gpDesc, L"MoLwArrow", [appNameCallback] {
    return newAcRxClass(L"MoLwArrow", L"AcDbEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoLwArrow::createObject, L"MOLWARROW", L"MoLwArrow", appNameCallback);
  });
}

void MoLwArrow::rxUninit() { UnregisterClass<MoLwArrow>(); }

// The non-throwing new gives the host a null pointer when memory runs out, instead of an exception
// passing through its callback.
AcRxObject* MoLwArrow::createObject() { return new (std::nothrow) MoLwArrow(); }

MoLwArrow::MoLwArrow() = default;

MoLwArrow::MoLwArrow(const AcGePoint3d& point, const AcGeVector3d& normal, double angle, Adesk::Int16 colour,
                     Adesk::Int32 kind)
    : firstPoint_(point), secondPoint_(point), normal_(normal), angle_(angle), colour_(colour), kind_(kind) {}

// The initialiser of angle_ tests the parameter kind, not the member kind_: members are
// initialised in the order of their declaration, and kind_ is declared after angle_.
MoLwArrow::MoLwArrow(const AcGePoint3d& first, const AcGePoint3d& second, const AcGeVector3d& normal, double angle,
                     Adesk::Int16 colour, Adesk::Int32 kind)
    : firstPoint_(first),
      secondPoint_(second),
      normal_(normal),
      angle_(kind == kSingleBetween ? markers::AngleInMarkerPlane(second - first, normal) : angle),
      colour_(colour),
      kind_(kind) {}

MoLwArrow::MoLwArrow(const AcGePoint3d& point, const AcGeVector3d& normal, const AcGeVector3d& direction,
                     Adesk::Int16 colour, Adesk::Int32 kind)
    : firstPoint_(point),
      secondPoint_(point),
      normal_(normal),
      angle_(markers::AngleInMarkerPlane(direction, normal)),
      colour_(colour),
      kind_(kind) {}

MoLwArrow::~MoLwArrow() = default;

void MoLwArrow::reverse() {
  assertWriteEnabled();
  angle_ += bar_shapes::kFullTurn / 2.0;
  // One subtraction is enough for an angle that was in [0, 2 pi): 3 pi/2 becomes 5 pi/2 and then
  // pi/2. setAngle stores its argument unreduced, so an angle outside that range is not brought
  // back into it here.
  if (angle_ >= bar_shapes::kFullTurn) angle_ -= bar_shapes::kFullTurn;
}

void MoLwArrow::setPosition(const AcGePoint3d& point) {
  assertWriteEnabled();
  firstPoint_ = point;
}

void MoLwArrow::setAngle(double angle) {
  assertWriteEnabled();
  angle_ = angle;
}

double MoLwArrow::angle() const {
  assertReadEnabled();
  return angle_;
}

AcGePoint3d MoLwArrow::position() const {
  assertReadEnabled();
  return firstPoint_;
}
AcGePoint3d MoLwArrow::secondPoint() const {
  assertReadEnabled();
  return secondPoint_;
}
AcGeVector3d MoLwArrow::normal() const {
  assertReadEnabled();
  return normal_;
}
Adesk::Int16 MoLwArrow::colour() const {
  assertReadEnabled();
  return colour_;
}
Adesk::Int32 MoLwArrow::kind() const {
  assertReadEnabled();
  return kind_;
}
double MoLwArrow::size() const {
  assertReadEnabled();
  return size_;
}

Adesk::Boolean MoLwArrow::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void MoLwArrow::subViewportDraw(AcGiViewportDraw* draw) {
  constexpr double kViewSizeToArrow = 35.0;
  size_ = markers::CurrentViewSize() / kViewSizeToArrow;
  double head = size_;
  double length = size_;
  if (kind_ == kDoubleBetween || kind_ == kSingleBetween) {
    length = firstPoint_.distanceTo(secondPoint_);
    // Limiting the head to a third of the distance leaves room for two heads and a shaft on a
    // short span: with a distance of 6 and a size of 10 the head is 2, not 10.
    head = std::min(length / 3.0, size_);
  }

  // The glyph in its own plane, tip at the origin, pointing along +X: the head P0 P1 P2 and
  // the shaft P3 P4 P5 P6; a double arrow adds the second head P7 P8 P9.
  std::vector<AcGePoint3d> points = {
      {0.0, 0.0, 0.0}, {-head, 0.6 * head, 0.0}, {-head, -0.6 * head, 0.0}, {-head, -0.1 * head, 0.0},
      {-head, 0.1 * head, 0.0}};
  // Each face is a corner count followed by that many point indices: the triangle 0 1 2, then the
  // quad 3 4 5 6. Points 5 and 6 are appended by whichever branch runs below, upper corner first,
  // so that the quad runs round its outline without crossing itself.
  std::vector<Adesk::Int32> faces = {3, 0, 1, 2, 4, 3, 4, 5, 6};
  if (kind_ == kDoubleBetween) {
    // The base of the second head. With length 6 and head 2 it lies at -4, so the heads cover 0 to
    // -2 and -6 to -4 and the shaft fills the part between.
    const double back = head - length;
    points.insert(points.end(), {{back, 0.1 * head, 0.0},
                                 {back, -0.1 * head, 0.0},
                                 {back, -0.6 * head, 0.0},
                                 {back, 0.6 * head, 0.0},
                                 {-length, 0.0, 0.0}});
    faces.insert(faces.end(), {3, 7, 8, 9});
  } else if (kind_ == kSingleBetween) {
    points.insert(points.end(), {{-length, 0.1 * head, 0.0}, {-length, -0.1 * head, 0.0}});
  } else {
    points.insert(points.end(), {{-2.0 * head, 0.1 * head, 0.0}, {-2.0 * head, -0.1 * head, 0.0}});
    // The glyph of the one-point kinds is two sizes long, and the shift below needs that whole
    // length.
    length *= 2.0;
  }

  // The rightmost matrix acts first: into the marker plane, then the turn about the normal, then
  // the move to the first point. The turn is about an axis through the origin, so it has to come
  // before the move.
  AcGeMatrix3d placement = AcGeMatrix3d::translation(firstPoint_.asVector()) *
                           AcGeMatrix3d::rotation(angle_, normal_) * markers::WorldToMarkerPlane(normal_);
  // Multiplied on the right, this shift acts before the others, along the glyph's own X axis. It
  // brings the tail to the origin, so the tail and not the tip ends up at the first point.
  if (kind_ > kTipAtPoint) placement *= AcGeMatrix3d::translation(AcGeVector3d(length, 0.0, 0.0));
  for (AcGePoint3d& point : points) point.transformBy(placement);

  markers::DrawFilledShell(*draw, points, faces, colour_);
}
