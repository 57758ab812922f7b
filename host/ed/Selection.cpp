// The current selection set: the running command's selection, else the pick-first set.
#include "ed/AcEdSelection.h"

#include "ed/detail/EditorState.h"
#include "ed/input/detail/SelectionSetStore.h"

// Answers the objects in the current selection and replaces the pick-first set. While CMDNAMES is
// not empty the command's selection is the answer, even when it holds nothing; the pick-first set
// is not used as a fallback.
Acad::ErrorStatus acedGetCurrentSelectionSet(AcDbObjectIdArray& ids) {
  const cadhost::ed::detail::EditorState& state = cadhost::ed::detail::editorState();
  ids = state.commandNames.empty() ? state.pickFirst : state.commandSelection;
  return Acad::eOk;
}

int acedSSSetFirst(const ads_name pickFirstSet, const ads_name /*unused*/) {
  if (pickFirstSet == nullptr) {
    cadhost::ed::detail::commandStateChanged();
    cadhost::ed::detail::editorState().pickFirst.removeAll();
    return RTNORM;
  }
  const cadhost::ed::input::detail::SelectionSetData* set = cadhost::ed::input::detail::findSet(pickFirstSet);
  // An unknown set is refused before the serial or the pick-first set changes.
  if (set == nullptr) return RTERROR;
  cadhost::ed::detail::commandStateChanged();
  cadhost::ed::detail::editorState().pickFirst = set->ids();
  return RTNORM;
}
