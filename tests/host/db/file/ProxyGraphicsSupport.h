// Shared pieces of the proxy-graphics tests: a full text of what a recording context recorded
// (every argument and trait, at full precision), to compare an entity's own drawing with the
// replay of its proxy graphics.
#pragma once
#include <string>
#include <vector>

#include "display/RecordingDraw.h"

namespace proxy_graphics_test {

// One line per primitive: kind, traits (ids as handles), model transform, clip depth and
// every argument. Nested draw() entries and the nesting depth are left out: the graphics keep
// what a nested drawable draws in place.
std::string fullText(const std::vector<cadhost::gi::RecordedPrimitive>& primitives);

}  // namespace proxy_graphics_test
