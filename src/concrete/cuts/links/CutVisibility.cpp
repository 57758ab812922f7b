// Whether a cut view shows a new cut of a bar of the definition.
#include "concrete/cuts/links/CutVisibility.h"

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"

bool IsCutVisibleForDefinition(const MoRcBarCut*, AcDbObjectId definitionId) {
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
  if (!definition) return false;
  return definition->isFlagByteClear() != 1;
}
