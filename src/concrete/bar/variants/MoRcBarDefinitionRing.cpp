// MoRcBarDefinitionRing: registration, construction, the ring values and their guarded
// setters, the construction points and the geometry that placed bars take for their grips.
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"

#include <cmath>
#include <new>

#include "common/base/ClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoRcBarDefinitionRing);

namespace {

constexpr int kClassDwgVersion = 23;

}  // namespace

void MoRcBarDefinitionRing::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarDefinitionRing", [] {
    return newAcRxClass(L"MoRcBarDefinitionRing", L"MoRcBarDefinition", kClassDwgVersion, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarDefinitionRing::createObject, L"MORCBARDEFINITIONRING",
                        L"MoRcBarDefinitionRing");
  });
}

void MoRcBarDefinitionRing::rxUninit() { UnregisterClass<MoRcBarDefinitionRing>(); }

AcRxObject* MoRcBarDefinitionRing::createObject() { return new (std::nothrow) MoRcBarDefinitionRing(); }

// ---- constructors ----

MoRcBarDefinitionRing::MoRcBarDefinitionRing() = default;

MoRcBarDefinitionRing::MoRcBarDefinitionRing(
    double ringDiameter, const AcGeMatrix3d& coordSystem, double rotationAngle, double sweepAngle,
    Adesk::Int32 ringFlag, Adesk::Int32 fitDiameter, const BarEnd* firstEnd, const BarEnd* secondEnd,
    double ringValue2, double ringValue1, const AcGeVector3d& firstDirection, const AcGeVector3d& secondDirection,
    double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
    double totalLengthStep, double endLengthStep, double segmentLengthStep, const wchar_t* itemKey,
    Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag,
    Adesk::Int32 segmentRounding, Adesk::Int32 surplusMode, const wchar_t* name, double minBendFactorThin,
    double minBendFactorThick)
    : MoRcBarDefinition(/*vertices=*/nullptr, coordSystem, AcGePoint3d::kOrigin, firstDirection, secondDirection,
                        firstEnd, secondEnd, firstDirectionValue, secondDirectionValue, diameter, steelText,
                        totalLengthStep, endLengthStep, segmentLengthStep, itemKey, shapeNumber, linkedId, shapeCode,
                        shapeFlag, segmentRounding, surplusMode, name, minBendFactorThin, minBendFactorThick),
      RingParts(ringDiameter, rotationAngle, sweepAngle, ringFlag, fitDiameter, ringValue2, ringValue1) {}

MoRcBarDefinitionRing::MoRcBarDefinitionRing(
    double ringDiameter, const AcGeMatrix3d& coordSystem, double rotationAngle, double sweepAngle,
    Adesk::Int32 ringFlag, Adesk::Int32 fitDiameter, const BarEnd* firstEnd, const BarEnd* secondEnd,
    double ringValue2, double ringValue1, const AcGeVector3d& firstDirection, const AcGeVector3d& secondDirection,
    double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
    const wchar_t* itemKey, Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode,
    const wchar_t* name, const FQDataBar& settings)
    : MoRcBarDefinition(/*vertices=*/nullptr, coordSystem, AcGePoint3d::kOrigin, firstDirection, secondDirection,
                        firstEnd, secondEnd, firstDirectionValue, secondDirectionValue, diameter, steelText, itemKey,
                        shapeNumber, linkedId, shapeCode, name, settings),
      RingParts(ringDiameter, rotationAngle, sweepAngle, ringFlag, fitDiameter, ringValue2, ringValue1) {}

MoRcBarDefinitionRing::MoRcBarDefinitionRing(const MoRcBarDefinitionRing& source, const wchar_t* itemKey)
    : MoRcBarDefinition(source, itemKey), RingParts(source.ring_) {}

MoRcBarDefinitionRing::~MoRcBarDefinitionRing() = default;

// ---- ring values ----

double MoRcBarDefinitionRing::setValue4(double rotationAngle) {
  assertWriteEnabled();
  if (std::isfinite(rotationAngle)) ring_.rotationAngle = rotationAngle;
  return rotationAngle;
}

double MoRcBarDefinitionRing::setValue5(double sweepAngle) {
  assertWriteEnabled();
  if (std::isfinite(sweepAngle)) ring_.sweepAngle = sweepAngle;
  return sweepAngle;
}

Adesk::Boolean MoRcBarDefinitionRing::isEqualRing(const MoRcBarDefinitionRing& other) const {
  return SameRing(*this, other);
}

// ---- construction points, validation, orientation, geometry hand-out ----

void MoRcBarDefinitionRing::makeDiameterVertices() {
  diameterVertices_ = ring_shapes::RingConstructionPoints(ring_.ringDiameter);
}

Acad::ErrorStatus MoRcBarDefinitionRing::validate(int* segmentOut, int* vertexOut) {
  NoFaultAt(segmentOut, vertexOut);
  shapeCode_ = 1;
  return Acad::eOk;
}

void MoRcBarDefinitionRing::normalizeOrientation(AcGeVector3d*) {
  // A spring turns with its own coordinate system.
  const AcRxClass* spring = acrxFindClass(L"MoRcBarDefinitionSpring");
  if (spring != nullptr && isKindOf(spring)) return;
  coordSystem_ = AcGeMatrix3d::rotation(ring_.rotationAngle, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
}

void MoRcBarDefinitionRing::getGeometryCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d* firstDirectionOut,
                                            AcGeVector3d* secondDirectionOut, double* firstValueOut,
                                            double* secondValueOut, int* shapeCodeOut) {
  ring_shapes::AppendCopies(*diameterVertices_, verticesOut);
  HandOutDirections(*this, firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut, shapeCodeOut);
}

void MoRcBarDefinitionRing::getGeometry(MoRcBarVertexArray** verticesOut, AcGeVector3d* firstDirectionOut,
                                        AcGeVector3d* secondDirectionOut, double* firstValueOut,
                                        double* secondValueOut, int* shapeCodeOut) {
  if (verticesOut != nullptr) *verticesOut = diameterVertices_.get();
  HandOutDirections(*this, firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut, shapeCodeOut);
}
