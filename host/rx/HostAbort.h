// Test hook of acrx_abort: the hook receives the formatted message. A hook that throws
// unwinds to the test; a hook that returns lets the host end as usual.
#pragma once
#include <functional>
#include <string>

namespace cadhost {
using AbortHook = std::function<void(const std::wstring& message)>;
// Installs the hook and answers the previous one.
AbortHook setAbortHook(AbortHook hook);
}  // namespace cadhost
