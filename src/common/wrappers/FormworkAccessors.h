// The current formwork and element of the product line, asked of the settings module
// (MoFqBase18.dbx, GetActualFormwork) and the formwork module (MoRcFormwork.arx,
// GetActualElementName) through the module cache on every call.
#pragma once
#include "base/AcDbObjectId.h"
#include "interfaces/FormworkProcedures.h"

// The id of the current formwork; the null id, after "Unable to find : %s", when the module or
// the procedure is missing.
AcDbObjectId ActualFormwork();
// The name of the current element (a string the formwork module keeps); null, after
// "Unable to find : %s", when the module or the procedure is missing.
const wchar_t* ActualElementName();
