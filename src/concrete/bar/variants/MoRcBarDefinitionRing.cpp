// MoRcBarDefinitionRing: registration, construction, the ring values and their guarded
// setters, the construction points and the geometry that placed bars take for their grips.
//
// What is its own: an arc of a ring diameter from 0 through a sweep, turned by a rotation; only the ring values are
// filed, every read and change generates the vertices (10-degree steps), the two construction points that grips edit
// (makeDiameterVertices, slot 107) and the tube; the length from the ring values, its rounding with the diameter
// fitted, the length check (20093-20095), the grip edit in place or on a new ring.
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
