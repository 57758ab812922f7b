// MoRcOwner: registration of the owner entity, the parent of the formwork cut.
#include "concrete/formwork/MoRcOwner.h"

#include <new>

#include "common/base/ClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoRcOwner);

void MoRcOwner::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcOwner", [] {
    return newAcRxClass(L"MoRcOwner", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcOwner::createObject, L"MORCOWNER", L"MoRcOwner");
  });
}

void MoRcOwner::rxUninit() { UnregisterClass<MoRcOwner>(); }

AcRxObject* MoRcOwner::createObject() { return new (std::nothrow) MoRcOwner(); }

MoRcOwner::MoRcOwner() = default;
MoRcOwner::~MoRcOwner() = default;

int MoRcOwner::queryFlag1(int) { return 1; }
int MoRcOwner::queryFlag2(int) { return 1; }

Acad::ErrorStatus MoRcOwner::subClose() { return AcDbEntity::subClose(); }

Acad::ErrorStatus MoRcOwner::subErase(Adesk::Boolean erasing) { return AcDbEntity::subErase(erasing); }
