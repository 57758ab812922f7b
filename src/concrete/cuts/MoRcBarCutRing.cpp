// MoRcBarCutRing: registration and constructors; everything else is the bar cut's.
#include "concrete/cuts/MoRcBarCutRing.h"

#include <new>

#include "common/base/ClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoRcBarCutRing);

void MoRcBarCutRing::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarCutRing", [] {
    // The parent class is given by its name as text, so this string must stay equal to the name
    // MoRcBarCut registers under; the compiler does not check it.
    return newAcRxClass(L"MoRcBarCutRing", L"MoRcBarCut", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcBarCutRing::createObject, L"MORCBARCUTRING", L"MoRcBarCutRing");
  });
}

void MoRcBarCutRing::rxUninit() { UnregisterClass<MoRcBarCutRing>(); }

// With nothrow, running out of memory yields a null pointer instead of an exception passing into
// the host that calls this factory.
AcRxObject* MoRcBarCutRing::createObject() { return new (std::nothrow) MoRcBarCutRing(); }

MoRcBarCutRing::MoRcBarCutRing() = default;

// Every argument goes straight to the base; the ring's own three reserved doubles get 0.0 from
// their in-class initialisers.
MoRcBarCutRing::MoRcBarCutRing(AcDbObjectId definitionId, AcDbObjectId placedBarId, AcDbObjectId formworkCutId,
                               const AcGeMatrix3d* barSystem, AcGePlane cutPlane, AcGePlane depthPlane,
                               const AcGeVector3d& projectionDirection, AcDbObjectId layerId)
    : MoRcBarCut(definitionId, placedBarId, formworkCutId, barSystem, cutPlane, depthPlane, projectionDirection,
                 layerId) {}

MoRcBarCutRing::~MoRcBarCutRing() = default;
