// The layer standard the stand-in of MoRcLayerManager.arx serves: layer kinds with a group name
// and colour, keywords that stand for layer names, users, the current kind; and what it does
// in a drawing (make or find a layer, unlock and restore a lock).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"

class AcDbDatabase;

namespace layer_standard {

struct Keyword {
  std::wstring keyword;
  std::wstring layerName;
  Adesk::Int16 colour;  // ACI colour of the layer
};

struct LayerKind {
  Adesk::Int16 kind;
  std::wstring group;   // the group's name as the standard shows it
  Adesk::Int16 colour;  // the group's colour
  std::vector<Keyword> keywords;
};

struct Standard {
  std::vector<LayerKind> kinds;
  std::vector<std::wstring> users;
  std::wstring actualUser;
  Adesk::Int16 activeKind = 0;  // chosen by SetActKeyWord
};

// The standard of this process: the built-in kinds (7 position number, 8 bubble and leader,
// 11 text after the number, 12 bar-row dimension, 14 section mark, 17 labels) and one user.
Standard& standard();
void resetStandard();

LayerKind* findKind(Adesk::Int16 kind);
// The keyword of the kind whose keyword or layer name is `name` (case ignored).
const Keyword* findKeyword(const LayerKind& kind, const std::wstring& name);
// A name the platform accepts for a layer.
bool isValidLayerName(const std::wstring& name);

// The layer of the kind (0: the active kind) for a keyword or a layer name (empty: the kind's
// first keyword), found by name in the working database or made there with the keyword's
// colour (the group's for a name without keyword). The null id when there is no such kind, no
// working database or the name is not a valid layer name.
AcDbObjectId makeLayer(const wchar_t* name, Adesk::Int16 kind);

// mode 1: a locked layer is unlocked and *state becomes 1 (0 when it was not locked); mode 0:
// the lock comes back when *state is 1. False for a null or foreign id or a failed open.
bool checkLock(AcDbDatabase* database, const AcDbObjectId& layerId, Adesk::Int16 mode, Adesk::Int32* state);

// Copies at most kNameCapacity - 1 characters and the terminator.
void copyName(const std::wstring& name, wchar_t* out);

}  // namespace layer_standard
