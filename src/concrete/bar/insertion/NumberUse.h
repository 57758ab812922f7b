// What holds a position number: the placed bars of model space that use the definition filed
// under it, and the erasing of that definition (with the yard definitions of a base
// definition) so that the number can be given to a new one.
#pragma once
#include "base/AdeskTypes.h"

// True when a placed bar (or bar row) of the current document's model space, not erased, uses
// the definition filed under the number in "MORC_BAR_DICT". The entities are read through a
// transaction of the current document's transaction manager. False when the definition is not
// filed, there is no document, model space cannot be opened or no transaction can be started.
bool IsNumberUsedByPlacedBar(Adesk::Int32 number);

// Erases the definition filed under the item text unless it is used (eraseIfUnused, not
// forced); for a base definition of a variable-length set, each of its yard definitions first.
// False when the definition is not found, or it or one of its yard definitions does not open
// for write; true otherwise.
bool EraseBarDefinitionWithYards(const wchar_t* item);
