// The objects the benchmarks keep, in the order kept (see KeptUntilExit.h).
#include "KeptUntilExit.h"

#include <vector>

namespace rebar::bench {

namespace {
std::vector<std::unique_ptr<detail::KeptObject>>& keptObjects() {
  static std::vector<std::unique_ptr<detail::KeptObject>> objects;
  return objects;
}
}  // namespace

void detail::keep(std::unique_ptr<KeptObject> object) { keptObjects().push_back(std::move(object)); }

void releaseKept() {
  auto& objects = keptObjects();
  // One at a time from the back: an object's end may keep another.
  while (!objects.empty()) {
    std::unique_ptr<detail::KeptObject> last = std::move(objects.back());
    objects.pop_back();
    last.reset();
  }
}

}  // namespace rebar::bench
