// The questions a bar row answers about itself (classify): the shape of its path, the
// structure of its sub-rows, its placement family and kind, the fixed angle, its definition and
// the planes of its bars; an unknown question answers -2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RowModelFixture.h"

namespace rowmodel_test {
namespace classify_test {

using Row = MoRcBarRowReference;

// A path counts as straight with two vertices, or with three collinear ones in travelling order,
// as long as it is open and has no bulge. Stations 0, 400, 1000 pass, while 0, 1000, 400 double
// back and are bent. Four vertices are expected to be bent even at x = 0, 1, 2, 3, so the vertex
// count matters as well as the geometry.
TEST_F(RowModel, PathShapeTellsStraightFromBent) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> path;
    std::vector<double> bulges;
    bool closed;
    int answer;
  };
  // A bulge belongs to the segment that starts at its vertex: {0.5, 0.0} curves the one segment
  // there is, and {0.0, 0.2, 0.0} curves just the stretch from 400 to 1000. One curved segment is
  // enough to make the path bent.
  const Case cases[] = {
      {"no path", {}, {}, false, Row::kNone},
      {"one vertex", {AcGePoint3d(0, 0, 0)}, {}, false, Row::kNone},
      {"two vertices", {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {}, false, Row::kStraightPath},
      {"two vertices with a bulge", {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {0.5, 0.0}, false, Row::kBent},
      {"three collinear in order",
       {AcGePoint3d(0, 0, 0), AcGePoint3d(400, 0, 0), AcGePoint3d(1000, 0, 0)}, {}, false, Row::kStraightPath},
      {"three turning back",
       {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(400, 0, 0)}, {}, false, Row::kBent},
      {"three turning left",
       {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 500, 0)}, {}, false, Row::kBent},
      {"three collinear with a bulge",
       {AcGePoint3d(0, 0, 0), AcGePoint3d(400, 0, 0), AcGePoint3d(1000, 0, 0)}, {0.0, 0.2, 0.0}, false, Row::kBent},
      {"closed", {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {}, true, Row::kBent},
      {"four vertices", {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(3, 0, 0)},
       {}, false, Row::kBent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sub-row stays the same in each case, so a different answer can come from the path alone.
    auto row = newRow(definition, c.path, {3.0, 100.0}, c.bulges);
    // setPath opens a closed polyline: the row's own path is closed in place.
    if (c.closed) const_cast<AcDbPolyline*>(row->path())->setClosed(Adesk::kTrue);
    EXPECT_EQ(row->classify(Row::kPathShape), c.answer);
  }
}

// Sub-rows are flat pairs of interval count and spacing: {3, 100} means three intervals of 100, so
// four bars. The answer depends on the path too, which is why the same pair appears with a
// straight path, a bent one and none.
TEST_F(RowModel, SubRowStructureTellsSimpleRowsFromOthers) {
  const AcDbObjectId definition = addDefinition(1);
  const std::vector<AcGePoint3d> straight = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};
  const std::vector<AcGePoint3d> bent = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 500, 0)};
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> path;
    std::vector<double> subRows;
    int answer;
  };
  // A single interval makes the whole list complex even when it stands in the second pair, after a
  // pair that is simple by itself. A path of three vertices does the same to {3, 100}, but a
  // missing path does not.
  const Case cases[] = {
      {"no sub-rows", straight, {}, Row::kNone},
      {"one sub-row of 3", straight, {3.0, 100.0}, Row::kSubRowsSimple},
      {"two sub-rows", straight, {3.0, 100.0, 2.0, 150.0}, Row::kSubRowsSimple},
      {"a sub-row of one interval", straight, {3.0, 100.0, 1.0, 150.0}, Row::kSubRowsComplex},
      {"three path vertices", bent, {3.0, 100.0}, Row::kSubRowsComplex},
      {"no path", {}, {3.0, 100.0}, Row::kSubRowsSimple},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(newRow(definition, c.path, c.subRows)->classify(Row::kSubRowStructure), c.answer);
  }
  // A list that was made and emptied counts as none.
  auto emptied = newRow(definition, straight, {});
  emptied->appendSubRowValues(AcGeDoubleArray());
  EXPECT_EQ(emptied->classify(Row::kSubRowStructure), Row::kNone);
}

