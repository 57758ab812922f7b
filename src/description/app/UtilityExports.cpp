// The application's small exports for the dialog library and the product line's modules:
// whether a description exists, a layer's colour, the mask of a picked description and the
// command input the dialogs type.
#include <type_traits>

#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/commands/utilities/SmallExports.h"
#include "interfaces/DescriptionDialogs.h"

#define APPLICATION_EXPORT extern "C" __attribute__((visibility("default")))

APPLICATION_EXPORT bool DescriptionExists() { return rebar::description::DescriptionExists(); }

APPLICATION_EXPORT int GetLayerColor(const wchar_t* layerName, int layerKind) {
  return rebar::description::GetLayerColor(layerName, layerKind);
}
static_assert(std::is_same_v<decltype(&GetLayerColor), description_dialogs::GetLayerColorProc>);

// The third argument is not used.
APPLICATION_EXPORT bool GetMaskFromDescription(wchar_t* buffer, int length, bool) {
  return rebar::description::GetMaskFromDescription(buffer, length);
}

APPLICATION_EXPORT int SendString(const wchar_t* text) { return rebar::description::SendString(text); }
static_assert(std::is_same_v<decltype(&SendString), description_dialogs::SendStringProc>);
