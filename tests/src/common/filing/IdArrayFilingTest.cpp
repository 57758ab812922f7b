// Id lists through the DWG and DXF memory filers: formats per kind, null and empty lists,
// wrong groups and damaged counts.
#include <gtest/gtest.h>

#include <memory>

#include "support/ConcreteBases.h"
#include "common/filing/FilingLimits.h"
#include "common/filing/IdArrayFiling.h"
#include "db/AcDbDatabase.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace {

// Sends object id arrays through the free DWG and DXF id-list functions over in-memory filers and
// checks both the filed form and what comes back. A typical test writes a list or builds a stream
// by hand, rewinds where needed, and reads through a raw pointer that is either null, so the
// reader makes a list the test deletes, or aimed at a list the test already holds. The table of
// kinds drives the round trips, while the fixture's database supplies real ids. The last test
// checks that an object's member functions file the same as the free ones.
struct KindRow {
  IdArrayKind kind;
  DwgItemKind dwgItem;
  int dxfCode;
};
const KindRow kKinds[] = {
    {kIdArrayHardPointer, DwgItemKind::HardPointerId, 340},
    {kIdArraySoftPointer, DwgItemKind::SoftPointerId, 330},
    {kIdArrayHardOwner, DwgItemKind::HardOwnershipId, 360},
    {kIdArraySoftOwner, DwgItemKind::SoftOwnershipId, 350},
};

class IdArrayFiling : public ::testing::Test {
 protected:
  AcDbDatabase database_;
  // The two ids name different records, so a reader that swapped or repeated entries would fail
  // the comparison.
  AcDbObjectIdArray twoIds() const {
    AcDbObjectIdArray ids;
    ids.append(database_.modelSpaceId());
    ids.append(database_.layerZero());
    return ids;
  }
};

TEST_F(IdArrayFiling, DwgListPerKindRoundTrips) {
  const AcDbObjectIdArray ids = twoIds();
  for (const KindRow& row : kKinds) {
    DwgMemoryFiler filer;
    ASSERT_EQ(DwgOutIdArray(&ids, &filer, row.kind), Acad::eOk);
    // Two ids make three items: the UInt32 count, then one item per id in the row's own kind.
    ASSERT_EQ(filer.items().size(), 3u);
    EXPECT_EQ(filer.items()[0].kind, DwgItemKind::UInt32);
    EXPECT_EQ(filer.items()[1].kind, row.dwgItem);
    EXPECT_EQ(filer.items()[2].kind, row.dwgItem);

    filer.rewind();
    // Starting from null makes the reader allocate the list, and the test then owns it.
    AcDbObjectIdArray* read = nullptr;
    ASSERT_EQ(DwgInIdArray(read, &filer, row.kind), Acad::eOk);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, ids);
    delete read;
  }
}

TEST_F(IdArrayFiling, DxfListPerKindRoundTrips) {
  const AcDbObjectIdArray ids = twoIds();
  for (const KindRow& row : kKinds) {
    DxfMemoryFiler filer;
    ASSERT_EQ(DxfOutIdArray(&ids, &filer, row.kind), Acad::eOk);
    ASSERT_EQ(filer.pairs().size(), 3u);
    // The count sits under 90 for each kind; only the code of the ids after it changes, for
    // example 340 for hard pointers.
    EXPECT_EQ(filer.pairs()[0], (DxfPair{90, std::int64_t{2}}));
    EXPECT_EQ(filer.pairs()[1], (DxfPair{row.dxfCode, ids[0]}));
    EXPECT_EQ(filer.pairs()[2], (DxfPair{row.dxfCode, ids[1]}));

    filer.rewindFiler();
    AcDbObjectIdArray* read = nullptr;
    ASSERT_EQ(DxfInIdArray(read, &filer, row.kind), Acad::eOk);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, ids);
    delete read;
  }
}

