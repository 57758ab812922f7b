// The placed bars of one bar definition gathered over a list of formwork cuts.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

// Asks every formwork cut of the list that opens for read (erased ones do not) for its
// listed placed bars of the definition (MoRcFormworkCut::getBarReferencesOfDefinition).
// Each id answered is taken out of `placedBars` (its first occurrence, when there) and
// appended at the end, so each placed bar is held once, at the place of its last report.
void CollectBarReferencesOfDefinition(AcDbObjectId definition, const AcDbObjectIdArray& formworkCuts,
                                      AcDbObjectIdArray& placedBars);
