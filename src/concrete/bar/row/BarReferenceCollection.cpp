// Collecting placed bars over formwork cuts: the walk of each cut's list is the cut's own.
#include "concrete/bar/row/BarReferenceCollection.h"

#include "concrete/bar/placed/PlacedBarOwnerCut.h"

void CollectBarReferencesOfDefinition(AcDbObjectId definition, const AcDbObjectIdArray& formworkCuts,
                                      AcDbObjectIdArray& placedBars) {
  for (const AcDbObjectId& cutId : formworkCuts) {
    AcDbObjectIdArray reported;
    if (!PlacedBarOwnerCutOf().barsOfDefinitionInCut(cutId, definition, reported)) continue;
    for (const AcDbObjectId& bar : reported) {
      placedBars.remove(bar);
      placedBars.append(bar);
    }
  }
}
