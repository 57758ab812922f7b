// The labels already in the drawing round the cuts the automatic description describes: the
// texts of every description and bar-row dimension that labels a cut of their views. A new
// label keeps off them as it keeps off the labels it places (CellArray).
#pragma once
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/AcDbExtents.h"

// The boxes of the texts (as an explode gives them) of the descriptions and dimensions listed
// by the cuts of the views that the given cuts lie in, each labelling object once.
std::vector<AcDbExtents> LabelTextsInViewsOf(const AcDbObjectIdArray& cutIds);
