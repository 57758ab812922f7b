/*
 * Walks a row's bars in order and hides each one whose closed outline crosses that of the last
 * shown bar, so one object serves one pass.
 */
#include "concrete/bar/row/overlap/BarOverlapTest.h"

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "ge/AcGePlane.h"

BarOverlapTest::BarOverlapTest(const MoRcBarRowReference& row) : row_(row) {}

BarOverlapTest::~BarOverlapTest() = default;

bool BarOverlapTest::shows(const AcGePoint3d& station, const AcGeMatrix3d& turn) {
  Adesk::Int32 hiding = 0;
  double thickness = 0.0;
  row_.overlapCheck(hiding, thickness);
  if (hiding != 1) return true;

  std::unique_ptr<AcDbPolyline> outline = outlineAt(station, turn);
  const bool first = !started_;
  started_ = true;
  if (!first && kept_ != nullptr && outline != nullptr) {
    AcGePoint3dArray crossings;
    const AcGePlane plane(AcGePoint3d::kOrigin, row_.rowNormal());
    if (outline->intersectWith(kept_.get(), AcDb::kOnBothOperands, plane, crossings) == Acad::eOk &&
        !crossings.isEmpty()) {
      // Leaves kept_ as it is: when bar 1 hides bar 2, bar 3 is still compared with bar 1.
      return false;
    }
  }
  // A null outline is stored too, so the bar after it is shown without a comparison.
  kept_ = std::move(outline);
  return true;
}

std::unique_ptr<AcDbPolyline> BarOverlapTest::outlineAt(const AcGePoint3d& station, const AcGeMatrix3d& turn) const {
  AcGePoint3dArray points;
  if (row_.barOutline(points, station, turn) != Acad::eOk || points.isEmpty()) return nullptr;
  AcDbPolyline* built = nullptr;
  if (BuildPolyline(points, nullptr, row_.rowNormal(), built) != Acad::eOk) return nullptr;
  std::unique_ptr<AcDbPolyline> outline(built);
  // Adds the edge from the last corner back to the first, which crossings must also find.
  outline->setClosed(Adesk::kTrue);
  return outline;
}
