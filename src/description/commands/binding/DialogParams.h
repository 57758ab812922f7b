// The parameter block of the single-description dialogs as the description functions start it.
#pragma once
#include "interfaces/DescriptionDialogs.h"

// Starts a block: every field cleared (the dragged description, the four layer pointers, the
// two edit callbacks and the scheme settings null; the shape flags, the mask-button flag and
// the item-less flag false; empty mask and type-ahead). The caller then sets what its
// dialog needs before the dialog opens.
void InitDescDialogParams(DescDialogParams& params);
