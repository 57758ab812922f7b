// The editor's command-state serial: a number that changes whenever a command starts or ends
// (CMDNAMES is set, a command scope begins or ends), the current selection changes (the
// command's selection or the pick-first set) or the editor is reset. What the system works out
// once per command is kept against it.
#pragma once
#include <cstdint>

namespace cadhost::ed {

std::uint64_t commandStateSerial();

}  // namespace cadhost::ed
