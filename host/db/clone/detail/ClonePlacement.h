// Host internals of deep clone: where a clone goes by its owner, the platform's default
// clone through a filer, and the id translation run after the clones are made.
#pragma once
#include "db/AcDbObject.h"

class AcDbIdMapping;

namespace cadhost::db::detail {

// Places a new (not resident) clone by its owner: a block table record appends it (an
// entity), the block table has the database add it, a database adds it; any other owner
// refuses a primary clone with eInvalidOwnerObject, otherwise the owner's database (or
// fallbackDatabase without an owner) adds it and its owner id becomes the owner's.
// A non-primary entity under a block record that is itself a clone in flux is added
// without appending: the record's filed entity list already names its source, which the
// id translation turns into this clone.
Acad::ErrorStatus placeClone(AcRxObject* owner, AcDbObject* clone, bool isPrimary, AcDbDatabase* fallbackDatabase);

// The default subDeepClone (wblock false) and subWblockClone (wblock true).
Acad::ErrorStatus cloneThroughFiler(const AcDbObject* source, AcRxObject* owner, AcDbObject*& clone,
                                    AcDbIdMapping& idMap, bool isPrimary, bool wblock);

// Translates the filed ids of every copy in the map (kIdXlateFiler): ids that the map holds
// become their copies. Across databases (orig != dest) a hard reference to a source object
// that is not in the map is carried along first (a symbol record by name, else cloned),
// and a soft one becomes null. The copies then leave the in-flux state.
void translateIds(AcDbIdMapping& idMap);

}  // namespace cadhost::db::detail
