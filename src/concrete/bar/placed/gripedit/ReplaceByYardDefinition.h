// A placed bar of a variable-length set moves onto a new member of the set after a reshape.
#pragma once
#include "base/AcDbObjectId.h"

class MoRcBarReference;

// After a placed bar (open for write) of a yard definition was reshaped onto the new plain
// definition `newId`: when the previous definition `previousId` is a yard definition whose
// shape matches the new one, of the same diameter and a second text that begins with the new
// one's (without case), a new member of the previous definition's set is made from the new
// definition. Only when that member was made is the placed bar pointed at it and aligned with
// the previous definition's coordinate system, and the new plain definition erased; otherwise
// the bar stays on the plain definition, which stays. A placed bar is never left on an erased
// definition.
void ReplaceByYardDefinition(AcDbObjectId newId, AcDbObjectId previousId, MoRcBarReference& placedBar);
