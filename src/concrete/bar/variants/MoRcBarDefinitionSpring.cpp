// MoRcBarDefinitionSpring: registration, construction, the two lists of the parts, the helix
// and its length, the construction points and the grip edit of radius and height.
//
// What is its own: a ring whose vertices are a helix in parts (pitch and height each); changeDiameter (108) and
// setCoordSystem (109).
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/bar/variants/RingDiameterChange.h"

// Reuses the ring's stored values and refresh steps, but feeds them a helix whose total height
// comes from the parts. Refreshing passes a helix generator to the ring's refreshWith, and the
// construction points are built from the ring diameter and the total height together. Grip edits
// run the other way: moved points are read against those construction points as a radius and a
// height, which changeDiameter passes on to ChangeSpringSize.
ACRX_DEFINE_MEMBERS(MoRcBarDefinitionSpring);

namespace {

constexpr int kClassDwgVersion = 23;

}  // namespace

void MoRcBarDefinitionSpring::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarDefinitionSpring", [] {
    // The ring's normalizeOrientation finds this class by the same name string; if the two differ,
    // springs get turned like plain rings.
    return newAcRxClass(L"MoRcBarDefinitionSpring", L"MoRcBarDefinitionRing", kClassDwgVersion, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarDefinitionSpring::createObject, L"MORCBARDEFINITIONSPRING",
                        L"MoRcBarDefinitionSpring");
  });
}

void MoRcBarDefinitionSpring::rxUninit() { UnregisterClass<MoRcBarDefinitionSpring>(); }

AcRxObject* MoRcBarDefinitionSpring::createObject() { return new (std::nothrow) MoRcBarDefinitionSpring(); }

// ---- constructors ----

MoRcBarDefinitionSpring::MoRcBarDefinitionSpring() = default;

MoRcBarDefinitionSpring::~MoRcBarDefinitionSpring() = default;

// ---- the parts ----

Adesk::Boolean MoRcBarDefinitionSpring::isEqualSpring(const MoRcBarDefinitionSpring& other) const {
  // Springs of different pitches and heights can agree in length and diameters, so the parts are
  // compared as well.
  return isEqualRing(other) && sameParts(other);
}

// The matrix lasts because normalizeOrientation returns early for a spring instead of replacing it
// with the rotation about Z.
void MoRcBarDefinitionSpring::setCoordSystem(const AcGeMatrix3d& coordSystem) { coordSystem_ = coordSystem; }

// ---- geometry ----

double MoRcBarDefinitionSpring::length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean, int) const {
  // springLength takes withEnds before rounded, the reverse of this signature; both are flags, so
  // a swap would still compile.
  return springLength(ring_.ringDiameter, ends_, withEnds != 0, rounded != 0);
}

Acad::ErrorStatus MoRcBarDefinitionSpring::refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) {
  return refreshWith(checkLength, keepEnds, [this](MoRcBarVertexArray& vertices) {
    return generateHelix(ring_.ringDiameter, vertices);
  });
}

void MoRcBarDefinitionSpring::makeDiameterVertices() {
  diameterVertices_ = ring_shapes::SpringConstructionPoints(ring_.ringDiameter, totalHeight());
}

Acad::ErrorStatus MoRcBarDefinitionSpring::validate(int* segmentOut, int* vertexOut) {
  NoFaultAt(segmentOut, vertexOut);
  // The closure code is -2 where a plain ring stores 1.
  shapeCode_ = -2;
  return Acad::eOk;
}

// ---- grip edit ----

Acad::ErrorStatus MoRcBarDefinitionSpring::reshapeVerticesWorker(const AcGePoint3dArray& points, AcDbObjectId,
                                                                 int mode, AcDbObjectId* idOut,
                                                                 AcGeMatrix3d* transformOut) {
  // The construction list must exist here, since it is dereferenced before any point is looked at.
  return ring_grips::SpringByPoints(points, *diameterVertices_, [&](double radius, double height) {
    return changeDiameter(mode, idOut, radius, height, transformOut);
  });
}

Acad::ErrorStatus MoRcBarDefinitionSpring::reshapeTransformWorker(const MoRcBarVertexArray& newVertices,
                                                                  AcDbObjectId, int mode, AcDbObjectId* idOut,
                                                                  AcGeMatrix3d* transformOut) {
  return ring_grips::SpringByVertices(newVertices, *diameterVertices_, [&](double radius, double height) {
    return changeDiameter(mode, idOut, radius, height, transformOut);
  });
}

Acad::ErrorStatus MoRcBarDefinitionSpring::changeDiameter(int mode, AcDbObjectId* idOut, double radius,
                                                          double totalHeight, AcGeMatrix3d* transformOut) {
  // The setter writes to the spring it is handed, which need not be this one, and stores a
  // diameter although the caller gives a radius.
  return ring_grips::ChangeSpringSize<MoRcBarDefinitionSpring>(
      *this, mode, idOut, transformOut, radius, totalHeight,
      [](MoRcBarDefinitionSpring& spring, double diameter) { spring.ring_.ringDiameter = diameter; });
}
