// MoRcBarYardDefinitionSpring: registration, construction, the parts, the helix and its
// length, and the records.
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

MoRcBarYardDefinitionSpring::MoRcBarYardDefinitionSpring(
    const AcGeDoubleArray* pitches, const AcGeDoubleArray* partLengths, const AcGeMatrix3d& coordSystem,
    double springDiameter, Adesk::Int32 fitDiameter, const AcGeVector3d& firstDirection,
    const AcGeVector3d& secondDirection, double ringValue1, const BarEnd* firstEnd, const BarEnd* secondEnd,
    double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
    double totalLengthStep, double endLengthStep, double segmentLengthStep, const wchar_t* itemKey,
    Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag,
    Adesk::Int32 segmentRounding, Adesk::Int32 surplusMode, const wchar_t* name, double minBendFactorThin,
    double minBendFactorThick)
    : MoRcBarYardDefinitionRing(springDiameter, coordSystem, /*rotationAngle=*/0.0, /*sweepAngle=*/0.0,
                                /*ringFlag=*/0, fitDiameter, firstEnd, secondEnd, /*ringValue2=*/0.0, ringValue1,
                                firstDirection, secondDirection, firstDirectionValue, secondDirectionValue, diameter,
                                steelText, totalLengthStep, endLengthStep, segmentLengthStep, itemKey, shapeNumber,
                                linkedId, shapeCode, shapeFlag, segmentRounding, surplusMode, name,
                                minBendFactorThin, minBendFactorThick),
      SpringParts(pitches, partLengths) {}

MoRcBarYardDefinitionSpring::MoRcBarYardDefinitionSpring(
    const AcGeDoubleArray* pitches, const AcGeDoubleArray* partLengths, const AcGeMatrix3d& coordSystem,
    double springDiameter, Adesk::Int32 fitDiameter, const AcGeVector3d& firstDirection,
    const AcGeVector3d& secondDirection, double ringValue1, const BarEnd* firstEnd, const BarEnd* secondEnd,
    double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
    const wchar_t* itemKey, Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode,
    const wchar_t* name, const FQDataBar& settings)
    : MoRcBarYardDefinitionRing(springDiameter, coordSystem, /*rotationAngle=*/0.0, /*sweepAngle=*/0.0,
                                /*ringFlag=*/0, fitDiameter, firstEnd, secondEnd, /*ringValue2=*/0.0, ringValue1,
                                firstDirection, secondDirection, firstDirectionValue, secondDirectionValue, diameter,
                                steelText, itemKey, shapeNumber, linkedId, shapeCode, name, settings),
      SpringParts(pitches, partLengths) {}

MoRcBarYardDefinitionSpring::MoRcBarYardDefinitionSpring(const MoRcBarYardDefinitionSpring& source,
                                                         const wchar_t* itemKey)
    : MoRcBarYardDefinitionRing(source, itemKey), SpringParts(source) {}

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

Acad::ErrorStatus MoRcBarYardDefinitionSpring::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcBarYardDefinitionRing::dwgOutFields(filer); status != Acad::eOk) {
    return status;
  }
  ring_shapes::WritePartsDwg(filer, pitches_, partLengths_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarYardDefinitionSpring::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = MoRcBarYardDefinitionRing::dwgInFields(filer); status != Acad::eOk) {
    return status;
  }
  if (const Acad::ErrorStatus status = ring_shapes::ReadPartsDwg(filer, pitches_, partLengths_); status != Acad::eOk) {
    return status;
  }
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarYardDefinitionSpring::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = MoRcBarYardDefinitionRing::dxfOutFields(filer); status != Acad::eOk) {
    return status;
  }
  filer->writeSubclassMarker(kSubclassName);
  ring_shapes::WritePartsDxf(filer, pitches_, partLengths_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarYardDefinitionSpring::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = MoRcBarYardDefinitionRing::dxfInFields(filer); status != Acad::eOk) {
    return status;
  }
  if (!filer->atSubclassData(kSubclassName)) return filer->filerStatus();
  if (const Acad::ErrorStatus status = ring_shapes::ReadPartsDxf(filer, pitches_, partLengths_); status != Acad::eOk) {
    return status;
  }
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  return Acad::eOk;
}
