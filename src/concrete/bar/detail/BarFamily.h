// The number family of a bar definition (plain definitions in "MORC_BAR_DICT" with "ITEMS",
// the yard family in "MORC_YARD_DICT" with "ITEMSYARD"), the family's dictionary opened from
// the working database's named-object dictionary, and the statuses of the dictionary work.
#pragma once
#include <memory>
#include <string>

#include "common/status/Status.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "db/AcDbDictionary.h"

class MoRcBarDefinition;

namespace bar_detail {

// True for the yard family: a kind of "MoRcBarYardDefinition" (looked up by name; while that
// class is not registered no definition is of the yard family).
bool IsYardFamily(const MoRcBarDefinition& definition);
// "MORC_YARD_DICT" or "MORC_BAR_DICT".
const ACHAR* FamilyDictionaryName(const MoRcBarDefinition& definition);
// A handle on the family's list of used numbers in the working database. The yard handle
// throws MoRcException 15000/15001 when its list cannot be made.
std::unique_ptr<ItemNumberList> FamilyItemNumbers(const MoRcBarDefinition& definition);

// The number of a key: its leading decimal integer (blanks and a sign allowed; 0 without
// digits, and for a null key).
Adesk::Int32 KeyNumber(const wchar_t* key);

// Shows the assertion box with the host's text of the status, captioned "MoRcBarDefinition".
void ShowDictionaryFailure(Acad::ErrorStatus status);
void ShowDictionaryFailure(const wchar_t* message);

// Opens the family's dictionary in the mode through the working database's named-object
// dictionary (opened for read and closed again at once). A failure of either open shows the
// assertion box and answers 123; an entry that is not a dictionary answers 137.
Acad::ErrorStatus OpenFamilyDictionary(const MoRcBarDefinition& definition, AcDb::OpenMode mode,
                                       OpenedObject<AcDbDictionary>& dictionary);

// Texts compare as equal when both are absent or empty, or hold the same characters.
bool SameText(const wchar_t* a, const wchar_t* b);

}  // namespace bar_detail
