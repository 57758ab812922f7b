// The bar library's single-entity pick: one entity with the selection marker of the picked
// sub-entity (the segment of a polyline), running object snaps off while the user picks.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AdeskTypes.h"

// Shows the prompt with the host's single-entity pick until it answers success (5100),
// cancel (-5002), reject (-5003), none (5000) or keyword (-5005); an error answer with ERRNO
// 52 (an empty input) counts as none, any other error answer asks again. After a pick the
// entity at the picked point is selected, and that selection's answer is the result. On
// success the entity's id and the marker of its picked sub-entity are written and 5100 is
// answered; any other answer is passed back as it is and writes nothing. OSMODE is 0 during
// the pick and set back to its value before the function returns, on every path.
int PickEntityWithMarker(const wchar_t* prompt, AcDbObjectId& entity, Adesk::GsMarker& marker);
