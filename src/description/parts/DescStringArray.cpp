// DescStringArray: editing the rows. Its record is in TextRowFiling.cpp.
#include "description/parts/DescStringArray.h"

#include <cmath>
#include <memory>

void DescStringArray::append(const DescString& row) { rows_.append(std::make_unique<DescString>(row)); }

bool DescStringArray::insertAt(int i, const DescString& row) {
  // With 3 rows, i may be 0 to 3 here, while setAt and removeAt stop at 2.
  if (i < 0 || i > count()) return false;
  rows_.insertAt(i, std::make_unique<DescString>(row));
  return true;
}

bool DescStringArray::setAt(int i, const DescString& row) {
  if (i < 0 || i >= count()) return false;
  // The row object itself stays in place, so a reference taken earlier from at(i) now shows the
  // new content.
  rows_.at(i)->copyFrom(row);
  return true;
}

bool DescStringArray::removeAt(int i) {
  if (i < 0 || i >= count()) return false;
  rows_.removeAt(i);
  return true;
}

// Only the rows go; offset_ keeps its value.
void DescStringArray::removeAll() {
  while (count() > 0) rows_.removeAt(0);
}

void DescStringArray::copyFrom(const DescStringArray& other) {
  // Without this test clear() would delete the rows about to be copied.
  if (&other == this) return;
  clear();
  for (int i = 0; i < other.count(); ++i) append(other.at(i));
  offset_ = other.offset_;
}

Acad::ErrorStatus DescStringArray::setOffset(const AcGeVector3d& offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y) || !std::isfinite(offset.z)) return Acad::eInvalidInput;
  offset_ = offset;
  return Acad::eOk;
}
