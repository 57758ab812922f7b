// MaskItem: one code of a mask as the content-change dialog edits it: the name of the code for
// the user, its evaluated value, the code number and whether the user typed a value of his own.
// Lists of items cross into the dialog library by pointer as arrays of records stored by value,
// so the record keeps its field order and its character counts.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "base/AcArray.h"
#include "base/AdeskTypes.h"
#include "description/parts/MaskCodes.h"

struct MaskItem {
  // Characters of each text field, its closing NUL included.
  static constexpr std::size_t kTextCapacity = 100;
  // The most characters a label or a value holds.
  static constexpr std::size_t kMostCharacters = 99;

  wchar_t label[kTextCapacity] = {};  // the code's name (a resource string); empty when not loaded
  wchar_t value[kTextCapacity] = {};  // the evaluated value; "@" for the diameter sign
  Adesk::Int32 code = kMaskNoCode;    // the code number (0 for the diameter sign)
  bool overridden = false;            // the user entered a value of his own in `value`

  // Copies at most 99 characters of the text into the label or the value (null: empty).
  void setLabel(const wchar_t* text);
  void setValue(const wchar_t* text);
};

static_assert(sizeof(MaskItem::label) == MaskItem::kTextCapacity * sizeof(wchar_t));
static_assert(sizeof(MaskItem::value) == MaskItem::kTextCapacity * sizeof(wchar_t));
static_assert(offsetof(MaskItem, label) == 0);
static_assert(offsetof(MaskItem, value) == offsetof(MaskItem, label) + sizeof(MaskItem::label));
static_assert(offsetof(MaskItem, code) == offsetof(MaskItem, value) + sizeof(MaskItem::value));
static_assert(offsetof(MaskItem, overridden) == offsetof(MaskItem, code) + sizeof(Adesk::Int32));
static_assert(sizeof(bool) == 1);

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
