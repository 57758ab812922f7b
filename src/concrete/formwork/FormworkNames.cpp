// The drawing's list of formwork names and the numbering of copies' and cuts' names.
//
// The drawing's name list "FQ_FORMWORK_NAMES" (RegisterFormworkName, FreeFormworkName, IsFormworkNameUsed,
// PurgeFormworkNames, GetFormworkNames, CollectModelSpaceFormworks), the numbering of copies' and cuts' names
// (StripTrailingNumber saturating long digit runs, NextCutName, UniqueFormworkName below 9999) and
// CopyFormworkNamesToWblock (block write-out only).
#include "concrete/formwork/FormworkNames.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "common/database/OpenedObject.h"
#include "concrete/bar/BlockEntityWalker.h"
#include "concrete/formwork/FQStringArray.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/clone/AcDbIdMapping.h"
#include "rx/TextNoCase.h"

namespace {

// The result may be null when no drawing is current; OpenNamedObjects accepts that. As a default
// argument there it is evaluated at each call, so each operation uses the database that is current
// at that moment.
AcDbDatabase* WorkingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// Opens the drawing's named-object dictionary in `mode` into the guard.
void OpenNamedObjects(OpenedObject<AcDbDictionary>& dictionary, AcDb::OpenMode mode,
                      AcDbDatabase* database = WorkingDatabase()) {
  // With a null database the guard stays closed, so the callers' test of the dictionary covers
  // both a missing drawing and a failed open.
  if (database != nullptr) dictionary.open(database->namedObjectsDictionaryId(), mode);
}

// Opens the name list under the dictionary in `mode` into the guard; it stays closed when the
// entry is missing or is another kind of object.
void OpenNameList(OpenedObject<FQStringArray>& list, const AcDbDictionary& dictionary, AcDb::OpenMode mode) {
  AcDbObjectId id;
  if (dictionary.getAt(kFormworkNamesKey, id) == Acad::eOk) list.open(id, mode);
}

// Accepts ASCII digits only, which StripTrailingNumber relies on when it subtracts L'0' to get 0
// to 9.
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool Listed(const FQStringArray& list, const std::wstring& name, bool exact) {
  Adesk::Int32 index = -1;
  return list.find(name.c_str(), index, exact);
}

}  // namespace

// The dictionary is opened for read and upgraded only when the list must be made; adding to an
// existing list needs write access to the list alone.
bool RegisterFormworkName(const ACHAR* name) {
  OpenedObject<AcDbDictionary> dictionary;
  OpenNamedObjects(dictionary, AcDb::kForRead);
  if (!dictionary) return false;
  // Comes after the dictionary test, so even an empty or null name answers false without a
  // drawing. Otherwise such names are never listed and cannot collide.
  if (name == nullptr || *name == 0) return true;
  // Tests for the key, not for a usable list: an entry of another kind falls through to the open
  // below, which leaves the guard closed, and is not overwritten.
  if (!dictionary->has(kFormworkNamesKey)) {
    auto list = std::make_unique<FQStringArray>();
    list->add(name);
    // A failed upgrade does not matter when the dictionary is already open for write.
    if (dictionary->upgradeOpen() != Acad::eOk && !dictionary->isWriteEnabled()) return false;
    AcDbObjectId listId;
    if (dictionary->setAt(kFormworkNamesKey, list.get(), listId) != Acad::eOk) return false;
    // Once setAt succeeds the database owns the list, so it is closed, not deleted. On the failure
    // paths above, the unique_ptr still deletes it.
    list.release()->close();
    dictionary->downgradeOpen();
    return true;
  }
  OpenedObject<FQStringArray> list;
  OpenNameList(list, *dictionary, AcDb::kForWrite);
  // Being exact, this lets "W1" and "w1" stand side by side, although UniqueFormworkName treats
  // them as the same name.
  if (!list || Listed(*list, name, /*exact=*/true)) return false;
  return list->add(name);
}

