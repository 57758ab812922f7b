// The drawing of the row-notice and row-fitting tests: the outline-fitting drawing (a formwork
// cut outlined by a line or a polyline, bar definitions whose segments carry the directions
// their covers are measured along) with a row of such bars. The row's bars stand as the
// fitting drawing's placed bars do (turned by a quarter, in the world XY plane), one behind the
// other along world Z, the row unturned with bar 0 at the insertion point.
#pragma once
#include <memory>
#include <vector>

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "db/entities/AcDbPolyline.h"
#include "ed/EdHost.h"
#include "src/concrete/bar/placed/fitting/FittingDrawing.h"

namespace rowgeom_test {

using fitting_test::CoverVertex;

class RowGeomDrawing : public fitting_test::FittingDrawing {
 protected:
  void SetUp() override {
    FittingDrawing::SetUp();
    view_ = cadhost::ed::currentView();
  }
  void TearDown() override {
    cadhost::ed::setCurrentView(view_);
    FittingDrawing::TearDown();
  }

 public:
  // The active viewport looks along `direction`.
  void lookAlong(const AcGeVector3d& direction) {
    cadhost::ed::ViewState view = cadhost::ed::currentView();
    view.direction = direction;
    cadhost::ed::setCurrentView(view);
  }

  // A row of three bars of the definition, 100 apart along world Z from `insertion`, with the
  // cover values; owned by the cut and listed by it when `listed`.
  AcDbObjectId addRow(AcDbObjectId definition, AcDbObjectId cut, const AcGePoint3d& insertion,
                      const std::vector<double>& values, bool listed = true) {
    auto* row = new MoRcBarRowReference(definition, cut);
    row->setFixedAngle(-1.0);
    row->setAxes(fitting_test::kBarX, fitting_test::kBarY, AcGeVector3d::kZAxis, 1);
    row->setPosition(insertion);
    AcGeDoubleArray list;
    for (const double value : values) list.append(value);
    row->setSegmentValues(list);
    AcGeDoubleArray subRows;
    subRows.append(2.0);
    subRows.append(100.0);
    row->appendSubRowValues(subRows);
    AcGePoint3dArray path;
    path.append(insertion);
    path.append(insertion + AcGeVector3d(0, 0, 300));
    row->setPathFromPoints(path, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis);
    row->setPlacement(MoRcBarRowReference::kUnturned, AcGePoint3d::kOrigin);
    const AcDbObjectId id = appendToModelSpace(row);
    if (listed) {
      OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
      EXPECT_TRUE(opened);
      if (opened) {
        EXPECT_EQ(opened->appendBarReference(id), Acad::eOk);
      }
    }
    return id;
  }

  // The world vertices of bar `bar` of the row, as entered.
  static std::vector<AcGePoint3d> barPoints(AcDbObjectId row, int bar) {
    OpenedObject<MoRcBarRowReference> opened(row, AcDb::kForRead);
    EXPECT_TRUE(opened);
    AcGePoint3dArray points;
    if (opened) {
      EXPECT_EQ(opened->getVerticesWcs(points, /*drawnPoints=*/false, bar), Acad::eOk);
    }
    return std::vector<AcGePoint3d>(points.begin(), points.end());
  }

  static AcGePoint3d insertionOf(AcDbObjectId row) {
    OpenedObject<MoRcBarRowReference> opened(row, AcDb::kForRead);
    AcGePoint3d point;
    if (opened) opened->position(point, -1);
    return point;
  }

  static AcGePoint3d pathStartOf(AcDbObjectId row) {
    OpenedObject<MoRcBarRowReference> opened(row, AcDb::kForRead);
    AcGePoint3d point;
    if (opened && opened->path() != nullptr) opened->path()->getPointAt(0, point);
    return point;
  }

 private:
  cadhost::ed::ViewState view_;
};

}  // namespace rowgeom_test
