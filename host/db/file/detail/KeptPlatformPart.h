// The platform part of a proxy's kept binary record (its owner; an entity's layer, linetype
// and common properties), read as the binary reader reads it when the record stands as
// itself in the binary form: the class name, then AcDbObject's or AcDbEntity's fields.
//
// A proxy that keeps a binary record inside its own record (an ACAD_PROXY record of DXF, a
// proxy's own record of the binary form) is saved in the binary form as that record, and read
// back the handles its platform part names are reserved. So every reader reserves them when
// it reads such a proxy, and a drawing's handle seed is the same whichever form it came from.
#pragma once
#include <cstdint>
#include <vector>

#include "db/file/detail/DwgFileFiler.h"

class AcDbObject;

namespace cadhost::db::file::detail {

// Reads the platform part of the record in the filer (from its start: the class name first)
// into the object: AcDbEntity's part when `entity`, else AcDbObject's. Handles the part names
// are reserved in the filer's database; what does not read is left as it stands.
void readKeptPlatformPart(DwgFileFiler& filer, AcDbObject& into, bool entity);

// The handles the platform part of a proxy's kept binary record names, reserved in the
// database as readKeptPlatformPart reserves them; nothing for any other object. The first
// handle it names beyond the last a drawing's records may hold (HandleRange.h), which is not
// reserved, else 0.
Adesk::UInt64 reserveKeptRecordHandles(AcDbDatabase& db, const AcDbObject& object);

}  // namespace cadhost::db::file::detail
