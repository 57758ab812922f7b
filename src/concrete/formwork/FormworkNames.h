// The names of the formworks of a drawing: one FQStringArray under "FQ_FORMWORK_NAMES" in the
// named-object dictionary holds the names in use, so that no two formworks share one. A copy
// gets a free name made by numbering, and the cuts of one formwork get distinct names by the
// same rule. Registering, freeing and testing compare exactly; making a copy's name compares
// without case. Everything works on the host's working database.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

class AcDbIdMapping;

// The named-object dictionary key of the name list.
inline constexpr const ACHAR* kFormworkNamesKey = L"FQ_FORMWORK_NAMES";
// Numbers a copy's name tries, from one above the name's own number while below this.
inline constexpr Adesk::Int32 kFormworkNameNumberLimit = 9999;

// Adds the name to the list, making the list on first use. False when it is listed already
// (exact comparison), when the entry is not a string list or the dictionary cannot be opened.
// An empty name answers true and is not stored.
bool RegisterFormworkName(const ACHAR* name);
// Removes the name (exact comparison); false when it is not listed or the list is missing.
bool FreeFormworkName(const ACHAR* name);
// Purges the list, then tells whether the name is listed (exact comparison).
bool IsFormworkNameUsed(const ACHAR* name);

// Cuts the decimal digits off the end of the text (never its first character) and answers
// their value; 0 when there are none. A value beyond Int32 saturates at its largest value.
Adesk::Int32 StripTrailingNumber(std::wstring& text);
// The base of the name followed by its trailing number + 1 (at least 1): Cut → Cut1,
// Cut9 → Cut10, Cut0 → Cut1.
std::wstring NextCutName(const std::wstring& name);
// The name for a copy: when the list holds the name (without case), the base followed by the
// first number from the name's own number + 1 (at least 1) below 9999 that the list does not
// hold (without case). In every other case the name itself; none for none.
std::optional<std::wstring> UniqueFormworkName(const ACHAR* name);

// Appends every listed name; answers the status of opening the named-object dictionary.
Acad::ErrorStatus GetFormworkNames(std::vector<std::wstring>& names);
// Removes every listed name that no formwork of model space bears exactly.
void PurgeFormworkNames();
// Replaces `ids` by the formworks of model space (erased ones skipped). With names, answers
// their names in the order met, each followed by "\n"; none when there is no name, or when the
// block table or model space cannot be opened.
std::optional<std::wstring> CollectModelSpaceFormworks(AcDbObjectIdArray& ids, bool withNames);
// Under a block write-out (clone context 7) takes the source drawing's name list along into
// the target drawing; nothing in any other context. Answers the status of the source's
// dictionary open (0 when nothing is done).
Acad::ErrorStatus CopyFormworkNamesToWblock(AcDbIdMapping& mapping);
