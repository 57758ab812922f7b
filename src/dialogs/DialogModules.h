// The dialog library's own module cache and units facade: the product line's modules it keeps
// loaded (the settings module for its message box) belong to this library, so unloading it
// frees them; the facade's bound procedures serve the library's previews and edits.
#pragma once
#include "common/modules/DllArray.h"
#include "common/units/UnitsAndInputs.h"

// Built when the dialog library is loaded, destroyed (its modules released) when it is unloaded.
DllArray& DialogModuleCache();
// The library's units facade (no settings record of its own), built and destroyed with it.
UnitsAndInputs& DialogUnits();
