// The applications of the product line that renumber bar positions, each loaded by its bare
// file name for one call and freed after it: "RenameItem" of "MoRcItemManager.arx",
// "FirstFreeItem" of "MoRcBar.arx" and "replaceAllItems" of "MoRcBarSummary.arx". A module
// that cannot be loaded shows message 5068 (error icon) and answers false; a missing
// procedure answers false without a message.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"

// True when the position now carries the new number and the old number is free.
bool RenameItem(Adesk::Int32 oldNumber, Adesk::Int32 newNumber);

// True with the first free position number of the working drawing.
bool FirstFreeItem(Adesk::Int32& number);

// Makes the bar summaries refer to the new definition instead of the old one. True when the
// call was made (the application's own answer is not used).
bool ReplaceAllItems(AcDbObjectId newDefinition, AcDbObjectId oldDefinition);
