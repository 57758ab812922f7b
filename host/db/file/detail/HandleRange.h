// The handles a drawing file's records may hold and name (AcDbDatabase::kLastObjectHandle), and
// the words both readers refuse one beyond them with: nothing a file gives may wrap the seed.
#pragma once
#include <string>

#include "db/AcDbDatabase.h"

namespace cadhost::db::file::detail {

inline bool isFileHandle(Adesk::UInt64 handle) { return handle <= AcDbDatabase::kLastObjectHandle; }

// "handle FFFFFFFEFFFFFFFF lies beyond the last handle a drawing's records may hold (FFFFFFFEFFFFFFFE)"
std::string handleBeyondRange(Adesk::UInt64 handle);

// "$HANDSEED FFFFFFFFFFFFFFFF leaves no room above the drawing's handles (it may be FFFFFFFEFFFFFFFF at most)":
// `shown` the value as the file holds it, `most` the highest it may be (a DXF file's counts its own records).
std::string seedBeyondRange(const char* name, Adesk::UInt64 shown, Adesk::UInt64 most);

}  // namespace cadhost::db::file::detail
