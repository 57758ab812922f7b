// What a row explodes into: one row per sub-row on a straight path with plain sub-rows (the
// interval between two sub-rows shared half and half, each row's insertion point at its first
// bar), single bars otherwise (one sub-row, a bent path, a sub-row of one interval), nothing
// without bars. Together the new entities stand where the row's bars stood, each bar shifted by
// its own vector as before.
#include <gtest/gtest.h>

#include <vector>

#include "src/concrete/bar/row/explode/RowExplodeFixture.h"

namespace row_explode_modes_test {
namespace {

using row_explode_test::Exploded;
using row_explode_test::RowExplodeTest;
using row_explode_test::RowShape;

// One new row as expected: its sub-rows, offsets and path.
struct PartRow {
  // Pairs of interval count and spacing: {3, 100} is three intervals of 100, hence four bars.
  std::vector<double> subRows;
  // Measured from the start of the part's own path, not from that of the exploded row.
  double startOffset;
  double endOffset;
  std::vector<AcGePoint3d> path;
};

struct Case {
  const char* name;
  // The counts, spacings and offsets of each shape with sub-rows add up to the length of its path;
  // keep that so when adding a case.
  RowShape row;
  std::vector<int> barCounts;  // bars per new entity; empty for single bars
  int singleBars;              // expected number of single bars
  std::vector<PartRow> rows;   // the new rows in order (when barCounts is not empty)
};

// 675 = 50 + 3*100 + 2*150 + 25.
const std::vector<AcGePoint3d> kStraight675 = {AcGePoint3d(0, 0, 0), AcGePoint3d(675, 0, 0)};
// 1100 = 50 + 2*100 + 2*150 + 2*100 + 2*150 + 50.
const std::vector<AcGePoint3d> kStraight1100 = {AcGePoint3d(0, 0, 0), AcGePoint3d(1100, 0, 0)};

// In the first case the bars stand at 50, 150, 250, 350, 500 and 650. The interval from 350 to 500
// joins the sub-rows and is halved, so the path is cut at 350 + 75 = 425, and 75 becomes the end
// offset of the first part and the start offset of the second. That interval is used up by the
// cut, so {2, 150} goes on as {1, 150}. In the same way the four sub-rows are cut at 325, 600 and
// 825. A sub-row of one interval would have none left after the cut, and that shape is expected as
// single bars.
const Case kCases[] = {
    {"two sub-rows: rows of 4 and 2 bars, the second starting 75 after the cut",
     {kStraight675, {3, 100, 2, 150}, 50, 25},
     {4, 2},
     0,
     {{{3, 100}, 50, 75, {AcGePoint3d(0, 0, 0), AcGePoint3d(425, 0, 0)}},
      {{1, 150}, 75, 25, {AcGePoint3d(425, 0, 0), AcGePoint3d(675, 0, 0)}}}},
    {"four sub-rows: rows of 3, 2, 2 and 2 bars",
     {kStraight1100, {2, 100, 2, 150, 2, 100, 2, 150}, 50, 50},
     {3, 2, 2, 2},
     0,
     {{{2, 100}, 50, 75, {AcGePoint3d(0, 0, 0), AcGePoint3d(325, 0, 0)}},
      {{1, 150}, 75, 50, {AcGePoint3d(325, 0, 0), AcGePoint3d(600, 0, 0)}},
      {{1, 100}, 50, 75, {AcGePoint3d(600, 0, 0), AcGePoint3d(825, 0, 0)}},
      {{1, 150}, 75, 50, {AcGePoint3d(825, 0, 0), AcGePoint3d(1100, 0, 0)}}}},
    {"bars shifted by their own vectors: each row keeps its bars' vectors",
     {kStraight675,
      {3, 100, 2, 150},
      50,
      25,
      {AcGeVector3d(0, 0.01, 0), AcGeVector3d(0, 0.02, 0), AcGeVector3d(0, 0.03, 0), AcGeVector3d(0, 0.04, 0),
       AcGeVector3d(0, 0.05, 0), AcGeVector3d(0, 0.06, 0)}},
     {4, 2},
     0,
     {{{3, 100}, 50, 75, {AcGePoint3d(0, 0, 0), AcGePoint3d(425, 0, 0)}},
      {{1, 150}, 75, 25, {AcGePoint3d(425, 0, 0), AcGePoint3d(675, 0, 0)}}}},
    {"one sub-row: single bars", {kStraight675, {3, 100}, 50, 325}, {}, 4, {}},
    {"a path of three vertices: single bars",
     {{AcGePoint3d(0, 0, 0), AcGePoint3d(400, 0, 0), AcGePoint3d(400, 400, 0)}, {3, 100, 2, 150}, 50, 150},
     {},
     6,
     {}},
    {"a sub-row of one interval: single bars", {kStraight1100, {3, 100, 1, 150, 2, 100}, 50, 400}, {}, 7, {}},
    {"no sub-rows: the one bar at the start offset", {kStraight675, {}, 50, 25}, {}, 1, {}},
};

class RowExplodeModes : public RowExplodeTest {};

TEST_F(RowExplodeModes, TheRowBecomesRowsPerSubRowOrSingleBarsStandingWhereItsBarsStood) {
  const AcDbObjectId definition = addDefinition(1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case gets a cut of its own, so the list compared at the end holds only this case's
    // entities.
    const AcDbObjectId cut = addOwnerCut();
    const AcDbObjectId rowId = addRow(definition, cut, c.row);
    // Where each bar stood is noted before explode, as the measure for the new entities. The read
    // open ends with its scope, before the row is exploded.
    std::vector<AcGePoint3d> stations;
    std::vector<AcGePoint3d> insertions;
    std::vector<AcGeMatrix3d> placements;
    {
      OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
      ASSERT_TRUE(row);
      stations = stationsOf(*row);
      for (int i = 0; i < static_cast<int>(stations.size()); ++i) {
        AcGePoint3d insertion;
        row->position(insertion, i);
        insertions.push_back(insertion);
        placements.push_back(row->placementMatrix(i));
      }
    }

    const Exploded exploded = explode(rowId);
    ASSERT_EQ(exploded.status, Acad::eOk);
    EXPECT_FALSE(rowId.isErased()) << "explode leaves the row to its caller";

    if (!c.barCounts.empty()) {
      // ASSERT, because the loop indexes the expected rows and bar counts by the position of each
      // new entity.
      ASSERT_EQ(exploded.ids.size(), c.rows.size());
      std::vector<AcGePoint3d> newStations;
      // Index in the old row of the current part's first bar. With parts of 4 and 2 bars it is 0
      // and then 4, so bar 1 of the second part is compared with old bar 5.
      int firstBar = 0;
      for (size_t k = 0; k < exploded.ids.size(); ++k) {
        SCOPED_TRACE(k);
        OpenedObject<MoRcBarRowReference> part(exploded.ids[k], AcDb::kForRead);
        ASSERT_TRUE(part) << "a row per sub-row";
        const PartRow& expected = c.rows[k];
        EXPECT_EQ(subRowsOf(*part), expected.subRows);
        EXPECT_DOUBLE_EQ(part->startOffset(false), expected.startOffset);
        EXPECT_DOUBLE_EQ(part->endOffset(false), expected.endOffset);
        const std::vector<AcGePoint3d> path = pathOf(*part);
        ASSERT_EQ(path.size(), expected.path.size());
        for (size_t v = 0; v < path.size(); ++v) EXPECT_TRUE(path[v].isEqualTo(expected.path[v])) << v;
        EXPECT_EQ(part->barCount(0), c.barCounts[k]);
        EXPECT_TRUE(part->cutIds() == nullptr || part->cutIds()->isEmpty()) << "the parts come without cuts";
        AcGePoint3d insertion;
        // Index -1 asks for the row's own insertion point, where an index from 0 asks for that of
        // one bar.
        part->position(insertion, -1);
        EXPECT_TRUE(insertion.isEqualTo(insertions[firstBar])) << "the insertion point is that of its first bar";
        for (int b = 0; b < c.barCounts[k]; ++b) {
          EXPECT_TRUE(part->placementMatrix(b).isEqualTo(placements[firstBar + b])) << "bar " << b << " in place";
        }
        firstBar += c.barCounts[k];
        for (const AcGePoint3d& station : stationsOf(*part)) newStations.push_back(station);
      }
      // The stations of all parts, one after the other, must give the old list again, so no bar is
      // lost or doubled at a cut.
      ASSERT_EQ(newStations.size(), stations.size());
      for (size_t i = 0; i < stations.size(); ++i) EXPECT_TRUE(newStations[i].isEqualTo(stations[i])) << i;
    } else {
      ASSERT_EQ(static_cast<int>(exploded.ids.size()), c.singleBars);
      for (size_t i = 0; i < exploded.ids.size(); ++i) {
        SCOPED_TRACE(i);
        OpenedObject<MoRcBarReference> bar(exploded.ids[i], AcDb::kForRead);
        ASSERT_TRUE(bar);
        // Opening as a bar reference does not by itself rule out a row, so the class is checked as
        // well.
        EXPECT_FALSE(bar->isKindOf(MoRcBarRowReference::desc())) << "a single bar";
        EXPECT_EQ(bar->definitionId(), definition);
        EXPECT_EQ(bar->ownerCutId(), cut);
        // The new bars come in the order of the row's bars: entity i, which has only its bar 0,
        // stands for old bar i.
        EXPECT_TRUE(bar->placementMatrix(0).isEqualTo(placements[i])) << "where the row's bar stood";
      }
    }
    const std::vector<AcDbObjectId> listed = listedBy(cut);
    EXPECT_EQ(listed, exploded.ids) << "the owner lists the new entities instead of the row";
  }
}

}  // namespace
}  // namespace row_explode_modes_test
