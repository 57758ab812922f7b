// MoShBarRowDimension: the run index list of its positions (where the spacing changes, with the
// first and last position, shown and added positions inserted on request) and whether the whole
// dimension counts as one run.
#include "description/dimension/IndexRunIterator.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/dimension/RunIndexLists.h"

void MoShBarRowDimension::positionIndices(AcArray<Adesk::Int32>& list, bool singleRun) {
  if (!singleRun) {
    collectRuns(list, nullptr, /*addAddedPositions=*/false, /*addShownPositions=*/false);
    return;
  }
  list.removeAll();
  list.append(firstIndex_);
  list.append(lastIndex_);
}

bool MoShBarRowDimension::collectRuns(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings, bool addAddedPositions,
                                      bool addShownPositions) {
  refreshBarAxis();
  list.removeAll();
  if (positionPoints_.isEmpty() && !computeBarPoints()) return false;
  computeRunPoints(list, spacings);
  if (addShownPositions && everyBar_) InsertShownPositions(list, firstIndex_, lastIndex_, positionFlags_, rowStyle_);
  // Separate cuts: an added position names a cut of the list.
  if (addAddedPositions) InsertAddedPositions(list, addedPositions_, lastIndex_, isRow_ ? -1 : cutIds_.length());
  return true;
}

bool MoShBarRowDimension::needsSingleDescription() {
  if (textMode_ > 1 && (!everyBar_ || (rowStyle_ != 6 && rowStyle_ != 7))) return true;
  if (rowStyle_ == 2 || rowStyle_ == 4 || rowStyle_ == 5) return true;
  AcArray<Adesk::Int32> list;
  collectRuns(list, nullptr, /*addAddedPositions=*/false, /*addShownPositions=*/false);
  int runs = 0;
  for (int k = 0; k + 1 < list.length(); ++k) {
    if (list[k + 1] - list[k] > 1) ++runs;
  }
  return runs <= 1;
}

IndexRunIterator::IndexRunIterator(MoShBarRowDimension& dimension, bool singleRun) {
  dimension.positionIndices(list_, singleRun);
  dimension.runEndAdjustments(list_, adjustments_);
  first();
}
