// The procedures that answer the product line's current formwork and element, as the system
// binds them by name: GetActualFormwork of the settings module (MoFqBase18.dbx) and
// GetActualElementName of the formwork module (MoRcFormwork.arx). Shared by the system's
// accessors (ActualFormwork, ActualElementName) and by the modules that answer them.
#pragma once
#include "base/AcDbObjectId.h"

namespace formwork_procedures {
// The id of the current formwork; the null id when there is none.
using GetActualFormwork = AcDbObjectId();
// The name of the current element, a string the module keeps until the element changes.
using GetActualElementName = const wchar_t*();
}  // namespace formwork_procedures
