// Application messages and answers of the runtime, load reasons of the dynamic linker,
// and the abort that ends the host.
#pragma once
#include "base/AdeskTypes.h"

namespace AcRx {
enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16,
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace AcRx

namespace AcadApp {
enum LoadReasons {
  kOnProxyDetection = 0x01,
  kOnAutoCADStartup = 0x02,
  kOnCommandInvocation = 0x04,
  kOnLoadRequest = 0x08,
  kLoadDisabled = 0x10,
  kTransparentlyLoadable = 0x20,
};
}  // namespace AcadApp

// The entry point every application exports under this plain name.
extern "C" using AcRxEntryPointFunc = AcRx::AppRetCode(AcRx::AppMsgCode, void*);

// The runtime version applications are built against (release 18).
#define ACRX_API_VERSION 18

// Ends the host with the message. Tests install a hook (see rx/HostAbort.h) that throws or
// records; when the hook returns, the process still ends.
[[noreturn]] void acrx_abort(const ACHAR* format, ...);

// Declares the application multi-document aware; recorded by the host.
bool acrxRegisterAppMDIAware(void* appId);
