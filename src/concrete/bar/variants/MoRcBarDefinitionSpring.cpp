// MoRcBarDefinitionSpring: registration, construction, the two lists of the parts, the helix
// and its length, the construction points and the grip edit of radius and height.
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/bar/variants/RingDiameterChange.h"

ACRX_DEFINE_MEMBERS(MoRcBarDefinitionSpring);

namespace {

constexpr int kClassDwgVersion = 23;

using ring_shapes::EntryOf;
using ring_shapes::FiniteCopy;
using ring_shapes::PutEntry;
using ring_shapes::ReplaceEntry;

}  // namespace

void MoRcBarDefinitionSpring::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarDefinitionSpring", [] {
    return newAcRxClass(L"MoRcBarDefinitionSpring", L"MoRcBarDefinitionRing", kClassDwgVersion, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarDefinitionSpring::createObject, L"MORCBARDEFINITIONSPRING",
                        L"MoRcBarDefinitionSpring");
  });
}

void MoRcBarDefinitionSpring::rxUninit() { UnregisterClass<MoRcBarDefinitionSpring>(); }

AcRxObject* MoRcBarDefinitionSpring::createObject() { return new (std::nothrow) MoRcBarDefinitionSpring(); }

// ---- constructors ----

MoRcBarDefinitionSpring::MoRcBarDefinitionSpring() = default;

MoRcBarDefinitionSpring::MoRcBarDefinitionSpring(
    const AcGeDoubleArray* pitches, const AcGeDoubleArray* partLengths, const AcGeMatrix3d& coordSystem,
    double springDiameter, Adesk::Int32 fitDiameter, const AcGeVector3d& firstDirection,
    const AcGeVector3d& secondDirection, double ringValue1, const BarEnd* firstEnd, const BarEnd* secondEnd,
    double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
    double totalLengthStep, double endLengthStep, double segmentLengthStep, const wchar_t* itemKey,
    Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag,
    Adesk::Int32 segmentRounding, Adesk::Int32 surplusMode, const wchar_t* name, double minBendFactorThin,
    double minBendFactorThick)
    : MoRcBarDefinitionRing(springDiameter, coordSystem, /*rotationAngle=*/0.0, /*sweepAngle=*/0.0, /*ringFlag=*/0,
                            fitDiameter, firstEnd, secondEnd, /*ringValue2=*/0.0, ringValue1, firstDirection,
                            secondDirection, firstDirectionValue, secondDirectionValue, diameter, steelText,
                            totalLengthStep, endLengthStep, segmentLengthStep, itemKey, shapeNumber, linkedId,
                            shapeCode, shapeFlag, segmentRounding, surplusMode, name, minBendFactorThin,
                            minBendFactorThick),
      pitches_(FiniteCopy(pitches)),
      partLengths_(FiniteCopy(partLengths)) {}

MoRcBarDefinitionSpring::MoRcBarDefinitionSpring(
    const AcGeDoubleArray* pitches, const AcGeDoubleArray* partLengths, const AcGeMatrix3d& coordSystem,
    double springDiameter, Adesk::Int32 fitDiameter, const AcGeVector3d& firstDirection,
    const AcGeVector3d& secondDirection, double ringValue1, const BarEnd* firstEnd, const BarEnd* secondEnd,
    double firstDirectionValue, double secondDirectionValue, double diameter, const wchar_t* steelText,
    const wchar_t* itemKey, Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode,
    const wchar_t* name, const FQDataBar& settings)
    : MoRcBarDefinitionRing(springDiameter, coordSystem, /*rotationAngle=*/0.0, /*sweepAngle=*/0.0, /*ringFlag=*/0,
                            fitDiameter, firstEnd, secondEnd, /*ringValue2=*/0.0, ringValue1, firstDirection,
                            secondDirection, firstDirectionValue, secondDirectionValue, diameter, steelText, itemKey,
                            shapeNumber, linkedId, shapeCode, name, settings),
      pitches_(FiniteCopy(pitches)),
      partLengths_(FiniteCopy(partLengths)) {}