bool FreeFormworkName(const ACHAR* name) {
  OpenedObject<AcDbDictionary> dictionary;
  OpenNamedObjects(dictionary, AcDb::kForRead);
  if (!dictionary || name == nullptr) return false;
  OpenedObject<FQStringArray> list;
  OpenNameList(list, *dictionary, AcDb::kForWrite);
  return list && list->remove(name, /*exact=*/true);
}

bool IsFormworkNameUsed(const ACHAR* name) {
  // Drops names that no formwork bears any more, such as those setName leaves behind, so this
  // query can change the drawing. It must run before the guards below open, because it opens the
  // same list for write itself.
  PurgeFormworkNames();
  OpenedObject<AcDbDictionary> dictionary;
  OpenNamedObjects(dictionary, AcDb::kForRead);
  if (!dictionary || name == nullptr) return false;
  OpenedObject<FQStringArray> list;
  OpenNameList(list, *dictionary, AcDb::kForWrite);
  return list && Listed(*list, name, /*exact=*/true);
}

Adesk::Int32 StripTrailingNumber(std::wstring& text) {
  std::size_t start = text.size();
  while (start > 1 && IsDigit(text[start - 1])) --start;
  // The loop stops at the first character; a text of digits only is then taken whole: "12" leaves
  // an empty text and answers 12, while "A7" leaves "A".
  if (start == 1 && !text.empty() && IsDigit(text[0])) start = 0;
  // Digits come from drawing text: a long run saturates instead of overflowing.
  constexpr std::int64_t kLargest = std::numeric_limits<Adesk::Int32>::max();
  // 64 bits hold the largest step, 2147483647 * 10 + 9, before min cuts it back.
  std::int64_t value = 0;
  for (std::size_t i = start; i < text.size(); ++i) value = std::min(kLargest, value * 10 + (text[i] - L'0'));
  text.erase(start);
  return static_cast<Adesk::Int32>(value);
}

std::wstring NextCutName(const std::wstring& name) {
  std::wstring base = name;
  // Leading zeros are lost with the number: "Cut007" gives "Cut" and 7, hence "Cut8". The 64-bit
  // type keeps number + 1 from wrapping at the Int32 limit.
  const std::int64_t number = StripTrailingNumber(base);
  const std::int64_t next = std::min<std::int64_t>(std::max<std::int64_t>(number + 1, 1),
                                                   std::numeric_limits<Adesk::Int32>::max());
  return base + std::to_wstring(next);
}

// Only proposes a name and reserves nothing; the caller still has to register it. With "W3" and
// "W4" listed, "w3" skips "w4" and gives "w5".
std::optional<std::wstring> UniqueFormworkName(const ACHAR* name) {
  if (name == nullptr) return std::nullopt;
  const std::wstring source = name;
  OpenedObject<AcDbDictionary> dictionary;
  OpenNamedObjects(dictionary, AcDb::kForRead);
  if (!dictionary) return source;
  OpenedObject<FQStringArray> list;
  OpenNameList(list, *dictionary, AcDb::kForRead);
  if (!list || !Listed(*list, source, /*exact=*/false)) return source;
  // The listed names once in their folded form: a full list is not walked per number tried.
  std::unordered_set<std::wstring> folded;
  for (Adesk::Int32 i = 0; i < list->count(); ++i) folded.insert(cadhost::rx::upperNoLocale(list->at(i)));
  std::wstring base = source;
  const std::int64_t number = StripTrailingNumber(base);
  // The last number tried is 9998, so a listed name already numbered 9998 or higher gets no try
  // and comes back unchanged.
  for (std::int64_t i = std::max<std::int64_t>(number + 1, 1); i < kFormworkNameNumberLimit; ++i) {
    std::wstring candidate = base + std::to_wstring(i);
    if (!folded.contains(cadhost::rx::upperNoLocale(candidate))) return candidate;
  }
  return source;
}

Acad::ErrorStatus GetFormworkNames(std::vector<std::wstring>& names) {
  OpenedObject<AcDbDictionary> dictionary;
  OpenNamedObjects(dictionary, AcDb::kForRead);
  // A closed guard with eNullObjectId is reported as having no database; other failures keep their
  // own status. A missing list is no error and adds nothing.
  if (!dictionary) return dictionary.status() == Acad::eNullObjectId ? Acad::eNoDatabase : dictionary.status();
  OpenedObject<FQStringArray> list;
  OpenNameList(list, *dictionary, AcDb::kForRead);
  if (list) {
    for (Adesk::Int32 i = 0; i < list->count(); ++i) names.emplace_back(list->at(i));
  }
  return Acad::eOk;
}

