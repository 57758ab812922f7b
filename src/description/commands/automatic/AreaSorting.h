// The sorting of the automatic description's area selection: the cuts of the cut view most of
// them show, each into the category of its view class with its position number.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

struct SelectionSet;

// Adds each bar cut of the set, of the cut view most of them show, with its position number to
// the category of its view class in AutoDescSelection; other entities are passed over. An
// entity whose name or id cannot be read is skipped after the error box.
void ClassifyAreaSelection(const SelectionSet& set);

// Keeps only the ids of the cuts whose first cut view is the one most of them name (the first
// met on equal counts), in their order. Fewer than two ids, or at most one view named: nothing
// changes. Otherwise entities that are no bar cuts, and cuts that name no view, drop out.
void KeepMostCommonView(AcDbObjectIdArray& ids);

// The category 1-5 of a bar cut (its view class) with its position number (0, after the error
// box "Could not get item number", when it cannot be read); 0 for anything else, and after the
// error box "Cannot open object" when it does not open.
int CutCategory(AcDbObjectId id, int* itemNumber);
