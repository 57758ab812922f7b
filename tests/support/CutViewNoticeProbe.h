// The probe of the cut views' link protocol: while a test executable that uses it runs, every
// notice a cut view is told (modifiedNotify, erasedNotify) is logged by view, with what the
// view could read of it. The views keep no log of their own; tests read this one.
// Include as "support/CutViewNoticeProbe.h". The log is emptied by ResetProcessState.
#pragma once
#include <vector>

#include "base/AcDbObjectId.h"

namespace concrete_test {

struct CutViewNotice {
  enum Kind { kModified = 0, kErased = 1 };
  Kind kind = kModified;
  AcDbObjectId sender;
  bool erasing = false;                  // erasedNotify's flag
  bool withContext = false;              // modifiedNotify was given a context list
  std::vector<AcDbObjectId> contextIds;  // the context's entries that are objects (null for none)
  AcDbObjectId placedBar;                // a placed bar's notice: the bar's id
  bool placedBarReadable = false;        // and whether the bar opened for read then
};

// The notices the view was told, oldest first.
const std::vector<CutViewNotice>& CutViewNotices(AcDbObjectId view);
void ClearCutViewNotices(AcDbObjectId view);

}  // namespace concrete_test
