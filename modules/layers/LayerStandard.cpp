// The built-in layer standard and its work in the drawing database.
#include "LayerStandard.h"

#include <algorithm>
#include <cwchar>

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "interfaces/LayerStandardProcedures.h"
#include "rx/TextNoCase.h"

namespace layer_standard {
namespace {

using cadhost::rx::equalsNoCase;

// Builds the table of layer kinds and turns a kind plus a name into a layer of the drawing. The
// functions share the one object behind standard(), which callers may change in place. makeLayer
// resolves the kind with findKind and the name with findKeyword, and only then lets findOrAddLayer
// touch the layer table. checkLock works on a layer id alone and does not consult the standard.
// Pointers from findKind and findKeyword lead into the shared vectors, so they hold only until
// those vectors change.
Standard builtInStandard() {
  Standard s;
  s.kinds = {
      {7, L"Čísla pozic", 2, {{L"POZICE", L"RC_POZICE", 2}, {L"POZICE_SIT", L"RC_POZICE_SIT", 42}}},
      {8, L"Odkazy", 1, {{L"ODKAZ", L"RC_ODKAZ", 1}, {L"ODKAZ_SIT", L"RC_ODKAZ_SIT", 21}}},
      {11, L"Texty", 3, {{L"TEXT", L"RC_TEXT", 3}}},
      {12, L"Kóty řad", 4, {{L"KOTA", L"RC_KOTA_RADY", 4}}},
      {14, L"Značky řezů", 6, {{L"REZ", L"RC_ZNACKA_REZU", 6}}},
      {17, L"Popisy řezů", 5, {{L"POPIS", L"RC_POPIS_REZU", 5}}},
  };
  s.users = {L"VELKOR"};
  s.actualUser = L"VELKOR";
  return s;
}

// The layer record of that name in the database, made when missing.
AcDbObjectId findOrAddLayer(AcDbDatabase& database, const std::wstring& name, Adesk::Int16 colour) {
  AcDbLayerTable* table = nullptr;
  if (database.getLayerTable(table, AcDb::kForRead) != Acad::eOk) return AcDbObjectId::kNull;
  AcDbObjectId id;
  const bool found = table->getAt(name.c_str(), id) == Acad::eOk;
  // The table is upgraded to write only when the layer is missing, so finding an existing one
  // needs read access alone and leaves its colour as it is.
  if (found || table->upgradeOpen() != Acad::eOk) {
    table->close();
    return found ? id : AcDbObjectId::kNull;
  }
  auto* record = new AcDbLayerTableRecord();
  record->setName(name.c_str());
  record->setColorIndex(colour);
  // Until add succeeds the record belongs to this function and must be deleted; afterwards the
  // database owns it and it may only be closed.
  if (table->add(id, record) != Acad::eOk) {
    delete record;
    table->close();
    return AcDbObjectId::kNull;
  }
  record->close();
  table->close();
  return id;
}

}  // namespace

Standard& standard() {
  static Standard instance = builtInStandard();
  return instance;
}

void resetStandard() { standard() = builtInStandard(); }

LayerKind* findKind(Adesk::Int16 kind) {
  auto& kinds = standard().kinds;
  const auto it = std::find_if(kinds.begin(), kinds.end(), [&](const LayerKind& k) { return k.kind == kind; });
  return it != kinds.end() ? &*it : nullptr;
}

const Keyword* findKeyword(const LayerKind& kind, const std::wstring& name) {
  for (const Keyword& keyword : kind.keywords) {
    if (equalsNoCase(keyword.keyword, name) || equalsNoCase(keyword.layerName, name)) return &keyword;
  }
  return nullptr;
}

bool isValidLayerName(const std::wstring& name) {
  // The capacity counts the terminator, so a name must be shorter than it to fit an out buffer
  // uncut.
  return !name.empty() && name.size() < static_cast<std::size_t>(layer_procedures::kNameCapacity) &&
         name.find_first_of(L"<>/\\\":;?*|,=`") == std::wstring::npos;
}

AcDbObjectId makeLayer(const wchar_t* name, Adesk::Int16 kind) {
  const LayerKind* layerKind = findKind(kind != 0 ? kind : standard().activeKind);
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (layerKind == nullptr || database == nullptr) return AcDbObjectId::kNull;

  const std::wstring asked = name != nullptr ? name : L"";
  const Keyword* keyword = asked.empty() ? (layerKind->keywords.empty() ? nullptr : &layerKind->keywords.front())
                                         : findKeyword(*layerKind, asked);
  // For kind 7, "pozice_sit" becomes RC_POZICE_SIT with colour 42, while "ABC" matches no keyword
  // and stays ABC with the group's colour 2.
  const std::wstring layerName = keyword != nullptr ? keyword->layerName : asked;
  if (!isValidLayerName(layerName)) return AcDbObjectId::kNull;
  return findOrAddLayer(*database, layerName, keyword != nullptr ? keyword->colour : layerKind->colour);
}

bool checkLock(AcDbDatabase* database, const AcDbObjectId& layerId, Adesk::Int16 mode, Adesk::Int32* state) {
  if (state == nullptr || layerId.isNull() || (mode != 0 && mode != 1)) return false;
  if (database != nullptr && layerId.database() != database) return false;
  // Leaving here keeps a layer that was not locked before from being locked by the restoring call.
  if (mode == 0 && *state != 1) return true;  // nothing was unlocked
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk) return false;
  // Mode 1 writes only a locked layer; mode 0 always writes the lock back.
  const bool write = mode == 0 || layer->isLocked();
  // A failed upgrade returns before *state is written, so the caller's value still stands.
  if (write && layer->upgradeOpen() != Acad::eOk) {
    layer->close();
    return false;
  }
  if (mode == 1) {
    *state = write ? 1 : 0;
    if (write) layer->setIsLocked(false);
  } else {
    layer->setIsLocked(true);
  }
  layer->close();
  return true;
}

void copyName(const std::wstring& name, wchar_t* out) {
  if (out == nullptr) return;
  const std::size_t length = std::min<std::size_t>(name.size(), layer_procedures::kNameCapacity - 1);
  std::wmemcpy(out, name.data(), length);
  out[length] = L'\0';
}

}  // namespace layer_standard
