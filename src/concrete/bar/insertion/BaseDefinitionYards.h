// How the insertion reaches the yard definitions of a base definition of a variable-length
// set (MoRcBarBaseDefinition::getYards) without depending on that class: the code that
// registers the base class connects a reader here. Until one is connected, a definition whose
// class is a kind of "MoRcBarBaseDefinition" (looked up by name) counts as a base without
// yard definitions.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

class MoRcBarDefinition;

// True when the definition is a base definition, with the ids of its yard definitions in the
// order of its list; false for any other definition.
using BaseDefinitionYardsReader = bool (*)(const MoRcBarDefinition& definition, AcDbObjectIdArray& yards);

// Connects the reader; null disconnects it (the lookup by class name answers then).
void ConnectBaseDefinitionYards(BaseDefinitionYardsReader reader);

// The connected reader's answer, or the lookup by class name.
bool BaseDefinitionYards(const MoRcBarDefinition& definition, AcDbObjectIdArray& yards);
