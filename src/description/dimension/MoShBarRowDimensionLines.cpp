// MoShBarRowDimension: the geometry of the dimension lines. Until it is built the row-end
// shifts are never shown.
#include "description/dimension/MoShBarRowDimension.h"

bool MoShBarRowDimension::showsShifts() const { return false; }
bool MoShBarRowDimension::showsStartShift() const { return false; }
bool MoShBarRowDimension::showsEndShift() const { return false; }
