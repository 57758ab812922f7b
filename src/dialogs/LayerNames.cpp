// Layers of the product line as the dialogs use them.
#include "dialogs/LayerNames.h"

#include <algorithm>
#include <cwchar>

#include "common/status/MessageNumbers.h"
#include "dialogs/DialogMessages.h"
#include "common/strings/FQSStrings.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "interfaces/DescriptionDialogs.h"
#include "interfaces/FormworkProcedures.h"

namespace {

// The list DefaultLayerName is filling, for the duration of one call.
FQSStrings* gNamesBeingFilled = nullptr;

// Gathers layer names through a callback that has no context argument, so a file-level pointer
// tells it which list to fill. collect sets that pointer around one call, and the lookups for a
// whole list and for a default name both go through it. The callback must run before that call
// returns, and collections must not nest or overlap, because the inner one would clear the pointer
// of the outer; a name arriving with no list set is dropped.
void AppendLayerName(const wchar_t* name) {
  if (gNamesBeingFilled != nullptr) gNamesBeingFilled->append(name);
}

// Makes `names` (cleared) the list being filled for the duration of `call`; its answer.
template <class Call>
bool collect(FQSStrings& names, Call call) {
  // Cleared before the call, so names of an earlier kind are gone even when the new kind is
  // refused.
  names.clear();
  gNamesBeingFilled = &names;
  const bool answered = call();
  gNamesBeingFilled = nullptr;
  return answered;
}

}  // namespace

bool CollectLayerNames(layer_procedures::GetKeyWordLayers* getKeyWordLayers, int layerKind, FQSStrings& names) {
  return collect(names, [&] { return getKeyWordLayers(&AppendLayerName, static_cast<Adesk::Int16>(layerKind)) != 0; });
}

bool DefaultLayerName(std::wstring& out, int layerKind) {
  FQConcreteLayer layers;
  if (layers.module() == nullptr) {
    ShowDialogText(nullptr, L"What a shame");
    return false;
  }
  FQSStrings names;
  if (!collect(names, [&] { return layers.getKeyWordLayers(&AppendLayerName, static_cast<Adesk::Int16>(layerKind)); })) {
    return false;
  }
  const wchar_t* first = names.first();
  // An empty list has no first name; that still counts as success, with an empty result.
  out = first != nullptr ? first : L"";
  return true;
}

bool DefaultLayerNameInto(wchar_t* buffer, int layerKind) {
  // A local string takes the answer first, which keeps the buffer untouched on failure.
  std::wstring name;
  if (!DefaultLayerName(name, layerKind)) return false;
  CopyLayerName(name, buffer);
  return true;
}

void CopyLayerName(const std::wstring& name, wchar_t* buffer) {
  if (buffer == nullptr) return;
  // One place is held back for the terminator, which wmemcpy does not add.
  const std::size_t length =
      std::min(name.size(), static_cast<std::size_t>(description_dialogs::kLayerNameCapacity - 1));
  std::wmemcpy(buffer, name.data(), length);
  buffer[length] = L'\0';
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
  // The answer is stored before the module is released, since the procedure pointer must not be
  // used after that. Windows counts loads, so a module that was already loaded stays in memory.
  const bool answer = tool(layerKind);
  FreeLibrary(formwork);
  return answer;
}
