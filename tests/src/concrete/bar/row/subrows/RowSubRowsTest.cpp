// The sub-rows of a row and what they give along its path: editing and merging, the intervals
// they expand to, the bar stations and directions, the turn angle, and the length changes at
// the row ends that the grips make. One table: each case builds a row and checks one rule.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowsubrows_test {
namespace sub_rows_test {

using Row = MoRcBarRowReference;
using rowmodel_test::RowModel;

// One test runs a table: the loop at its end makes a fresh row from a case's path, sub-rows, fixed
// angle and offsets, then hands it to the case's check. A check often edits the row in several
// steps, so the order of its lines matters: each expectation builds on the state the previous call
// left. IntervalsOf and StationXs turn the row's answers into plain vectors, which the checks
// compare exactly, since the spacings used add up without rounding.
constexpr double kPi = 3.14159265358979;

const std::vector<AcGePoint3d> kPath1000 = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};
// Turns left after 1000: a bar past that station follows the second leg (along Y).
const std::vector<AcGePoint3d> kBentPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0),
                                            AcGePoint3d(1000, 1000, 0)};

// Takes a const row, yet the case with the shorter path finds the sub-rows cut after this call.
// Use it before reading the sub-rows, not as a check without effect.
std::vector<double> IntervalsOf(const Row& row) {
  AcGeDoubleArray intervals;
  EXPECT_EQ(row.intervalList(intervals, /*measured=*/false), Acad::eOk);
  return std::vector<double>(intervals.begin(), intervals.end());
}

// Keeps the X coordinate alone, so it tells stations apart on a path along X; on a leg along Y
// they would all look the same.
std::vector<double> StationXs(const Row& row) {
  AcGePoint3dArray points;
  AcGeVector3dArray directions;
  EXPECT_EQ(row.computeBarPositions(points, directions, /*firstOnly=*/false), Acad::eOk);
  std::vector<double> xs;
  for (const AcGePoint3d& point : points) xs.push_back(point.x);
  return xs;
}

struct Case {
  const char* name;
  // May be empty: the row then has no path to cut its sub-rows.
  std::vector<AcGePoint3d> path;
  std::vector<double> subRows;  // flat (n, s) pairs
  double startOffset;
  double endOffset;
  double fixedAngle;  // -1: the bars follow the path
  std::function<void(Row&)> check;
};

