// FQStringArray: registration and the list operations.
//
// FQStringArray: the ordered string list of the formwork names (repeats kept, remove takes the first). Readers stop
// at the first string that fails; a DWG count beyond the stream is refused.
#include "concrete/formwork/FQStringArray.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "rx/TextNoCase.h"

// Keeps an ordered list of strings behind a pointer that stays null until add stores the first
// one. Lookups go through find or getAt, and remove chains find to removeAt, so the first match
// goes. Removing the last string leaves an empty list in place, while clear drops the list itself;
// count is 0 either way.
ACRX_DEFINE_MEMBERS(FQStringArray);

void FQStringArray::rxInit() {
  RegisterClassOnce(gpDesc, L"FQStringArray", [] {
    return newAcRxClass(L"FQStringArray", L"MoRcObject", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &FQStringArray::createObject, L"FQSTRINGARRAY", L"M_STRINGARRAY_NAME");
  });
}

void FQStringArray::rxUninit() { UnregisterClass<FQStringArray>(); }

AcRxObject* FQStringArray::createObject() { return new (std::nothrow) FQStringArray(); }

FQStringArray::FQStringArray() = default;
FQStringArray::~FQStringArray() { clear(); }

int FQStringArray::queryFlag1(int) { return 1; }
int FQStringArray::queryFlag2(int) { return 1; }
Acad::ErrorStatus FQStringArray::modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) { return Acad::eOk; }
Acad::ErrorStatus FQStringArray::erasedNotify(AcDbObject*, Adesk::Boolean) { return Acad::eOk; }

Adesk::Int32 FQStringArray::count() const {
  assertReadEnabled();
  return strings_ != nullptr ? static_cast<Adesk::Int32>(strings_->size()) : 0;
}

// The pointer belongs to the stored string, so it must not be kept past a change to the list.
const ACHAR* FQStringArray::at(Adesk::Int32 index) const {
  const ACHAR* text = nullptr;
  return getAt(index, text) ? text : nullptr;
}

bool FQStringArray::add(const ACHAR* text) {
  assertWriteEnabled();
  if (text == nullptr || *text == 0) return false;
  if (strings_ == nullptr) strings_ = std::make_unique<std::vector<std::wstring>>();
  strings_->emplace_back(text);
  return true;
}

bool FQStringArray::remove(const ACHAR* text, bool exact) {
  assertWriteEnabled();
  Adesk::Int32 index = -1;
  // The && keeps the starting index of -1 from reaching removeAt when nothing matches.
  return find(text, index, exact) && removeAt(index);
}

bool FQStringArray::removeAt(Adesk::Int32 index) {
  assertWriteEnabled();
  // As unsigned, -1 becomes 4294967295, so one comparison refuses negative and too large indexes.
  // Without a list count is 0 and every index fails, which protects the dereference below.
  if (static_cast<Adesk::UInt32>(index) >= static_cast<Adesk::UInt32>(count())) return false;
  strings_->erase(strings_->begin() + index);
  return true;
}

// Scans from the front, so among repeats the lowest index wins; index is left untouched when
// nothing matches.
bool FQStringArray::find(const ACHAR* text, Adesk::Int32& index, bool exact) const {
  assertReadEnabled();
  if (strings_ == nullptr || text == nullptr) return false;
  for (std::size_t i = 0; i < strings_->size(); ++i) {
    const std::wstring& candidate = (*strings_)[i];
    const bool equal = exact ? candidate == text : cadhost::rx::equalsNoCase(candidate.c_str(), text);
    if (equal) {
      index = static_cast<Adesk::Int32>(i);
      return true;
    }
  }
  return false;
}

bool FQStringArray::getAt(Adesk::Int32 index, const ACHAR*& text) const {
  assertReadEnabled();
  if (strings_ == nullptr || static_cast<Adesk::UInt32>(index) >= static_cast<Adesk::UInt32>(strings_->size())) {
    return false;
  }
  // Set only on success; a failed call leaves the caller's pointer as it was.
  text = (*strings_)[static_cast<std::size_t>(index)].c_str();
  return true;
}

void FQStringArray::clear() { strings_.reset(); }
