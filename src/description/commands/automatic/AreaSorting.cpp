// The sorting of the area selection into the automatic-description selection.
#include "description/commands/automatic/AreaSorting.h"

#include <utility>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbEntity.h"
#include "description/commands/automatic/AutoDescSelection.h"
#include "description/commands/automatic/SelectionSet.h"
#include "description/commands/manual/PickedCuts.h"
#include "ed/input/AcEdSelectionSets.h"

namespace {

// Sorts an area selection in two passes. The ids are first gathered from the set and reduced to
// the cuts of one view; then each remaining cut is opened for its category and position number and
// added to AutoDescSelection. The vote on the view needs the complete list, so nothing is added
// while the set is still being read. Entries already in AutoDescSelection stay, so a fresh pick
// needs it cleared beforehand.
constexpr const wchar_t* kSourcePath = L"DragBubble";

// The first cut view the cut names; null for an object that is no bar cut or names none.
AcDbObjectId FirstViewOf(AcDbObjectId id) {
  OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
  if (!cut) return AcDbObjectId();
  AcDbObjectIdArray views;
  cut->appendViewIds(views);
  return views.isEmpty() ? AcDbObjectId() : views[0];
}

}  // namespace

void KeepMostCommonView(AcDbObjectIdArray& ids) {
  if (ids.length() < 2) return;
  std::vector<AcDbObjectId> viewOf;
  std::vector<std::pair<AcDbObjectId, int>> counts;  // in order of first appearance
  for (const AcDbObjectId& id : ids) {
    const AcDbObjectId view = FirstViewOf(id);
    viewOf.push_back(view);
    // A null view gets no vote but keeps its place in viewOf, whose indices must match those of
    // ids.
    if (view.isNull()) continue;
    bool counted = false;
    for (auto& [known, count] : counts) {
      if (known == view) {
        ++count;
        counted = true;
        break;
      }
    }
    if (!counted) counts.emplace_back(view, 1);
  }
  if (counts.size() <= 1) return;
  std::size_t winner = 0;
  for (std::size_t i = 1; i < counts.size(); ++i) {
    // The strict comparison lets the earlier view win a tie: counts 3, 5, 5 give index 1.
    if (counts[i].second > counts[winner].second) winner = i;
  }
  AcDbObjectIdArray kept;
  for (int i = 0; i < ids.length(); ++i) {
    // Null views were not counted, so the winner is not null and a cut without a view cannot match
    // it.
    if (viewOf[static_cast<std::size_t>(i)] == counts[winner].first) kept.append(ids[i]);
  }
  ids = kept;
}

int CutCategory(AcDbObjectId id, int* itemNumber) {
  OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
  if (!entity) {
    FQ_ASSERTION_BOX(L"Cannot open object", kSourcePath, kSourcePath);
    return 0;
  }
  if (MoRcBarCut::cast(entity.get()) == nullptr) return 0;
  int category = 0;
  ViewClass(&category, entity.get());
  // A failed read costs the number, not the cut: the category is still returned and the cut is
  // added under number 0.
  if (ItemNumber(entity.get(), itemNumber) != Acad::eOk) {
    FQ_ASSERTION_BOX(L"Could not get item number", kSourcePath, kSourcePath);
    *itemNumber = 0;
  }
  return category;
}

void ClassifyAreaSelection(const SelectionSet& set) {
  AcDbObjectIdArray ids;
  Adesk::Int32 length = 0;
  // A set whose length cannot be read is treated as empty.
  if (acedSSLength(set.name, &length) != RTNORM) length = 0;
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name entity = {0, 0};
    if (acedSSName(set.name, i, entity) != RTNORM) {
      FQ_ASSERTION_BOX(L"Error in ssname", kSourcePath, kSourcePath);
      continue;
    }
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk) {
      FQ_ASSERTION_BOX(L"Cannot open object", kSourcePath, kSourcePath);
      continue;
    }
    ids.append(id);
  }
  KeepMostCommonView(ids);
  for (const AcDbObjectId& id : ids) {
    int itemNumber = 0;
    const int category = CutCategory(id, &itemNumber);
    if (category >= 1 && category <= AutoDescSelection::kCategories) {
      AutoDescSelection::instance().add(category, id, itemNumber);
    }
  }
}
