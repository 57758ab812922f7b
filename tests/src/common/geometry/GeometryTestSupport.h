// Shared pieces of the geometry utility tests: the tolerance results are compared with.
#pragma once
#include "ge/AcGeTol.h"

namespace geometry_testing {

inline const AcGeTol kTight(1e-9, 1e-9);

}  // namespace geometry_testing
