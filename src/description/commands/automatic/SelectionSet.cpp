// The held selection set and its ids.
#include "description/commands/automatic/SelectionSet.h"

#include "ed/input/AcEdSelectionSets.h"

// Reads the set's entities by index into object ids; the destructor frees the set only if `held`
// was set.
SelectionSet::~SelectionSet() {
  if (held) acedSSFree(name);
}

bool SelectionSet::appendIds(AcDbObjectIdArray& out) const {
  Adesk::Int32 length = 0;
  if (acedSSLength(name, &length) != RTNORM) return false;
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name entity = {0, 0};
    AcDbObjectId id;
    // An entity that yields no id is skipped, so true can come with fewer ids than `length`.
    if (acedSSName(name, i, entity) != RTNORM || acdbGetObjectId(id, entity) != Acad::eOk) continue;
    if (!out.contains(id)) out.append(id);
  }
  return true;
}
