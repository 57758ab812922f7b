// DialogKeywordJig: the base of the jigs that drag while a modeless dialog of the dialog library
// may be open (the description jig and the row and arc dimension's jigs). Such a dialog acts on
// the drag by typing its keyword "MORC" into the running prompt; the jig runs its keyword action
// and drags on. The base holds what these jigs share: the prompt chosen by whether the dialog is
// shown, the point acquisition with its input controls, the drag loop through the keyword, and
// the guard that shows an exception of the platform's calls in the assertion box and drags on.
#pragma once
#include "common/errors/AssertionBox.h"
#include "ed/jig/AcEdJig.h"
#include "ge/AcGePoint3d.h"

class DialogKeywordJig : public AcEdJig {
 public:
  // The keyword the modeless dialogs type into the running prompt.
  static constexpr const wchar_t* kDialogKeyword = L"MORC";
  // Null response accepted (2) and any blank ends the input (512).
  static constexpr UserInputControls kPointInputControls =
      UserInputControls(kNullResponseAccepted | kAnyBlankTerminatesInput);
  // What the drag loop does with Enter and the keywords after the first.
  enum class OtherInput { kEndsTheDrag, kDragsOn };

 protected:
  // Shows `prompt` while the dialog is shown and `closedPrompt` while it is not (a null prompt
  // leaves the one shown), sets the keyword list when there is one and the point input
  // controls, and acquires a point.
  DragStatus acquireDialogPoint(bool dialogShown, const wchar_t* prompt, const wchar_t* closedPrompt,
                                const wchar_t* keywords, AcGePoint3d& point);

  // Drags (beforeDrag first, each time) until the drag ends otherwise than by the dialog's
  // keyword, the first of the list: each time it came, onDialogKeyword runs and the drag starts
  // again; with kDragsOn so does Enter or another keyword. Answers the status that ended it.
  DragStatus dragThroughKeyword(OtherInput otherInput);
  // What the dialog's keyword does.
  virtual void onDialogKeyword() = 0;
  // Prepares each drag of the loop; nothing by default.
  virtual void beforeDrag() {}

  // The guard of the platform's calls: an exception of `sample` shows the assertion box
  // "Exception in sampler" (`source` as path and caption) and the sample is no change; an
  // exception of `refresh` shows `message` the same way. The update always answers true.
  template <class Sample>
  DragStatus guardedSample(Sample&& sample, const wchar_t* source) {
    try {
      return sample();
    } catch (...) {
      FQ_ASSERTION_BOX(L"Exception in sampler", source, source);
      return kNoChange;
    }
  }
  template <class Refresh>
  Adesk::Boolean guardedUpdate(Refresh&& refresh, const wchar_t* message, const wchar_t* source) {
    try {
      refresh();
    } catch (...) {
      FQ_ASSERTION_BOX(message, source, source);
    }
    return Adesk::kTrue;
  }
};
