// A selection set of the editor held by one routine and freed on every path, with the ids of
// its entities.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcDbResbuf.h"

struct SelectionSet {
  SelectionSet() = default;
  ~SelectionSet();
  SelectionSet(const SelectionSet&) = delete;
  SelectionSet& operator=(const SelectionSet&) = delete;

  // Appends the id of each entity of the set that the list does not hold yet, in selection
  // order; false when the set's length cannot be read.
  bool appendIds(AcDbObjectIdArray& out) const;

  ads_name name = {0, 0};
  // Set once acedSSGet made the set: it is freed when the guard goes.
  bool held = false;
};
