// The change of what descriptions say and point to, as the product line's commands ask it: the
// content of a picked description (ContDescModi), and its composition (ModiCompDesc): a leader
// split off into a description of its own, descriptions of the same content merged, a leader
// added to a picked cut.
#pragma once
#include "base/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

// Picks a description or bar summary and edits its content; a locked one asks again.
void ChangeContentOfPicked();
// Picks a description: on a leader of several, splits leaders off; elsewhere merges further
// descriptions of the same content into it.
void ChangeCompositionOfPicked();

// Merges picked descriptions of the same content into the target (the target itself is passed
// over; another content shows message 6350) until the pick ends.
void MergeDescriptions(const AcDbObjectId* target);
// Splits the leader of the marker off into a new description dragged into place, then the
// leaders picked next, until the pick ends.
void SplitDescriptionLeader(AcDbObjectId description, int marker);
// Adds a leader to the cut's bar nearest the picked point to a picked description of the cut's
// position number; a description of another number asks again.
void AddLeaderToCut(const AcDbObjectId* cut, const AcGePoint3d* pickedPoint);