// `ids` is filled whatever the answer: none can also mean that formworks were found but bear no
// name, or that names were not asked for.
std::optional<std::wstring> CollectModelSpaceFormworks(AcDbObjectIdArray& ids, bool withNames) {
  ids.setLogicalLength(0);
  BlockEntityWalker walker;
  if (!walker.isValid()) return std::nullopt;
  std::wstring joined;
  bool anyName = false;
  for (; !walker.done(); walker.step()) {
    AcDbObjectId id;
    // The loop header does the stepping, so `continue` still moves on to the next entity.
    if (walker.entityId(id, /*stepAfter=*/false) != Acad::eOk) continue;
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
    if (!entity || !entity->isKindOf(MoRcFormwork::desc())) continue;
    ids.append(id);
    const ACHAR* name = static_cast<MoRcFormwork*>(entity.get())->name();
    if (withNames && name != nullptr) {
      // The line break also follows the last name, so PurgeFormworkNames can split the text
      // without treating the tail apart.
      joined += name;
      joined += L'\n';
      anyName = true;
    }
  }
  if (!anyName) return std::nullopt;
  return joined;
}

void PurgeFormworkNames() {
  AcDbObjectIdArray formworks;
  const std::optional<std::wstring> joined = CollectModelSpaceFormworks(formworks, /*withNames=*/true);
  std::vector<std::wstring> borne;
  // Without any named formwork `borne` stays empty, and every listed name is removed below.
  if (joined) {
    std::size_t start = 0;
    for (std::size_t end = joined->find(L'\n'); end != std::wstring::npos; end = joined->find(L'\n', start)) {
      borne.push_back(joined->substr(start, end - start));
      start = end + 1;
    }
  }
  OpenedObject<AcDbDictionary> dictionary;
  OpenNamedObjects(dictionary, AcDb::kForRead);
  if (!dictionary) return;
  OpenedObject<FQStringArray> list;
  OpenNameList(list, *dictionary, AcDb::kForWrite);
  if (!list) return;
  std::vector<Adesk::Int32> marked;
  for (Adesk::Int32 i = 0; i < list->count(); ++i) {
    if (std::find(borne.begin(), borne.end(), list->at(i)) == borne.end()) marked.push_back(i);
  }
  Adesk::Int32 removed = 0;
  // The indices ascend and each removal moves later entries down by one: for 1 and 3, entry 1 goes
  // first, then 3 - 1 = 2. Only successful removals count towards the shift.
  for (const Adesk::Int32 index : marked) {
    if (list->removeAt(index - removed)) ++removed;
  }
}

Acad::ErrorStatus CopyFormworkNamesToWblock(AcDbIdMapping& mapping) {
  if (mapping.deepCloneContext() != AcDb::kDcWblock) return Acad::eOk;
  AcDbDatabase* source = nullptr;
  AcDbDatabase* target = nullptr;
  if (mapping.origDb(source) != Acad::eOk || mapping.destDb(target) != Acad::eOk || source == nullptr ||
      target == nullptr) {
    return Acad::eNoDatabase;
  }
  OpenedObject<AcDbDictionary> dictionary;
  // Reads from the mapping's source database, which need not be the working one.
  OpenNamedObjects(dictionary, AcDb::kForRead, source);
  if (!dictionary) return dictionary.status();
  OpenedObject<FQStringArray> list;
  OpenNameList(list, *dictionary, AcDb::kForRead);
  if (!list) return Acad::eOk;
  AcDbObject* clone = nullptr;
  list->wblockClone(target, clone, mapping, /*isPrimary=*/Adesk::kFalse);
  // A clone comes back open and must be closed here; it stays null when none was made.
  if (clone != nullptr) clone->close();
  return Acad::eOk;
}
