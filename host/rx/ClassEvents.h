// Observable record of class registrations and deletions, in order.
#pragma once
#include <vector>

#include "rx/detail/ClassRegistry.h"

namespace cadhost::rx {
const std::vector<ClassEventRecord>& classEvents();
void clearClassEvents();
}  // namespace cadhost::rx
