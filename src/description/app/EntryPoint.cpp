// The application's exported entry: the platform sends its messages here.
#include "Application.h"
#include "rx/AcRx.h"

#define APPLICATION_EXPORT extern "C" __attribute__((visibility("default")))

APPLICATION_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      InitApplication(appId);
      break;
    case AcRx::kUnloadAppMsg:
      UnloadApplication();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

// The runtime version the application was built against.
APPLICATION_EXPORT int acrxGetApiVersion() { return ACRX_API_VERSION; }
