// What the benchmarks build once and keep between their runs (a drawing per size), owned here
// and destroyed at the end of rebar_bench's main, the last kept first, while the host and the
// loaded modules still live. A drawing left to the process's exit would go after the statics
// made after it, among them the modules' reactors and the host's tables of them, and would
// report its end to reactors already gone.
#pragma once
#include <memory>
#include <utility>

namespace rebar::bench {

namespace detail {
class KeptObject {
 public:
  virtual ~KeptObject() = default;
};

template <class T>
class Kept final : public KeptObject {
 public:
  template <class... Args>
  explicit Kept(Args&&... args) : value(std::forward<Args>(args)...) {}
  T value;
};

void keep(std::unique_ptr<KeptObject> object);
}  // namespace detail

// A new object, made from the arguments and kept until releaseKept(); each call makes its own:
// `static auto& drawings = keptUntilExit<std::map<int, Drawing>>();`
template <class T, class... Args>
T& keptUntilExit(Args&&... args) {
  auto kept = std::make_unique<detail::Kept<T>>(std::forward<Args>(args)...);
  T& value = kept->value;
  detail::keep(std::move(kept));
  return value;
}

// Destroys every kept object, the last kept first. rebar_bench's main calls it when the
// benchmarks have run.
void releaseKept();

}  // namespace rebar::bench
