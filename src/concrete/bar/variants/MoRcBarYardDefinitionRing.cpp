// MoRcBarYardDefinitionRing: registration, construction, the ring values, the refresh with its
// own length and rounding, and the records (with the base link restored after a file read).
//
// What is its own: a member of a variable-length set (below MoRcBarYardDefinition, maintenance version 0) with the
// ring's values, vertices, construction points, tube and length check; after the yard definition's own slots it adds
// the grip edits changeDiameterByPoints (110) and changeDiameterByVertices (111), then makeDiameterVertices (112);
// its own: the length ringDiameter / 2 · sweep whatever the shape flag, the rounding always by the rounding step
// (fit -1 up, any other fit down, the diameter scaled), no orientation; its records file no base link.
#include "concrete/bar/variants/MoRcBarYardDefinitionRing.h"

#include <cmath>
#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/bar/variants/YardRelink.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

ACRX_DEFINE_MEMBERS(MoRcBarYardDefinitionRing);

namespace {

constexpr int kClassDwgVersion = 23;
constexpr const wchar_t* kSubclassName = L"MoRcBarYardDefinitionRing";

bool GenerateArcOf(const MoRcBarYardDefinitionRing& ring, MoRcBarVertexArray& vertices) {
  return ring_shapes::GenerateArc(ring.ringDiameter(), ring.value5(), vertices);
}

}  // namespace

void MoRcBarYardDefinitionRing::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarYardDefinitionRing", [] {
    return newAcRxClass(L"MoRcBarYardDefinitionRing", L"MoRcBarYardDefinition", kClassDwgVersion,
                        kMaintenanceVersion, kProxyFlags, &MoRcBarYardDefinitionRing::createObject,
                        L"MORCBARYARDDEFINITIONRING", L"MoRcBarYardDefinitionRing");
  });
}

void MoRcBarYardDefinitionRing::rxUninit() { UnregisterClass<MoRcBarYardDefinitionRing>(); }

AcRxObject* MoRcBarYardDefinitionRing::createObject() { return new (std::nothrow) MoRcBarYardDefinitionRing(); }

// ---- constructors ----

MoRcBarYardDefinitionRing::MoRcBarYardDefinitionRing() = default;

MoRcBarYardDefinitionRing::~MoRcBarYardDefinitionRing() = default;

// ---- ring values ----

Adesk::Boolean MoRcBarYardDefinitionRing::isEqualRing(const MoRcBarYardDefinitionRing& other) const {
  return SameRing(*this, other);
}

// ---- construction points, validation, orientation, geometry hand-out ----

void MoRcBarYardDefinitionRing::makeDiameterVertices() {
  diameterVertices_ = ring_shapes::RingConstructionPoints(ring_.ringDiameter);
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::validate(int* segmentOut, int* vertexOut) {
  NoFaultAt(segmentOut, vertexOut);
  shapeCode_ = 1;
  return Acad::eOk;
}

void MoRcBarYardDefinitionRing::normalizeOrientation(AcGeVector3d*) {}

void MoRcBarYardDefinitionRing::getGeometryCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d* firstDirectionOut,
                                                AcGeVector3d* secondDirectionOut, double* firstValueOut,
                                                double* secondValueOut, int* shapeCodeOut) {
  ring_shapes::AppendCopies(*diameterVertices_, verticesOut);
  HandOutDirections(*this, firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut, shapeCodeOut);
}

void MoRcBarYardDefinitionRing::getGeometry(MoRcBarVertexArray** verticesOut, AcGeVector3d* firstDirectionOut,
                                            AcGeVector3d* secondDirectionOut, double* firstValueOut,
                                            double* secondValueOut, int* shapeCodeOut) {
  if (verticesOut != nullptr) *verticesOut = diameterVertices_.get();
  HandOutDirections(*this, firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut, shapeCodeOut);
}

// ---- the refresh ----

double MoRcBarYardDefinitionRing::length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean,
                                         int) const {
  return ring_.ringDiameter / 2.0 * ring_.sweepAngle +
         (withEnds ? ring_shapes::TypedEndsLength(ends_, rounded != 0) : 0.0);
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::refreshGeometry(Adesk::Boolean checkLength, Adesk::Boolean keepEnds) {
  return refreshWith(checkLength, keepEnds, &GenerateArcOf);
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::refreshWith(Adesk::Boolean checkLength, Adesk::Boolean keepEnds,
                                                         VertexGenerator generate) {
  return Refresh(*this, vertices_, checkLength, keepEnds,
                 [&](MoRcBarVertexArray& vertices) { return generate(*this, vertices); });
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::recalcBends(Adesk::Boolean) {
  // The rounding step always rounds; a saved step plays no part.
  roundRingLength(totalLengthStep_, segmentRounding_, /*fitUp=*/ring_.fitDiameter == -1, firstDirection_,
                  secondDirection_);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::checkLengths() const {
  return ring_shapes::CheckRingLengths({diameter_, ringLength_, ring_.ringDiameter, warningMask_, minBendFactorThin_,
                                       minBendFactorThick_});
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::rebuildTube() {
  return ring_shapes::RebuildTube(*vertices_, diameter_, ringSideCount());
}

// ---- records ----

void MoRcBarYardDefinitionRing::relinkAfterRead(AcDb::FilerType filerType) {
  if (!IsDrawingFileRead(filerType) || !baseId_.isNull()) return;
  baseId_ = FindListingBase(database(), objectId());
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDwgFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  ring_shapes::WriteRingDwg(filer, ring_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = readDwgFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  if (const Acad::ErrorStatus status = ring_shapes::ReadRingDwg(filer, ring_); status != Acad::eOk) return status;
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  // The refresh's warnings and refusals are not the reader's: the record was read.
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  relinkAfterRead(filer->filerType());
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDxfFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  filer->writeSubclassMarker(kSubclassName);
  ring_shapes::WriteRingDxf(filer, ring_);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = readDxfFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  if (!filer->atSubclassData(kSubclassName)) return filer->filerStatus();
  if (const Acad::ErrorStatus status = ring_shapes::ReadRingDxf(filer, ring_); status != Acad::eOk) return status;
  vertices_ = std::make_unique<MoRcBarVertexArray>();
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  relinkAfterRead(filer->filerType());
  return Acad::eOk;
}
