// "MsgBox": the product line's message box, shown through the host's MessageBoxW so that it
// is recorded and answered by the host's script, under the product line's caption.
#include "StandInState.h"
#include "win/WinApi.h"

namespace {
constexpr const wchar_t* kCaption = L"VELKOR";
}

SETTINGS_EXPORT int MsgBox(const wchar_t* text, UINT type, HWND owner) {
  settings_stand_in::recordCall(L"MsgBox(%u)", type);
  return MessageBoxW(owner, text != nullptr ? text : L"", kCaption, type);
}

#include <type_traits>

#include "interfaces/SettingsModule.h"
static_assert(std::is_same_v<decltype(&MsgBox), settings_module::MsgBoxProc>);
