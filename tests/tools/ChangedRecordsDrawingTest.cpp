// The example drawing with one record changed the way a damaged file or another program leaves
// it (values at the edge of the doubles, a group where the record holds none): each is refused
// at opening with the record and the group, or opens, keeps what the user sees of the record,
// and saves in both forms into files that open again and save into the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DrawingLookups.h"
#include "SavedDrawings.h"
#include "ExampleDrawing.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "db/AcDbDatabase.h"
#include "db/file/DrawingFiles.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DrawingFileFormats.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace changed_records_drawing {
namespace {

using tool_tests::Saved;
using tool_tests::Utf8;
using tool_tests::Working;

using tool_tests::kExamples;

// The x of the first vector of each variant of the example's variable definition, as DXF writes it.
constexpr const char* kFirstVectorX = "0.010000000000000009";

// One group of a DXF record: its code line as the file spells it, and its value line.
struct Group {
  std::string code;
  std::string value;
  int number() const { return std::stoi(code); }
};

// A code line as the writer spells it (right-aligned in three columns).
std::string CodeLine(int code) {
  std::string text = std::to_string(code);
  return text.size() < 3 ? std::string(3 - text.size(), ' ') + text : text;
}

// The DXF drawing with the groups of the record of `handle` changed by `change`.
std::string WithRecordChanged(const std::string& dxf, const std::string& handle,
                              const std::function<void(std::vector<Group>&)>& change) {
  std::vector<std::string> lines;
  std::istringstream in(dxf);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  for (std::size_t i = 0; i + 3 < lines.size(); i += 2) {
    if (lines[i] != "  0" || lines[i + 2] != "  5" || lines[i + 3] != handle) continue;
    std::size_t end = i + 2;
    while (end + 1 < lines.size() && lines[end] != "  0") end += 2;
    std::vector<Group> groups;
    for (std::size_t g = i + 2; g < end; g += 2) groups.push_back({lines[g], lines[g + 1]});
    change(groups);
    std::vector<std::string> record;
    for (const Group& g : groups) {
      record.push_back(g.code);
      record.push_back(g.value);
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i + 2), lines.begin() + static_cast<std::ptrdiff_t>(end));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i + 2), record.begin(), record.end());
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  }
  ADD_FAILURE() << "no record of handle " << handle;
  return dxf;
}

// The position of the `nth` group (from 0) of the code after `from`.
std::size_t GroupAt(const std::vector<Group>& groups, int code, int nth = 0, std::size_t from = 0) {
  for (std::size_t g = from; g < groups.size(); ++g) {
    if (groups[g].number() == code && nth-- == 0) return g;
  }
  ADD_FAILURE() << "no group " << code;
  return groups.size();
}

class ChangedRecordsDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    example_ = tool_tests::TextOf(kExamples / "formwork.dxf");
    ASSERT_FALSE(example_.empty());
  }

  // The changed drawing opened; then saved in both forms, each file opens again and saves
  // into the same bytes; `check` looks at the drawing opened and at each opened again.
  void expectOpensAndRoundTrips(const std::string& changed, const std::function<void(AcDbDatabase&)>& check) {
    AcDbDatabase opened;
    const Working working(opened);
    std::istringstream in(changed);
    ASSERT_EQ(opened.dxfIn(in, L"changed.dxf"), Acad::eOk) << Utf8(acdbLastDrawingFileError());
    expectRoundTrips(opened, check);
  }

  // The changed binary drawing opened as the fuzz target opens it (the checksums taken but not
  // compared, so that the changed record reaches its reader), then as above.
  void expectBinaryOpensAndRoundTrips(const std::string& changed, const std::function<void(AcDbDatabase&)>& check) {
    AcDbDatabase opened;
    const Working working(opened);
    AcDbDatabase fresh(/*buildDefaultDrawing=*/false);
    std::wstring error;
    ASSERT_EQ(cadhost::db::file::detail::readBinaryDrawingUnverified(changed, fresh, error), Acad::eOk) << Utf8(error.c_str());
    AcDbDrawingFileAccess::replaceContents(opened, fresh);
    expectRoundTrips(opened, check);
  }

  static void expectRoundTrips(AcDbDatabase& opened, const std::function<void(AcDbDatabase&)>& check) {
    {
      SCOPED_TRACE("opened");
      check(opened);
    }
    for (const bool dxf : {true, false}) {
      SCOPED_TRACE(dxf ? "saved as DXF" : "saved in the binary form");
      const std::string first = Saved(opened, dxf);
      AcDbDatabase again;
      const Working workingAgain(again);
      std::istringstream saved(first);
      const Acad::ErrorStatus es = dxf ? again.dxfIn(saved, L"saved.dxf") : again.readDwgFile(saved, L"saved.dwg");
      ASSERT_EQ(es, Acad::eOk) << "the saved drawing does not open again: " << Utf8(acdbLastDrawingFileError());
      check(again);
      const std::string second = Saved(again, dxf);
      EXPECT_TRUE(second == first) << "opened again, the drawing saves other bytes: "
                                   << tool_tests::FirstDifference(first, second);
    }
  }

  std::string example_;
};

