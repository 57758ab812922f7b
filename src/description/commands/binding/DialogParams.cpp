// The parameter block of the single-description dialogs as the description functions start it.
#include "description/commands/binding/DialogParams.h"

void InitDescDialogParams(DescDialogParams& params) { params = DescDialogParams{}; }
