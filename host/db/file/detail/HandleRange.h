// The handles a drawing file's records may hold and name (AcDbDatabase::kLastFileHandle), and
// the words both readers refuse one beyond them with: nothing a file gives may wrap the seed.
#pragma once
#include <string>

#include "db/AcDbDatabase.h"

namespace cadhost::db::file::detail {

inline bool isFileHandle(Adesk::UInt64 handle) { return handle <= AcDbDatabase::kLastFileHandle; }

// "handle FFFFFFFF00000000 lies beyond the last handle a drawing's records may hold (FFFFFFFEFFFFFFFF)"
std::string handleBeyondRange(Adesk::UInt64 handle);

// "$HANDSEED FFFFFFFFFFFFFFFF leaves no room above the drawing's handles (it may be FFFFFFFF7FFFFFFF at most)",
// `seed` the seed the drawing would get (a DXF file's less its own records), `shown` the value as the file holds it.
std::string seedBeyondRange(const char* name, Adesk::UInt64 shown, Adesk::UInt64 most);

}  // namespace cadhost::db::file::detail