TEST_F(RowModel, PlacementKindAndFamilyAndFixedAngleAnswers) {
  const AcDbObjectId definition = addDefinition(1);
  struct KindCase {
    Adesk::UInt8 kind;
    int family;
    int kindAnswer;
  };
  // Kinds 0, 2 and 4 share the shape-centre family, and 1 and 3 the bar-origin family. Kind 4
  // shows that the two questions are answered separately: it still has a family, but its kind
  // comes back as kUnknownQuestion, the same value an unknown question number gets.
  for (const KindCase c : {KindCase{0, Row::kShapeCentreOnPath, Row::kKind0}, KindCase{1, Row::kBarOriginOnPath, Row::kKind1},
                           KindCase{2, Row::kShapeCentreOnPath, Row::kKind2}, KindCase{3, Row::kBarOriginOnPath, Row::kKind3},
                           KindCase{4, Row::kShapeCentreOnPath, Row::kUnknownQuestion}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    auto row = newRow(definition, {}, {});
    row->setPlacement(c.kind, AcGePoint3d::kOrigin);
    EXPECT_EQ(row->classify(Row::kPlacementFamily), c.family);
    EXPECT_EQ(row->classify(Row::kPlacementKindOf), c.kindAnswer);
  }
  struct AngleCase {
    double angle;
    int answer;
  };
  // The sign decides: 0.0 is a real angle, and -0.25 means no angle just as -1.0 does. Comparing
  // with -1.0 alone would fail the last case.
  for (const AngleCase c : {AngleCase{0.0, Row::kHasFixedAngle}, AngleCase{1.5, Row::kHasFixedAngle},
                            AngleCase{-1.0, Row::kNoFixedAngle}, AngleCase{-0.25, Row::kNoFixedAngle}}) {
    SCOPED_TRACE(c.angle);
    auto row = newRow(definition, {}, {});
    row->setFixedAngle(c.angle);
    EXPECT_EQ(row->classify(Row::kFixedAngleSet), c.answer);
  }
  auto row = newRow(definition, {}, {});
  // A new question that takes one of these numbers breaks this check, and the list then has to
  // change with it.
  for (const int question : {-1, 1, 2, 5, 13, 20}) EXPECT_EQ(row->classify(question), Row::kUnknownQuestion) << question;
}

TEST_F(RowModel, DefinitionQuestionOpensTheDefinition) {
  const AcDbObjectId plain = addDefinition(1);
  const AcDbObjectId variable = addDefinition(2);
  // The definition is made variable before a row refers to it. The row is handed only the id, so a
  // different answer for it has to come from the definition itself.
  withDefinition(variable, [](MoRcBarDefinition& definition) {
    AcDbObjectId copy;
    EXPECT_EQ(definition.makeVariable(4, 2, nullptr, &copy, Adesk::kTrue), Acad::eOk);
  });
  EXPECT_EQ(newRow(plain, {}, {})->classify(Row::kDefinitionKind), Row::kPlainDefinition);
  EXPECT_EQ(newRow(variable, {}, {})->classify(Row::kDefinitionKind), Row::kVariableDefinition);
  // A null definition id gives kNone and not kPlainDefinition, so callers have three outcomes to
  // handle.
  EXPECT_EQ(newRow(AcDbObjectId::kNull, {}, {})->classify(Row::kDefinitionKind), Row::kNone) << "not opened";
}

TEST_F(RowModel, BarPlanesQuestionComparesEachBarsZAxisWithTheFirst) {
  const AcDbObjectId definition = addDefinition(1);
  const std::vector<AcGePoint3d> straight = {AcGePoint3d(0, 0, 0), AcGePoint3d(2000, 0, 0)};
  const std::vector<AcGePoint3d> bent = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 1000, 0)};
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> path;
    bool standing;  // the bars stand across the path plane (Z axis in it)
    int answer;
  };
  // With an offset of 100 and three intervals of 400 the bars stand at stations 100, 500, 900 and
  // 1300. The bent path turns at 1000, so the last bar is on the second leg and can differ from
  // the first; on the straight path of 2000 all four share one leg.
  const Case cases[] = {
      {"no path", {}, false, Row::kNone},
      {"flat bars on a bent path", bent, false, Row::kParallelPlanes},
      {"standing bars on a straight path", straight, true, Row::kParallelPlanes},
      {"standing bars around the corner", bent, true, Row::kTurnedPlanes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, c.path, {3.0, 400.0});
    // X, Z and -Y form a right-handed set. The bar's Z axis now lies in the path plane and turns
    // with the path at the corner, whereas the Z axis of a flat bar is perpendicular to that plane
    // and stays parallel.
    if (c.standing) row->setAxes(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, -AcGeVector3d::kYAxis, 0);
    row->setOffsets(100.0, 0.0);
    EXPECT_EQ(row->classify(Row::kBarPlanes), c.answer);
  }
}

}  // namespace classify_test
}  // namespace rowmodel_test
