// The connection to the base definitions' yard lists.
#include "concrete/bar/insertion/BaseDefinitionYards.h"

#include "concrete/bar/MoRcBarDefinition.h"
#include "rx/AcRxClass.h"

namespace {

BaseDefinitionYardsReader gReader = nullptr;

}  // namespace

void ConnectBaseDefinitionYards(BaseDefinitionYardsReader reader) { gReader = reader; }

bool BaseDefinitionYards(const MoRcBarDefinition& definition, AcDbObjectIdArray& yards) {
  if (gReader != nullptr) return gReader(definition, yards);
  const AcRxClass* base = acrxFindClass(L"MoRcBarBaseDefinition");
  return base != nullptr && definition.isKindOf(base);
}
