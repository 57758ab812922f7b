// The mask items of a description: the record MaskItem (interfaces/MaskItem.h: its fields,
// capacities and layout, which the dialog library shares), its list, and a mask rebuilt from
// the items the user changed.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "base/AcArray.h"
#include "base/AdeskTypes.h"
#include "description/parts/MaskCodes.h"
#include "interfaces/MaskItem.h"

// The mask-language's "no code" is the record's.
static_assert(kMaskNoCode == MaskItem::kNoCode);

// The items of one mask, in the order of its codes.
using MaskItemList = AcArray<MaskItem>;

// Limits of a mask rebuilt from its items: the whole text, and each literal piece between codes.
inline constexpr std::size_t kMostRebuiltMaskCharacters = 255;
inline constexpr std::size_t kMostRebuiltLiteralCharacters = 103;

// The mask with the codes whose item is overridden replaced by the item's value (only "@" for
// a value that begins with "@"); every other code is written back as it was, "&P" for the
// diameter sign. The first item of a code number stands for every occurrence of it; every
// code-0 text (the diameter sign, an "&" before a character that starts no code, "&A", "&D" or
// "&L" without a digit) goes with the first item of code 0. Leading blanks of the mask are
// skipped; literal pieces are cut to 103 characters and the result to 255. A null mask gives
// an empty text.
std::wstring ApplyMaskItems(const MaskItemList& items, const wchar_t* mask);
// The same into an owned text, which is replaced.
void ApplyMaskItems(const MaskItemList& items, const wchar_t* mask, OwnedText& output);
