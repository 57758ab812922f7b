// The number family of a bar definition, its dictionary and the failure box of the dictionary
// work (see BarFamily.h).
#include "concrete/bar/detail/BarFamily.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "common/errors/AssertionBox.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "db/AcDbDatabase.h"
#include "rx/AcRxClass.h"

namespace bar_detail {

namespace {
constexpr const wchar_t* kCaption = L"MoRcBarDefinition";
}  // namespace

bool IsYardFamily(const MoRcBarDefinition& definition) {
  // Looked up on each call, so registering the class later takes effect at once; isKindOf also
  // accepts classes derived from it.
  const AcRxClass* yard = acrxFindClass(L"MoRcBarYardDefinition");
  return yard != nullptr && definition.isKindOf(yard);
}

const ACHAR* FamilyDictionaryName(const MoRcBarDefinition& definition) {
  return IsYardFamily(definition) ? kYardDictionaryName : kBarDictionaryName;
}

std::unique_ptr<ItemNumberList> FamilyItemNumbers(const MoRcBarDefinition& definition) {
  if (IsYardFamily(definition)) return std::make_unique<YardItemNumberList>();
  return std::make_unique<ItemNumberList>();
}

Adesk::Int32 KeyNumber(const wchar_t* key) {
  if (key == nullptr) return 0;
  // Parsing stops at the first character that is no digit, so "12a" gives 12. The wide type lets
  // the clamp act before narrowing: "3000000000" becomes 2147483647 instead of wrapping to a
  // negative number.
  const long long number = std::wcstoll(key, nullptr, 10);
  return static_cast<Adesk::Int32>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

void ShowDictionaryFailure(const wchar_t* message) {
  // The empty wide literal joins with __FILE__ and makes the whole file name a wide string.
  FQ_ASSERTION_BOX(message, L"" __FILE__, kCaption);
}

void ShowDictionaryFailure(Acad::ErrorStatus status) { ShowDictionaryFailure(acadErrorStatusText(status)); }

Acad::ErrorStatus OpenFamilyDictionary(const MoRcBarDefinition& definition, AcDb::OpenMode mode,
                                       OpenedObject<AcDbDictionary>& dictionary) {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) {
    // A missing database gives the same status as a failed open, so only the box tells the two
    // apart.
    ShowDictionaryFailure(Acad::eNoDatabase);
    return status::kEqualSearchStopped;
  }
  AcDbDictionary* namedObjects = nullptr;
  Acad::ErrorStatus es = database->getNamedObjectsDictionary(namedObjects, AcDb::kForRead);
  if (es != Acad::eOk) {
    ShowDictionaryFailure(es);
    return status::kEqualSearchStopped;
  }
  AcDbObject* entry = nullptr;
  es = namedObjects->getAt(FamilyDictionaryName(definition), entry, mode);
  // Closed before the status is tested, so that no return below leaves it open.
  namedObjects->close();
  if (es != Acad::eOk) {
    ShowDictionaryFailure(es);
    return status::kEqualSearchStopped;
  }
  AcDbDictionary* family = AcDbDictionary::cast(entry);
  if (family == nullptr) {
    // The cast failed but the entry is still open, and no guard holds it yet, so it must be closed
    // here. No box is shown in this case.
    entry->close();
    return status::kEntryMissing;
  }
  dictionary.adopt(family);
  return Acad::eOk;
}

bool SameText(const wchar_t* a, const wchar_t* b) {
  // wcscmp must not be given null, hence the empty text in its place. Case counts: "A1" and "a1"
  // differ.
  return std::wcscmp(a != nullptr ? a : L"", b != nullptr ? b : L"") == 0;
}

}  // namespace bar_detail
