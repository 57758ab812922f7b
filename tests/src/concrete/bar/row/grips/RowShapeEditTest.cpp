// Seen along the bars a row's grips reshape its definition through the placed bar's grip code
// and the path follows the shape's anchor; a row outside the drawing works on one private copy
// of its definition, which it frees with itself.
#include <gtest/gtest.h>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "src/concrete/bar/row/grips/RowGripsFixture.h"

namespace rowgrips_test {
namespace {

// The length of a straight definition's shape (its first to its last vertex point).
double ShapeLength(const MoRcBarDefinition& definition) {
  const int count = definition.vertexCount();
  return definition.vertices()->at(0)->point.distanceTo(definition.vertices()->at(count - 1)->point);
}

TEST_F(RowGrips, ReshapingAlongTheBarsChangesTheDefinitionThroughThePlacedBarsGripCode) {
  look(kAlongBarsView);
  const AcDbObjectId definition = addDefinition(++number_);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  const AcDbObjectId id = addBarRow(definition, cut, 3);
  {
    OpenedObject<Row> row(id, AcDb::kForWrite);
    ASSERT_TRUE(row);
    row->setPlacement(Row::kAlongPath, AcGePoint3d());
    const AcGePoint3dArray before = rowGrips(*row);
    ASSERT_EQ(before.length(), 4);
    const AcGeVector3d along = (before[1] - before[0]).normal();
    // The bar's end dragged 200 further along the bar.
    ASSERT_EQ(row->moveGripPointsAt(Indices({1}), along * 200.0), Acad::eOk);
    EXPECT_EQ(row->definitionId(), definition) << "the only user changes its definition in place";
    EXPECT_EQ(row->stretchedMark(), 0);
  }
  OpenedObject<MoRcBarDefinition> changed(definition, AcDb::kForRead);
  ASSERT_TRUE(changed);
  EXPECT_NEAR(ShapeLength(*changed), 1200.0, 1e-6);
  changed.close();
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
}

TEST_F(RowGrips, ARowOutsideTheDrawingWorksOnOnePrivateCopyOfItsDefinition) {
  look(kAlongBarsView);
  const AcDbObjectId definition = addDefinition(++number_);
  auto row = NewRow(definition, kStraightPath, {4.0, 250.0});
  ASSERT_EQ(row->moveGripPointsAt(Indices({1}), AcGeVector3d(0, 100, 0)), Acad::eOk);
  const MoRcBarDefinition* copy = row->workingDefinition();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->objectId().isNull());
  ASSERT_EQ(row->moveGripPointsAt(Indices({1}), AcGeVector3d(0, 100, 0)), Acad::eOk);
  EXPECT_EQ(row->workingDefinition(), copy) << "the second call edits the same copy";
  EXPECT_EQ(row->definitionId(), definition);
  {
    OpenedObject<MoRcBarDefinition> stored(definition, AcDb::kForRead);
    ASSERT_TRUE(stored);
    EXPECT_NEAR(ShapeLength(*stored), 1000.0, 1e-9) << "the drawing's definition is left alone";
  }
  // The copy goes with the row (the leak check of the sanitizer build watches it).
  row.reset();
}

}  // namespace
}  // namespace rowgrips_test
