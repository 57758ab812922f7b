// The numbered strings of the description commands (prompts, keyword lists), copied out of the
// resource loader's shared buffer so that they outlive the next load.
#pragma once
#include <optional>
#include <string>

// String `id` of "MoRcConcrete.fqr" loaded with the flags; nothing when it is missing (the
// loader has said so).
std::optional<std::wstring> LoadCommandString(int id, int flags);
