// The interactive object selection that acedSSGet and the standard commands share: items
// from the input queue pick entities, open windows and polygons, or name selection
// keywords, until Enter.
#pragma once
#include <string>
#include <vector>

#include "ed/input/AcEdSelectionSets.h"
#include "ed/input/detail/Keywords.h"
#include "ed/input/detail/SelectionFilter.h"
#include "ed/input/detail/SelectionSetStore.h"

namespace cadhost::ed::input::detail {

struct SelectRequest {
  std::wstring prompt = L"\nSelect objects: ";
  std::wstring removePrompt = L"\nRemove objects: ";
  bool single = false;                       // one pick or one window ends the selection
  const SelectionFilter* filter = nullptr;   // null: everything
  KeywordList keywords;                      // handed to the callback
  AcEdSSGetKwordCallback callback = nullptr;
};

struct SelectOutcome {
  int code = RTERROR;  // RTNORM with entities, RTERROR empty, RTCAN, RTREJ
  SelectionSetData set;
  std::vector<AcGePoint3d> lastWindow;  // the last window or polygon used
  bool lastWindowCrossing = false;
};

SelectOutcome selectInteractively(const SelectRequest& request);

// Every entity of the working database's current space (erased ones left out), in order.
AcDbObjectIdArray currentSpaceEntities();

}  // namespace cadhost::ed::input::detail
