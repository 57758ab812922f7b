// The interval limit: a row whose sub-rows hold more intervals than a row has bar indices is
// cut at the limit, and the user is told so on the command line, once for the row and count
// (not again when it is walked again); a row within the limit, and one shortened, say nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ed/EdHost.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowsubrows_test {
namespace interval_limit_test {

using Row = MoRcBarRowReference;
using rowmodel_test::RowModel;

const std::vector<AcGePoint3d> kPath1000 = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};

size_t NotesIn(const std::wstring& text) {
  size_t notes = 0;
  for (size_t at = text.find(L"only the first 65535 are placed"); at != std::wstring::npos;
       at = text.find(L"only the first 65535 are placed", at + 1)) {
    ++notes;
  }
  return notes;
}

TEST_F(RowModel, IntervalsCutAtTheLimitAreToldOnce) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> path;
    std::vector<double> subRows;
    std::function<void(Row&)> walk;
    size_t notes;
  };
  const auto intervalsTwice = [](Row& row) {
    for (int i = 0; i < 2; ++i) {
      AcGeDoubleArray intervals;
      EXPECT_EQ(row.intervalList(intervals, /*measured=*/false), Acad::eOk);
      EXPECT_LE(intervals.length(), Row::kMaxIntervals);
    }
  };
  const Case cases[] = {
      {"ten million intervals, asked twice", {}, {1e7, 1.0}, intervalsTwice, 1},
      {"one interval past the limit over two sub-rows", {}, {65535, 1.0, 1, 2.0}, intervalsTwice, 1},
      {"exactly the limit", {}, {65000, 1.0, 535, 2.0}, intervalsTwice, 0},
      {"a few intervals", kPath1000, {3, 100.0}, intervalsTwice, 0},
      {"lengthened past the limit", kPath1000, {65530, 0.01},
       [](Row& row) {
         double applied = 0.0;
         EXPECT_EQ(row.adjustEndLength(1.0, applied), Acad::eOk);
       },
       1},
      {"lengthened within the limit", kPath1000, {3, 100.0},
       [](Row& row) {
         double applied = 0.0;
         EXPECT_EQ(row.adjustEndLength(200.0, applied), Acad::eOk);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, c.path, c.subRows);
    row->setFixedAngle(-1);
    cadhost::ed::clearPrintedText();
    c.walk(*row);
    EXPECT_EQ(NotesIn(cadhost::ed::printedText()), c.notes) << std::string(cadhost::ed::printedText().begin(),
                                                                          cadhost::ed::printedText().end());
  }
}

}  // namespace interval_limit_test
}  // namespace rowsubrows_test
