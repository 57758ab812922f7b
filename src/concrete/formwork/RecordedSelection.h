// The selection the running command works on, as object ids: the formwork cut reads the bar
// cuts and placed bars the user selected with it.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

class AcDbDatabase;

// Empties `ids` and fills it with the host's current selection set, in selection order;
// answers the host's status. The database is the one the caller works in.
Acad::ErrorStatus GetRecordedSelection(AcDbObjectIdArray& ids, AcDbDatabase* database);
