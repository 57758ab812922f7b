// The class look-ups of the drawing files, built from the class dictionary.
//
// - Names. A class's DXF name lives in its runtime class only (AcRxClass::dxfName, given at registration, e.g.
//   db/entities/detail/EntityClasses.cpp). Each read and write builds a ClassNames map from the class dictionary:
//   the built-in names are those of the host's own classes (of table records, only those of the five tables TABLES
//   holds; the VIEW record is listed in CLASSES like an application's class) and the DXF form's own BLOCK, ENDBLK
//   and SEQEND; a record's class is the host's class that alone carries its name (not a table record), else the
//   class CLASSES names for it, else the first application class registered with the name. POLYLINE is 3D when the
//   record has an AcDb3dPolyline marker. Classes sharing a DXF name (the registry is keyed by class name; an
//   application may register two classes under one DXF name): CLASSES lists each of them, and the writer counts each
//   one's records apart (91). The reader chooses per record among the classes CLASSES lists under the name and those
//   registered with it that it does not list (a writer that keyed its classes by DXF name lists only one), by the
//   record's subclass markers (100): the class whose markers the record carries, the most derived one when several
//   are carried (the one with the marker standing latest); else one whose markers it does not contradict (it holds
//   no marker that only other candidates carry); else the first. A registered class's markers are those a new object
//   of it writes (dxfOutFields into a filer to memory, once per read and class, only for a name with a choice); an
//   unregistered class's are its class name, and a record chosen for it stays a proxy with that class's CLASSES
//   entry.
#include "db/file/detail/ClassNames.h"

#include "db/AcDbSymbolTable.h"
#include "db/file/detail/DxfTables.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/detail/PlatformClasses.h"

namespace cadhost::db::file::detail {

namespace {

// Records of the DXF form that are no objects: a block's begin and end, an old-style
// polyline's end.
constexpr const wchar_t* kFormRecords[] = {L"BLOCK", L"ENDBLK", L"SEQEND"};

const AcRxClass* registered(const std::wstring& key) {
  return dynamic_cast<const AcRxClass*>(acrxClassDictionary->at(key.c_str()));
}

// The records of a table TABLES holds; a record class of another table (VIEW) is known by
// its CLASSES entry, like an application's class.
bool isRecordOfAWrittenTable(const AcRxClass* cls) {
  for (const DxfTable& table : kDxfTables) {
    if (cls == table.recordClass()) return true;
  }
  return false;
}

}  // namespace

const AcRxClass* ClassNames::byClassName(std::wstring_view className) {
  if (className.find(L'\0') != std::wstring_view::npos) return nullptr;
  const auto* cls = dynamic_cast<const AcRxClass*>(acrxClassDictionary->at(std::wstring(className).c_str()));
  if (cls == nullptr || cls->pseudoConstructor() == nullptr || !cls->isDerivedFrom(AcDbObject::desc())) return nullptr;
  return cls;
}

ClassNames::ClassNames() {
  for (const wchar_t* record : kFormRecords) builtIn_.emplace(record, nullptr);
  const std::vector<std::wstring> keys = acrxClassDictionary->keys();
  for (const std::wstring& key : keys) {
    const AcRxClass* cls = registered(key);
    if (cls == nullptr || cls->dxfName()[0] == 0 || !cadhost::rx::isPlatformClass(cls)) continue;
    const bool tableRecord = cls->isDerivedFrom(AcDbSymbolTableRecord::desc());
    if (tableRecord && !isRecordOfAWrittenTable(cls)) continue;
    const bool readByName =
        byClassName(cls->name()) != nullptr && !tableRecord && !cls->isDerivedFrom(AcDbSymbolTable::desc());
    const auto [entry, first] = builtIn_.try_emplace(cls->dxfName(), readByName ? cls : nullptr);
    if (!first) entry->second = nullptr;  // a name of several classes
  }
  for (const std::wstring& key : keys) {
    const AcRxClass* cls = byClassName(key.c_str());
    if (cls == nullptr || cls->dxfName()[0] == 0 || isBuiltIn(cls->dxfName())) continue;
    custom_.push_back(cls);
    customByName_[cls->dxfName()].push_back(cls);
  }
}

bool ClassNames::isBuiltIn(std::wstring_view dxfName) const { return builtIn_.find(dxfName) != builtIn_.end(); }

const AcRxClass* ClassNames::builtInClass(std::wstring_view dxfName) const {
  const auto it = builtIn_.find(dxfName);
  return it != builtIn_.end() ? it->second : nullptr;
}

const AcRxClass* ClassNames::customClass(std::wstring_view dxfName) const {
  const std::vector<const AcRxClass*>& classes = customClassesNamed(dxfName);
  return classes.empty() ? nullptr : classes.front();
}

const std::vector<const AcRxClass*>& ClassNames::customClassesNamed(std::wstring_view dxfName) const {
  static const std::vector<const AcRxClass*> kNone;
  const auto it = customByName_.find(dxfName);
  return it != customByName_.end() ? it->second : kNone;
}

}  // namespace cadhost::db::file::detail
