// MoRcBarDefinitionSpatial: registration, the point-less full forms, the list entry and the
// spatial recompute of the drawing points and segment lengths.
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/bar/variants/VariantListLine.h"

ACRX_DEFINE_MEMBERS(MoRcBarDefinitionSpatial);

void MoRcBarDefinitionSpatial::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarDefinitionSpatial", [] {
    return newAcRxClass(L"MoRcBarDefinitionSpatial", L"MoRcBarDefinition", /*dwgVersion=*/23, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarDefinitionSpatial::createObject, L"MORCBARDEFINITIONSPATIAL",
                        L"MoRcBarDefinitionSpatial");
  });
}

void MoRcBarDefinitionSpatial::rxUninit() { UnregisterClass<MoRcBarDefinitionSpatial>(); }

AcRxObject* MoRcBarDefinitionSpatial::createObject() { return new (std::nothrow) MoRcBarDefinitionSpatial(); }

MoRcBarDefinitionSpatial::MoRcBarDefinitionSpatial(
    const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem, const AcGeVector3d& firstDirection,
    const AcGeVector3d& secondDirection, const BarEnd* firstEnd, const BarEnd* secondEnd, double firstDirectionValue,
    double secondDirectionValue, double diameter, const wchar_t* steelText, double totalLengthStep,
    double endLengthStep, double segmentLengthStep, const wchar_t* itemKey, Adesk::Int32 shapeNumber,
    AcDbObjectId linkedId, Adesk::Int32 shapeCode, Adesk::Boolean shapeFlag, Adesk::Int32 segmentRounding,
    Adesk::Int32 surplusMode, const wchar_t* name, double minBendFactorThin, double minBendFactorThick)
    : MoRcBarDefinition(vertices, coordSystem, AcGePoint3d::kOrigin, firstDirection, secondDirection, firstEnd,
                        secondEnd, firstDirectionValue, secondDirectionValue, diameter, steelText, totalLengthStep,
                        endLengthStep, segmentLengthStep, itemKey, shapeNumber, linkedId, shapeCode, shapeFlag,
                        segmentRounding, surplusMode, name, minBendFactorThin, minBendFactorThick) {}

MoRcBarDefinitionSpatial::MoRcBarDefinitionSpatial(
    const MoRcBarVertexArray* vertices, const AcGeMatrix3d& coordSystem, const AcGeVector3d& firstDirection,
    const AcGeVector3d& secondDirection, const BarEnd* firstEnd, const BarEnd* secondEnd, double firstDirectionValue,
    double secondDirectionValue, double diameter, const wchar_t* steelText, const wchar_t* itemKey,
    Adesk::Int32 shapeNumber, AcDbObjectId linkedId, Adesk::Int32 shapeCode, const wchar_t* name,
    const FQDataBar& settings)
    : MoRcBarDefinition(vertices, coordSystem, AcGePoint3d::kOrigin, firstDirection, secondDirection, firstEnd,
                        secondEnd, firstDirectionValue, secondDirectionValue, diameter, steelText, itemKey,
                        shapeNumber, linkedId, shapeCode, name, settings) {}

MoRcBarDefinitionSpatial::~MoRcBarDefinitionSpatial() = default;

void MoRcBarDefinitionSpatial::list() const { PrintVariantListLine(*this, L"Spatial Bar"); }

Acad::ErrorStatus MoRcBarDefinitionSpatial::recalcBends(Adesk::Boolean keepEnds) {
  const int n = vertexCount();
  if (n < 2) return status::kTooFewVertices;
  segmentLengths_.setLogicalLength(0);
  MoRcBarDefinition::recalcBends(keepEnds);
  // The spatial lengths replace the plain ones, one per segment, so that a reader of the
  // list by segment index (or of its single entry) finds the length of the spatial segment.
  storeSpatialSegmentLengths();
  return Acad::eOk;
}
