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
  // Every bar is shown when the row does not hide overlapping bars. The first bar is shown; a
  // later one is hidden when its outline (the row's barOutline as a closed polyline in the
  // plane of the row normal) crosses the kept outline, both seen along the row normal. A shown
  // bar's outline is kept; an intersection that fails or an outline that cannot be made
  // counts as not crossing.
  bool shows(const AcGePoint3d& station, const AcGeMatrix3d& turn);

 private:
  // The bar's outline as a closed polyline; null when it cannot be made.
  std::unique_ptr<AcDbPolyline> outlineAt(const AcGePoint3d& station, const AcGeMatrix3d& turn) const;

  const MoRcBarRowReference& row_;
  // Whether a bar was tested yet.
  bool started_ = false;
  // The outline of the last shown bar.
  std::unique_ptr<AcDbPolyline> kept_;
};
