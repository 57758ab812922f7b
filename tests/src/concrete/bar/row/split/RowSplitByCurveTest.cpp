// Splitting a row where a cutting curve crosses the tracks of its bar's extents: the result ids
// are moved to the end of the caller's list, a centred placement becomes the plain one, and a
// row of a variable definition is refused as it is.
#include <gtest/gtest.h>

#include <vector>

#include "db/entities/AcDbLine.h"
#include "src/concrete/bar/row/split/RowSplitFixture.h"

namespace row_split_by_curve_test {
namespace {

using row_split_test::kTenGaps;
using row_split_test::RowSplitTest;

class RowSplitByCurve : public RowSplitTest {
 protected:
  // Splits the row opened for read along a line from `start` to `end`, seen along Z.
  static bool splitByCurve(AcDbObjectId rowId, const AcGePoint3d& start, const AcGePoint3d& end,
                           AcDbObjectIdArray& ids) {
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
    EXPECT_TRUE(row);
    if (!row) return false;
    const AcDbLine line(start, end);
    return row->splitByCurve(line, AcGeVector3d::kZAxis, ids, false);
  }

  static Adesk::UInt8 kindOf(AcDbObjectId rowId) {
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
    EXPECT_TRUE(row);
    return row ? row->placementKind() : 0;
  }

  static int barsOf(AcDbObjectId rowId) {
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
    EXPECT_TRUE(row);
    return row ? row->barCount(0) : -1;
  }
};

TEST_F(RowSplitByCurve, ACentredRowIsSplitAndTheResultIdsMoveToTheEnd) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId cut = addOwnerCut();
  const AcDbObjectId rowId = addRow(definition, cut, kTenGaps);
  {
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForWrite);
    ASSERT_TRUE(row);
    row->setPlacement(MoRcBarRowReference::kAlongPathCentred, AcGePoint3d::kOrigin);
  }
  const std::vector<row_split_test::BarPlacement> before = placementsOf(rowId);
  // The caller's list: a null id already in it goes with the results.
  AcDbObjectIdArray ids;
  ids.append(AcDbObjectId::kNull);
  ids.append(cut);

  ASSERT_TRUE(splitByCurve(rowId, AcGePoint3d(500, -500, 0), AcGePoint3d(500, 500, 0), ids));

  // The new row and the two null single-bar ids, each taken out where present and appended: the
  // second null takes the place of the first.
  ASSERT_EQ(ids.length(), 3);
  EXPECT_EQ(ids[0], cut);
  const AcDbObjectId newRow = ids[1];
  ASSERT_FALSE(newRow.isNull());
  EXPECT_TRUE(ids[2].isNull());
  EXPECT_TRUE(lists(cut, newRow));
  EXPECT_EQ(kindOf(rowId), MoRcBarRowReference::kAlongPath);
  EXPECT_EQ(barsOf(rowId), 5);
  EXPECT_EQ(barsOf(newRow), 6);
  std::vector<row_split_test::BarPlacement> after = placementsOf(rowId);
  for (const auto& placement : placementsOf(newRow)) after.push_back(placement);
  expectSamePlacements(before, after);
}

TEST_F(RowSplitByCurve, NoSplitLeavesTheRowAndTheList) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId variable = addDefinition(2);
  withDefinition(variable, [](MoRcBarDefinition& d) { d.setVariable(); });
  struct NoSplit {
    const char* name;
    AcDbObjectId definition;
    double x;  // where the cutting line crosses the path
    bool done;
  };
  const NoSplit cases[] = {
      {"a line at the path's end: nothing to split", definition, 1050, true},
      {"a line beyond the path: no crossing", definition, 1500, false},
      {"a row of a variable definition is refused", variable, 500, false},
  };
  for (const NoSplit& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addOwnerCut();
    const AcDbObjectId rowId = addRow(c.definition, cut, kTenGaps);
    const std::vector<AcDbObjectId> listedBefore = listedBy(cut);
    AcDbObjectIdArray ids;
    ids.append(cut);

    EXPECT_EQ(splitByCurve(rowId, AcGePoint3d(c.x, -500, 0), AcGePoint3d(c.x, 500, 0), ids), c.done);

    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], cut);
    EXPECT_EQ(listedBy(cut), listedBefore);
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
    ASSERT_TRUE(row);
    EXPECT_EQ(subRowsOf(*row), (std::vector<double>{10, 100}));
    double length = 0.0;
    EXPECT_EQ(row->pathLength(length), Acad::eOk);
    EXPECT_EQ(length, 1050.0);
  }
}

}  // namespace
}  // namespace row_split_by_curve_test
