// The formwork's levels and level sets: records byte by byte, equality, copies and a damaged
// level count.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "concrete/formwork/MoRcFormworkLevel.h"
#include "db/filer/DwgMemoryFiler.h"

namespace {

// Checks how levels and level sets are filed, compared and copied. The tests write into an
// in-memory filer, whose item list gives the kind and offset of what was written, then rewind it
// or load its bytes into a second filer to read back. A level files its text only when it has one.
// A set files a count ahead of its levels and its flag after them, so a read that stops early
// never reaches the flag.
std::vector<DwgItemKind> kinds(const DwgMemoryFiler& filer) {
  std::vector<DwgItemKind> result;
  for (const DwgItem& item : filer.items()) result.push_back(item.kind);
  return result;
}

TEST(MoRcFormworkLevel, ALevelWithoutANameFilesNoString) {
  MoRcFormworkLevel level;
  level.setFlags(true, false);
  level.setValues(1.5, -2.0);
  DwgMemoryFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(level.dwgOut(&filer), Acad::eOk);
  using K = DwgItemKind;
  EXPECT_EQ(kinds(filer), (std::vector<DwgItemKind>{K::UInt32, K::Bool, K::Bool, K::Bool, K::Double, K::Double}));
  filer.rewind();
  MoRcFormworkLevel read;
  // The old name shows that the read clears it: the record holds no string, so a read that only
  // skipped the name would leave it in place.
  read.setName(L"old");
  ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
  EXPECT_EQ(read.name(), nullptr);
  EXPECT_EQ(read, level);
}

TEST(MoRcFormworkLevel, EqualityAndCopies) {
  MoRcFormworkLevel a, b;
  EXPECT_EQ(a, b);
  // Flags alone make two levels differ; neither has a name yet.
  b.setFlags(false, true);
  EXPECT_NE(a, b);
  a.setName(L"top");
  MoRcFormworkLevel copy(a);
  EXPECT_STREQ(copy.name(), L"top");
  // Copying from a nameless level must drop the name already held, not keep it.
  copy.copyFrom(MoRcFormworkLevel());
  EXPECT_EQ(copy.name(), nullptr);
  a.setName(nullptr);
  EXPECT_EQ(a.name(), nullptr);
}

TEST(MoRcFormworkLevelSet, SetOfTwoLevelsReadsBackEqualAndReplacesTheOld) {
  MoRcFormworkLevelSet set;
  MoRcFormworkLevel first, second;
  first.setName(L"bottom");
  second.setValues(3.0, 4.0);
  set.levels() = {first, second};
  set.flag(7);
  DwgMemoryFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(set.dwgOut(&filer), Acad::eOk);
  using K = DwgItemKind;
  // The second item is the level count, here 2. The named level files seven items and the unnamed
  // one six, so record lengths vary and a level can't be found by a fixed stride.
  const std::vector<DwgItemKind> expected = {K::UInt32, K::UInt32,                                         //
                                             K::UInt32, K::Bool, K::String, K::Bool, K::Bool, K::Double, K::Double,  //
                                             K::UInt32, K::Bool, K::Bool, K::Bool, K::Double, K::Double,  //
                                             K::Int32};
  EXPECT_EQ(kinds(filer), expected);
  filer.rewind();
  MoRcFormworkLevelSet read;
  // Five stale levels and another flag show that reading replaces the content and does not append
  // to it.
  read.levels().resize(5);
  read.flag(3);
  ASSERT_EQ(read.dwgIn(&filer), Acad::eOk);
  ASSERT_EQ(read.levels().size(), 2u);
  EXPECT_EQ(read.levels()[0], first);
  EXPECT_EQ(read.levels()[1], second);
  EXPECT_EQ(read.flag(), 7);
}

TEST(MoRcFormworkLevelSet, ALevelThatFailsEndsTheReadKeepingTheLevelsBefore) {
  MoRcFormworkLevelSet set;
  set.levels().resize(2);
  set.flag(7);
  DwgMemoryFiler filer(AcDb::kFileFiler);
  set.dwgOut(&filer);
  // The second level's first value fails.
  const std::size_t failing = 2 + 6 + 4;
  DwgMemoryFiler reader(AcDb::kFileFiler);
  reader.assignBytes(filer.bytes().data(), filer.bytes().size());
  // Two items of the set, six of the first level and four ahead of the second level's doubles make
  // 12, the zero-based index of the failing item.
  reader.failAtItem(failing, Acad::eFilerError);
  MoRcFormworkLevelSet read;
  EXPECT_EQ(read.dwgIn(&reader), Acad::eFilerError);
  // The half-read second level is not kept.
  EXPECT_EQ(read.levels().size(), 1u);
  // The flag follows the levels in the record, so it keeps its initial 0.
  EXPECT_EQ(read.flag(), 0);
}

TEST(MoRcFormworkLevelSet, ACountBeyondTheStreamIsRefusedBeforeAnyRead) {
  MoRcFormworkLevelSet set;
  set.levels().resize(1);
  DwgMemoryFiler filer(AcDb::kFileFiler);
  set.dwgOut(&filer);
  std::vector<std::uint8_t> bytes = filer.bytes();
  const Adesk::UInt32 claimed = 0x7FFFFFFF;
  // Item 1 is the level count. Only its four bytes change, so the stream still holds a single
  // level while claiming 2147483647.
  std::memcpy(bytes.data() + filer.items()[1].offset, &claimed, sizeof claimed);
  DwgMemoryFiler reader(AcDb::kFileFiler);
  reader.assignBytes(bytes.data(), bytes.size());
  MoRcFormworkLevelSet read;
  EXPECT_NE(read.dwgIn(&reader), Acad::eOk);
  EXPECT_TRUE(read.levels().empty());
}

}  // namespace
