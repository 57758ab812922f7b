// CollectSchemeRowBars: the placed bars that move with a row cut because a bar-row dimension
// folds them into one scheme with it.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

class MoRcBarCut;

// For every bar-row dimension of the cut that opens for read: the placed bar of each other cut
// it measures (each bar listed once) is appended to `placedBars`. True when one of those
// dimensions has a folded scheme (a non-null scheme id).
bool CollectSchemeRowBars(const MoRcBarCut& cut, AcDbObjectIdArray& placedBars);
