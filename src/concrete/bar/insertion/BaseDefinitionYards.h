// The yard definitions of a base definition of a variable-length set, as the insertion erases
// them with the base that held a number.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

class MoRcBarDefinition;

// True when the definition is a base definition (MoRcBarBaseDefinition), with the ids of its
// yard definitions in the order of its list; false for any other definition.
bool BaseDefinitionYards(const MoRcBarDefinition& definition, AcDbObjectIdArray& yards);
