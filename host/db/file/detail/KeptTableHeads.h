// The head of a table the host keeps whole (VIEW, UCS, DIMSTYLE) and of each of its records:
// what R12 leaves out of them (a handle, an owner, the table's subclass marker) put in, as
// other programs expect of a drawing of the version the host writes. Both readers complete
// the tables they keep.
#pragma once
#include <functional>

#include "base/AcDbObjectId.h"
#include "db/detail/ObjectSideData.h"

namespace cadhost::db::file::detail {

// A head without a handle gets one from `newHandle` (a DIMSTYLE record's is group 105), the
// table's head its owner 0 and its AcDbSymbolTable marker, a record its table as owner; what
// a head has stays. False when a handle given is at or beyond the seed's limit
// (AcDbDatabase::kLastSeed, which no record may take).
bool giveKeptTableHandles(cadhost::db::detail::KeptDxfTable& table, const std::function<Adesk::UInt64()>& newHandle);

}  // namespace cadhost::db::file::detail
