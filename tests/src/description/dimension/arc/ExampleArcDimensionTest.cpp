// The example drawing's arc dimension over the radial row's cut, built with the example tool's
// own steps: the row is placed along its path (a quarter circle), so the spacing between two
// positions is the chord between the crossings of their bar lines with the path in the view,
// not an arc length.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ExampleDrawing.h"
#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/entities/AcDbPolyline.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "src/description/dimension/DimensionTestSupport.h"

namespace example_arc_dimension_test {
namespace {

class ExampleArcDimensionTest : public dimension_test::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    settings_.setUnits(1.0, 1.0, 1.0, 3);
  }
};

TEST_F(ExampleArcDimensionTest, TheRadialRowsSpacingsAreThePathsChords) {
  using namespace example_drawing;
  ExampleFormwork formwork;
  ExampleBars bars;
  ExampleCutView view;
  ExampleSpring spring;
  ExampleRows rows;
  ASSERT_EQ(BuildExampleFormwork(db_.get(), formwork), Acad::eOk);
  ASSERT_EQ(PlaceExampleBars(db_.get(), formwork, bars), Acad::eOk);
  ASSERT_EQ(AddExampleCutView(db_.get(), formwork, bars, view), Acad::eOk);
  ASSERT_EQ(AddExampleSpring(db_.get(), formwork, spring), Acad::eOk);
  ASSERT_EQ(AddExampleRows(db_.get(), formwork, bars, view, rows), Acad::eOk);
  AcDbObjectId made;
  ASSERT_EQ(AddExampleArcDimension(db_.get(), rows, made), Acad::eOk);
  const cadhost::ap::ScopedDocument document(db_.get());

  // The row answers placement kind 3 (23) and has its path: the path branch is taken.
  AcGeMatrix3d viewTransform;
  {
    OpenedObject<MoRcBarRowReference> row(rows.radialRow, AcDb::kForRead);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->classify(MoRcBarRowReference::kPlacementKindOf), MoRcBarRowReference::kKind3);
    ASSERT_NE(row->path(), nullptr);
    OpenedObject<MoRcBarRowCut> cut(rows.radialRowCut, AcDb::kForRead);
    ASSERT_TRUE(cut);
    viewTransform = cut->viewTransform();
  }
  // The path's quarter circle of radius 70 in the view; the bars stand 35 apart along it, so
  // consecutive crossings are the chords of half a radian.
  const double viewScale = viewTransform.scale();
  const double chord = 2.0 * 70.0 * viewScale * std::sin(0.25);
  const double arcLength = 35.0 * viewScale;

  OpenedObject<MoShBarArcDimension> dimension(made, AcDb::kForRead);
  ASSERT_TRUE(dimension);
  AcArray<Adesk::Int32> list;
  AcGeDoubleArray spacings;
  ASSERT_TRUE(dimension->collectRuns(list, &spacings, /*addAddedPositions=*/false, /*addShownPositions=*/false));
  ASSERT_EQ(spacings.length(), kArcDimensionLast);
  for (int i = 0; i < spacings.length(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(spacings[i], chord, 1e-6);
    EXPECT_GT(std::fabs(spacings[i] - arcLength), 0.1);
  }
  // Equal chords: one run over the four positions.
  ASSERT_EQ(list.length(), 2);
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[1], kArcDimensionLast);
}

}  // namespace
}  // namespace example_arc_dimension_test
