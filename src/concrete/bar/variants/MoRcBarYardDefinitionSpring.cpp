// MoRcBarYardDefinitionSpring: registration, construction, the parts, the helix and its
// length, and the records.
//
// What is its own: the variable ring with the spring's parts and helix and the spring's grip edits of radius and
// height; registered below MoRcBarYardDefinition, so it is neither a variable ring nor a plain ring or spring in
// class tests; changeDiameter (113), setCoordSystem (114).
#include "concrete/bar/variants/MoRcBarYardDefinitionSpring.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

ACRX_DEFINE_MEMBERS(MoRcBarYardDefinitionSpring);

namespace {

constexpr int kClassDwgVersion = 23;
constexpr const wchar_t* kSubclassName = L"MoRcBarYardDefinitionSpring";

bool GenerateHelixOf(const MoRcBarYardDefinitionRing& ring, MoRcBarVertexArray& vertices) {
  const auto& spring = static_cast<const MoRcBarYardDefinitionSpring&>(ring);
  return ring_shapes::GenerateHelix(spring.pitches(), spring.partLengths(), spring.ringDiameter(), vertices);
}

}  // namespace

void MoRcBarYardDefinitionSpring::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarYardDefinitionSpring", [] {
    return newAcRxClass(L"MoRcBarYardDefinitionSpring", L"MoRcBarYardDefinition", kClassDwgVersion,
                        kMaintenanceVersion, kProxyFlags, &MoRcBarYardDefinitionSpring::createObject,
                        L"MORCBARYARDDEFINITIONSPRING", L"MoRcBarYardDefinitionSpring");
  });
}

void MoRcBarYardDefinitionSpring::rxUninit() { UnregisterClass<MoRcBarYardDefinitionSpring>(); }

AcRxObject* MoRcBarYardDefinitionSpring::createObject() { return new (std::nothrow) MoRcBarYardDefinitionSpring(); }

// ---- constructors ----

MoRcBarYardDefinitionSpring::MoRcBarYardDefinitionSpring() = default;

MoRcBarYardDefinitionSpring::~MoRcBarYardDefinitionSpring() = default;

// ---- the parts ----

Adesk::Boolean MoRcBarYardDefinitionSpring::isEqualSpring(const MoRcBarYardDefinitionSpring& other) const {
  return isEqualRing(other) && sameParts(other);
}

void MoRcBarYardDefinitionSpring::setCoordSystem(const AcGeMatrix3d& coordSystem) { coordSystem_ = coordSystem; }

// ---- geometry ----

double MoRcBarYardDefinitionSpring::length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean,
                                           int) const {
  return springLength(ring_.ringDiameter, ends_, withEnds != 0, rounded != 0);
}

Acad::ErrorStatus MoRcBarYardDefinitionSpring::refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) {
  return refreshWith(checkLength, keepEnds, &GenerateHelixOf);
}

void MoRcBarYardDefinitionSpring::makeDiameterVertices() {
  diameterVertices_ = ring_shapes::SpringConstructionPoints(ring_.ringDiameter, totalHeight());
}

Acad::ErrorStatus MoRcBarYardDefinitionSpring::validate(int* segmentOut, int* vertexOut) {
  NoFaultAt(segmentOut, vertexOut);
  shapeCode_ = -2;
  return Acad::eOk;
}

// ---- records ----

Acad::ErrorStatus MoRcBarYardDefinitionSpring::dwgOutFields(AcDbDwgFiler* filer) const { return springDwgOut(filer); }

Acad::ErrorStatus MoRcBarYardDefinitionSpring::dwgInFields(AcDbDwgFiler* filer) { return springDwgIn(filer); }

Acad::ErrorStatus MoRcBarYardDefinitionSpring::dxfOutFields(AcDbDxfFiler* filer) const {
  return springDxfOut(filer, kSubclassName);
}

Acad::ErrorStatus MoRcBarYardDefinitionSpring::dxfInFields(AcDbDxfFiler* filer) {
  return springDxfIn(filer, kSubclassName);
}
