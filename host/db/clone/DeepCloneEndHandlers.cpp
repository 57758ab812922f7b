// The handlers told at the end of a deep clone within a drawing.
#include "db/clone/DeepCloneEndHandlers.h"

#include <algorithm>
#include <vector>

namespace cadhost::db {

namespace {
std::vector<DeepCloneEndHandler>& handlers() {
  static std::vector<DeepCloneEndHandler> list;
  return list;
}
}  // namespace

void addDeepCloneEndHandler(DeepCloneEndHandler handler) {
  if (handler == nullptr || std::find(handlers().begin(), handlers().end(), handler) != handlers().end()) return;
  handlers().push_back(handler);
}

void removeDeepCloneEndHandler(DeepCloneEndHandler handler) { std::erase(handlers(), handler); }

namespace detail {
void tellDeepCloneEnded(AcDbIdMapping& idMap) {
  // A copy of the list: a handler may remove itself.
  const std::vector<DeepCloneEndHandler> told = handlers();
  for (DeepCloneEndHandler handler : told) handler(idMap);
}
}  // namespace detail

}  // namespace cadhost::db
