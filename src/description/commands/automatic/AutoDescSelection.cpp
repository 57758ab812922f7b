// The process-wide selection of the automatic description: its six categories, their position
// numbers and counts, and the cuts taken out with their former category.
#include "description/commands/automatic/AutoDescSelection.h"

#include "common/database/OpenedObject.h"
#include "common/state/ProcessState.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "ed/AcEdOutput.h"

namespace {

// Holds the picked cuts as lists that must change together. Within a category, numbers_ and
// counts_ are parallel: the count at an index belongs to the number at that index. takenOut_ and
// takenOutCategories_ are parallel in the same way. add fills a category, takeOut moves a cut to
// the taken-out pair, and putBack returns it through add, so the counts follow each move.
AutoDescSelection gSelection;

void ResetAutoDescSelection() { gSelection.clear(); }

// Registers the reset under this name. It stands after gSelection, which is therefore constructed
// first.
const ProcessStateRegistration kRegistration("AutoDescSelection", &ResetAutoDescSelection);

bool IsCategory(int category) { return category >= 1 && category <= AutoDescSelection::kCategories; }

// The position number of the cut's bar definition; false when the cut or the definition
// cannot be opened.
bool CutPositionNumber(AcDbObjectId id, int& number) {
  AcDbObjectId definitionId;
  {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (!cut) return false;
    // The definition's id is copied out so that the cut is closed before its definition is opened.
    definitionId = cut->barDefinitionId();
  }
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
  if (!definition) return false;
  number = ItemNumberOf(definition.get());
  return true;
}

}  // namespace

AutoDescSelection& AutoDescSelection::instance() { return gSelection; }

void AutoDescSelection::clear() {
  for (auto& ids : ids_) ids.removeAll();
  takenOut_.removeAll();
  for (auto& numbers : numbers_) numbers.removeAll();
  for (auto& counts : counts_) counts.removeAll();
  takenOutCategories_.removeAll();
}

void AutoDescSelection::add(int category, AcDbObjectId id, int number) {
  if (!IsCategory(category)) return;
  const int c = category - 1;
  // The id is not checked for duplicates: adding it twice lists it twice and counts it twice.
  ids_[c].append(id);
  int index = 0;
  // Cuts numbered 7, 7 and 9 leave numbers 7, 9 with counts 2, 1.
  if (numbers_[c].find(number, index)) {
    counts_[c][index] += 1;
  } else {
    numbers_[c].append(number);
    counts_[c].append(1);
  }
}

int AutoDescSelection::countIds(const Chosen& chosen) const {
  int total = 0;
  for (int c = 0; c < kCategories; ++c) {
    if (chosen[c]) total += ids_[c].length();
  }
  return total;
}

int AutoDescSelection::countItemNumbers(const Chosen& chosen) const {
  AcArray<int> distinct;
  for (int c = 0; c < kCategories; ++c) {
    if (!chosen[c]) continue;
    for (int i = 0; i < numbers_[c].length(); ++i) {
      // A number is counted once across categories: 7, 9 in one and 9, 12 in another make 3, not
      // 4.
      if (!distinct.contains(numbers_[c][i])) distinct.append(numbers_[c][i]);
    }
  }
  return distinct.length();
}

void AutoDescSelection::collectIds(AcDbObjectIdArray& out, const Chosen& chosen) const {
  for (int c = 0; c < kCategories; ++c) {
    if (!chosen[c]) continue;
    for (int i = 0; i < ids_[c].length(); ++i) out.append(ids_[c][i]);
  }
}

bool AutoDescSelection::takeOut(AcDbObjectId id) {
  int number = 0;
  // Read before any list is touched, so a cut that cannot be opened leaves the selection as it
  // was.
  if (!CutPositionNumber(id, number)) return false;
  for (int c = 0; c < kCategories; ++c) {
    if (!ids_[c].contains(id)) continue;
    takenOut_.append(id);
    // Stored counting from 1, the form add expects when the cut is put back.
    takenOutCategories_.append(c + 1);
    // A number the category does not list leaves its numbers and counts alone.
    int index = 0;
    if (numbers_[c].find(number, index)) {
      // The last cut with a number takes the entry out of both lists, so no count of 0 remains to
      // be included by countItemNumbers.
      if (counts_[c][index] == 1) {
        numbers_[c].removeAt(index);
        counts_[c].removeAt(index);
      } else {
        counts_[c][index] -= 1;
      }
    }
    ids_[c].remove(id);
    return true;
  }
  return false;
}

bool AutoDescSelection::putBack(AcDbObjectId id) {
  int index = 0;
  if (!takenOut_.find(id, index)) return false;
  int number = 0;
  if (!CutPositionNumber(id, number)) return false;
  const int category = takenOutCategories_[index];
  if (!IsCategory(category)) {
    acedAlert(L"Chyba v poli typů");
    return false;
  }
  // The cut goes to the end of its category's list, not to its former place.
  add(category, id, number);
  // The same index is removed from both lists, which keeps each remaining id beside its category.
  takenOut_.removeAt(index);
  takenOutCategories_.removeAt(index);
  return true;
}