MoRcBarDefinitionSpring::MoRcBarDefinitionSpring(const MoRcBarDefinitionSpring& source, const wchar_t* itemKey)
    : MoRcBarDefinitionRing(source, itemKey), pitches_(source.pitches_), partLengths_(source.partLengths_) {}

MoRcBarDefinitionSpring::~MoRcBarDefinitionSpring() = default;

// ---- the parts ----

Acad::ErrorStatus MoRcBarDefinitionSpring::getPitch(int index, double* out) const {
  return EntryOf(pitches_, index, out);
}
Acad::ErrorStatus MoRcBarDefinitionSpring::getPartLength(int index, double* out) const {
  return EntryOf(partLengths_, index, out);
}
Adesk::Int32 MoRcBarDefinitionSpring::setPitch(int index, double value) { return ReplaceEntry(pitches_, index, value); }
Adesk::Int32 MoRcBarDefinitionSpring::setPartLength(int index, double value) {
  return ReplaceEntry(partLengths_, index, value);
}
Adesk::Int32 MoRcBarDefinitionSpring::putPitch(int index, double value) { return PutEntry(pitches_, index, value); }
Adesk::Int32 MoRcBarDefinitionSpring::putPartLength(int index, double value) {
  return PutEntry(partLengths_, index, value);
}

double MoRcBarDefinitionSpring::totalHeight() const { return ring_shapes::Sum(partLengths_); }

int MoRcBarDefinitionSpring::scalePartLengths(double height) {
  ring_shapes::ScaleToHeight(partLengths_, height);
  return partLengths_.length();
}

Adesk::Boolean MoRcBarDefinitionSpring::isEqualSpring(const MoRcBarDefinitionSpring& other) const {
  return isEqualRing(other) && ring_shapes::EqualLists(pitches_, other.pitches_) &&
         ring_shapes::EqualLists(partLengths_, other.partLengths_);
}

void MoRcBarDefinitionSpring::setCoordSystem(const AcGeMatrix3d& coordSystem) { coordSystem_ = coordSystem; }

// ---- geometry ----

double MoRcBarDefinitionSpring::length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean, int) const {
  if (pitches_.isEmpty() || partLengths_.isEmpty() || pitches_.length() != partLengths_.length()) return 0.0;
  return ring_shapes::HelixLength(pitches_, partLengths_, ringDiameter_) +
         (withEnds ? ring_shapes::TypedEndsLength(ends_, rounded != 0) : 0.0);
}

Acad::ErrorStatus MoRcBarDefinitionSpring::refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) {
  return refreshWith(checkLength, keepEnds, [this](MoRcBarVertexArray& vertices) { return generateHelix(vertices); });
}

bool MoRcBarDefinitionSpring::generateHelix(MoRcBarVertexArray& vertices) const {
  return ring_shapes::GenerateHelix(pitches_, partLengths_, ringDiameter_, vertices);
}

void MoRcBarDefinitionSpring::makeDiameterVertices() {
  diameterVertices_ = ring_shapes::SpringConstructionPoints(ringDiameter_, totalHeight());
}

Acad::ErrorStatus MoRcBarDefinitionSpring::validate(int* segmentOut, int* vertexOut) {
  if (segmentOut != nullptr) *segmentOut = -1;
  if (vertexOut != nullptr) *vertexOut = -1;
  shapeCode_ = -2;
  return Acad::eOk;
}

// ---- grip edit ----

Acad::ErrorStatus MoRcBarDefinitionSpring::reshapeVerticesWorker(const AcGePoint3dArray& points, AcDbObjectId,
                                                                 int mode, AcDbObjectId* idOut,
                                                                 AcGeMatrix3d* transformOut) {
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
  return ring_grips::ChangeSpringSize<MoRcBarDefinitionSpring>(
      *this, mode, idOut, transformOut, radius, totalHeight,
      [](MoRcBarDefinitionSpring& spring, double diameter) { spring.ringDiameter_ = diameter; });
}
