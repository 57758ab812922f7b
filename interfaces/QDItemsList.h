// QDItemsList: the candidate list of a variable-length bar that the system hands to the bar
// module's "SelectQDPosNum": a singly linked list of rows built head first, each row with a
// position number, the bar diameter, the candidate's length, the grade and the names of the
// formworks where the set is placed. The list belongs to its maker: destroying the head
// releases every row and both texts of each. The row layout is shared with the module.
#pragma once
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>

#include "base/AdeskTypes.h"

class QDItemsList {
 public:
  QDItemsList() = default;
  QDItemsList(const QDItemsList&) = delete;
  QDItemsList& operator=(const QDItemsList&) = delete;
  virtual ~QDItemsList() {
    std::free(grade);
    std::free(elements);
    // The rows after this one, released one by one so that a long list needs no deep recursion.
    QDItemsList* row = next;
    next = nullptr;
    while (row != nullptr) {
      QDItemsList* following = row->next;
      row->next = nullptr;
      delete row;
      row = following;
    }
  }

  // Fills this row; the texts are copied (null stays null).
  void setValues(Adesk::Int32 rowNumber, double rowDiameter, double rowLength, const wchar_t* rowGrade,
                 const wchar_t* rowElements) {
    number = rowNumber;
    diameter = rowDiameter;
    length = rowLength;
    replaceText(grade, rowGrade);
    replaceText(elements, rowElements);
  }
  // Appends a new row at the end of the list and answers it (null when it cannot be made).
  QDItemsList* append() {
    QDItemsList* last = this;
    while (last->next != nullptr) last = last->next;
    last->next = new (std::nothrow) QDItemsList();
    return last->next;
  }

  Adesk::Int32 number = 0;
  double diameter = 0.0;
  double length = 0.0;
  wchar_t* grade = nullptr;     // owned (malloc'ed)
  wchar_t* elements = nullptr;  // owned (malloc'ed)
  QDItemsList* next = nullptr;

 private:
  static void replaceText(wchar_t*& slot, const wchar_t* text) {
    std::free(slot);
    slot = nullptr;
    if (text == nullptr) return;
    const std::size_t size = (std::wcslen(text) + 1) * sizeof(wchar_t);
    slot = static_cast<wchar_t*>(std::malloc(size));
    if (slot != nullptr) std::memcpy(slot, text, size);
  }
};
