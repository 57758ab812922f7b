// The candidate list that the bar module's "SelectQDPosNum" (MoRcBar.dll) shows: one row per
// base definition of a variable-length set that a new set may join. The system builds the
// list and owns it; the module reads the rows field by field and answers the chosen number.
// Shared by the system's caller (the variable-bar maker) and by whatever module stands under
// that name, so the row layout is declared once.
#pragma once
#include <cstdint>
#include <cwchar>

#include "win/WinApi.h"

// One row; the head row is the list. Destroying the head releases every row and their texts.
class QDItemsList {
 public:
  QDItemsList() = default;
  QDItemsList(const QDItemsList&) = delete;
  QDItemsList& operator=(const QDItemsList&) = delete;
  virtual ~QDItemsList() {
    // Released row by row, so that a long list never recurses.
    QDItemsList* row = next;
    next = nullptr;
    while (row != nullptr) {
      QDItemsList* following = row->next;
      row->next = nullptr;
      delete row;
      row = following;
    }
    delete[] grade;
    delete[] elements;
  }

  // Fills this row with the values; the texts are copied (null stays null).
  void setValues(std::int32_t rowNumber, double rowDiameter, double rowLength, const wchar_t* rowGrade,
                 const wchar_t* rowElements) {
    number = rowNumber;
    diameter = rowDiameter;
    length = rowLength;
    replaceText(grade, rowGrade);
    replaceText(elements, rowElements);
  }

  // Appends a new row after the last one and answers it.
  QDItemsList* append() {
    QDItemsList* last = this;
    while (last->next != nullptr) last = last->next;
    last->next = new QDItemsList();
    return last->next;
  }

  // The fields, in the order the module reads them.
  std::int32_t number = 0;
  double diameter = 0.0;
  double length = 0.0;
  wchar_t* grade = nullptr;
  wchar_t* elements = nullptr;
  QDItemsList* next = nullptr;

 private:
  static void replaceText(wchar_t*& slot, const wchar_t* text) {
    delete[] slot;
    slot = nullptr;
    if (text == nullptr) return;
    const std::size_t size = std::wcslen(text) + 1;
    slot = new wchar_t[size];
    std::wmemcpy(slot, text, size);
  }
};

namespace bar_module {
constexpr const wchar_t* kFileName = L"MoRcBar.dll";
constexpr const char* kSelectQDPosNumName = "SelectQDPosNum";
// SelectQDPosNum(owner window, head of the candidate list) -> the chosen position number;
// 0 or below chooses none.
using SelectQDPosNumProc = std::int32_t (*)(HWND owner, QDItemsList* candidates);
}  // namespace bar_module
