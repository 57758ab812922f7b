// The one call of the bar library into the product line's bar-table application.
#pragma once
#include "base/AcDbObjectId.h"

// When MoShBarTable.arx is already loaded in the process (looked up by file name; it is
// never loaded here) and exports "changeIdFreeLenTbl", calls it with the addresses of both
// ids (the old definition first) and answers its result; otherwise 0, without a message.
// Placed bars call it when their bar definition is replaced.
int ChangeIdFreeLenTbl(AcDbObjectId oldDefinition, AcDbObjectId newDefinition);
