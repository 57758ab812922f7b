// The grip and stretch lists of a bar row by how it is seen (edge-on, along the bars, obliquely),
// its placement kind and its definition, and the segment grips that "POINTSONCUT" set to T moves
// onto the outline.
#include <gtest/gtest.h>

#include "base/AcDbResbuf.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "ed/AcEdSystemVariables.h"
#include "src/concrete/bar/placed/PlacedBarTestSupport.h"
#include "src/concrete/bar/row/grips/RowGripsFixture.h"

namespace rowgrips_test {
namespace {

// One line of the table: a view and a definition with the list lengths expected for each of the
// five placement kinds. gripStatus belongs to the grip list alone, since the stretch list has to
// answer eOk in every view, even when it is empty.
struct ListCase {
  const char* view;
  AcGeVector3d direction;
  const char* definition;
  // Selects the definition the row is built from; the text in the field before it only labels a
  // failure, so the two must be kept in step.
  int kindOf;  // index into the definitions
  int grips[5];     // by placement kind 0 to 4
  int stretch[5];
  Acad::ErrorStatus gripStatus;
};

TEST_F(RowGrips, GripAndStretchListsByViewPlacementKindAndDefinition) {
  const Definition kinds[] = {Definition::kPlain, Definition::kVariable, Definition::kRing};
  const ListCase cases[] = {
      {"edge-on", kEdgeOnView, "plain", 0, {3, 3, 2, 3, 1}, {4, 4, 3, 4, 2}, Acad::eOk},
      {"edge-on", kEdgeOnView, "variable", 1, {1, 1, 0, 1, 1}, {2, 2, 1, 2, 0}, Acad::eOk},
      {"edge-on", kEdgeOnView, "ring", 2, {3, 3, 2, 3, 1}, {4, 4, 3, 4, 2}, Acad::eOk},
      {"along the bars", kAlongBarsView, "plain", 0, {4, 4, 4, 4, 4}, {2, 2, 2, 2, 2}, Acad::eOk},
      {"along the bars", kAlongBarsView, "variable", 1, {4, 4, 4, 4, 4}, {2, 2, 2, 2, 2}, Acad::eOk},
      {"along the bars", kAlongBarsView, "ring", 2, {2, 2, 2, 2, 2}, {2, 2, 2, 2, 2}, Acad::eOk},
      {"oblique", kObliqueView, "plain", 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, static_cast<Acad::ErrorStatus>(1)},
      {"oblique", kObliqueView, "variable", 1, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, static_cast<Acad::ErrorStatus>(1)},
      {"oblique", kObliqueView, "ring", 2, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, static_cast<Acad::ErrorStatus>(1)},
  };
  // Filed once and shared by the rows of all cases, in the order of kinds, so that kindOf indexes
  // both arrays.
  AcDbObjectId definitions[3];
  for (int k = 0; k < 3; ++k) definitions[k] = definitionOf(kinds[k]);
  for (const ListCase& c : cases) {
    look(c.direction);
    for (int kind = 0; kind < 5; ++kind) {
      SCOPED_TRACE(testing::Message() << c.view << ", " << c.definition << ", kind " << kind);
      auto row = NewRow(definitions[c.kindOf], kStraightPath, {4.0, 250.0});
      row->setPlacement(static_cast<Adesk::UInt8>(kind), AcGePoint3d(500, 500, 0));
      // One variable serves both calls, so the grip status has to be checked before the stretch
      // list overwrites it.
      Acad::ErrorStatus status = Acad::eOk;
      EXPECT_EQ(rowGrips(*row, &status).length(), c.grips[kind]);
      EXPECT_EQ(status, c.gripStatus);
      EXPECT_EQ(rowStretchPoints(*row, &status).length(), c.stretch[kind]);
      EXPECT_EQ(status, Acad::eOk);
      // Asked of the class and not of this row, so a flag left set would carry over to the rows
      // that follow.
      EXPECT_FALSE(Row::collectingStretchPoints()) << "the flag is set only while the list is collected";
    }
  }
}

TEST_F(RowGrips, EdgeOnGripsAreTheStartEndAndHalfLengthOrTheCentreAndStart) {
  look(kEdgeOnView);
  const AcDbObjectId definition = definitionOf(Definition::kPlain);
  auto row = NewRow(definition, kStraightPath, {4.0, 250.0});
  grip_shapes::ExpectPoints(rowGrips(*row), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(500, 0, 0)});
  // The stretch points: S and E, then the vertex points of the middle bar (bar 3 of 5).
  AcGePoint3dArray shape;
  // Bars are counted from 0. The shown bar is half the spacings, rounded down, plus one: 4 / 2 + 1
  // = 3.
  ASSERT_EQ(row->shapeGripPoints(shape, 3, false), Acad::eOk);
  ASSERT_EQ(shape.length(), 2);
  grip_shapes::ExpectPoints(rowStretchPoints(*row), {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), shape[0], shape[1]});

  // Centring changes what the grip indices mean: 0 is now H and 1 the start, and the end has no
  // grip.
  row->setPlacement(Row::kAlongPathCentred, AcGePoint3d());
  grip_shapes::ExpectPoints(rowGrips(*row), {AcGePoint3d(250, 0, 0), AcGePoint3d(0, 0, 0)});
  AcGePoint3dArray stretch = rowStretchPoints(*row);
  ASSERT_EQ(stretch.length(), 3);
  EXPECT_TRUE(stretch[0].isEqualTo(AcGePoint3d(250, 0, 0))) << "H first, then the shape's vertex points";
}

