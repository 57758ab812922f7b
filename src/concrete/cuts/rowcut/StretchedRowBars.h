// StretchedRowBarIds: the bar rows that row cuts have stretched during the running stretch,
// so that a row cut in several views stretches its row once. A stretch of a row cut outside
// the database (the image the host drags before the commit) empties it. Process-wide, for
// the host's single main thread; empty again after ResetProcessState().
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

AcDbObjectIdArray& StretchedRowBarIds();
