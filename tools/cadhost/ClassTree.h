// The registered class tree as text: every class under its registered parent, children in
// name order, two spaces per level, with its registration arguments.
#pragma once
#include <string>

namespace cadhost::tool {
std::wstring FormatClassTree();
}  // namespace cadhost::tool
