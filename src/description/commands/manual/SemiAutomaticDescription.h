// The semi-automatic description (MORCSUC): the user picks one bar cut; then, with the manual
// dialog open in its semi-automatic mode, selects further cuts with a window, crossing or fence.
// Every selected cut of the same number in the same view, and every selected bar of a row
// cut, gets a leader of one new description ending where the first pick lies on its bar; a
// selection that finds nothing describes every bar of the first cut.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

struct DescDialogParams;

void SemiAutomaticDescription();

// The window selection of further cuts (prompt 5593, the dialog's keyword shows it again):
// RTNORM with the pairs of the cuts in the first cut's view, RTNONE when none lies there,
// otherwise the selection's own answer.
int SelectWindowCuts(AcDbObjectIdArray* cuts, AcArray<int>* positions, int itemNumber, const AcDbObjectId* firstView,
                     DescDialogParams* params);