TEST_F(RowModel, SubRowsStationsAndLengthChanges) {
  const AcDbObjectId definition = addDefinition(1);
  const Case cases[] = {
      {"stations from the start offset, one after each interval", kPath1000, {3, 100, 2, 150}, 50, 20, -1,
       [](Row& row) {
         // Five intervals give six stations: 50, then 100 more three times up to 350, then 150
         // more twice up to 650.
         EXPECT_EQ(StationXs(row), (std::vector<double>{50, 150, 250, 350, 500, 650}));
         row.updateRowLength();
         EXPECT_DOUBLE_EQ(row.rowLength(), 50 + 600 + 20);
       }},
      {"addSubRow merges only with the last pair of the same spacing", kPath1000, {3, 150}, 0, 0, -1,
       [](Row& row) {
         row.addSubRow(2, 150);
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{5, 150}));
         row.addSubRow(2, 100);
         // A zero count or a zero spacing adds nothing, so the list stays as the two calls before
         // left it.
         row.addSubRow(0, 100);
         row.addSubRow(2, 0);
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{5, 150, 2, 100}));
         EXPECT_EQ(row.subRowCount(), 2);
       }},
      {"a fractional count expands to the next whole number", kPath1000, {2.5, 100}, 0, 0, -1,
       [](Row& row) {
         // 2.5 is rounded up to 3 intervals, hence four stations; the fraction does not shorten
         // the last interval.
         EXPECT_EQ(IntervalsOf(row), (std::vector<double>{100, 100, 100}));
         EXPECT_EQ(StationXs(row), (std::vector<double>{0, 100, 200, 300}));
       }},
      {"a damaged count expands to no more intervals than a row has bar indices", {}, {1e12, 100, 5, 150}, 0, 0,
       -1, [](Row& row) { EXPECT_EQ(IntervalsOf(row).size(), static_cast<size_t>(Row::kMaxIntervals)); }},
      {"a shorter path keeps the sub-rows that fit", {AcGePoint3d(0, 0, 0), AcGePoint3d(400, 0, 0)},
       {3, 100, 2, 150}, 50, 0, -1,
       [](Row& row) {
         // The third interval ends at 50 + 300 = 350; the next would end at 500, beyond the path's
         // 400. The row length is then the 50 and the 300, without the dropped pair.
         EXPECT_EQ(IntervalsOf(row), (std::vector<double>{100, 100, 100}));
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{3, 100}));
         EXPECT_DOUBLE_EQ(row.rowLength(), 350);
       }},
      {"a sub-row cut where its intervals leave the path", {AcGePoint3d(0, 0, 0), AcGePoint3d(420, 0, 0)},
       {5, 100, 2, 150}, 50, 0, -1,
       [](Row& row) {
         row.updateRowLength();
         // The stations 150, 250 and 350 lie on the path of 420 and 450 does not, so the count
         // drops from 5 to 3 and the pair behind it goes as well.
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{3, 100}));
       }},
      {"barPoints first only gives the path start", kPath1000, {3, 100}, 50, 0, -1,
       [](Row& row) {
         AcGePoint3dArray points;
         EXPECT_EQ(row.barPoints(points, /*firstOnly=*/true), Acad::eOk);
         ASSERT_EQ(points.length(), 1);
         // The path start, not the first station at 50. The second call reuses the array and finds
         // 50 at index 0, so barPoints replaces what the array held.
         EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d::kOrigin));
         EXPECT_EQ(row.barPoints(points, /*firstOnly=*/false), Acad::eOk);
         EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(50, 0, 0)));
       }},
      {"stations beyond the path end are left out", kPath1000, {2, 400}, 50, 0, -1,
       [](Row& row) {
         AcGePoint3dArray shorter;
         shorter.append(AcGePoint3d(0, 0, 0));
         shorter.append(AcGePoint3d(500, 0, 0));
         row.setPathFromPoints(shorter, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
         AcGePoint3dArray points;
         EXPECT_EQ(row.barPoints(points, /*firstOnly=*/false), Acad::eOk);
         EXPECT_EQ(points.length(), 2) << "50 and 450; 850 lies beyond";
         AcGeVector3dArray directions;
         EXPECT_EQ(row.computeBarPositions(points, directions, /*firstOnly=*/false), Acad::eOk);
         EXPECT_EQ(directions.length(), 2);
       }},
      {"a half turn with a fixed angle counts as none", kPath1000, {3, 100}, 0, 0, 0.5,
       [](Row& row) {
         // The fixed angle of 0.5 is not added to the result: Y still gives a quarter turn. What
         // it changes is that a half turn comes back as 0.
         EXPECT_NEAR(row.barTurnAngle(-AcGeVector3d::kXAxis), 0.0, 1e-12);
         EXPECT_NEAR(row.barTurnAngle(AcGeVector3d::kYAxis), kPi / 2, 1e-12);
         row.setFixedAngle(-1);
         EXPECT_NEAR(row.barTurnAngle(-AcGeVector3d::kXAxis), kPi, 1e-12);
         // Angles run from 0 up to a full turn, so -Y is three quarters and not minus one quarter.
         EXPECT_NEAR(row.barTurnAngle(-AcGeVector3d::kYAxis), 3 * kPi / 2, 1e-12);
       }},
      {"a zero reference direction turns every bar a half turn", kPath1000, {3, 100}, 0, 0, -1,
       [](Row& row) {
         AcGePoint3dArray points;
         points.append(AcGePoint3d(0, 0, 0));
         points.append(AcGePoint3d(1000, 0, 0));
         // The path keeps its points; the call is made to pass kIdentity, the zero vector, as the
         // reference direction.
         row.setPathFromPoints(points, AcGeVector3d::kIdentity, AcGeVector3d::kZAxis);
         // An exact comparison: the row answers this 15-digit constant itself, which is not the
         // double nearest to pi.
         EXPECT_EQ(row.barTurnAngle(AcGeVector3d::kYAxis), kPi);
       }},
      {"fixed angle 0: every bar faces the start tangent turned a quarter back", kBentPath, {3, 400}, 100, 0, 0,
       [](Row& row) {
         AcGeVector3dArray directions;
         EXPECT_EQ(row.barDirections(directions, /*firstOnly=*/false, 0), Acad::eOk);
         ASSERT_EQ(directions.length(), 4);
         // The stations are 100, 500, 900 and 1300. Bar 3 is past the corner and would follow Y,
         // so it is the one that shows the fixed angle at work.
         for (const AcGeVector3d& direction : directions) EXPECT_TRUE(direction.isEqualTo(-AcGeVector3d::kYAxis));
         row.setFixedAngle(-1);
         EXPECT_EQ(row.barDirections(directions, /*firstOnly=*/false, 0), Acad::eOk);
         ASSERT_EQ(directions.length(), 4);
         EXPECT_TRUE(directions[3].isEqualTo(AcGeVector3d::kYAxis)) << "bar 3 follows the second leg";
       }},
      {"adjustStartLength +250 adds two intervals, the rest into both offsets", kPath1000, {3, 100}, 50, 20, -1,
       [](Row& row) {
         double applied = 0;
         EXPECT_EQ(row.adjustStartLength(250, applied), Acad::eOk);
         EXPECT_EQ(applied, 250);
         // 250 holds two intervals of 100; the remaining 50 is halved, so the offsets go from 50
         // and 20 to 75 and 45.
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{5, 100}));
         EXPECT_DOUBLE_EQ(row.startOffset(false), 75);
         EXPECT_DOUBLE_EQ(row.endOffset(false), 45);
       }},
      {"adjustEndLength -150 takes two intervals and gives 50 back to the offsets", kPath1000, {5, 100}, 50, 20, -1,
       [](Row& row) {
         double applied = 0;
         EXPECT_EQ(row.adjustEndLength(-150, applied), Acad::eOk);
         EXPECT_NEAR(applied, -150, 2e-3) << "shortening reports the distance plus a small tolerance";
         // 150 is not a whole number of intervals, so two are taken, 200 in all, and the 50 too
         // many is returned as 25 to each offset.
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{3, 100}));
         EXPECT_DOUBLE_EQ(row.startOffset(false), 75);
         EXPECT_DOUBLE_EQ(row.endOffset(false), 45);
       }},
      {"adjustLengthAtVertex leaves a remainder sub-row and takes it back", kPath1000, {4, 100}, 0, 0, -1,
       [](Row& row) {
         EXPECT_EQ(row.adjustLengthAtVertex(/*atEnd=*/true, 230), Acad::eOk);
         // Unlike adjustEndLength this leaves the offsets alone: 230 becomes two more intervals of
         // 100, merged into the last pair, and a pair (1, 30) of its own. endRemainder records the
         // 30, and shortening by 30 removes that pair.
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{6, 100, 1, 30}));
         EXPECT_EQ(row.endRemainder(), 30);
         EXPECT_EQ(row.adjustLengthAtVertex(/*atEnd=*/true, -30), Acad::eOk);
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{6, 100}));
         EXPECT_EQ(row.endRemainder(), 0);
       }},
      {"adjustLengthAtVertex at the start works on the first sub-row", kPath1000, {4, 100, 2, 150}, 0, 0, -1,
       [](Row& row) {
         EXPECT_EQ(row.adjustLengthAtVertex(/*atEnd=*/false, -130), Acad::eOk);
         // The first sub-row shrinks from 400 to 270, which is 2 * 100 and a remainder of 70
         // placed in front.
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{1, 70, 2, 100, 2, 150}));
         EXPECT_EQ(row.startRemainder(), 70);
         // The sub-rows hold 570 in all, so 2000 cannot be taken; the failed call must leave them
         // as they were.
         EXPECT_EQ(row.adjustLengthAtVertex(/*atEnd=*/false, -2000), Acad::eInvalidInput);
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{1, 70, 2, 100, 2, 150})) << "restored";
       }},
      {"reverseSubRows swaps the current offsets only", kPath1000, {3, 100, 2, 150}, 50, 20, -1,
       [](Row& row) {
         row.reverseSubRows();
         // The pairs change order while each keeps its count before its spacing; reversing the
         // flat values would swap the two.
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{2, 150, 3, 100}));
         EXPECT_EQ(row.startOffset(false), 20);
         EXPECT_EQ(row.endOffset(false), 50);
         EXPECT_EQ(row.nominalStartOffset(), 50);
         EXPECT_EQ(row.nominalEndOffset(), 20);
       }},
      {"sub-row editing by value index", kPath1000, {3, 100, 2, 150}, 0, 0, -1,
       [](Row& row) {
         // The index counts values, not pairs, so 2 is where the second pair begins. The new pair
         // has the spacing of the one before it and still stays separate, and the pair with count
         // 0 is not inserted.
         row.insertSubRow(2, 1, 100);
         row.insertSubRow(0, 0, 100);
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{3, 100, 1, 100, 2, 150})) << "never merged";
         row.removeSubRowAt(2);
         row.removeFirstSubRow();
         row.appendSubRowValue(4);
         // Values are appended one at a time, so a pair is complete after two calls, count first.
         row.appendSubRowValue(50);
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{2, 150, 4, 50}));
         row.removeLastSubRow();
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{2, 150}));
       }},
      {"sub-rows from counts, forwards and counted from the end", kPath1000, {}, 0, 0, -1,
       [](Row& row) {
         AcArray<Adesk::Int32> counts;
         counts.append(3);
         counts.append(2);
         counts.append(7);
         AcGeDoubleArray lengths;
         lengths.append(100);
         lengths.append(150);
         // The last two arguments are the first and last index to use. With 0 to 1 the third
         // count, 7, is left out, though the lengths have no entry for it.
         EXPECT_EQ(row.setSubRowsFromCounts(10, counts, lengths, 20, 0, 1), Acad::eOk);
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{3, 100, 2, 150}));
         EXPECT_EQ(row.startOffset(false), 10);
         // From index 1 down to 0 the pairs come in reverse order and the offsets change sides:
         // the start gets 20 and the nominal end 10.
         EXPECT_EQ(row.setSubRowsFromCounts(10, counts, lengths, 20, 1, 0), Acad::eOk);
         EXPECT_EQ(RowModel::subRowsOf(row), (std::vector<double>{2, 150, 3, 100}));
         EXPECT_EQ(row.startOffset(false), 20);
         EXPECT_EQ(row.nominalEndOffset(), 10);
       }},
      // The path's length overflows: the point at any distance along it is not finite.
      {"a station that is not finite answers 5", {AcGePoint3d(-1e308, 0, 0), AcGePoint3d(1e308, 0, 0)}, {3, 100},
       0, 0, -1,
       [](Row& row) {
         AcGePoint3dArray points;
         AcGeVector3dArray directions;
         // The ends are 2e308 apart, more than a double can hold. Both ways of asking for a
         // station must report this by the same status.
         EXPECT_EQ(row.computeBarPositions(points, directions, /*firstOnly=*/false), status::kStationNotFinite);
         AcGePoint3d point;
         AcGeVector3d direction;
         EXPECT_EQ(row.barStation(1, point, direction), status::kStationNotFinite);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new row for each case, so the edits of one check cannot reach the next; the definition is
    // shared.
    auto row = newRow(definition, c.path, c.subRows);
    row->setFixedAngle(c.fixedAngle);
    row->setOffsets(c.startOffset, c.endOffset);
    c.check(*row);
  }
}

}  // namespace sub_rows_test
}  // namespace rowsubrows_test