TEST_F(IdArrayFiling, NullAndEmptyListsAreCountZeroAndLeaveTheHolderAlone) {
  const AcDbObjectIdArray empty;
  // The cast gives both elements of the braced list one type; a bare nullptr beside &empty would
  // not compile here.
  for (const AcDbObjectIdArray* list : {static_cast<const AcDbObjectIdArray*>(nullptr), &empty}) {
    DwgMemoryFiler dwg;
    DwgOutIdArray(list, &dwg, kIdArraySoftPointer);
    ASSERT_EQ(dwg.items().size(), 1u);
    // The UInt32 count of 0 is the whole record, so a null list cannot be told from an empty one
    // after filing.
    EXPECT_EQ(dwg.bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    dwg.rewind();
    auto held = std::make_unique<AcDbObjectIdArray>(twoIds());
    AcDbObjectIdArray* holder = held.get();
    EXPECT_EQ(DwgInIdArray(holder, &dwg, kIdArraySoftPointer), Acad::eOk);
    // A reader that put a new list in place would change holder, while held keeps ownership
    // throughout.
    EXPECT_EQ(holder, held.get());
    EXPECT_EQ(holder->length(), 2);

    DxfMemoryFiler dxf;
    DxfOutIdArray(list, &dxf, kIdArraySoftPointer);
    EXPECT_EQ(dxf.pairs(), (std::vector<DxfPair>{{90, std::int64_t{0}}}));
    dxf.rewindFiler();
    EXPECT_EQ(DxfInIdArray(holder, &dxf, kIdArraySoftPointer), Acad::eOk);
    EXPECT_EQ(holder, held.get());
  }
}

TEST_F(IdArrayFiling, DxfWrongFirstGroupIsPushedBack) {
  DxfMemoryFiler filer;
  filer.appendPair({70, std::int64_t{2}});
  AcDbObjectIdArray* ids = nullptr;
  EXPECT_EQ(DxfInIdArray(ids, &filer, kIdArrayHardPointer), Acad::eInvalidDxfCode);
  EXPECT_EQ(ids, nullptr);
  // Position 0 means the 70 group can still be read by whoever reads the record next.
  EXPECT_EQ(filer.position(), 0u);
}

TEST_F(IdArrayFiling, DxfWrongIdGroupKeepsTheIdsReadSoFar) {
  DxfMemoryFiler filer;
  filer.appendPair({90, std::int64_t{2}});
  filer.appendPair({330, database_.modelSpaceId()});
  // 340 is the hard pointer code, so a soft pointer read takes the 330 group and fails on this
  // one.
  filer.appendPair({340, database_.layerZero()});
  AcDbObjectIdArray* ids = nullptr;
  EXPECT_EQ(DxfInIdArray(ids, &filer, kIdArraySoftPointer), Acad::eInvalidDxfCode);
  // The partial list is handed over despite the error, so a caller has to free it on failure too.
  ASSERT_NE(ids, nullptr);
  EXPECT_EQ(ids->length(), 1);
  EXPECT_EQ((*ids)[0], database_.modelSpaceId());
  EXPECT_EQ(filer.position(), 2u);  // the 340 group is next again
  delete ids;
}

TEST_F(IdArrayFiling, DamagedCountsAreRefusedAndLeaveTheHolderAlone) {
  auto held = std::make_unique<AcDbObjectIdArray>(twoIds());
  AcDbObjectIdArray* holder = held.get();

  DwgMemoryFiler dwg;
  // One above the limit, with no ids behind it: the count alone decides the refusal.
  dwg.writeUInt32(rebar::filing::kMaxFiledIds + 1);
  dwg.rewind();
  EXPECT_EQ(DwgInIdArray(holder, &dwg, kIdArrayHardOwner), rebar::filing::kDamagedCount);
  EXPECT_EQ(dwg.filerStatus(), rebar::filing::kDamagedCount);
  EXPECT_EQ(holder, held.get());

  // DXF counts are signed, so both ends are tried. Converting the limit to 64 bits before adding 1
  // keeps the sum from wrapping.
  for (std::int64_t count : {std::int64_t{-1}, std::int64_t{rebar::filing::kMaxFiledIds} + 1}) {
    DxfMemoryFiler dxf;
    dxf.appendPair({90, count});
    EXPECT_EQ(DxfInIdArray(holder, &dxf, kIdArrayHardOwner), rebar::filing::kDamagedCount) << count;
    EXPECT_EQ(dxf.filerStatus(), rebar::filing::kDamagedCount);
    EXPECT_EQ(holder, held.get());
  }
}

TEST_F(IdArrayFiling, DwgListCutShortStopsAtTheEndOfTheStream) {
  DwgMemoryFiler filer;
  // The count promises 1000 ids but one follows. The reader keeps that one and stops at the failed
  // second read, instead of filling the list with 999 empty ids.
  filer.writeUInt32(1000);
  filer.writeSoftPointerId(AcDbSoftPointerId(database_.modelSpaceId()));
  filer.rewind();
  AcDbObjectIdArray* ids = nullptr;
  EXPECT_NE(DwgInIdArray(ids, &filer, kIdArraySoftPointer), Acad::eOk);
  ASSERT_NE(ids, nullptr);
  EXPECT_EQ(ids->length(), 1);
  EXPECT_NE(filer.filerStatus(), Acad::eOk);
  delete ids;
}

TEST_F(IdArrayFiling, MoFqObjectMembersFileAsTheFreeFunctions) {
  rebar::test::TestFqObject object;
  const AcDbObjectIdArray ids = twoIds();
  DwgMemoryFiler viaMember, viaFunction;
  object.dwgOutIdArray(&ids, &viaMember, kIdArrayHardOwner);
  DwgOutIdArray(&ids, &viaFunction, kIdArrayHardOwner);
  // Items and bytes are both compared, so the item kinds as well as the raw values must match.
  EXPECT_EQ(viaMember.items(), viaFunction.items());
  EXPECT_EQ(viaMember.bytes(), viaFunction.bytes());
  viaMember.rewind();
  AcDbObjectIdArray* read = nullptr;
  EXPECT_EQ(object.dwgInIdArray(read, &viaMember, kIdArrayHardOwner), Acad::eOk);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(*read, ids);
  delete read;

  DxfMemoryFiler dxf;
  object.dxfOutIdArray(&ids, &dxf, kIdArraySoftOwner);
  dxf.rewindFiler();
  AcDbObjectIdArray* dxfRead = nullptr;
  EXPECT_EQ(object.dxfInIdArray(dxfRead, &dxf, kIdArraySoftOwner), Acad::eOk);
  ASSERT_NE(dxfRead, nullptr);
  EXPECT_EQ(*dxfRead, ids);
  delete dxfRead;
}

}  // namespace
