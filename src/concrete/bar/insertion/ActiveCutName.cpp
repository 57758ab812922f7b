// The active cut's name, copied within the caller's buffer.
#include "concrete/bar/insertion/ActiveCutName.h"

#include "concrete/bar/definition/BarDefinitionUsers.h"

bool ActiveCutName(wchar_t* buffer, std::size_t capacity) { return BarDefinitionUsersOf().activeCutName(buffer, capacity); }
