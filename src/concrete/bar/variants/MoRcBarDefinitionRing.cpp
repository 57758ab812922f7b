// MoRcBarDefinitionRing: registration, construction, the ring values and their guarded
// setters, the construction points and the geometry that placed bars take for their grips.
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"

#include <cmath>
#include <new>

#include "common/base/ClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoRcBarDefinitionRing);

namespace {

constexpr int kClassDwgVersion = 23;
constexpr double kSameValue = 1e-10;

double FiniteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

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

MoRcBarDefinitionRing::MoRcBarDefinitionRing() : diameterVertices_(std::make_unique<MoRcBarVertexArray>()) {}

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
      ringDiameter_(FiniteOrZero(ringDiameter)),
      fitDiameter_(fitDiameter),
      ringFlag_(ringFlag),
      ringValue1_(FiniteOrZero(ringValue1)),
      ringValue2_(FiniteOrZero(ringValue2)),
      rotationAngle_(FiniteOrZero(rotationAngle)),
      sweepAngle_(FiniteOrZero(sweepAngle)),
      diameterVertices_(std::make_unique<MoRcBarVertexArray>()) {}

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
      ringDiameter_(FiniteOrZero(ringDiameter)),
      fitDiameter_(fitDiameter),
      ringFlag_(ringFlag),
      ringValue1_(FiniteOrZero(ringValue1)),
      ringValue2_(FiniteOrZero(ringValue2)),
      rotationAngle_(FiniteOrZero(rotationAngle)),
      sweepAngle_(FiniteOrZero(sweepAngle)),
      diameterVertices_(std::make_unique<MoRcBarVertexArray>()) {}

MoRcBarDefinitionRing::MoRcBarDefinitionRing(const MoRcBarDefinitionRing& source, const wchar_t* itemKey)
    : MoRcBarDefinition(source, itemKey),
      ringDiameter_(source.ringDiameter_),
      fitDiameter_(source.fitDiameter_),
      ringFlag_(source.ringFlag_),
      ringValue1_(source.ringValue1_),
      ringValue2_(source.ringValue2_),
      rotationAngle_(source.rotationAngle_),
      sweepAngle_(source.sweepAngle_),
      diameterVertices_(std::make_unique<MoRcBarVertexArray>()) {}

MoRcBarDefinitionRing::~MoRcBarDefinitionRing() = default;

// ---- ring values ----

double MoRcBarDefinitionRing::setRingDiameter(double diameter) {
  if (std::isfinite(diameter) && diameter > 0.0) ringDiameter_ = diameter;
  return diameter;
}

double MoRcBarDefinitionRing::setValue4(double rotationAngle) {
  assertWriteEnabled();
  if (std::isfinite(rotationAngle)) rotationAngle_ = rotationAngle;
  return rotationAngle;
}

double MoRcBarDefinitionRing::setValue5(double sweepAngle) {
  assertWriteEnabled();
  if (std::isfinite(sweepAngle)) sweepAngle_ = sweepAngle;
  return sweepAngle;
}

void MoRcBarDefinitionRing::getRingParams(Adesk::Int32* fitDiameter, Adesk::Int32* ringFlag, double* ringValue1,
                                          double* ringValue2) const {
  ringValues().get(fitDiameter, ringFlag, ringValue1, ringValue2);
}

Acad::ErrorStatus MoRcBarDefinitionRing::setRingParams(const Adesk::Int32* fitDiameter, const Adesk::Int32* ringFlag,
                                                       const double* ringValue1, const double* ringValue2) {
  ring_shapes::RingValues values = ringValues();
  const Acad::ErrorStatus status = values.set(fitDiameter, ringFlag, ringValue1, ringValue2);
  if (status == Acad::eOk) takeRingValues(values);
  return status;
}

Adesk::Boolean MoRcBarDefinitionRing::isEqualRing(const MoRcBarDefinitionRing& other) const {
  const auto developed = [](const MoRcBarDefinitionRing& ring) {
    return ring.length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue, /*oneVariant=*/Adesk::kFalse, 0);
  };
  return std::fabs(developed(*this) - developed(other)) <= kSameValue &&
         std::fabs(diameter() - other.diameter()) <= kSameValue &&
         std::fabs(ringDiameter_ - other.ringDiameter_) <= kSameValue;
}

// ---- construction points, validation, orientation, geometry hand-out ----

void MoRcBarDefinitionRing::makeDiameterVertices() {
  diameterVertices_ = ring_shapes::RingConstructionPoints(ringDiameter_);
}

Acad::ErrorStatus MoRcBarDefinitionRing::validate(int* segmentOut, int* vertexOut) {
  if (segmentOut != nullptr) *segmentOut = -1;
  if (vertexOut != nullptr) *vertexOut = -1;
  shapeCode_ = 1;
  return Acad::eOk;
}

void MoRcBarDefinitionRing::normalizeOrientation(AcGeVector3d*) {
  // A spring turns with its own coordinate system.
  const AcRxClass* spring = acrxFindClass(L"MoRcBarDefinitionSpring");
  if (spring != nullptr && isKindOf(spring)) return;
  coordSystem_ = AcGeMatrix3d::rotation(rotationAngle_, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
}

void MoRcBarDefinitionRing::getGeometryCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d* firstDirectionOut,
                                            AcGeVector3d* secondDirectionOut, double* firstValueOut,
                                            double* secondValueOut, int* shapeCodeOut) {
  ring_shapes::AppendCopies(*diameterVertices_, verticesOut);
  getDirections(firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut);
  if (shapeCodeOut != nullptr) *shapeCodeOut = shapeCode_;
}

void MoRcBarDefinitionRing::getGeometry(MoRcBarVertexArray** verticesOut, AcGeVector3d* firstDirectionOut,
                                        AcGeVector3d* secondDirectionOut, double* firstValueOut,
                                        double* secondValueOut, int* shapeCodeOut) {
  if (verticesOut != nullptr) *verticesOut = diameterVertices_.get();
  getDirections(firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut);
  if (shapeCodeOut != nullptr) *shapeCodeOut = shapeCode_;
}
