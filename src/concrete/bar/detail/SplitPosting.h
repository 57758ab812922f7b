// Posting the pieces of a split: the statuses that count as posted, and a piece handed over to
// the dictionary or freed, so that no piece is left behind on any path.
#pragma once
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"

namespace bar_detail {

// 0, 39 and the three shape warnings leave the piece registered.
bool CountsAsPosted(Acad::ErrorStatus status);

// Frees a piece that was not posted; one that already entered the database is erased there.
void DiscardPiece(MoRcBarDefinition* piece);

// Posts the piece (taken over) with the taken-key check. A yard posting asks for no id and no
// transform. Posted: idOut receives its id and it is closed. 26: idOut and transformOut receive
// the equal definition's id and the transform onto it, and the piece is freed; any other
// refusal frees it. Answers the posting's status.
Acad::ErrorStatus PostPiece(MoRcBarDefinition* piece, bool yardPosting, AcGeMatrix3d* transformOut,
                            AcDbObjectId* idOut);

}  // namespace bar_detail
