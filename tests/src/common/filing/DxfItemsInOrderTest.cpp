// The DXF reader of records read item by item in their order (ReadDxfItemsInOrder): the subclass
// marker first, then each entry the next group of its code; a group of another code offered to
// the entries after it (the entry keeping its value); a group no later entry takes left pushed
// back with eBadDxfSequence; a complete record read as it was written.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/filing/DxfItemsInOrder.h"
#include "db/filer/DxfMemoryFiler.h"

namespace dxf_items_in_order_test {
namespace {

using namespace rebar::filing;

constexpr const wchar_t* kMarker = L"Items";

// A record of repeated codes (70 four times, 10 and 40 twice), a text, an id list, a counted
// list and a last value filed from version 1 on.
struct Items {
  static constexpr Adesk::UInt32 kNewest = 1;
  Adesk::UInt32 version = kNewest;
  Adesk::Int32 flag = -1;
  AcGePoint3d start{-1.0, -1.0, 0.0};
  AcGePoint3d end{-1.0, -1.0, 0.0};
  double width = -1.0;
  std::wstring name = L"old";
  Adesk::Int32 kind = -1;
  std::unique_ptr<AcDbObjectIdArray> ids;
  std::vector<AcGeVector3d> offsets;
  double scale = -1.0;
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self) {
    walk.constant(kUInt32Int16, Adesk::UInt32{23}, 70);
    walk.version(kUInt32Int16, self.version, 70, kNewest, VersionGroups::kEvery, NewerVersion::kStoredReadInDxf);
    walk.field(kInt16, self.flag, 70);
    walk.field(kPoint, self.start, 10);
    walk.field(kPoint, self.end, 10);
    walk.field(kDouble, self.width, 40);
    walk.field(kText, self.name, 1);
    walk.field(kInt16, self.kind, 70);
    walk.idList(self.ids, kIdArraySoftPointer);
    walk.list(kVector, self.offsets, 10, kAlways, 72);
    walk.field(kDouble, self.scale, 40, 1);
  }
};

std::int64_t Int(std::int64_t value) { return value; }

// What the writer files for a record of known values.
std::vector<DxfPair> Written(Adesk::UInt32 version = Items::kNewest) {
  Items source;
  source.version = version;
  source.flag = 1;
  source.start = AcGePoint3d(1.0, 2.0, 0.0);
  source.end = AcGePoint3d(5.0, 2.0, 0.0);
  source.width = 0.5;
  source.name = L"A";
  source.kind = 4;
  source.ids = std::make_unique<AcDbObjectIdArray>();
  source.ids->append(AcDbObjectId::kNull);
  source.ids->append(AcDbObjectId::kNull);
  source.offsets = {AcGeVector3d(1.0, 0.0, 0.0)};
  source.scale = 2.0;
  DxfMemoryFiler filer;
  filer.writeString(AcDb::kDxfSubclass, kMarker);
  DxfFieldWriter writer(&filer);
  Items::fileFields(writer, source);
  EXPECT_EQ(writer.finish(), Acad::eOk);
  return filer.pairs();
}

struct Read {
  Items items;
  Acad::ErrorStatus status = Acad::eOk;
  std::size_t position = 0;  // the filer's next group after the read
};

Read ReadGroups(const std::vector<DxfPair>& groups) {
  DxfMemoryFiler filer;
  for (const DxfPair& pair : groups) filer.appendPair(pair);
  Read read;
  read.status = ReadDxfItemsInOrder(&filer, kMarker,
                                    [&](auto& walk) { Items::fileFields(walk, read.items); });
  read.position = filer.position();
  return read;
}

// The written groups without the one at `index`; with `extra` put in before it.
std::vector<DxfPair> Without(std::size_t index) {
  std::vector<DxfPair> groups = Written();
  groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(index));
  return groups;
}
std::vector<DxfPair> With(std::size_t index, const DxfPair& extra) {
  std::vector<DxfPair> groups = Written();
  groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(index), extra);
  return groups;
}

TEST(DxfItemsInOrder, CompleteRecordReadsAsWritten) {
  const std::vector<DxfPair> groups = Written();
  const Read read = ReadGroups(groups);
  EXPECT_EQ(read.status, Acad::eOk);
  EXPECT_EQ(read.position, groups.size());
  EXPECT_EQ(read.items.flag, 1);
  EXPECT_EQ(read.items.start, AcGePoint3d(1.0, 2.0, 0.0));
  EXPECT_EQ(read.items.end, AcGePoint3d(5.0, 2.0, 0.0));
  EXPECT_EQ(read.items.width, 0.5);
  EXPECT_EQ(read.items.name, L"A");
  EXPECT_EQ(read.items.kind, 4);
  ASSERT_NE(read.items.ids, nullptr);
  EXPECT_EQ(read.items.ids->length(), 2);
  EXPECT_EQ(read.items.offsets, (std::vector<AcGeVector3d>{AcGeVector3d(1.0, 0.0, 0.0)}));
  EXPECT_EQ(read.items.scale, 2.0);
}

