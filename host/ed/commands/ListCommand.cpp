// LIST: each selected entity in the order of the selection: its head (class, layer, handle as
// a pick names it), the geometry of the host's own classes, then what the entity lists itself
// (AcDbEntity::list, which prints through acutPrintf to the command line).
#include "db/AcDbEntity.h"
#include "ed/commands/detail/CommandSupport.h"
#include "ed/commands/detail/EntityListing.h"
#include "ed/input/AcEdInput.h"

namespace cadhost::ed::commands::detail {

int listCommand() {
  AcDbObjectIdArray ids;
  if (const int code = selectObjects(ids); code != RTNORM) return code;
  for (const AcDbObjectId& id : ids) {
    // An entity that cannot be opened for read now (erased, or open for write) lists nothing.
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    listEntityHead(*entity);
    listHostGeometry(*entity);
    entity->list();
    entity->close();
  }
  return RTNORM;
}

}  // namespace cadhost::ed::commands::detail
