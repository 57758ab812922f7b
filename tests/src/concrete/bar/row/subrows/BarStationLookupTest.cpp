// A bar's station along its row is the start offset plus the row's first intervals, added in
// order: the row answers bar after bar from the distances it summed once, and must give
// exactly the doubles of that walk (the same point, bit for bit) for every bar, for rows whose
// sub-rows or offsets were edited between look-ups, and for rows asked in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowsubrows_test {
namespace bar_station_lookup_test {

using Row = MoRcBarRowReference;
using rowmodel_test::RowModel;

// The station of bar `barIndex` as the walk over the intervals gives it: the start offset and
// then each of the first barIndex intervals added in order (a fraction of n counting as a whole
// interval, at most 65535 intervals), mapped onto the path by its parameter.
Acad::ErrorStatus WalkedStation(const Row& row, int barIndex, AcGePoint3d& point) {
  double distance = row.startOffset(/*measured=*/false);
  int counted = 0;
  int expanded = 0;
  const AcGeDoubleArray* subRows = row.subRows();
  for (int i = 0; subRows != nullptr && i + 1 < subRows->length(); i += 2) {
    const double count = std::ceil(subRows->at(i));
    for (double k = 0.0; k < count && expanded < Row::kMaxIntervals; k += 1.0, ++expanded) {
      if (counted++ < barIndex) distance += subRows->at(i + 1);
    }
  }
  double param = 0.0;
  if (const Acad::ErrorStatus status = row.path()->getParamAtDist(distance, param); status != Acad::eOk) return status;
  return row.path()->getPointAtParam(param, point);
}

// Every bar from -1 to two past the last station answers the walk's point, bit for bit.
void ExpectStationsAsWalked(const Row& row, const std::string& when) {
  SCOPED_TRACE(when);
  const int bars = row.subRows() != nullptr ? row.subRows()->length() * 50 : 0;
  for (int bar = -1; bar <= bars + 2; ++bar) {
    AcGePoint3d expected;
    const Acad::ErrorStatus expectedStatus = WalkedStation(row, bar, expected);
    AcGePoint3d point;
    AcGeVector3d direction;
    const Acad::ErrorStatus status = row.barStation(bar, point, direction);
    ASSERT_EQ(status, expectedStatus) << "bar " << bar;
    if (status != Acad::eOk) continue;
    EXPECT_EQ(point.x, expected.x) << "bar " << bar;
    EXPECT_EQ(point.y, expected.y) << "bar " << bar;
    EXPECT_EQ(point.z, expected.z) << "bar " << bar;
  }
}

// Turns left after 1000 by an arc (bulge on the second leg).
const std::vector<AcGePoint3d> kBentPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1500, 500, 0),
                                            AcGePoint3d(1500, 3000, 0)};
const std::vector<double> kBulges = {0.0, 0.4, 0.0, 0.0};

TEST_F(RowModel, EveryBarStationIsTheWalksOwnEvenAfterTheRowChanged) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    std::vector<double> subRows;
    std::function<void(Row&)> edit;
  };
  const Case cases[] = {
      {"a run grows at its end", {7, 0.1, 3, 0.7}, [](Row& row) { row.addSubRow(2, 0.7); }},
      {"a pair inserted in front", {5, 33.3}, [](Row& row) { row.insertSubRow(0, 4, 12.5); }},
      {"the first pair removed", {3, 100, 2, 150, 4, 0.3}, [](Row& row) { row.removeFirstSubRow(); }},
      {"the last pair removed", {3, 100, 2, 150}, [](Row& row) { row.removeLastSubRow(); }},
      {"a spacing changed in place, same length", {2.5, 41.1, 3, 17.9},
       [](Row& row) {
         row.removeSubRowAt(2);
         row.appendSubRowValue(3);
         row.appendSubRowValue(17.900000000000002);
       }},
      {"the sub-rows reversed", {6, 0.1, 1, 250, 2, 0.3}, [](Row& row) { row.reverseSubRows(); }},
      {"the offsets changed", {9, 123.456}, [](Row& row) { row.setOffsets(0.1, 5.0); }},
      {"more intervals than the path holds", {40, 97.5}, [](Row& row) { row.addSubRow(10, 3.25); }},
  };
  // A second row asked in between: the look-ups switch rows.
  auto other = newRow(definition, kBentPath, {11, 77.7}, kBulges);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, kBentPath, c.subRows, kBulges);
    ExpectStationsAsWalked(*row, "as made");
    ExpectStationsAsWalked(*other, "another row");
    ExpectStationsAsWalked(*row, "again");
    c.edit(*row);
    ExpectStationsAsWalked(*row, "edited");
    ExpectStationsAsWalked(*other, "another row after the edit");
  }
}

}  // namespace bar_station_lookup_test
}  // namespace rowsubrows_test
