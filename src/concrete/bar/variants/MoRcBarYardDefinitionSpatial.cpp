// MoRcBarYardDefinitionSpatial: registration, the point-less full forms, the list entry, the
// spatial recompute without the plain bend recompute, and the 3-D drawing.
#include "concrete/bar/variants/MoRcBarYardDefinitionSpatial.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/bar/variants/SpatialSkeleton.h"
#include "concrete/bar/variants/VariantListLine.h"

ACRX_DEFINE_MEMBERS(MoRcBarYardDefinitionSpatial);

void MoRcBarYardDefinitionSpatial::rxInit() {
  // The DXF name is the variable spring's: files written by the product line carry it.
  RegisterClassOnce(gpDesc, L"MoRcBarYardDefinitionSpatial", [] {
    return newAcRxClass(L"MoRcBarYardDefinitionSpatial", L"MoRcBarYardDefinition", /*dwgVersion=*/23,
                        kMaintenanceVersion, kProxyFlags, &MoRcBarYardDefinitionSpatial::createObject,
                        L"MORCBARYARDDEFINITIONSPRING", L"MoRcBarYardDefinitionSpatial");
  });
}

void MoRcBarYardDefinitionSpatial::rxUninit() { UnregisterClass<MoRcBarYardDefinitionSpatial>(); }

AcRxObject* MoRcBarYardDefinitionSpatial::createObject() {
  return new (std::nothrow) MoRcBarYardDefinitionSpatial();
}

MoRcBarYardDefinitionSpatial::MoRcBarYardDefinitionSpatial(
    const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem, const AcGeVector3d& firstDirection,
    const AcGeVector3d& secondDirection, const BarEnd* firstEnd, const BarEnd* secondEnd, double firstDirectionValue,
    double secondDirectionValue, double diameter, const wchar_t* steelText, double totalLengthStep,
    double endLengthStep, double segmentLengthStep, const wchar_t* itemKey, Adesk::Int32 shapeNumber,
    AcDbObjectId linkedId, Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag, Adesk::Int32 segmentRounding,
    Adesk::Int32 surplusMode, const wchar_t* name, double minBendFactorThin, double minBendFactorThick)
    : MoRcBarYardDefinition(vertices, coordSystem, AcGePoint3d::kOrigin, firstDirection, secondDirection, firstEnd,
                            secondEnd, firstDirectionValue, secondDirectionValue, diameter, steelText,
                            totalLengthStep, endLengthStep, segmentLengthStep, itemKey, shapeNumber, linkedId,
                            shapeCode, shapeFlag, segmentRounding, surplusMode, name, minBendFactorThin,
                            minBendFactorThick) {}

MoRcBarYardDefinitionSpatial::MoRcBarYardDefinitionSpatial(
    const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem, const AcGeVector3d& firstDirection,
    const AcGeVector3d& secondDirection, const BarEnd* firstEnd, const BarEnd* secondEnd, double firstDirectionValue,
    double secondDirectionValue, double diameter, const wchar_t* steelText, const wchar_t* itemKey,
    Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode, const wchar_t* name,
    const FQDataBar& settings)
    : MoRcBarYardDefinition(vertices, coordSystem, AcGePoint3d::kOrigin, firstDirection, secondDirection, firstEnd,
                            secondEnd, firstDirectionValue, secondDirectionValue, diameter, steelText, itemKey,
                            shapeNumber, linkedId, shapeCode, name, settings) {}

MoRcBarYardDefinitionSpatial::~MoRcBarYardDefinitionSpatial() = default;

void MoRcBarYardDefinitionSpatial::list() const { PrintVariantListLine(*this, L"Spatial Bar"); }

Acad::ErrorStatus MoRcBarYardDefinitionSpatial::recalcBends(Adesk::Boolean) {
  const int n = vertexCount();
  if (n < 2) return status::kTooFewVertices;
  storeSpatialSegmentLengths();
  return Acad::eOk;
}

bool MoRcBarYardDefinitionSpatial::draw3d(AcGiCommonDraw* draw, const AcGeMatrix3d& placement, int, int,
                                          int* markerCounter) {
  DrawSpatialSkeleton(*this, draw, placement, markerCounter);
  return true;
}
