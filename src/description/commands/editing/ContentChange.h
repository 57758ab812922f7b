// The content change of descriptions: the user overwrites the values a description's mask codes
// give (a count or a length the drawing cannot know) in the content dialog of the dialog library.
#pragma once
#include "base/AcDbObjectId.h"

// Lists the mask items of the description (for a bar summary, of its active mask evaluated for
// its label description) in the content dialog and, on OK, writes the entered values back. Just
// after a creation only the codes the described object cannot answer are listed and the dialog
// must be answered with OK. False only when the entity lies on a locked layer (message 6052).
bool EditDescContent(bool justCreated, const AcDbObjectId* entity);
