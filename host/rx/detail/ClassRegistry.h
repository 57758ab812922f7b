// Host internals of the class system: the record of registrations and deletions that tests
// read back, and the platform's own class tree.
#pragma once
#include <string>
#include <vector>

namespace cadhost::rx {
enum class ClassEvent { kRegistered, kDeleted };
struct ClassEventRecord {
  ClassEvent event;
  std::wstring className;
};
void recordClassEvent(ClassEvent event, const std::wstring& className);
}  // namespace cadhost::rx
