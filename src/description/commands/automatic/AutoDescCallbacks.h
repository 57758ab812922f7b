// The callbacks the automatic-description dialog binds by name while it is open: the counts of
// the chosen categories, and adding, removing and showing the picked cuts between two showings
// of the dialog. All work on the process-wide AutoDescSelection.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

struct AutoDescParams;

namespace rebar::description {

// Fills the block's cut and position-number counts from its category flags (categories 1-5
// together, category 6 apart and only when chosen); answers the block (null for null).
AutoDescParams* GetNumbersForDialog(AutoDescParams* params);

// "Přidat objekty <": one selection of cuts; each that was taken out goes back into its former
// category, any other is not added. Always false.
bool AddEntities();
// "Vyjmout objekty <": selections of cuts until one ends empty or cancelled; each selected cut
// is taken out of the first category holding it. Always false.
bool RemoveEntities();
// "Náhled <": every picked cut highlighted until Enter. Always false.
bool ShowEntities();

}  // namespace rebar::description

// One interactive selection of bar cuts and bar row cuts: appends each selected id the list does
// not hold yet. False when nothing was selected or the selection cannot be read.
bool SelectBarCuts(AcDbObjectIdArray& out);
// Highlights (on) or unhighlights each entity of the list, each opened for write; an entity
// that does not open is passed over.
void HighlightIds(const AcDbObjectIdArray& ids, bool on);
