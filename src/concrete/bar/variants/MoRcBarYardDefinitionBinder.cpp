// MoRcBarYardDefinitionBinder: registration and the list entry from the member's own data.
//
// What is its own: the binder member: the list entry "Binder Bar" from its own data.
#include "concrete/bar/variants/MoRcBarYardDefinitionBinder.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/bar/variants/VariantListLine.h"

ACRX_DEFINE_MEMBERS(MoRcBarYardDefinitionBinder);

void MoRcBarYardDefinitionBinder::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarYardDefinitionBinder", [] {
    return newAcRxClass(L"MoRcBarYardDefinitionBinder", L"MoRcBarYardDefinition", /*dwgVersion=*/23,
                        kMaintenanceVersion, kProxyFlags, &MoRcBarYardDefinitionBinder::createObject,
                        L"MORCBARYARDDEFINITIONBINDER", L"MoRcBarYardDefinitionBinder");
  });
}

void MoRcBarYardDefinitionBinder::rxUninit() { UnregisterClass<MoRcBarYardDefinitionBinder>(); }

AcRxObject* MoRcBarYardDefinitionBinder::createObject() { return new (std::nothrow) MoRcBarYardDefinitionBinder(); }

MoRcBarYardDefinitionBinder::~MoRcBarYardDefinitionBinder() = default;

void MoRcBarYardDefinitionBinder::list() const { PrintVariantListLine(*this, L"Binder Bar"); }
