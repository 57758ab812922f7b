// Turns the host's abort into an exception for the lifetime of the object, so a test can
// catch the end of the host and read its message.
#pragma once
#include <stdexcept>
#include <string>

#include "rx/HostAbort.h"

namespace testing_support {

struct HostAborted : std::runtime_error {
  explicit HostAborted(std::wstring text) : std::runtime_error("host aborted"), message(std::move(text)) {}
  std::wstring message;
};

class HostAbortCatcher {
 public:
  HostAbortCatcher()
      : previous_(cadhost::setAbortHook([](const std::wstring& message) { throw HostAborted(message); })) {}
  ~HostAbortCatcher() { cadhost::setAbortHook(std::move(previous_)); }
  HostAbortCatcher(const HostAbortCatcher&) = delete;
  HostAbortCatcher& operator=(const HostAbortCatcher&) = delete;

 private:
  cadhost::AbortHook previous_;
};

}  // namespace testing_support
