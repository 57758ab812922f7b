// One row of the bar choice list: made and deleted by MoShDescription.arx, read by its dialog
// library MoShDescription.dll at fixed offsets (56 bytes: the virtual table, then the fields in
// this order). Its only virtual operation is the destructor, which frees the two texts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <cwchar>

struct BarListItem {
  BarListItem() = default;
  BarListItem(const BarListItem&) = delete;
  BarListItem& operator=(const BarListItem&) = delete;
  virtual ~BarListItem() {
    delete[] text1;
    delete[] text2;
  }

  // Each setter frees the old copy and keeps a copy of the new text (null stays null).
  void setText1(const wchar_t* text) { replace(text1, text); }
  void setText2(const wchar_t* text) { replace(text2, text); }

  std::int32_t kind = 0;        // 0 in this system (the list shows 0 "B", 1 "N", others "P")
  std::int32_t itemNumber = 0;  // position number of the bar definition
  std::int32_t viewKind = 0;    // 0 perpendicular, 1 parallel, 2 general ("E", "A", "L")
  std::int32_t reserved = 0;
  double diameter = 0.0;        // as listed: a cut's in millimetres, a placed bar's for display
  double length = 0.0;          // the same conversions
  wchar_t* text1 = nullptr;     // the definition's first name part, or null
  wchar_t* text2 = nullptr;     // the definition's name, or null

 private:
  static void replace(wchar_t*& field, const wchar_t* text) {
    delete[] field;
    field = nullptr;
    if (text == nullptr) return;
    const std::size_t length = std::wcslen(text);
    field = new wchar_t[length + 1];
    std::wmemcpy(field, text, length + 1);
  }
};

// The offsets the dialog library reads (the virtual table takes the first 8 bytes).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(BarListItem, kind) == 8);
static_assert(offsetof(BarListItem, itemNumber) == 12);
static_assert(offsetof(BarListItem, viewKind) == 16);
static_assert(offsetof(BarListItem, reserved) == 20);
static_assert(offsetof(BarListItem, diameter) == 24);
static_assert(offsetof(BarListItem, length) == 32);
static_assert(offsetof(BarListItem, text1) == 40);
static_assert(offsetof(BarListItem, text2) == 48);
#pragma GCC diagnostic pop
static_assert(sizeof(BarListItem) == 56);
