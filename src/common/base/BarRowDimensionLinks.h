// BarRowDimensionLinks: what a bar cut reads of a bar-row dimension that labels it. The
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
  // The cuts the dimension measures, in its order.
  virtual const AcDbObjectIdArray& cutIds() const = 0;
  // One flag per measured cut (a single cut's 0 hides it from the dimension's explode).
  virtual const AcArray<Adesk::Int32>& positionFlags() const = 0;
};
