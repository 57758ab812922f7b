// The automatic-description dialog's callbacks on the picked cuts.
#include "description/commands/automatic/AutoDescCallbacks.h"

#include "common/database/OpenedObject.h"
#include <optional>
#include <string>

#include "common/errors/ResourceStrings.h"
#include "common/status/MessageNumbers.h"
#include "db/AcDbEntity.h"
#include "description/commands/automatic/AutoDescSelection.h"
#include "description/commands/automatic/SelectionSet.h"
#include "description/commands/utilities/CommandStrings.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/AcEdSelectionSets.h"
#include "interfaces/AutoDescParams.h"

namespace {

// Lets the dialog count and change the picked cuts held in AutoDescSelection. The three
// interactive callbacks share one pattern: a guard highlights the current picks, the user selects
// or presses Enter, and the guard's end removes the highlight. Adding can only bring back cuts
// that were taken out earlier, so it depends on a preceding removal. The counts are not refreshed
// by these changes; they are worked out anew at each GetNumbersForDialog call.
constexpr AutoDescSelection::Chosen kAllCategories = {true, true, true, true, true, true};

// Every picked cut, highlighted while the guard lives (the preview of what the dialog covers).
class HighlightedSelection {
 public:
  // The ids are copied at this moment, and the destructor works on that copy. Cuts put back or
  // taken out while the guard lives do not change which ones it unhighlights.
  HighlightedSelection() {
    AutoDescSelection::instance().collectIds(ids_, kAllCategories);
    HighlightIds(ids_, /*on=*/true);
  }
  ~HighlightedSelection() { HighlightIds(ids_, /*on=*/false); }
  HighlightedSelection(const HighlightedSelection&) = delete;
  HighlightedSelection& operator=(const HighlightedSelection&) = delete;

 private:
  AcDbObjectIdArray ids_;
};

}  // namespace

namespace rebar::description {

AutoDescParams* GetNumbersForDialog(AutoDescParams* params) {
  if (params == nullptr) return nullptr;
  const AutoDescSelection& selection = AutoDescSelection::instance();
  // The sixth flag stays false here because category 6 has its own fields. A position number found
  // in both category 2 and category 6 therefore counts once in ItemCount and once in ItemCount6.
  const AutoDescSelection::Chosen chosen = {params->BarPerp, params->BarPara, params->BarArb,
                                            params->RowPerp, params->RowPara, false};
  const AutoDescSelection::Chosen sixth = {false, false, false, false, false, true};
  params->BarCount = selection.countIds(chosen);
  params->ItemCount = selection.countItemNumbers(chosen);
  params->BarCount6 = params->Category6 ? selection.countIds(sixth) : 0;
  params->ItemCount6 = params->Category6 ? selection.countItemNumbers(sixth) : 0;
  return params;
}

bool AddEntities() {
  {
    const HighlightedSelection shown;
    AcDbObjectIdArray picked;
    if (SelectBarCuts(picked)) {
      // putBack refuses a cut that was never taken out: such a cut is not added.
      for (const AcDbObjectId& id : picked) static_cast<void>(AutoDescSelection::instance().putBack(id));
    }
  }
  // The inner block has ended the guard by now, so the redraw comes after the unhighlighting.
  acedRedraw(nullptr, 0);
  return false;
}

bool RemoveEntities() {
  {
    const HighlightedSelection shown;
    for (;;) {
      AcDbObjectIdArray picked;
      if (!SelectBarCuts(picked)) break;
      for (const AcDbObjectId& id : picked) {
        // A cut that no category holds, or that cannot be read, is passed over and the loop goes
        // on with the next one.
        if (!AutoDescSelection::instance().takeOut(id)) continue;
        AcDbObjectIdArray takenOut;
        takenOut.append(id);
        // Unhighlighted at once, so that the next round of selection shows what is still picked.
        HighlightIds(takenOut, /*on=*/false);
      }
    }
  }
  acedRedraw(nullptr, 0);
  return false;
}

bool ShowEntities() {
  const HighlightedSelection shown;
  const std::optional<std::wstring> prompt = LoadCommandString(message::kPressEnterToReturn, kResourceReload);
  ACHAR answer[kAcedInputBufferSize] = {};
  // The answer is not used; the call just keeps the highlight up until the user responds, even
  // when the prompt could not be loaded.
  acedGetString(0, prompt ? prompt->c_str() : L"", answer, kAcedInputBufferSize);
  return false;
}

}  // namespace rebar::description

bool SelectBarCuts(AcDbObjectIdArray& out) {
  // The -4 entries bracket an OR group, so an object of either class passes the filter.
  resbuf* filter = acutBuildList(-4, L"<OR", RTDXF0, L"MoRcBarCut", RTDXF0, L"MoRcBarRowCut", -4, L"OR>", RTNONE);
  SelectionSet set;
  const int selected = acedSSGet(nullptr, nullptr, nullptr, filter, set.name);
  // Released before the result is tested, so that a cancelled selection frees the chain too.
  acutRelRb(filter);
  if (selected != RTNORM) return false;
  set.held = true;
  return set.appendIds(out);
}

void HighlightIds(const AcDbObjectIdArray& ids, bool on) {
  for (const AcDbObjectId& id : ids) {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity) continue;
    if (on) {
      entity->highlight();
    } else {
      entity->unhighlight();
    }
  }
}