// The variable bar definition (handle 35) whose variants reach far beyond the bar (the first
// vector of each 1e300 long, finite as it is): their lengths are beyond the doubles, and so
// would be the mean over the bars of its rows and the end lengths made of it, which no save
// writes. Such variants are not measured: the definition opens from either form (in DXF its
// rows come before it, in the binary form the variable row, handle 38, after it) with finite
// end lengths, and saves in both forms into what opens.
TEST_F(ChangedRecordsDrawing, AVariableDefinitionOfVariantsBeyondTheDoublesOpensAndSavesFromEitherForm) {
  const std::string changed = WithRecordChanged(example_, "35", [](std::vector<Group>& groups) {
    // The variants follow the variable flag (the 280 after the third and fourth texts, 300):
    // 70 count, 70 style, 90 variants, then per variant 90 k, k vectors (10/20/30), 90 value.
    const std::size_t flag = GroupAt(groups, 280, 0, GroupAt(groups, 300, 3));
    ASSERT_EQ(groups[flag].value, "1");
    std::size_t at = GroupAt(groups, 90, 0, flag);
    const int variants = std::stoi(groups[at].value);
    ASSERT_GT(variants, 1);
    ++at;
    for (int variant = 0; variant < variants; ++variant) {
      ASSERT_EQ(groups[at].number(), 90);
      const int vectors = std::stoi(groups[at].value);
      ASSERT_GT(vectors, 0);
      ASSERT_EQ(groups[at + 1].number(), 10);
      ASSERT_EQ(groups[at + 1].value, kFirstVectorX);
      groups[at + 1].value = "1e300";
      at += 1 + 3 * static_cast<std::size_t>(vectors) + 1;  // past the vectors and the value
    }
  });
  const auto finiteEnds = [](AcDbDatabase& db) {
    OpenedObject<MoRcBarDefinition> definition(tool_tests::IdOf(db, L"35"), AcDb::kForRead);
    ASSERT_TRUE(definition) << definition.status();
    ASSERT_TRUE(definition->isVariable());
    for (int e = 0; e < 2; ++e) {
      EXPECT_TRUE(std::isfinite(definition->end(e).length)) << "end " << e;
      EXPECT_TRUE(std::isfinite(definition->end(e).lengthInDiameters)) << "end " << e;
    }
  };
  {
    SCOPED_TRACE("DXF");
    expectOpensAndRoundTrips(changed, finiteEnds);
  }
  SCOPED_TRACE("the binary form");
  // The example in the binary form, the same doubles changed (they are the variants' alone).
  std::string binary;
  {
    AcDbDatabase example;
    const Working working(example);
    std::istringstream in(example_);
    ASSERT_EQ(example.dxfIn(in, L"formwork.dxf"), Acad::eOk);
    binary = Saved(example, /*dxf=*/false);
  }
  const double first = std::stod(kFirstVectorX);
  const double beyond = 1e300;
  const std::string from(reinterpret_cast<const char*>(&first), sizeof first);
  const std::string to(reinterpret_cast<const char*>(&beyond), sizeof beyond);
  int replaced = 0;
  for (std::size_t at = binary.find(from); at != std::string::npos; at = binary.find(from, at + to.size())) {
    binary.replace(at, from.size(), to);
    ++replaced;
  }
  ASSERT_EQ(replaced, 5);
  expectBinaryOpensAndRoundTrips(binary, finiteEnds);
}

// A group the placed bar's part of a row does not read (after its group 72, after the count 90
// of its cut list, or after its last group 2; or a second group of a field it read, 340), which the drawing file keeps and writes back after the row's own
// groups, before the row's path: of a code the row reads (its sub rows' 40, its positions' 91),
// it stays a group the row does not read, in its place, rather than becoming one more entry of
// the row's list on the next read and moving into the list; the row keeps its bar definition
// and its sub rows. A plain row and a variable one.
TEST_F(ChangedRecordsDrawing, AGroupKeptFromARowsPlacedBarPartStaysWhereItIsWritten) {
  struct Case {
    const char* what;
    const char* row;
    const wchar_t* rowHandle;
    const wchar_t* definition;
    std::vector<double> subRows;
    int after;  // the placed bar's group the kept group follows, and which of that code
    int afterNth;
    int code;
    const char* value;
  };
  const Case cases[] = {
      {"a plain row, a group 40", "22", L"22", L"18", {2.0, 15.0}, 72, 0, 40, "7.5"},
      {"a variable row, a group 40", "38", L"38", L"35", {4.0, 20.0}, 72, 0, 40, "7.5"},
      {"a plain row, a group no part reads", "22", L"22", L"18", {2.0, 15.0}, 72, 0, 73, "5"},
      {"a plain row, a group 40 last in the placed bar's part", "22", L"22", L"18", {2.0, 15.0}, 2, 0, 40, "7.5"},
      {"a plain row, a group 91 (the row's positions) after the cut list's count", "22", L"22", L"18", {2.0, 15.0},
       90, 1, 91, "2"},
      {"a plain row, a second bar definition 340 naming no record", "22", L"22", L"18", {2.0, 15.0}, 340, 0, 340,
       "7777"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string changed = WithRecordChanged(example_, c.row, [&c](std::vector<Group>& groups) {
      const std::size_t marker = GroupAt(groups, 100, 1);  // MoRcBarReference, after AcDbEntity
      ASSERT_EQ(groups[marker].value, "MoRcBarReference");
      const std::size_t at = GroupAt(groups, c.after, c.afterNth, marker) + 1;
      groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(at), Group{CodeLine(c.code), c.value});
    });
    expectOpensAndRoundTrips(changed, [&c](AcDbDatabase& db) {
      OpenedObject<MoRcBarRowReference> row(tool_tests::IdOf(db, c.rowHandle), AcDb::kForRead);
      ASSERT_TRUE(row) << row.status();
      EXPECT_EQ(row->definitionId().handle(), AcDbHandle(c.definition));
      ASSERT_NE(row->subRows(), nullptr);
      std::vector<double> subRows;
      for (int i = 0; i < row->subRows()->length(); ++i) subRows.push_back(row->subRows()->at(i));
      EXPECT_EQ(subRows, c.subRows);
    });
  }
}

}  // namespace
}  // namespace changed_records_drawing
