// FQConcreteLayer: binding of the layer-standard module and its guarded calls.
#include "common/wrappers/FQConcreteLayer.h"

#include <algorithm>
#include <cwchar>

// The result of bind is not kept, because the table itself carries it: a failed binding resets
// every slot to null, and each guarded call below tests its own slot before using it.
FQConcreteLayer::FQConcreteLayer() { library_.bind(kModuleFileName, procedures_); }

FQConcreteLayer::~FQConcreteLayer() = default;

AcDbObjectId FQConcreteLayer::makeConcreteLayer(const wchar_t* name, Adesk::Int16 kind, Adesk::Int16 flag,
                                                void* extra) const {
  if (procedures_.MakeConcreteLayer == nullptr) return AcDbObjectId::kNull;
  return procedures_.MakeConcreteLayer(name, kind, flag, extra);
}

bool FQConcreteLayer::setActKeyWord(Adesk::Int16 kind) const {
  return procedures_.SetActKeyWord != nullptr && procedures_.SetActKeyWord(kind) != 0;
}

bool FQConcreteLayer::getKeyWordUser(const wchar_t* name, Adesk::Int16 kind, wchar_t* out, int capacity) const {
  // A capacity of 0 or less must stop here, since capacity - 1 would otherwise become a huge
  // unsigned length in the copy below.
  if (procedures_.GetKeyWordUser == nullptr || out == nullptr || capacity <= 0) return false;
  // The module fills a buffer of its own contract size; the caller's may be smaller.
  wchar_t keyword[kNameCapacity] = {};
  if (procedures_.GetKeyWordUser(name, kind, keyword) == 0) return false;
  // Ending the buffer by force keeps wcslen inside it even when the module fills every character.
  keyword[kNameCapacity - 1] = L'\0';
  // One character is kept back for the terminator: with capacity 8 and a keyword of 12 characters,
  // 7 are copied and out[7] ends the text.
  const std::size_t length = std::min<std::size_t>(std::wcslen(keyword), static_cast<std::size_t>(capacity - 1));
  std::wmemcpy(out, keyword, length);
  out[length] = L'\0';
  return true;
}

bool FQConcreteLayer::getKeyWordLayers(layer_procedures::NameCallback* callback, Adesk::Int16 kind) const {
  return procedures_.GetKeyWordLayers != nullptr && procedures_.GetKeyWordLayers(callback, kind) != 0;
}

Adesk::Int32 FQConcreteLayer::findColorUser(const wchar_t* user, const wchar_t* name, Adesk::Int16 kind) const {
  return procedures_.FindColorUser != nullptr ? procedures_.FindColorUser(user, name, kind) : 0;
}

bool FQConcreteLayer::groupColour(Adesk::Int16 kind, Adesk::Int32* colour) const {
  if (procedures_.GetParamsGroup == nullptr || colour == nullptr) return false;
  return procedures_.GetParamsGroup(kind, 0, colour, nullptr) != 0;
}

bool FQConcreteLayer::checkLockLayer(AcDbDatabase* database, const AcDbObjectId* layerId, Adesk::Int16 mode,
                                     void* state) const {
  return procedures_.CheckLockLayer != nullptr && procedures_.CheckLockLayer(database, layerId, mode, state) != 0;
}

// The lock state lives in the caller's variable, not in the wrapper, so the mode 1 and mode 0
// calls can each load and release the module. The same `state` has to be passed to both.
void CheckLockLayer(AcDbDatabase* database, const AcDbObjectId* layerId, Adesk::Int16 mode, void* state) {
  const FQConcreteLayer layers;
  layers.checkLockLayer(database, layerId, mode, state);
}
