// Switching a row to another definition: the row moves, turns and scales so that its bars keep
// their place; a row that cannot be carried is left as it was.
#include <gtest/gtest.h>

#include <vector>

#include "src/concrete/bar/row/straight/RowStraightFixture.h"

namespace rowredefine_test {
namespace redefine_test {

using rowstraight_test::Row;
using rowstraight_test::RowStraight;

// The origins of the row's bars in the drawing.
std::vector<AcGePoint3d> BarOrigins(const Row& row) {
  std::vector<AcGePoint3d> origins;
  for (int i = 0; i < row.barCount(1); ++i) {
    AcGePoint3d origin = AcGePoint3d::kOrigin;
    origins.push_back(origin.transformBy(row.placementMatrix(i)));
  }
  return origins;
}

void ExpectSamePoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(actual[i].isEqualTo(expected[i])) << "point " << i << ": " << actual[i].x << " " << actual[i].y << " "
                                                   << actual[i].z;
  }
}

// Rows along the X axis whose bars are laid along X (a straight definition 1000 long).
TEST_F(RowStraight, RedefiningKeepsTheBarsWhereTheTransformPutsThem) {
  const AcDbObjectId old = addDefinition(1);
  // Definition 2 has the old shape centre; definition 3 (600 long) has its centre 200 nearer the
  // bar's origin.
  const AcDbObjectId equal = addDefinition(2);
  const AcDbObjectId shorter = withDefinition(addDefinition(3), [](MoRcBarDefinition& d) {
    d.vertices()->at(1)->point = AcGePoint3d(600, 0, 0);
    return d.objectId();
  });
  struct Case {
    const char* name;
    Adesk::UInt8 kind;
    AcDbObjectId next;
    AcGeMatrix3d transform;
    std::vector<AcGePoint3d> path;  // the path afterwards
    AcGeVector3d barShift;          // how far every bar's origin moved
  };
  const std::vector<AcGePoint3d> path = {AcGePoint3d(0, 0, 0), AcGePoint3d(400, 0, 0)};
  const Case cases[] = {
      {"identity, equal centre: unmoved", Row::kAlongPath, equal, AcGeMatrix3d::kIdentity, path, {}},
      {"identity, another centre: the path takes the difference", Row::kAlongPath, shorter,
       AcGeMatrix3d::kIdentity, {AcGePoint3d(-200, 0, 0), AcGePoint3d(200, 0, 0)}, {}},
      {"a move across the bars moves the row", Row::kAlongPath, equal,
       AcGeMatrix3d::translation(AcGeVector3d(0, 50, 0)), {AcGePoint3d(0, 50, 0), AcGePoint3d(400, 50, 0)},
       AcGeVector3d(0, 50, 0)},
      {"unturned bars take no centre", Row::kUnturned, shorter, AcGeMatrix3d::kIdentity, path, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(old, path, {3.0, 100.0});
    row->setPlacement(c.kind, AcGePoint3d::kOrigin);
    std::vector<AcGePoint3d> expected = BarOrigins(*row);
    for (AcGePoint3d& origin : expected) origin += c.barShift;

    ASSERT_EQ(row->redefine(c.next, c.transform), Acad::eOk);
    EXPECT_EQ(row->definitionId(), c.next);
    EXPECT_EQ(row->previousDefinitionId(), old);
    ExpectSamePoints(pathOf(*row), c.path);
    EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 100.0}));
    EXPECT_EQ(row->rowNormal(), AcGeVector3d::kZAxis);
    ExpectSamePoints(BarOrigins(*row), expected);
  }
  EXPECT_TRUE(boxesShown().empty()) << "every spacing stays within the limits";
}

// A radial row round the origin: four bars at x = -150, -50, 50 and 150, bar 0 and the middle
// bar (bar 2) turned opposite ways. A move along each bar's own Y axis carries them apart or
// across each other.
TEST_F(RowStraight, RedefiningARadialRowScalesItBetweenBarZeroAndTheMiddleBar) {
  const AcDbObjectId old = addDefinition(1);
  const AcDbObjectId next = addDefinition(2);
  struct Case {
    const char* name;
    AcGeVector3d move;  // in the bar's own axes
    std::vector<AcGePoint3d> path;
    double spacing;
    AcGeVector3d normal;
    AcGeVector3d referenceDirection;
    AcGePoint3d referencePoint;
  };
  const Case cases[] = {
      // Bar 0 goes to -250 and the middle bar to 150: twice as far apart.
      {"the middle bar twice as far", AcGeVector3d(0, -100, 0), {AcGePoint3d(-250, 0, 0), AcGePoint3d(350, 0, 0)},
       200.0, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, AcGePoint3d(50, 0, 0)},
      // Bar 0 goes to 50 and the middle bar to -150, on the other side: the row turns through
      // bar 0's new place.
      {"the middle bar on the other side", AcGeVector3d(0, 200, 0), {AcGePoint3d(50, 0, 0), AcGePoint3d(-250, 0, 0)},
       100.0, -AcGeVector3d::kZAxis, -AcGeVector3d::kXAxis, AcGePoint3d(-100, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(old, {AcGePoint3d(-150, 0, 0), AcGePoint3d(150, 0, 0)}, {3.0, 100.0});
    row->setPlacement(Row::kRadial, AcGePoint3d::kOrigin);
    ASSERT_EQ(row->redefine(next, AcGeMatrix3d::translation(c.move)), Acad::eOk);
    ExpectSamePoints(pathOf(*row), c.path);
    EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, c.spacing}));
    EXPECT_TRUE(row->rowNormal().isEqualTo(c.normal));
    EXPECT_TRUE(row->referenceDirection().isEqualTo(c.referenceDirection));
    EXPECT_TRUE(row->referencePoint().isEqualTo(c.referencePoint));
    EXPECT_EQ(row->definitionId(), next);
  }
}

TEST_F(RowStraight, ARowThatCannotBeCarriedIsLeftAsItWas) {
  const AcDbObjectId old = addDefinition(1);
  const AcDbObjectId next = addDefinition(2);
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> path;
    AcDbObjectId target;
    bool invalidInput;  // 3, else the definition's open status
  };
  const Case cases[] = {
      {"no path: no bar positions", {}, next, true},
      {"a new definition that does not open", {AcGePoint3d(0, 0, 0), AcGePoint3d(400, 0, 0)}, AcDbObjectId::kNull,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(old, c.path, {3.0, 100.0});
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(0, 50, 0));
    const Acad::ErrorStatus status = row->redefine(c.target, move);
    if (c.invalidInput) {
      EXPECT_EQ(status, Acad::eInvalidInput);
    } else {
      EXPECT_NE(status, Acad::eOk);
    }
    EXPECT_EQ(row->definitionId(), old);
    EXPECT_EQ(pathOf(*row), c.path);
    EXPECT_EQ(subRowsOf(*row), (std::vector<double>{3.0, 100.0}));
    AcGePoint3d insertion;
    row->position(insertion, -1);
    EXPECT_EQ(insertion, AcGePoint3d::kOrigin);
  }
}

}  // namespace redefine_test
}  // namespace rowredefine_test
