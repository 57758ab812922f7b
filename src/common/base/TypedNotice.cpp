// TypedNotice: the notices that live now, with their kinds. Notices are made on the stack for
// the time a sender tells its partners, so the list is as short as the nesting of notices.
#include "common/base/TypedNotice.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<const AcDbVoidPtrArray*, const void*>>& LiveNotices() {
  static std::vector<std::pair<const AcDbVoidPtrArray*, const void*>> notices;
  return notices;
}

}  // namespace

TypedNotice::TypedNotice(const void* kind) { LiveNotices().emplace_back(this, kind); }

TypedNotice::~TypedNotice() {
  auto& notices = LiveNotices();
  const auto found = std::find_if(notices.rbegin(), notices.rend(),
                                  [this](const auto& entry) { return entry.first == this; });
  if (found != notices.rend()) notices.erase(std::next(found).base());
}

const void* TypedNotice::KindOf(const AcDbVoidPtrArray* context) {
  const auto& notices = LiveNotices();
  for (auto entry = notices.rbegin(); entry != notices.rend(); ++entry) {
    if (entry->first == context) return entry->second;
  }
  return nullptr;
}
