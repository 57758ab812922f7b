// Collecting placed bars over formwork cuts: the walk of each cut's list is the cut's own.
#include "concrete/bar/row/BarReferenceCollection.h"

#include "common/database/OpenedObject.h"
#include "concrete/formwork/MoRcFormworkCut.h"

void CollectBarReferencesOfDefinition(AcDbObjectId definition, const AcDbObjectIdArray& formworkCuts,
                                      AcDbObjectIdArray& placedBars) {
  for (const AcDbObjectId& cutId : formworkCuts) {
    AcDbObjectIdArray reported;
    {
      const OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForRead);
      if (!cut) continue;
      cut->getBarReferencesOfDefinition(definition, reported);
    }
    for (const AcDbObjectId& bar : reported) {
      placedBars.remove(bar);
      placedBars.append(bar);
    }
  }
}
