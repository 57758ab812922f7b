// acrx_abort: ends the host with a message, or hands the message to the installed hook.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "rx/AcRx.h"
#include "rx/HostAbort.h"

namespace {
cadhost::AbortHook& abortHook() {
  static cadhost::AbortHook hook;
  return hook;
}
}  // namespace

namespace cadhost {
AbortHook setAbortHook(AbortHook hook) {
  AbortHook previous = std::move(abortHook());
  abortHook() = std::move(hook);
  return previous;
}
}  // namespace cadhost

void acrx_abort(const ACHAR* format, ...) {
  wchar_t buffer[1024] = L"";
  if (format != nullptr) {
    va_list args;
    va_start(args, format);
    std::vswprintf(buffer, sizeof buffer / sizeof buffer[0], format, args);
    va_end(args);
  }
  const std::wstring message(buffer);
  if (abortHook()) abortHook()(message);
  std::fwprintf(stderr, L"cadhost: aborted: %ls\n", message.c_str());
  std::fflush(stderr);
  std::_Exit(3);
}
