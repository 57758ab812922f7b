// Removing all extended data of an entity: converted outline curves and their sources lose
// the data other applications hung on them.
#pragma once
#include "db/AcDbEntity.h"

// Reads the entity's extended data and sets a chain of one bare 1001 group per application
// named in it, which removes that application's data. An entity without extended data is
// left as it is. The entity is open for write (or outside the database).
void RemoveAllXData(AcDbEntity* entity);
