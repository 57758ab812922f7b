// Companion application MoShDrawingSetting: registers the product line's five base classes
// when loaded and deletes them, children first, when unloaded.
#include "common/base/MoFqEntity.h"
#include "common/base/MoFqObject.h"
#include "common/base/MoRcEntity.h"
#include "common/base/MoRcObject.h"
#include "common/base/MoShEntity.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"

// Handles the host's load and unload messages for this module. On load the classes are registered
// first and acrxBuildClassHierarchy runs once after the last of them, since it links the classes
// registered by then. Unloading undoes the registrations in exactly the reverse order, so a class
// added here needs its line in both lists at mirrored places. Other messages do nothing and are
// answered kRetOK.
extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message,
                                                                                 void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      MoFqEntity::rxInit();
      MoShEntity::rxInit();
      MoRcEntity::rxInit();
      MoFqObject::rxInit();
      MoRcObject::rxInit();
      acrxBuildClassHierarchy();
      break;
    case AcRx::kUnloadAppMsg:
      MoRcObject::rxUninit();
      MoFqObject::rxUninit();
      MoRcEntity::rxUninit();
      MoShEntity::rxUninit();
      MoFqEntity::rxUninit();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
