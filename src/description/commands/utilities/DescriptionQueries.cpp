// Small questions the description commands ask of layers, bar definitions and descriptions.
#include "common/database/OpenForReadOrNotify.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "db/AcDbLayerTable.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/entities/MoShDescription.h"

// A null pointer or a layer that does not open answers true, just as a locked layer does.
bool IsLayerLocked(const AcDbObjectId* layer) {
  if (layer == nullptr) return true;
  OpenedObject<AcDbLayerTableRecord> record(*layer, AcDb::kForRead);
  return !record || record->isLocked();
}

// A variable length definition answers with its base's number, any other with its own. On false,
// number is left untouched.
bool DefinitionItemNumber(MoRcBarDefinition* definition, int& number) {
  if (definition == nullptr) return false;
  auto* yard = MoRcBarYardDefinition::cast(definition);
  if (yard == nullptr) {
    definition->getItemNumber(number);
    return true;
  }
  // The base may be the definition the caller is writing: it is read through a notify open.
  OpenedObject<MoRcBarDefinition> base;
  if (OpenForReadOrNotify(base, yard->baseDefinitionId(), /*alsoWhileUndoHolds=*/false) != Acad::eOk) return false;
  base->getItemNumber(number);
  return true;
}

// A null id means either that the definition could not be read or that it is not a variable length
// one; the caller cannot tell which.
AcDbObjectId BaseDefinitionIdOf(const AcDbObjectId* definition) {
  if (definition == nullptr) return AcDbObjectId::kNull;
  OpenedObject<MoRcBarDefinition> opened;
  if (OpenForReadOrNotify(opened, *definition) != Acad::eOk) return AcDbObjectId::kNull;
  auto* yard = MoRcBarYardDefinition::cast(opened.get());
  return yard != nullptr ? yard->baseDefinitionId() : AcDbObjectId::kNull;
}

// False means a null pointer or a description that did not open, with ids untouched. True says
// only that the description was asked, not that ids holds anything.
bool DescribedObjectsOf(const AcDbObjectId* description, AcDbObjectIdArray& ids, bool resolve) {
  if (description == nullptr) return false;
  OpenedObject<MoShDescription> opened(*description, AcDb::kForRead);
  if (!opened) return false;
  opened->describedObjectIds(ids, resolve);
  return true;
}
