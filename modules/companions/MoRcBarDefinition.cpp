// Companion application MoRcBarDefinition: registers the bar definition class when loaded and
// deletes it when unloaded. The class's code lives in librebar.so; the specialised definitions
// join here as they are built.
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message,
                                                                                 void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      MoRcBarDefinition::rxInit();
      MoRcBarItemsDef::rxInit();
      MoRcBarYardItemsDef::rxInit();
      acrxBuildClassHierarchy();
      break;
    case AcRx::kUnloadAppMsg:
      MoRcBarYardItemsDef::rxUninit();
      MoRcBarItemsDef::rxUninit();
      MoRcBarDefinition::rxUninit();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
