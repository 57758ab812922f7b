// Layers of the product line as the dialogs use them.
#include "dialogs/LayerNames.h"

#include "common/status/MessageNumbers.h"
#include "dialogs/DialogMessages.h"
#include "common/strings/FQSStrings.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "interfaces/FormworkProcedures.h"

namespace {


// The list DefaultLayerName is filling, for the duration of one call.
FQSStrings* gNamesBeingFilled = nullptr;

void AppendLayerName(const wchar_t* name) {
  if (gNamesBeingFilled != nullptr) gNamesBeingFilled->append(name);
}

}  // namespace

bool DefaultLayerName(std::wstring& out, int layerKind) {
  FQConcreteLayer layers;
  if (layers.module() == nullptr) {
    ShowDialogText(nullptr, L"What a shame");
    return false;
  }
  FQSStrings names;
  gNamesBeingFilled = &names;
  const bool answered = layers.getKeyWordLayers(&AppendLayerName, static_cast<Adesk::Int16>(layerKind));
  gNamesBeingFilled = nullptr;
  if (!answered) return false;
  const wchar_t* first = names.first();
  out = first != nullptr ? first : L"";
  return true;
}

bool CallLayerButtonUniversal(int layerKind) {
  HMODULE formwork = LoadLibraryW(formwork_procedures::kFormworkFileName);
  if (formwork == nullptr) {
    ShowDialogMessage(nullptr, message::kModuleMissing);
    return false;
  }
  auto tool = reinterpret_cast<formwork_procedures::LayerButtonUniversalProc>(
      GetProcAddress(formwork, formwork_procedures::kLayerButtonUniversalName));
  if (tool == nullptr) {
    ShowDialogMessage(nullptr, message::kExportMissing);
    FreeLibrary(formwork);
    return false;
  }
  const bool answer = tool(layerKind);
  FreeLibrary(formwork);
  return answer;
}
