// The explode context answers the working database.
#include "common/explode/FQExplodeContext.h"

#include "db/AcDbDatabase.h"

AcDbDatabase* FQExplodeContext::database() const { return acdbHostApplicationServices()->workingDatabase(); }
