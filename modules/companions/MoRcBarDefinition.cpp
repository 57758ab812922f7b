// Companion application MoRcBarDefinition: loads and unloads cleanly; the classes it owns are
// registered here as they are built.
#include "rx/AcRx.h"

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message,
                                                                                 void* appId) {
  if (message == AcRx::kInitAppMsg) acrxRegisterAppMDIAware(appId);
  return AcRx::kRetOK;
}
