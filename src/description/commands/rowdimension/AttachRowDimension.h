// A new bar-row dimension registered with the cuts it measures, so that each cut knows it: used
// by the interactive row description and by the automatic layout after each dimension it makes.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"

// Opens the dimension for read and lets it attach itself to its cuts: eOk. When it cannot be
// opened, the assertion box "Cannot open MoRcBarRowDimension" and the open status.
Acad::ErrorStatus AttachRowDimension(AcDbObjectId dimensionId);
