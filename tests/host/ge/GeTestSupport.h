// Shared pieces of the geometry tests: the tolerance results are compared with.
#pragma once
#include "ge/AcGeTol.h"

namespace ge_testing {

inline const AcGeTol kTight(1e-9, 1e-9);

}  // namespace ge_testing
