// The current selection set: the running command's selection, else the pick-first set.
#include "ed/AcEdSelection.h"

#include "ed/detail/EditorState.h"

Acad::ErrorStatus acedGetCurrentSelectionSet(AcDbObjectIdArray& ids) {
  const cadhost::ed::detail::EditorState& state = cadhost::ed::detail::editorState();
  ids = state.commandNames.empty() ? state.pickFirst : state.commandSelection;
  return Acad::eOk;
}

int acedSSSetFirst(const ads_name pickFirstSet, const ads_name /*unused*/) {
  if (pickFirstSet != nullptr) return RTERROR;
  cadhost::ed::detail::editorState().pickFirst.removeAll();
  return RTNORM;
}
