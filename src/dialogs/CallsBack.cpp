// Calls back into the application, bound by name per call.
#include "dialogs/CallsBack.h"

#include "dialogs/LibraryExport.h"
#include "interfaces/DescriptionDialogs.h"

namespace {

void callEntities(const char* exportName) {
  CallApplicationExport<description_dialogs::EntitiesCallbackProc>(
      nullptr, exportName, [](auto callback) { static_cast<void>(callback()); });
}

}  // namespace

void CallAddEntities() { callEntities(description_dialogs::kAddEntitiesName); }
void CallRemoveEntities() { callEntities(description_dialogs::kRemoveEntitiesName); }
void CallShowEntities() { callEntities(description_dialogs::kShowEntitiesName); }

int CallGetLayerColor(const wchar_t* layerName, int layerKind) {
  int colour = 0;
  // Silent when missing: the preview then draws the layer in colour 0.
  static_cast<void>(CallLibraryExport<description_dialogs::GetLayerColorProc>(
      description_dialogs::kApplicationFileName, description_dialogs::kGetLayerColorName,
      [&](auto getLayerColor) { colour = getLayerColor(layerName, layerKind); }));
  return colour;
}
