// MoShBarRowDimension: the run index list of its positions (where the spacing changes, with the
// first and last position, shown and added positions inserted on request) and whether the whole
// dimension counts as one run.
#include "description/dimension/runs/IndexRunIterator.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/dimension/runs/RunIndexLists.h"

void MoShBarRowDimension::positionIndices(AcArray<Adesk::Int32>& list, bool singleRun) {
  if (!singleRun) {
    collectRuns(list, nullptr, /*addAddedPositions=*/false, /*addShownPositions=*/false);
    return;
  }
  list.removeAll();
  list.append(runs_.firstIndex);
  list.append(runs_.lastIndex);
}

bool MoShBarRowDimension::collectRuns(AcArray<Adesk::Int32>& list, AcGeDoubleArray* spacings, bool addAddedPositions,
                                      bool addShownPositions) {
  refreshBarAxis();
  list.removeAll();
  if (caches_.positionPoints.isEmpty() && !computeBarPoints()) return false;
  computeRunPoints(list, spacings);
  if (addShownPositions && style_.everyBar) InsertShownPositions(list, runs_.firstIndex, runs_.lastIndex, runs_.positionFlags, style_.rowStyle);
  // Separate cuts: an added position names a cut of the list.
  if (addAddedPositions) InsertAddedPositions(list, runs_.addedPositions, runs_.lastIndex, runs_.isRow ? -1 : runs_.cutIds.length());
  return true;
}

bool MoShBarRowDimension::needsSingleDescription() {
  if (style_.textMode > 1 && (!style_.everyBar || (style_.rowStyle != 6 && style_.rowStyle != 7))) return true;
  if (style_.rowStyle == 2 || style_.rowStyle == 4 || style_.rowStyle == 5) return true;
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
