// The lines a description or a dimension adds to LIST after the platform's listing, indented
// as a bar's listing is.
#include "description/support/DescriptionSupport.h"
#include "ed/AcEdOutput.h"
#include "gi/TextCodes.h"

void ListLine(const wchar_t* label, const wchar_t* text) {
  // The text as the screen shows it: "%%c10" reads "∅10".
  const std::wstring shown = cadhost::gi::interpretTextCodes(text, -1, /*raw=*/false);
  acutPrintf(L"\n%14s %s : %s", L"", label, shown.c_str());
}

void ListObjects(const wchar_t* label, const AcDbObjectIdArray& ids) {
  std::wstring text;
  for (const AcDbObjectId& id : ids) {
    // An erased object is not listed: the drawing saved and opened again no longer holds it.
    if (id.isNull() || id.isErased()) continue;
    if (!text.empty()) text += L' ';
    text += L'#' + id.handle().text();
  }
  ListLine(label, text.empty() ? L"none" : text.c_str());
}
