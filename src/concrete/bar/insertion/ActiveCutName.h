// The name of the current formwork's active cut, which an inserted bar definition takes as its
// third text.
#pragma once
#include <cstddef>

// Copies the name of the active cut of the current formwork (ActualFormwork) into the buffer
// of `capacity` characters, cut to fit with its NUL. False, with the buffer unchanged, when
// there is no buffer, the formwork or its active cut cannot be opened, or the cut has no name.
bool ActiveCutName(wchar_t* buffer, std::size_t capacity);
