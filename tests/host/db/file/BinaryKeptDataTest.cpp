// What the binary form carries for DXF only (the groups a class did not read, the extension
// dictionary's link, the tables kept whole) is read back exactly as written, and a block that
// could break the DXF written from it (a group that would begin a record or read as extended
// data, a value that does not read as its code's type, a table boundary inside a kept table,
// bytes beyond or short of what it counts) is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "db/file/detail/BinaryKeptData.h"
#include "db/file/detail/GraphicsBytes.h"

namespace {

using cadhost::db::detail::KeptDxfGroup;
using cadhost::db::detail::KeptDxfTable;
using namespace cadhost::db::file::detail;

std::vector<std::uint8_t> objectBlock(std::uint64_t dictionary, const std::vector<KeptDxfGroup>& groups,
                                      std::uint32_t countedGroups) {
  std::vector<std::uint8_t> bytes;
  GraphicsBytesOut out(bytes);
  out.integer(dictionary);
  out.integer(countedGroups);
  for (const KeptDxfGroup& g : groups) {
    out.integer(static_cast<std::int16_t>(g.code));
    out.raw(g.value);
  }
  return bytes;
}

struct ObjectBlockCase {
  const char* name;
  std::vector<KeptDxfGroup> groups;
  int countDelta = 0;  // the count the block gives, beside the groups it holds
  bool trailingByte = false;
  bool read;
};

const ObjectBlockCase kObjectBlockCases[] = {
    {"Groups", {{420, "255"}, {390, "F"}, {310, "0A1B"}, {40, "2.5"}, {998, "7"}}, 0, false, true},
    {"NoGroups", {}, 0, false, true},
    {"AGroupThatWouldBeginARecord", {{420, "255"}, {0, "LINE"}}, 0, false, false},
    {"ACodeBeyondDxfs", {{1072, "1"}}, 0, false, false},
    {"ANegativeCode", {{-1, "1"}}, 0, false, false},
    // Written back before the extended data, these would read as extended data or a comment.
    {"AnExtendedDataCode", {{420, "255"}, {1071, "7"}}, 0, false, false},
    {"AComment", {{999, "note"}}, 0, false, false},
    // A value the DXF reader would not take as its code's type.
    {"NoIntegerForAnIntegerCode", {{420, "red"}}, 0, false, false},
    {"NoRealForARealCode", {{40, "2,5"}}, 0, false, false},
    {"ARealThatIsNotFinite", {{40, "inf"}}, 0, false, false},
    {"NoHexadecimalBytes", {{310, "0A1"}}, 0, false, false},
    {"NoHandleForAnIdCode", {{390, "not a handle"}}, 0, false, false},
    {"MoreGroupsCountedThanHeld", {{420, "255"}}, 1, false, false},
    {"AHugeCount", {{420, "255"}}, 0x7FFFFFFF, false, false},
    {"BytesAfterTheGroups", {{420, "255"}}, 0, true, false},
};

class BinaryKeptObjectBlockTest : public ::testing::TestWithParam<ObjectBlockCase> {};

TEST_P(BinaryKeptObjectBlockTest, IsReadBackOrRefused) {
  const ObjectBlockCase& c = GetParam();
  std::vector<std::uint8_t> bytes =
      objectBlock(0x2A, c.groups, static_cast<std::uint32_t>(c.groups.size() + c.countDelta));
  if (c.trailingByte) bytes.push_back(0);
  const auto kept = readKeptObjectBlock(bytes.data(), bytes.size());
  ASSERT_EQ(kept.has_value(), c.read);
  if (!c.read) return;
  EXPECT_EQ(kept->extensionDictionary, 0x2Au);
  EXPECT_EQ(kept->groups, c.groups);
}

INSTANTIATE_TEST_SUITE_P(Cases, BinaryKeptObjectBlockTest, ::testing::ValuesIn(kObjectBlockCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TablesCase {
  const char* name;
  std::vector<KeptDxfGroup> groups;  // of the one table
  bool read;
};

const TablesCase kTablesCases[] = {
    {"AViewTable", {{0, "TABLE"}, {2, "VIEW"}, {5, "6"}, {0, "VIEW"}, {5, "2F"}, {2, "FRONT"}}, true},
    {"NotBegunByTable", {{2, "VIEW"}, {5, "6"}}, false},
    {"Empty", {}, false},
    {"AnEndOfSectionInside", {{0, "TABLE"}, {2, "VIEW"}, {0, "ENDSEC"}, {0, "SECTION"}}, false},
    {"AnotherTableInside", {{0, "TABLE"}, {2, "VIEW"}, {0, "ENDTAB"}, {0, "TABLE"}, {2, "LAYER"}}, false},
    {"TheEndOfTheFileInside", {{0, "TABLE"}, {2, "UCS"}, {0, "EOF"}}, false},
    // The DXF writer places a table by its name and the DXF reader takes the name from group 2.
    {"NamedOtherwiseByItsGroup2", {{0, "TABLE"}, {2, "UCS"}, {5, "6"}}, false},
    {"WithoutItsGroup2", {{0, "TABLE"}, {5, "6"}}, false},
};

class BinaryKeptTablesTest : public ::testing::TestWithParam<TablesCase> {};

TEST_P(BinaryKeptTablesTest, AreReadBackOrRefused) {
  const TablesCase& c = GetParam();
  std::vector<std::uint8_t> bytes;
  writeKeptTables({KeptDxfTable{"VIEW", c.groups}}, bytes);
  const auto tables = readKeptTables(bytes.data(), bytes.size());
  ASSERT_EQ(tables.has_value(), c.read);
  if (!c.read) return;
  ASSERT_EQ(tables->size(), 1u);
  EXPECT_EQ(tables->front().name, "VIEW");
  EXPECT_EQ(tables->front().groups, c.groups);
}

INSTANTIATE_TEST_SUITE_P(Cases, BinaryKeptTablesTest, ::testing::ValuesIn(kTablesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A drawing whose kept block is damaged (and resealed, as another program might write it) is
// refused at the block, not opened with what it would write into a DXF.
TEST_F(FileTest, ADamagedKeptBlockRefusesTheBinaryDrawing) {
  buildSampleDrawing();
  std::string text = dxfText(*db_);
  const std::string marker = "100\nAcDbCircle\n";
  text.insert(text.find(marker) + marker.size(), "420\n16711680\n");
  AcDbDatabase foreign;
  std::istringstream in(text);
  ASSERT_EQ(foreign.dxfIn(in, L"foreign.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  std::string bytes = binaryBytes(foreign);
  const std::string value = "16711680";
  const auto at = bytes.find(value);
  ASSERT_NE(at, std::string::npos);
  bytes[at - 6] = 0;  // the group's code (Int16, before the value's UInt32 length) becomes 0
  bytes[at - 5] = 0;
  resealBinary(bytes);
  AcDbDatabase reopened;
  std::istringstream damaged(bytes);
  EXPECT_EQ(reopened.readDwgFile(damaged, L"damaged.dwg"), Acad::eFilerError);
  EXPECT_NE(std::wstring(acdbLastDrawingFileError()).find(L"damaged groups kept for DXF"), std::wstring::npos)
      << acdbLastDrawingFileError();
}

}  // namespace
