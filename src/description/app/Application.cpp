// Load and unload of the application.
#include "Application.h"

#include "description/dimension/MoShBarArcDimension.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/dimension/MoShDimension.h"
#include "description/entities/MoShBarArcDescription.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "description/entities/MoShBarLineDescription.h"
#include "description/entities/MoShBarSideDescription.h"
#include "description/entities/MoShDescription.h"
#include "common/base/ClassRegistration.h"
#include "rx/AcEdCommandStack.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// The companions register the base classes and the concrete classes this application reads;
// they are asked for in this order.
constexpr const ACHAR* kCompanionApplications[] = {L"MoShDrawingSetting", L"MoRcFormwork",
                                                   L"MoRcBarDefinition", L"MoRcCutView"};

void loadCompanions() {
  for (const ACHAR* name : kCompanionApplications) {
    // The linker is fetched anew for each name. A companion that cannot be loaded does not
    // stop the start-up: the linker prints its own message.
    auto* linker = AcRxDynamicLinker::cast(acrxSysRegistry()->at(L"DynamicLinker"));
    if (linker != nullptr) linker->loadApp(name, AcadApp::kOnLoadRequest, /*printit=*/true, /*asCmd=*/false);
  }
}

}  // namespace

void InitApplication(void* appId) {
  acrxRegisterAppMDIAware(appId);
  loadCompanions();
  MoShDescription::rxInit();
  MoShBarDescription::rxInit();
  MoShBarArcDescription::rxInit();
  MoShBarSideDescription::rxInit();
  MoShBarLineDescription::rxInit();
  MoShBarDescriptionPlain::rxInit();
  MoShDimension::rxInit();
  MoShBarRowDimension::rxInit();
  MoShBarArcDimension::rxInit();
  acrxBuildClassHierarchy();
}

void UnloadApplication() {
  // Every class before its parent. The stored descriptors are reset, so a later load
  // registers the classes anew instead of comparing against deleted descriptors.
  UnregisterClass<MoShBarArcDimension>();
  UnregisterClass<MoShBarRowDimension>();
  UnregisterClass<MoShDimension>();
  UnregisterClass<MoShBarDescriptionPlain>();
  UnregisterClass<MoShBarSideDescription>();
  UnregisterClass<MoShBarLineDescription>();
  UnregisterClass<MoShBarArcDescription>();
  UnregisterClass<MoShBarDescription>();
  UnregisterClass<MoShDescription>();
  // The application registers no commands, so the group is normally absent.
  if (auto* commands = AcEdCommandStack::cast(acrxSysRegistry()->at(L"ACAD_REGISTERED_COMMANDS"))) {
    commands->removeGroup(L"DESCRIPTION");
  }
}
