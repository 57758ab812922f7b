// Splitting a variable row: its guide curves are cut where the row is split; this row keeps
// their parts before the station, the new row (a variable row too) takes the rests. A split that
// fails brings the guide curves back as they were.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"
#include "src/concrete/bar/row/guides/RowGuidesFixture.h"
#include "src/concrete/bar/row/split/RowSplitFixture.h"

namespace row_split_variable_test {
namespace {

using rowguides_test::NewPolyline;
using rowguides_test::Points;
using rowguides_test::VerticesOf;
using row_split_test::RowSplitTest;
using row_split_test::Split;

// Two boundaries beside the path along X, given as the first and the second guide curve.
const Points kStartBoundary = {AcGePoint3d(-100, -300, 0), AcGePoint3d(1100, -300, 0)};
const Points kEndBoundary = {AcGePoint3d(-100, 300, 0), AcGePoint3d(1100, 300, 0)};

class RowSplitVariable : public RowSplitTest {
 protected:
  void SetUp() override {
    RowSplitTest::SetUp();
    useUnitFactor(1.0);
  }

  // A variable row of ten gaps of 100 (bars at 25, …, 1025) standing across its path along X,
  // with the two boundaries as guide curves, in model space and listed by the owner cut.
  AcDbObjectId addVariableRow(AcDbObjectId definition, AcDbObjectId cut) {
    auto row = std::make_unique<MoRcBarRowVarReference>();
    row->setOwnerCutId(cut);
    row->setDefinitionId(definition, 0);
    row->setFixedAngle(-1.0);
    AcGeDoubleArray subRows;
    subRows.append(10);
    subRows.append(100);
    row->appendSubRowValues(subRows);
    AcGePoint3dArray path;
    path.append(AcGePoint3d(0, 0, 0));
    path.append(AcGePoint3d(1050, 0, 0));
    AcGeDoubleArray bulges;
    EXPECT_EQ(row->setPathFromPoints(path, bulges, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), Acad::eOk);
    row->setOffsets(25, 25);
    row->setAxes(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0);
    const auto start = NewPolyline(kStartBoundary);
    const auto end = NewPolyline(kEndBoundary);
    AcDbVoidPtrArray curves;
    curves.append(start.get());
    curves.append(end.get());
    AcArray<Adesk::Int32> codes;
    codes.append(0);
    codes.append(1);
    EXPECT_EQ(row->setBarShapes(curves, codes, false), Acad::eOk);
    const AcDbObjectId id = appendToModelSpace(row.release());
    OpenedObject<MoRcFormworkCut> owner(cut, AcDb::kForWrite);
    EXPECT_TRUE(owner);
    if (owner) {
      EXPECT_EQ(owner->appendBarReference(id), Acad::eOk);
    }
    return id;
  }

  // The given guide curves' vertices: the first list's first, the second list's second.
  static std::vector<Points> guidesOf(AcDbObjectId id) {
    OpenedObject<MoRcBarRowVarReference> row(id, AcDb::kForRead);
    EXPECT_TRUE(row);
    if (!row || row->firstCurves().length() < 2 || row->secondCurves().length() < 2) return {};
    return {VerticesOf(row->firstCurves().at(0)), VerticesOf(row->secondCurves().at(1))};
  }

  static Split splitAt(AcDbObjectId rowId, double x) {
    Split result;
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
    EXPECT_TRUE(row);
    if (!row) return result;
    AcGePoint3dArray shapePoints;
    shapePoints.append(AcGePoint3d::kOrigin);
    result.done = row->splitByLine(AcGePoint3d(x, -900, 0), AcGePoint3d(x, 900, 0), AcGeVector3d::kZAxis, shapePoints,
                                   result.newRow, result.firstBar, result.secondBar, false);
    return result;
  }

  static void expectNear(const Points& actual, const Points& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_LT(actual[i].distanceTo(expected[i]), 1e-6) << i;
  }
};

TEST_F(RowSplitVariable, TheNewRowTakesTheRestsOfTheGuideCurves) {
  const AcDbObjectId cut = addOwnerCut();
  const AcDbObjectId rowId = addVariableRow(addDefinition(1), cut);

  const Split done = splitAt(rowId, 500);

  ASSERT_TRUE(done.done);
  ASSERT_FALSE(done.newRow.isNull());
  EXPECT_TRUE(lists(cut, done.newRow));
  {
    OpenedObject<MoRcBarRowReference> newRow(done.newRow, AcDb::kForRead);
    ASSERT_TRUE(newRow);
    EXPECT_NE(MoRcBarRowVarReference::cast(newRow.get()), nullptr) << "a variable row too";
    EXPECT_EQ(newRow->barCount(0), 6);
  }
  const std::vector<Points> kept = guidesOf(rowId);
  ASSERT_EQ(kept.size(), 2u);
  expectNear(kept[0], {kStartBoundary[0], AcGePoint3d(500, -300, 0)});
  expectNear(kept[1], {kEndBoundary[0], AcGePoint3d(500, 300, 0)});
  const std::vector<Points> rests = guidesOf(done.newRow);
  ASSERT_EQ(rests.size(), 2u);
  expectNear(rests[0], {AcGePoint3d(500, -300, 0), kStartBoundary[1]});
  expectNear(rests[1], {AcGePoint3d(500, 300, 0), kEndBoundary[1]});
}

TEST_F(RowSplitVariable, AFailedSplitBringsTheGuideCurvesBack) {
  const AcDbObjectId cut = addRefusingOwnerCut(0);
  const AcDbObjectId rowId = addVariableRow(addDefinition(1), cut);
  const std::vector<Points> before = guidesOf(rowId);
  ASSERT_EQ(before.size(), 2u);

  const Split done = splitAt(rowId, 500);

  EXPECT_FALSE(done.done);
  EXPECT_TRUE(done.newRow.isNull());
  const std::vector<Points> after = guidesOf(rowId);
  ASSERT_EQ(after.size(), 2u);
  expectNear(after[0], before[0]);
  expectNear(after[1], before[1]);
  OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
  ASSERT_TRUE(row);
  EXPECT_EQ(subRowsOf(*row), (std::vector<double>{10, 100}));
}

}  // namespace
}  // namespace row_split_variable_test
