// MoRcBarDefinitionSpatial: registration, the point-less full forms, the list entry and the
// spatial recompute of the drawing points and segment lengths.
//
// What is its own: the list entry "Spatial Bar"; the recompute (drawing point = vertex, one length per segment,
// replacing the plain lengths); draw3d (slot 107), the tube's skeleton straight into a drawing context.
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
