// The dialog library's own module cache: the product line's modules it keeps loaded (the
// settings module for its message box) belong to this library, so unloading it frees them.
#pragma once
#include "common/modules/DllArray.h"

// Built when the dialog library is loaded, destroyed (its modules released) when it is unloaded.
DllArray& DialogModuleCache();
