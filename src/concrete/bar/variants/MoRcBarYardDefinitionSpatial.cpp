// MoRcBarYardDefinitionSpatial: registration, the point-less full forms, the list entry, the
// spatial recompute without the plain bend recompute, and the 3-D drawing.
//
// What is its own: the spatial member (DXF name "MORCBARYARDDEFINITIONSPRING", the variable spring's): the spatial
// list entry and recompute (without the plain bend recompute) and draw3d (110), shared with the fixed spatial bar
// (SpatialSkeleton).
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
