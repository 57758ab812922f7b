// Companion application MoShDrawingSetting: placeholder entry until its classes are registered.
#include "rx/AcRx.h"

extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*) {
  return AcRx::kRetOK;
}