// A missing item costs its own value only (and, where the next item has the missing one's
// code, the next item lands in it: codes alone cannot tell them apart).
TEST(DxfItemsInOrder, MissingItemLosesOnlyItsValue) {
  // Groups: 0 marker, 1 70 23, 2 70 version, 3 70 flag, 4 10 start, 5 10 end, 6 40 width,
  // 7 1 name, 8 70 kind, 9 90 count, 10-11 330 ids, 12 72 count, 13 10 offset, 14 40 scale.
  struct Case {
    const char* name;
    std::size_t missing;
    double width;
    std::wstring text;
    Adesk::Int32 kind;
    int ids;
    std::size_t offsets;
  };
  const Case cases[] = {
      {"the width", 6, -1.0, L"A", 4, 2, 1},
      {"the name", 7, 0.5, L"old", 4, 2, 1},
      {"the kind", 8, 0.5, L"A", -1, 2, 1},
      {"an id", 10, 0.5, L"A", 4, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read read = ReadGroups(Without(c.missing));
    EXPECT_EQ(read.status, Acad::eOk);
    EXPECT_EQ(read.items.width, c.width);
    EXPECT_EQ(read.items.name, c.text);
    EXPECT_EQ(read.items.kind, c.kind);
    ASSERT_NE(read.items.ids, nullptr);
    EXPECT_EQ(read.items.ids->length(), c.ids);
    EXPECT_EQ(read.items.offsets.size(), c.offsets);
    EXPECT_EQ(read.items.scale, 2.0);
    EXPECT_EQ(read.items.start, AcGePoint3d(1.0, 2.0, 0.0));
  }
}

// A group no entry after it takes ends the read with eBadDxfSequence, the group pushed back
// (the filer's next group), whatever entries follow keeping their values; the entries before it
// read. Also a group of a code only an earlier entry takes.
TEST(DxfItemsInOrder, GroupNoLaterEntryTakesIsLeftPushedBack) {
  struct Case {
    const char* name;
    std::size_t at;
    DxfPair extra;
    std::wstring text;
  };
  const Case cases[] = {
      {"a code the record does not file", 7, {62, Int(3)}, L"old"},
      {"a code only earlier entries file", 8, {1, std::wstring(L"B")}, L"A"},
      {"a subclass marker", 6, {100, std::wstring(L"Other")}, L"old"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read read = ReadGroups(With(c.at, c.extra));
    EXPECT_EQ(read.status, Acad::eBadDxfSequence);
    EXPECT_EQ(read.position, c.at);
    EXPECT_EQ(read.items.end, AcGePoint3d(5.0, 2.0, 0.0));
    EXPECT_EQ(read.items.name, c.text);
    EXPECT_EQ(read.items.kind, -1);
    EXPECT_EQ(read.items.ids, nullptr);
    EXPECT_EQ(read.items.scale, -1.0);
  }
  // Read again without it, as a drawing file does, the record reads whole.
  const Read again = ReadGroups(Written());
  EXPECT_EQ(again.status, Acad::eOk);
  EXPECT_EQ(again.items.scale, 2.0);
}

// An id list or a counted list that ends on a group of another code offers that group on.
TEST(DxfItemsInOrder, ListEndingOnAnotherCodeOffersItOn) {
  std::vector<DxfPair> groups = Written();
  groups[9] = {90, Int(3)};  // three ids announced, two follow, then the offsets' count
  groups[12] = {72, Int(4)};  // four offsets announced, one follows, then the scale
  const Read read = ReadGroups(groups);
  EXPECT_EQ(read.status, Acad::eOk);
  ASSERT_NE(read.items.ids, nullptr);
  EXPECT_EQ(read.items.ids->length(), 2);
  EXPECT_EQ(read.items.offsets.size(), 1u);
  EXPECT_EQ(read.items.scale, 2.0);
}

// The marker missing: the filer's status, nothing read. The record's end, or its extended
// data, before its last entries: those keep their values and the extended data stays. A
// record of version 0 has no scale.
TEST(DxfItemsInOrder, MarkerEndAndVersion) {
  std::vector<DxfPair> noMarker = Written();
  noMarker.erase(noMarker.begin());
  const Read withoutMarker = ReadGroups(noMarker);
  EXPECT_EQ(withoutMarker.status, Acad::eOk);
  EXPECT_EQ(withoutMarker.position, 0u);
  EXPECT_EQ(withoutMarker.items.flag, -1);

  std::vector<DxfPair> shortRecord = Written();
  shortRecord.resize(8);
  const Read ended = ReadGroups(shortRecord);
  EXPECT_EQ(ended.status, Acad::eOk);
  EXPECT_EQ(ended.items.name, L"A");
  EXPECT_EQ(ended.items.kind, -1);
  EXPECT_EQ(ended.items.scale, -1.0);

  shortRecord.push_back({1001, std::wstring(L"APP")});
  const Read beforeXData = ReadGroups(shortRecord);
  EXPECT_EQ(beforeXData.status, Acad::eOk);
  EXPECT_EQ(beforeXData.position, 8u);
  EXPECT_EQ(beforeXData.items.kind, -1);

  const std::vector<DxfPair> old = Written(0);
  EXPECT_EQ(old.size(), Written().size() - 1);
  const Read versionZero = ReadGroups(old);
  EXPECT_EQ(versionZero.status, Acad::eOk);
  EXPECT_EQ(versionZero.items.version, 0u);
  EXPECT_EQ(versionZero.items.scale, -1.0);
  EXPECT_EQ(versionZero.items.offsets.size(), 1u);
}

}  // namespace
}  // namespace dxf_items_in_order_test
