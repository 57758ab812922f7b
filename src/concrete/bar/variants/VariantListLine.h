// The list entry that every kind of bar definition prints on the command line: item, type
// text, name, diameter and length, with ".X" after the item and " - Variable Length" after the
// type while the definition's filed variable flag is set.
#pragma once
#include "concrete/bar/definition/MoRcBarDefinition.h"

// Prints the two-line entry of the definition under its type text ("Spatial Bar", ...).
void PrintVariantListLine(const MoRcBarDefinition& definition, const wchar_t* typeText);
