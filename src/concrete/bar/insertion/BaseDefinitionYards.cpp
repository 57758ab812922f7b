// The yard list of a base definition.
#include "concrete/bar/insertion/BaseDefinitionYards.h"

#include "concrete/bar/variants/MoRcBarBaseDefinition.h"

bool BaseDefinitionYards(const MoRcBarDefinition& definition, AcDbObjectIdArray& yards) {
  const auto* base = MoRcBarBaseDefinition::cast(&definition);
  if (base == nullptr) return false;
  // Ids are appended without clearing the array, so earlier entries stay in front; a base without
  // yards still answers true.
  for (const YardEntry& entry : base->getYards()) yards.append(entry.id);
  return true;
}
