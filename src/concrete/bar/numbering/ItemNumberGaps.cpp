// The gap searches of ItemNumberList: runs of numbers missing between listed ones, walked
// from the first or last entry, or on from the cursor that the previous search left.
#include <algorithm>
#include <cstdint>

#include "concrete/bar/numbering/ItemNumberList.h"
#include "common/status/Status.h"
#include "concrete/bar/numbering/OpenedItemList.h"

namespace {

// The gap between the entries before `index` (0 before the first) and at `index`, when there
// is one. Worked in 64 bits so that a damaged list cannot overflow; a gap longer than an
// Int32 holds is reported as long as one can be.
bool gapBefore(const AcArray<Adesk::Int32>& numbers, int index, Adesk::Int32& start, Adesk::Int32& length) {
  const std::int64_t below = index > 0 ? numbers[index - 1] : 0;
  const std::int64_t above = numbers[index];
  if (above <= below + 1) return false;
  start = static_cast<Adesk::Int32>(below + 1);
  length = static_cast<Adesk::Int32>(std::min<std::int64_t>(above - below - 1, INT32_MAX));
  return true;
}

}  // namespace

int ItemNumberList::firstGap(Adesk::Int32& start, Adesk::Int32& length) {
  start = length = -1;
  OpenedItemList opened(listId_, AcDb::kForRead);
  if (!opened) return opened.status();
  const AcArray<Adesk::Int32>& numbers = opened->numbers();
  if (numbers.isEmpty()) return status::kOutOfRange;
  for (int index = 0; index < numbers.length(); ++index) {
    if (gapBefore(numbers, index, start, length)) {
      cursor_ = index;
      return Acad::eOk;
    }
  }
  return status::kEntryMissing;
}

int ItemNumberList::lastGap(Adesk::Int32& start, Adesk::Int32& length) {
  start = length = -1;
  OpenedItemList opened(listId_, AcDb::kForRead);
  if (!opened) return opened.status();
  const AcArray<Adesk::Int32>& numbers = opened->numbers();
  if (numbers.isEmpty()) return status::kOutOfRange;
  for (int index = numbers.length() - 1; index >= 1; --index) {
    if (gapBefore(numbers, index, start, length)) {
      cursor_ = index;
      return Acad::eOk;
    }
  }
  return status::kEntryMissing;
}

int ItemNumberList::nextGap(Adesk::Int32& start, Adesk::Int32& length) {
  start = length = -1;
  OpenedItemList opened(listId_, AcDb::kForRead);
  if (!opened) return opened.status();
  const AcArray<Adesk::Int32>& numbers = opened->numbers();
  if (numbers.isEmpty()) return status::kOutOfRange;
  for (int index = cursor_ + 1 > 1 ? cursor_ + 1 : 1; index < numbers.length(); ++index) {
    if (gapBefore(numbers, index, start, length)) {
      cursor_ = index;
      return Acad::eOk;
    }
  }
  return status::kEntryMissing;
}

// At index 0 the gap below the first entry counts (numbers from 1 up to it), as for firstGap.
int ItemNumberList::previousGap(Adesk::Int32& start, Adesk::Int32& length) {
  start = length = -1;
  OpenedItemList opened(listId_, AcDb::kForRead);
  if (!opened) return opened.status();
  const AcArray<Adesk::Int32>& numbers = opened->numbers();
  if (numbers.isEmpty()) return status::kOutOfRange;
  const int from = cursor_ - 1 < numbers.length() - 1 ? cursor_ - 1 : numbers.length() - 1;
  for (int index = from; index >= 0; --index) {
    if (gapBefore(numbers, index, start, length)) {
      cursor_ = index;
      return Acad::eOk;
    }
  }
  return status::kEntryMissing;
}
