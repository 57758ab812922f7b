// The rules on the code itself that the architecture tests apply to every source line of the
// system, the modules and the tools: where the running command's name may be read, that runtime
// classes are told apart by their descriptors and not by their names, and that message numbers
// are passed by name, and that an assertion box names the file it comes from. Each rule looks at one line with its comments taken out.
#pragma once
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rebar::architecture {

// The lines of a source text with every comment blanked out (string and character literals
// kept), so that a rule reads code only. A comment that spans lines blanks each of them; the
// line count stays.
std::vector<std::string> codeLines(std::string_view text);

// Why the line reads the running command's name (CMDNAMES) outside the command context
// (src/common/commands/), or nothing when it does not.
std::optional<std::string> commandNameRead(std::string_view file, std::string_view code);

// Why the line compares a runtime class's name as text (a class's name, isA()->name(),
// desc()->name(), compared with a text or a class name in quotes compared), or nothing.
std::optional<std::string> classNameComparison(std::string_view code);

// Why the line holds a bare number of the messages `numbers` (a local constant of one, or one
// passed to the message functions) outside the table of message numbers
// (src/common/status/MessageNumbers.h), or nothing.
std::optional<std::string> bareMessageNumber(std::string_view file, std::string_view code,
                                             const std::set<int>& numbers);

// Why the line names a source path of this tree (`kSourcePath = L"…/….cpp"`, the path an
// assertion box shows) that is not the file it stands in, or nothing. The path is taken from
// src/ or from the root; a product-line unit's name (no folder, no extension) is let through.
std::optional<std::string> sourcePathElsewhere(std::string_view file, std::string_view code);

// The numbers of a string table (modules/resources/*.strings: "number<TAB>text" lines).
std::set<int> stringTableNumbers(std::string_view text);

}  // namespace rebar::architecture
