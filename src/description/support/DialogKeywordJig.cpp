// DialogKeywordJig: the prompt by the dialog's state, the point acquisition and the drag loop
// through the dialog's keyword.
#include "description/support/DialogKeywordJig.h"

// Choosing the prompt by the dialog's state at each acquisition, the code then lets the drag's
// final status decide whether to loop, which relies on the dialog's keyword standing first in the
// list.
AcEdJig::DragStatus DialogKeywordJig::acquireDialogPoint(bool dialogShown, const wchar_t* prompt,
                                                         const wchar_t* closedPrompt, const wchar_t* keywords,
                                                         AcGePoint3d& point) {
  const wchar_t* shown = dialogShown ? prompt : closedPrompt;
  if (shown != nullptr) setDispPrompt(shown);
  if (keywords != nullptr) setKeywordList(keywords);
  setUserInputControls(kPointInputControls);
  return acquirePoint(point);
}

AcEdJig::DragStatus DialogKeywordJig::dragThroughKeyword(OtherInput otherInput) {
  for (;;) {
    beforeDrag();
    const DragStatus status = drag();
    if (status == kKW1) {
      onDialogKeyword();
      continue;
    }
    // The first keyword has already looped back above, so kKW2 to kKW30 and Enter (kNull) remain;
    // other statuses return under either setting.
    const bool otherKeyword = status == kNull || (status > kKW1 && status <= kKW30);
    if (otherInput == OtherInput::kDragsOn && otherKeyword) continue;
    return status;
  }
}
