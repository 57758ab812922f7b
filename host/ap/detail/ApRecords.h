// The document manager's records and injected lock status, kept beside the manager.
#pragma once
#include "ap/ApHost.h"

namespace cadhost::ap::detail {

struct ApRecords {
  Acad::ErrorStatus injectedLockStatus = Acad::eOk;
  std::vector<LockCall> locks;
  std::vector<UnlockCall> unlocks;
  std::vector<SentString> sentStrings;
  std::vector<bool> activationChanges;
};

ApRecords& apRecords();

}  // namespace cadhost::ap::detail
