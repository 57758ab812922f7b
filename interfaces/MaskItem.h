// MaskItem: one code of a mask as the content-change dialog of the dialog library edits it: the
// code's name for the user, its evaluated value, the code number and whether the user typed a
// value of his own. Lists of items cross into the dialog library by pointer as arrays of records
// stored by value, so the record keeps its field order and its character counts.
#pragma once
#include <cstddef>
#include <type_traits>

#include "base/AdeskTypes.h"

struct MaskItem {
  // Characters of each text field, its closing NUL included.
  static constexpr std::size_t kTextCapacity = 100;
  // The most characters a label or a value holds.
  static constexpr std::size_t kMostCharacters = 99;
  // The code number of an item that stands for no code of the mask language (also the diameter
  // sign's).
  static constexpr Adesk::Int32 kNoCode = 0;

  wchar_t label[kTextCapacity] = {};  // the code's name (a resource string); empty when not loaded
  wchar_t value[kTextCapacity] = {};  // the evaluated value; "@" for the diameter sign
  Adesk::Int32 code = kNoCode;        // the code number (0 for the diameter sign)
  bool overridden = false;            // the user entered a value of his own in `value`

  // Copy at most kMostCharacters characters of the text into the label or the value (null:
  // empty). Their code is compiled once, into librebar.so (src/description/parts/MaskItems.cpp).
  void setLabel(const wchar_t* text);
  void setValue(const wchar_t* text);
};

static_assert(std::is_standard_layout_v<MaskItem>);
static_assert(sizeof(bool) == 1 && sizeof(Adesk::Int32) == 4);
static_assert(sizeof(MaskItem::label) == MaskItem::kTextCapacity * sizeof(wchar_t));
static_assert(sizeof(MaskItem::value) == MaskItem::kTextCapacity * sizeof(wchar_t));
static_assert(offsetof(MaskItem, label) == 0);
static_assert(offsetof(MaskItem, value) == offsetof(MaskItem, label) + sizeof(MaskItem::label));
static_assert(offsetof(MaskItem, code) == offsetof(MaskItem, value) + sizeof(MaskItem::value));
static_assert(offsetof(MaskItem, overridden) == offsetof(MaskItem, code) + sizeof(Adesk::Int32));
static_assert(sizeof(MaskItem) == offsetof(MaskItem, overridden) + alignof(Adesk::Int32));
