// cadhost's command line: the process's arguments are bytes, UTF-8 on this platform; the
// host's codec turns them into the host's wide text (a path or an application name with
// letters beyond ASCII comes through whole) and its messages back into UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace cadhost::tool {

// An argument as wide text (a malformed UTF-8 sequence becomes U+FFFD).
std::wstring argumentText(std::string_view bytes);
// Wide text as the UTF-8 the console takes.
std::string consoleText(std::wstring_view text);

}  // namespace cadhost::tool
