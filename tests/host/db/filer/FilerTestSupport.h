// Shared pieces of the filer tests: group codes from plain numbers, and ids that stand for
// objects without a database behind them (the filers only carry them).
#pragma once
#include <cstdint>

#include "db/AcDbDxfFiler.h"

namespace filer_testing {

inline AcDb::DxfCode code(int value) { return static_cast<AcDb::DxfCode>(value); }

inline AcDbObjectId fakeId(std::uintptr_t value) { return AcDbObjectId(reinterpret_cast<AcDbStub*>(value)); }

}  // namespace filer_testing
