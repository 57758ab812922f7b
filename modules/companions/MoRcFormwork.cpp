// Companion application MoRcFormwork: loads and unloads cleanly; the classes it owns are
// registered here as they are built. It also answers the name of the current element
// (GetActualElementName), which tests set through StandInSetActualElementName.
#include <string>
#include <type_traits>

#include "common/wrappers/FormworkAccessors.h"
#include "rx/AcRx.h"

#define FORMWORK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Empty until an element is chosen; kept while the module stays loaded.
std::wstring& actualElementName() {
  static std::wstring name;
  return name;
}
}  // namespace

FORMWORK_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  if (message == AcRx::kInitAppMsg) acrxRegisterAppMDIAware(appId);
  return AcRx::kRetOK;
}

// The name of the current element; the text stays valid until the element changes.
FORMWORK_EXPORT const wchar_t* GetActualElementName() { return actualElementName().c_str(); }
static_assert(std::is_same_v<decltype(GetActualElementName), formwork_procedures::GetActualElementName>);

// Test-only: makes `name` the current element's name (null: none).
FORMWORK_EXPORT void StandInSetActualElementName(const wchar_t* name) {
  actualElementName() = name != nullptr ? name : L"";
}
