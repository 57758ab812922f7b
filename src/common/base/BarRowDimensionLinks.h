// BarRowDimensionLinks: what a bar cut (and a description) reads of a bar-row dimension that
// labels it. The
// dimension classes live above the concrete classes, so a cut reaches an opened dimension
// through this side interface (dynamic_cast from the opened object) instead of its class.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"

class BarRowDimensionLinks {
 public:
  virtual ~BarRowDimensionLinks() = default;

  // Whether the dimension measures a bar row (its cuts' positions) rather than single cuts.
  virtual bool isRow() const = 0;
  // Appends the ids of the cuts the dimension measures, in its order, to `out`.
  virtual void cutIds(AcDbObjectIdArray& out) const = 0;
  // `out` becomes a copy of the flags, one per measured cut in the order of cutIds; a cut
  // whose flag is 0 explodes into nothing.
  virtual void positionFlags(AcArray<Adesk::Int32>& out) const = 0;
  // Appends the ids of the dimension's folded schemes (null entries included) to `out`; a
  // dimension without schemes appends nothing.
  virtual void schemeIds(AcDbObjectIdArray& out) const { static_cast<void>(out); }
  // Replaces the measured cuts by the list (taken over); the dimension must be open for
  // write. A copied row cut points the copy of its dimension at itself with it.
  virtual void setCutIds(AcDbObjectIdArray cutIds) = 0;
  // Appends the ids of the row descriptions linked with the dimension to `out` and, when
  // `positions` is given, the position index each one labels (in step); a dimension without
  // linked descriptions appends nothing.
  virtual void descriptionIds(AcDbObjectIdArray& out, AcArray<Adesk::Int32>* positions = nullptr) const {
    static_cast<void>(out);
    static_cast<void>(positions);
  }
};
