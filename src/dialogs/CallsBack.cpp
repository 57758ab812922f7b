// Calls back into the application, bound by name per call.
#include "dialogs/CallsBack.h"

#include "common/status/MessageNumbers.h"
#include "dialogs/DialogMessages.h"
#include "interfaces/DescriptionDialogs.h"
#include "win/WinApi.h"

namespace {

// How a missing application or export is answered: with its message, or silently.
enum class WhenMissing { kShowMessage, kSilent };

// Loads the application by name, binds `exportName` and hands it to `call`; the library is
// freed on every path. False when the application or the export is missing.
template <class Proc, class Call>
bool withApplicationExport(const char* exportName, WhenMissing whenMissing, Call call) {
  HMODULE application = LoadLibraryW(description_dialogs::kApplicationFileName);
  if (application == nullptr) {
    if (whenMissing == WhenMissing::kShowMessage) ShowDialogMessage(nullptr, message::kModuleMissing);
    return false;
  }
  auto proc = reinterpret_cast<Proc>(GetProcAddress(application, exportName));
  if (proc == nullptr) {
    if (whenMissing == WhenMissing::kShowMessage) ShowDialogMessage(nullptr, message::kExportMissing);
  } else {
    call(proc);
  }
  FreeLibrary(application);
  return proc != nullptr;
}

void callEntities(const char* exportName) {
  withApplicationExport<description_dialogs::EntitiesCallbackProc>(
      exportName, WhenMissing::kShowMessage, [](auto callback) { static_cast<void>(callback()); });
}

// GetLayerColor (layer name, layer kind) -> the colour index the layer standard gives the layer.
using LayerColourProc = int (*)(const wchar_t* layerName, int layerKind);
constexpr const char* kGetLayerColorName = "GetLayerColor";

}  // namespace

void CallAddEntities() { callEntities(description_dialogs::kAddEntitiesName); }
void CallRemoveEntities() { callEntities(description_dialogs::kRemoveEntitiesName); }
void CallShowEntities() { callEntities(description_dialogs::kShowEntitiesName); }

int CallGetLayerColor(const wchar_t* layerName, int layerKind) {
  int colour = 0;
  withApplicationExport<LayerColourProc>(kGetLayerColorName, WhenMissing::kSilent,
                                         [&](auto getLayerColor) { colour = getLayerColor(layerName, layerKind); });
  return colour;
}
