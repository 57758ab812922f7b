// BarOverlapTest: hides the bars of a row whose outline overlaps the last shown bar, for a row
// that hides overlapping bars. The first bar is shown; each later bar is compared with the
// outline of the last shown one. Counting, drawing and the overlap flags walk the bars in
// order through one test each.
#pragma once
#include <memory>

#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

class MoRcBarRowReference;

class BarOverlapTest {
 public:
  explicit BarOverlapTest(const MoRcBarRowReference& row);
  ~BarOverlapTest();
  BarOverlapTest(const BarOverlapTest&) = delete;
  BarOverlapTest& operator=(const BarOverlapTest&) = delete;

  // Whether the next bar, standing at `station` with the turn matrix of its frame, is shown.
  // Every bar is shown when the row does not hide overlapping bars.
  bool shows(const AcGePoint3d& station, const AcGeMatrix3d& turn);

 private:
  const MoRcBarRowReference& row_;
  // The outline of the last shown bar.
  std::unique_ptr<AcDbPolyline> kept_;
};
