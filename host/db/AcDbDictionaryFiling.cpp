// Filing of dictionaries. DWG: the object part, Int32 entry count, then per entry the key
// (String) and the object (HardOwnershipId), every entry in order. DXF: subclass marker
// "AcDbDictionary", then per live entry group 3 (key) and 350 (object).
#include <algorithm>

#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {
// A damaged count must not size memory: entries are read one by one and stop at the
// first failure; only this many are reserved up front.
constexpr Adesk::Int32 kMaxReserved = 4096;
}  // namespace

Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
  Adesk::Int32 count = 0;
  if (filer->readInt32(&count) != Acad::eOk || count < 0) return filer->filerStatus();
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(std::min(count, kMaxReserved)));
  for (Adesk::Int32 i = 0; i < count; ++i) {
    ACHAR* key = nullptr;
    AcDbHardOwnershipId id;
    filer->readString(&key);
    filer->readHardOwnershipId(&id);
    if (filer->filerStatus() != Acad::eOk) {
      delete[] key;
      return filer->filerStatus();
    }
    entries.push_back({key != nullptr ? key : L"", id});
    delete[] key;
  }
  entries_ = std::move(entries);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeInt32(static_cast<Adesk::Int32>(entries_.size()));
  for (const Entry& e : entries_) {
    filer->writeString(e.key.c_str());
    filer->writeHardOwnershipId(e.id);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"AcDbDictionary")) return filer->filerStatus();
  std::vector<Entry> entries;
  std::wstring key;
  bool keyWithoutObject = false;  // a key read, its object not yet
  while (!filer->atEndOfObject()) {
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
    if (item.restype == 3) {
      key = item.resval.rstring != nullptr ? item.resval.rstring : L"";
      keyWithoutObject = true;
    } else if (item.restype == 350 || item.restype == 360) {
      AcDbObjectId id;
      acdbGetObjectId(id, item.resval.rlname);
      if (!id.isNull()) entries.push_back({key, id});  // an entry naming no object (handle 0) is dropped
      keyWithoutObject = false;
    } else {
      filer->pushBackItem();  // not ours: the next level reads it
      // A key that no object follows is no entry: refused, the group after it first, so that
      // a drawing file keeps both as groups the class does not read (written back after the
      // entries, where they read the same way again) instead of losing the key.
      if (keyWithoutObject && item.restype != AcDb::kDxfSubclass && item.restype < AcDb::kDxfXdAsciiString) {
        return filer->setError(Acad::eBadDxfSequence, L"a dictionary key without its object");
      }
      break;
    }
  }
  if (keyWithoutObject && filer->atEndOfObject()) {
    return filer->setError(Acad::eBadDxfSequence, L"a dictionary key without its object");
  }
  entries_ = std::move(entries);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbDictionary");
  for (const Entry& e : entries_) {
    if (e.id.isNull() || e.id.isErased()) continue;
    filer->writeString(static_cast<AcDb::DxfCode>(3), e.key.c_str());
    filer->writeObjectId(static_cast<AcDb::DxfCode>(350), e.id);
  }
  return filer->filerStatus();
}
