// Reading the groups of an object's own DXF data, up to the end of the object or its extended
// data, which follows and is left for the object.
#pragma once
#include "db/AcDbDxfFiler.h"

// The next own group in `item`: true with a group; false at the end of the object, at its
// extended data (pushed back) or when the read fails. The caller then answers the filer's
// status, which tells the failure from the end.
bool NextOwnDxfGroup(AcDbDxfFiler* filer, resbuf& item);
