// The entities highlighted on the screen now (AcDbEntity::highlight and unhighlight), kept by
// id so that tests can read what a command left highlighted. Nothing draws them differently:
// the host's screen is its SVG picture, which shows no highlight.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

namespace cadhost::db {

bool isHighlighted(AcDbObjectId id);
// The highlighted entities, in id order.
AcDbObjectIdArray highlightedEntities();
// Forgets every highlight (also done by resetHostChecks).
void clearHighlights();

}  // namespace cadhost::db
