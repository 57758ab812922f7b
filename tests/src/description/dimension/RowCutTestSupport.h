// A row cut whose positions the test places along X (NaN: no system at that position), and a
// row dimension over it whose position points are those of the cut, so that its runs follow
// the test's spacings. Lengths convert one to one and print with three decimals.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/runs/IndexRunIterator.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "src/description/dimension/DimensionTestSupport.h"

namespace row_cut_testing {

// The dimension with its record and its lying-bar records open to the test.
class Dimension : public dimension_test::DimensionRecord {
 public:
};

inline std::vector<Adesk::Int32> VectorOf(const AcArray<Adesk::Int32>& list) { return {list.begin(), list.end()}; }

inline AcArray<Adesk::Int32> ListOf(const std::vector<Adesk::Int32>& values) {
  AcArray<Adesk::Int32> list;
  for (const Adesk::Int32 value : values) list.append(value);
  return list;
}

// x coordinates: `count` positions `step` apart after `start`.
inline std::vector<double> Steps(std::vector<double> xs, int count, double step) {
  for (int i = 0; i < count; ++i) xs.push_back(xs.back() + step);
  return xs;
}

class RowCutTest : public dimension_test::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    settings_.setUnits(1.0, 1.0, 1.0, 3);
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    definition_ = addDefinition(21, 10.0);
  }

  // A row of xs.size() bars and its cut, the cut's positions at the xs along X.
  AcDbObjectId rowCutAlongX(const std::vector<double>& xs) {
    row_ = addBarRow(definition_, formworkCut_, static_cast<int>(xs.size()));
    const AcDbObjectId cut = addRowCut(view_, row_, static_cast<int>(xs.size()));
    std::vector<AcGeMatrix3d> matrices;
    for (const double x : xs) matrices.push_back(AcGeMatrix3d::translation(AcGeVector3d(std::isnan(x) ? 0.0 : x, 0, 0)));
    AcArray<AcGeMatrix3d*> systems;
    for (std::size_t i = 0; i < xs.size(); ++i) systems.append(std::isnan(xs[i]) ? nullptr : &matrices[i]);
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) opened->setPositionSystems(systems);
    return cut;
  }

  // A row dimension of uniform bars over positions first..last of the cuts (the first one's xs
  // give the position points), by runs, marks at the bars, the row-end shifts not shown.
  static std::unique_ptr<Dimension> RowDimension(const std::vector<AcDbObjectId>& cuts, const std::vector<double>& xs,
                                                 Adesk::Int32 first, Adesk::Int32 last) {
    auto dimension = std::make_unique<Dimension>();
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : cuts) ids.append(id);
    dimension->setRow(/*isRow=*/true, /*uniformBars=*/true, ids, first, last);
    for (Adesk::Int32 p = first; p <= last; ++p) {
      CachesOf(*dimension).positionPoints.append(AcGePoint3d(std::isnan(xs[p]) ? 0.0 : xs[p], 0, 0));
    }
    StyleOf(*dimension).everyBar = false;
    StyleOf(*dimension).rowStyle = 0;
    StyleOf(*dimension).textMode = 1;
    RunsOf(*dimension).singleRun = false;
    StyleOf(*dimension).rowOptionA = true;  // alone: the row-end shifts are not shown
    StyleOf(*dimension).rowOptionB = false;
    LineOf(*dimension).barAxis = AcGeVector3d::kXAxis;
    LineOf(*dimension).offsetDirection = AcGeVector3d::kYAxis;
    LineOf(*dimension).offsetDistance = 100.0;
    LineOf(*dimension).lengthScale = 1.0;
    StyleOf(*dimension).textHeight = 25.0;
    StyleOf(*dimension).widthFactor = 1.0;
    StyleOf(*dimension).textOffset = 10.0;
    return dimension;
  }

  // The shown flags the row cut keeps.
  static std::vector<Adesk::Int32> CutFlags(AcDbObjectId cut) {
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? VectorOf(opened->positionFlags()) : std::vector<Adesk::Int32>{};
  }
  static void SetCutFlags(AcDbObjectId cut, const std::vector<Adesk::Int32>& flags) {
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    const AcArray<Adesk::Int32> list = ListOf(flags);
    opened->setPositionFlags(&list);
  }

  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
  AcDbObjectId definition_;
  AcDbObjectId row_;
};

}  // namespace row_cut_testing
