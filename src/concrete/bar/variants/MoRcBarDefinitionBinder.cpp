// MoRcBarDefinitionBinder: registration and the list entry.
//
// What is its own: the list entry "Binder Bar"; everything else is the plain definition's.
#include "concrete/bar/variants/MoRcBarDefinitionBinder.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "concrete/bar/variants/VariantListLine.h"

ACRX_DEFINE_MEMBERS(MoRcBarDefinitionBinder);

void MoRcBarDefinitionBinder::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarDefinitionBinder", [] {
    return newAcRxClass(L"MoRcBarDefinitionBinder", L"MoRcBarDefinition", /*dwgVersion=*/23, kMaintenanceVersion,
                        kProxyFlags, &MoRcBarDefinitionBinder::createObject, L"MORCBARDEFINITIONBINDER",
                        L"MoRcBarDefinitionBinder");
  });
}

void MoRcBarDefinitionBinder::rxUninit() { UnregisterClass<MoRcBarDefinitionBinder>(); }

AcRxObject* MoRcBarDefinitionBinder::createObject() { return new (std::nothrow) MoRcBarDefinitionBinder(); }

MoRcBarDefinitionBinder::~MoRcBarDefinitionBinder() = default;

void MoRcBarDefinitionBinder::list() const { PrintVariantListLine(*this, L"Binder Bar"); }