// Ends come first, then the segment grip, then the centre; on a straight bar the last two fall on
// the same point.
TEST_F(RowGrips, GripsAlongTheBarsAreTheFirstBarsShapeWithItsSegmentAndCentre) {
  look(kAlongBarsView);
  auto row = NewRow(definitionOf(Definition::kPlain), kStraightPath, {4.0, 250.0});
  const AcGePoint3dArray grips = rowGrips(*row);
  ASSERT_EQ(grips.length(), 4);
  // Centred on the path's start: the ends on both sides of it, the segment's middle and the
  // box centre on it.
  EXPECT_NEAR(grips[0].x, -500.0, 0.01);
  EXPECT_NEAR(grips[1].x, 500.0, 0.01);
  // Taken from the returned ends and not from 0, so that the 0.01 allowed on the ends does not
  // upset the tighter comparison below.
  const AcGePoint3d middle = grips[0] + (grips[1] - grips[0]) / 2.0;
  EXPECT_TRUE(grips[2].isEqualTo(middle));
  EXPECT_TRUE(grips[3].isEqualTo(middle));
}

TEST_F(RowGrips, StretchPointsEdgeOnCarryTheShapeOfTheMiddleBar) {
  look(kEdgeOnView);
  const AcDbObjectId definition = definitionOf(Definition::kPlain);
  // The bar follows from the spacings as spacings / 2 + 1, rounded down: 2 gives 2, 3 gives 2, and
  // 0 gives 1, which a single bar does not have, so bar 0 is compared instead.
  struct Case {
    double intervals;  // bars - 1
    int shownBar;
  };
  // One bar: bar 1 lies past the last bar and gives the last bar's station; three: the last;
  // four: the third.
  for (const Case c : {Case{0.0, 0}, Case{2.0, 2}, Case{3.0, 2}}) {
    SCOPED_TRACE(c.intervals + 1);
    // Zero spacings are passed as an empty sub-row list, which leaves the row with one bar.
    auto row = NewRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0), AcGePoint3d(1000, 1000, 0)},
                      c.intervals > 0.0 ? std::vector<double>{c.intervals, 300.0} : std::vector<double>{});
    AcGePoint3dArray shape;
    ASSERT_EQ(row->shapeGripPoints(shape, c.shownBar, false), Acad::eOk);
    const AcGePoint3dArray stretch = rowStretchPoints(*row);
    // Start and end take indices 0 and 1, so the shape's two points are at 2 and 3.
    ASSERT_EQ(stretch.length(), 4);
    EXPECT_TRUE(stretch[2].isEqualTo(shape[0]));
    EXPECT_TRUE(stretch[3].isEqualTo(shape[1]));
  }
}

// Vertex directions point +Y (the outline side) so that a segment value moves the middle grip.
MoRcBarDefinition* WithDirections(MoRcBarDefinition* definition) {
  MoRcBarVertexArray* vertices = nullptr;
  definition->getShape(&vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  // The length 2 is deliberately not 1: the test below expects a value of 30 to shift the grip by
  // 30 and not by 60, so only the direction may count.
  for (int i = 0; vertices != nullptr && i < vertices->length(); ++i) vertices->at(i)->direction = AcGeVector3d(0, 2, 0);
  // The vertices were changed in place, so the definition has to rebuild what it derives from them
  // before it is filed.
  definition->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  return definition;
}

// kNumber stands for a symbol that is bound to something other than T, which must not switch the
// shift on.
enum class Symbol { kUnbound, kTrue, kNil, kNumber };

void Bind(Symbol symbol) {
  if (symbol == Symbol::kUnbound) {
    acedPutSym(L"POINTSONCUT", nullptr);
    return;
  }
  resbuf* value = acutNewRb(symbol == Symbol::kTrue ? RTT : symbol == Symbol::kNil ? RTNIL : RTSHORT);
  if (symbol == Symbol::kNumber) value->resval.rint = 1;
  acedPutSym(L"POINTSONCUT", value);
  // The buffer still belongs to this function after acedPutSym and is released here.
  acutRelRb(value);
}

TEST_F(RowGrips, PointsOnCutMovesTheSegmentGripOntoTheOutlineOnlyWhenTrue) {
  look(kAlongBarsView);
  const AcDbObjectId definition = fileDefinition(WithDirections(
      concrete_test::NewShapeDefinition(++number_, {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}})));
  struct Case {
    const char* name;
    Symbol symbol;
    double shift;
  };
  for (const Case& c : {Case{"T", Symbol::kTrue, 30.0}, Case{"nil", Symbol::kNil, 0.0},
                        Case{"unbound", Symbol::kUnbound, 0.0}, Case{"another value", Symbol::kNumber, 0.0}}) {
    SCOPED_TRACE(c.name);
    // Each case binds the symbol anew before the grips are read, so nothing is left over from the
    // case before.
    Bind(c.symbol);
    auto row = NewRow(definition, kStraightPath, {4.0, 250.0});
    // Three different values show which one is used: the segment grip must move by the middle one,
    // 30, and not by 7 or 9.
    row->setSegmentValues(concrete_test::Values({7, 30, 9}));
    const AcGeMatrix3d placement = row->placementMatrix(0);
    const AcGePoint3dArray grips = rowGrips(*row);
    ASSERT_EQ(grips.length(), 4);
    // The expected point is given in the bar's own coordinates, (500, 30) for T and (500, 0)
    // otherwise, and taken to the world by the first bar's placement.
    EXPECT_TRUE(grips[2].isEqualTo(placement * AcGePoint3d(500, c.shift, 0)));
  }
}

}  // namespace
}  // namespace rowgrips_test
