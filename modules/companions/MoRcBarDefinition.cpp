// Companion application MoRcBarDefinition: registers the bar definition class, the lists of
// position numbers, the placed bar and the bar row when loaded and deletes them, children
// first, when unloaded. The classes' code lives in librebar.so; the specialised definitions
// join here as they are built.
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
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
      MoRcBarReference::rxInit();
      MoRcBarRowReference::rxInit();
      acrxBuildClassHierarchy();
      break;
    case AcRx::kUnloadAppMsg:
      MoRcBarRowReference::rxUninit();
      MoRcBarReference::rxUninit();
      MoRcBarYardItemsDef::rxUninit();
      MoRcBarItemsDef::rxUninit();
      MoRcBarDefinition::rxUninit();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
