// The row cut's choices over its positions that need no drawing: the padding of a short flags
// list, which positions are shown, the two positions of a dragged new row cut, and the
// distance from a point to a position's drawn chain.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/rowcut/RowCutPositions.h"
#include "support/BarCutTestAccess.h"

namespace row_cut_positions_test {

// Checks the functions that decide which positions of a row cut count, on plain arrays and without
// a drawing. PadPositionFlags and IsPositionShown apply the same rule, that the last flag holds
// for positions beyond the list, the first by extending the list and the second by reading it.
// ChooseDraggedPositions combines that rule with the presence of a matrix, and
// ChainDistanceInPlane measures a chain in XY. The last tests hand matrices and a list of ids to a
// row cut itself and check what it keeps or returns. Flags and Values convert between the test
// tables and the array type.
AcArray<Adesk::Int32> Flags(const std::vector<Adesk::Int32>& values) {
  AcArray<Adesk::Int32> flags;
  for (const Adesk::Int32 value : values) flags.append(value);
  return flags;
}

// Copies into a standard vector, which the test framework can compare as a whole and print on
// failure.
std::vector<Adesk::Int32> Values(const AcArray<Adesk::Int32>& flags) {
  std::vector<Adesk::Int32> values;
  for (int i = 0; i < flags.length(); ++i) values.push_back(flags.at(i));
  return values;
}

TEST(RowCutPositionsTest, AShortFlagsListIsPaddedWithItsLastEntry) {
  struct Case {
    const char* name;
    std::vector<Adesk::Int32> flags;
    int positions;
    std::vector<Adesk::Int32> padded;
  };
  // Padding only ever adds entries: an empty list has no last entry to repeat and so still means
  // that every position is shown, and a list longer than the position count keeps its surplus.
  const Case cases[] = {
      {"[1, 0] on four positions", {1, 0}, 4, {1, 0, 0, 0}},
      {"[1, 0, 1] on five positions", {1, 0, 1}, 5, {1, 0, 1, 1, 1}},
      {"an empty list stays empty", {}, 3, {}},
      {"a list of the right length", {0, 1}, 2, {0, 1}},
      {"a longer list is not cut", {1, 0, 1}, 2, {1, 0, 1}},
  };
  for (const Case& c : cases) {
    AcArray<Adesk::Int32> flags = Flags(c.flags);
    PadPositionFlags(flags, c.positions);
    EXPECT_EQ(Values(flags), c.padded) << c.name;
  }
}

TEST(RowCutPositionsTest, APositionIsShownByItsFlagOrTheLastFlagBeyondTheList) {
  struct Case {
    const char* name;
    std::vector<Adesk::Int32> flags;
    std::vector<bool> shown;  // positions 0..4
  };
  // The list is const here, so the rule must work without padding: for [1, 0] positions 2 to 4
  // read the last entry, 0, and are hidden.
  const Case cases[] = {
      {"empty: every position", {}, {true, true, true, true, true}},
      {"[1, 0]", {1, 0}, {true, false, false, false, false}},
      {"[1, 0, 1]", {1, 0, 1}, {true, false, true, true, true}},
      {"[0]", {0}, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    const AcArray<Adesk::Int32> flags = Flags(c.flags);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(IsPositionShown(flags, i), c.shown[i]) << c.name << ", position " << i;
  }
}

TEST(RowCutPositionsTest, ADraggedNewRowCutDrawsItsFirstAndLastShownPositionsWithAMatrix) {
  const AcGeMatrix3d matrix;
  // One matrix serves every position, as the cases differ only in whether a pointer is null. The
  // cast is there because the array holds pointers to non-const matrices.
  AcGeMatrix3d* m = const_cast<AcGeMatrix3d*>(&matrix);
  struct Case {
    const char* name;
    std::vector<bool> withMatrix;
    std::vector<Adesk::Int32> flags;
    bool edgeOn;
    int first;
    int last;
  };
  // A position qualifies only with both a matrix and a shown flag. In the case where none
  // qualifies, position 1 has the matrix but flag 0, while position 0 has flag 1 but no matrix,
  // which gives -1 for both. When the cut is not edge-on, last equals first.
  const Case cases[] = {
      {"edge-on: lowest and highest", {true, true, true, true}, {}, true, 0, 3},
      {"not edge-on: the first only", {true, true, true, true}, {}, false, 0, 0},
      {"null ends skipped", {false, true, true, false}, {}, true, 1, 2},
      {"hidden ends skipped", {true, true, true, true}, {0, 1, 1, 0}, true, 1, 2},
      {"a padded flag hides the tail", {true, true, true, true}, {1, 0}, true, 0, 0},
      {"one qualifying position", {false, true, false}, {}, true, 1, 1},
      {"none qualifies", {false, true, false}, {1, 0}, true, -1, -1},
      {"no positions", {}, {}, true, -1, -1},
  };
  for (const Case& c : cases) {
    AcArray<AcGeMatrix3d*> systems;
    for (const bool present : c.withMatrix) systems.append(present ? m : nullptr);
    const DraggedPositions chosen = ChooseDraggedPositions(systems, Flags(c.flags), c.edgeOn);
    EXPECT_EQ(chosen.first, c.first) << c.name;
    EXPECT_EQ(chosen.last, c.last) << c.name;
  }
}

// Holds no bulge: in these chains an arc is given by its start vertex and the two vertices after
// it.
struct ChainVertex {
  AcGePoint3d point;
  bool arcStart;
};

TEST(RowCutPositionsTest, TheDistanceToAChainMeasuresStraightPiecesAndArcsInThePlane) {
  struct Case {
    const char* name;
    std::vector<ChainVertex> chain;
    AcGePoint3d point;
    double distance;
  };
  // Beyond the end, (103, 4) is 3 and 4 away from (100, 0), hence 5. Above the arc, (50, 60) is 60
  // from the centre, less the radius 50, hence 10. An arc uses up three vertices, and the next
  // piece starts at its third one, so (103, -40) is 3 from the line x = 100. With only one vertex
  // after the arc start the piece is taken as straight, and (90, 50) is 10 from it.
  const Case cases[] = {
      {"a straight piece, point beside it", {{{0, 0, 0}, false}, {{100, 0, 0}, false}}, {40, 7, 0}, 7.0},
      {"beyond the piece's end", {{{0, 0, 0}, false}, {{100, 0, 0}, false}}, {103, 4, 0}, 5.0},
      {"heights are ignored", {{{0, 0, 50}, false}, {{100, 0, -20}, false}}, {40, 7, 90}, 7.0},
      {"two pieces: the nearer counts",
       {{{0, 0, 0}, false}, {{100, 0, 0}, false}, {{100, 100, 0}, false}},
       {98, 50, 0},
       2.0},
      // The half circle of radius 50 about (50, 0) through (50, 50): its centre is 50 away.
      {"an arc through three vertices",
       {{{0, 0, 0}, true}, {{50, 50, 0}, false}, {{100, 0, 0}, false}},
       {50, 0, 0},
       50.0},
      {"the arc bulges towards its middle vertex",
       {{{0, 0, 0}, true}, {{50, 50, 0}, false}, {{100, 0, 0}, false}},
       {50, 60, 0},
       10.0},
      {"the piece after an arc",
       {{{0, 0, 0}, true}, {{50, 50, 0}, false}, {{100, 0, 0}, false}, {{100, -80, 0}, false}},
       {103, -40, 0},
       3.0},
      {"an arc start without two following vertices is straight",
       {{{0, 0, 0}, false}, {{100, 0, 0}, true}, {{100, 100, 0}, false}},
       {90, 50, 0},
       10.0},
      {"one vertex: its point", {{{3, 4, 0}, false}}, {0, 0, 0}, 5.0},
  };
  for (const Case& c : cases) {
    MoRcBarVertexArray chain;
    for (const ChainVertex& v : c.chain) chain.append(BarCutTestAccess::NewVertex(v.point, true, v.arcStart));
    EXPECT_NEAR(ChainDistanceInPlane(chain, c.point), c.distance, 1e-9) << c.name;
  }
  // Infinity is greater than any finite distance, so an empty chain cannot win a search for the
  // nearest one.
  EXPECT_EQ(ChainDistanceInPlane(MoRcBarVertexArray(), AcGePoint3d::kOrigin), std::numeric_limits<double>::infinity());
}

}  // namespace row_cut_positions_test

namespace row_cut_position_systems_test {

// Handing the cut its own matrices back (as positionSystems gives them out) keeps them: the
// new copies are made before the old matrices are freed.
TEST(RowCutPositionsTest, TheCutsOwnMatricesHandedBackStayAsTheyWere) {
  MoRcBarRowCut cut;
  AcArray<AcGeMatrix3d*> given;
  // Lives on the stack, so the cut must copy it and must not take over the pointer.
  AcGeMatrix3d first = AcGeMatrix3d::translation(AcGeVector3d(1.0, 2.0, 3.0));
  given.append(&first);
  given.append(nullptr);
  cut.setPositionSystems(given);
  AcArray<AcGeMatrix3d*> own;
  // From here on own holds pointers to the cut's internal matrices, not to copies.
  cut.positionSystems(own);
  cut.setPositionSystems(own);
  // A fresh array is needed, because the pointers in own refer to the old matrices, which the call
  // above has freed.
  AcArray<AcGeMatrix3d*> after;
  cut.positionSystems(after);
  // The null entry must keep its place, since an entry's index is its position number.
  ASSERT_EQ(after.length(), 2);
  ASSERT_NE(after[0], nullptr);
  EXPECT_TRUE(after[0]->isEqualTo(first));
  EXPECT_EQ(after[1], nullptr);
}

// A row split into parts asks its cut for the cuts of the parts: this cut makes none, answers
// 0 and hands back an empty list, whatever the list held before.
TEST(RowCutPositionsTest, ASplitRowGetsNoNewCutsFromItsCut) {
  MoRcBarRowCut cut;
  AcDbObjectIdArray newCuts;
  // Puts one entry in the list beforehand, so that the final check proves the call empties it.
  newCuts.append(AcDbObjectId::kNull);
  AcArray<Adesk::Int32> barCounts;
  barCounts.append(3);
  barCounts.append(2);
  EXPECT_EQ(cut.setPositionData(newCuts, barCounts), Acad::eOk);
  EXPECT_TRUE(newCuts.isEmpty());
}

}  // namespace row_cut_position_systems_test
