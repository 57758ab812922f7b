// Lookups of bar definitions by position number in the named-object dictionary's entries
// "MORC_BAR_DICT" (the default) and "MORC_YARD_DICT", and the renaming of their keys.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"

class AcDbDatabase;

// The dictionary entries and list keys of the two number families.
inline constexpr const ACHAR* kBarDictionaryName = L"MORC_BAR_DICT";
inline constexpr const ACHAR* kYardDictionaryName = L"MORC_YARD_DICT";
inline constexpr const ACHAR* kBarItemsKey = L"ITEMS";
inline constexpr const ACHAR* kYardItemsKey = L"ITEMSYARD";

// The id filed under `key` in the entry `dictionaryName` (null: "MORC_BAR_DICT") of the
// database's named-object dictionary. 124 without a database, 22 for a missing or empty key,
// 44 when the named-object dictionary cannot be opened, 32 when the entry is missing (another
// failure of the entry: its status), 22 when the key is not filed; otherwise 0, with `id`
// written when the key was found.
int FindDictionaryObject(const ACHAR* key, AcDbObjectId& id, AcDbDatabase* database,
                         const ACHAR* dictionaryName = nullptr);

// The same lookup in the host's working database, answering the entry's own status at the
// end: 0 found, 22 not found (also for an empty item), or another status; 44 and 32 as above.
int FindBarDefinitionByItem(const ACHAR* item, AcDbObjectId& id, const ACHAR* dictionaryName = nullptr);

// FindBarDefinitionByItem with the decimal text of the number.
int FindBarDefinitionByNumber(Adesk::Int32 number, AcDbObjectId& id, const ACHAR* dictionaryName = nullptr);

// In the working database's "MORC_BAR_DICT", renames the entry keyed by the text of
// oldNumbers[i] to the text of newNumbers[i], for every i of oldNumbers that newNumbers also
// has. Renames that fail are passed over; the list of used numbers is not changed. Nothing
// happens when the dictionaries cannot be opened.
void RenumberBarDictionaryKeys(AcArray<Adesk::Int32> oldNumbers, AcArray<Adesk::Int32> newNumbers);
