// CutElementRecord: what a cut view recorded of one changed element (a placed bar or a bar
// row) and hands to the element's bar cut as the first context entry of its update: the
// element's id, the command under which the change was recorded (or none) and whether the
// selection then held whole formworks.
#pragma once
#include <optional>
#include <string>

#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"

struct CutElementRecord {
  AcDbObjectId elementId;
  std::optional<std::wstring> commandName;
  // Stands for IsFormworkSelectionComplete at the time of recording.
  Adesk::UInt8 formworkFlag = 0;

  // The wide-string comparison of the recorded name with the text (0 when equal); -1 when
  // nothing was recorded.
  int compareName(const wchar_t* text) const {
    if (!commandName) return -1;
    return commandName->compare(text != nullptr ? text : L"");
  }
};
