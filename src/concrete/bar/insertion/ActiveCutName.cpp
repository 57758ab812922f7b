// The active cut's name, copied within the caller's buffer.
#include "concrete/bar/insertion/ActiveCutName.h"

#include <algorithm>
#include <cwchar>

#include "common/database/OpenedObject.h"
#include "common/wrappers/FormworkAccessors.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"

bool ActiveCutName(wchar_t* buffer, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return false;
  AcDbObjectId cutId;
  {
    const OpenedObject<MoRcFormwork> formwork(ActualFormwork(), AcDb::kForRead);
    if (!formwork) return false;
    cutId = formwork->activeCutId();
  }
  const OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForRead);
  if (!cut || cut->name() == nullptr) return false;
  const std::size_t length = std::min(std::wcslen(cut->name()), capacity - 1);
  std::wmemcpy(buffer, cut->name(), length);
  buffer[length] = L'\0';
  return true;
}
