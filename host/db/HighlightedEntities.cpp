// The highlight of entities: a set of ids, entered by AcDbEntity::highlight and left by
// unhighlight, which tests read through HighlightedEntities.h.
#include "db/HighlightedEntities.h"

#include <set>

#include "db/AcDbEntity.h"

namespace {

std::set<AcDbObjectId>& highlighted() {
  static std::set<AcDbObjectId> ids;
  return ids;
}

}  // namespace

Acad::ErrorStatus AcDbEntity::highlight(const AcDbFullSubentPath&, bool) const {
  assertReadEnabled();
  if (objectId().isNull()) return Acad::eNotInDatabase;
  highlighted().insert(objectId());
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::unhighlight(const AcDbFullSubentPath&, bool) const {
  assertReadEnabled();
  if (objectId().isNull()) return Acad::eNotInDatabase;
  highlighted().erase(objectId());
  return Acad::eOk;
}

namespace cadhost::db {

bool isHighlighted(AcDbObjectId id) { return highlighted().count(id) != 0; }

AcDbObjectIdArray highlightedEntities() {
  AcDbObjectIdArray ids;
  for (const AcDbObjectId& id : highlighted()) ids.append(id);
  return ids;
}

void clearHighlights() { highlighted().clear(); }

}  // namespace cadhost::db
