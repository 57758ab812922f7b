// The variable-length set's classes: their registration, their DWG and DXF records (the base
// link of a member; the factor, members and counts of a base), a newer record kept as a
// proxy (301), and the damaged count list that is shorter than the member list.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "YardFixture.h"
#include "support/RecordReadAgain.h"
#include "base/AcDbResbuf.h"
#include "rx/AcRxClass.h"

namespace yard_test {
namespace {

struct YardRegistration {
  const wchar_t* name;
  const wchar_t* parent;
  const wchar_t* dxfName;
};

constexpr YardRegistration kYardRegistrations[] = {
    {L"MoRcBarYardDefinition", L"MoRcBarDefinition", L"MORCBARYARDDEFINITION"},
    {L"MoRcBarBaseDefinition", L"MoRcBarDefinition", L"MORCBARBASEDEFINITION"},
    {L"MoRcBarYardDefinitionSpatial", L"MoRcBarYardDefinition", L"MORCBARYARDDEFINITIONSPRING"},
    {L"MoRcBarYardDefinitionBinder", L"MoRcBarYardDefinition", L"MORCBARYARDDEFINITIONBINDER"},
};

TEST_F(YardTest, TheCompanionRegistersEveryClassOfTheSetWithItsValues) {
  for (const YardRegistration& expected : kYardRegistrations) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(expected.name)));
    const AcRxClass* registered = acrxFindClass(expected.name);
    ASSERT_NE(registered, nullptr);
    ASSERT_NE(registered->myParent(), nullptr);
    EXPECT_STREQ(registered->myParent()->name(), expected.parent);
    EXPECT_STREQ(registered->dxfName(), expected.dxfName);
    EXPECT_STREQ(registered->appName(), expected.name);
    int maintenance = -1;
    EXPECT_EQ(registered->dwgVersion(maintenance), 23);
    EXPECT_EQ(maintenance, 0);
    EXPECT_EQ(registered->proxyFlags(), 0);
    AcRxObject* made = registered->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), registered);
    delete made;
  }
  // Kind tests follow the registered parents: the forms of a member are members, not the
  // fixed-length spatial or binder classes.
  MoRcBarYardDefinitionSpatial spatial;
  EXPECT_TRUE(spatial.isKindOf(MoRcBarYardDefinition::desc()));
  EXPECT_FALSE(spatial.isKindOf(acrxFindClass(L"MoRcBarDefinitionSpatial")));
  MoRcBarBaseDefinition base;
  EXPECT_FALSE(base.isKindOf(MoRcBarYardDefinition::desc()));
}

TEST_F(YardTest, EveryMemberClassKeepsItsRecordAndBaseLinkThroughDwgAndDxf) {
  const AcDbObjectId base = addBase(7);
  struct Case {
    const char* name;
    std::unique_ptr<MoRcBarYardDefinition> written;
    std::unique_ptr<MoRcBarYardDefinition> read;
  };
  std::vector<Case> cases;
  cases.push_back({"member", MakeYard<MoRcBarYardDefinition>(1500.0, L"3"), std::make_unique<MoRcBarYardDefinition>()});
  cases.push_back({"spatial member", MakeYard<MoRcBarYardDefinition>(1500.0, L"3"),
                   std::make_unique<MoRcBarYardDefinitionSpatial>()});
  cases.push_back({"binder member", MakeYard<MoRcBarYardDefinition>(1500.0, L"3"),
                   std::make_unique<MoRcBarYardDefinitionBinder>()});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.written->setBaseDefinitionId(base);
    for (auto trip : {&DwgRoundTrip, &DxfRoundTrip}) {
      auto into = std::unique_ptr<MoRcBarYardDefinition>(
          static_cast<MoRcBarYardDefinition*>(c.read->isA()->create()));
      ASSERT_EQ(trip(*c.written, *into), Acad::eOk);
      EXPECT_EQ(into->baseDefinitionId(), base);
      EXPECT_STREQ(into->itemKey(), L"3");
      EXPECT_EQ(into->vertexCount(), 2);
      EXPECT_DOUBLE_EQ(into->diameter(), 10.0);
    }
  }
}

TEST_F(YardTest, ABaseKeepsItsFactorMembersAndCountsThroughDwgAndDxf) {
  const AcDbObjectId first = addYard(AcDbObjectId(), 1, 1000.0);
  const AcDbObjectId second = addYard(AcDbObjectId(), 2, 2000.0);
  std::unique_ptr<OpenBase> written = MakeBase(L"4");
  written->setFactor(1.25);
  written->yardIds_ = std::make_unique<AcDbObjectIdArray>();
  written->yardIds_->append(first);
  written->yardIds_->append(second);
  written->yardCounts_ = std::make_unique<AcArray<Adesk::Int32>>();
  written->yardCounts_->append(3);
  written->yardCounts_->append(5);
  for (auto trip : {&DwgRoundTrip, &DxfRoundTrip}) {
    MoRcBarBaseDefinition read;
    ASSERT_EQ(trip(*written, read), Acad::eOk);
    EXPECT_DOUBLE_EQ(read.factor(), 1.25);
    EXPECT_STREQ(read.itemKey(), L"4");
    EXPECT_STREQ(read.firstText(), L"10 505");
    EXPECT_STREQ(read.secondText(), L"S220");
    const std::vector<YardEntry> yards = read.getYards();
    ASSERT_EQ(yards.size(), 2u);
    EXPECT_EQ(yards[0].id, first);
    EXPECT_EQ(yards[0].count, 3);
    EXPECT_EQ(yards[1].id, second);
    EXPECT_EQ(yards[1].count, 5);
  }
}

TEST_F(YardTest, ABaseThatNeverReceivedAMemberReadsBackWithoutMembers) {
  const std::unique_ptr<OpenBase> written = MakeBase(L"4");
  DwgMemoryFiler plain;
  written->writeDwgFields(&plain, /*withVertices=*/Adesk::kFalse);
  DwgMemoryFiler filer;
  ASSERT_EQ(written->dwgOutFields(&filer), Acad::eOk);
  // After the plain part: 23, version, factor, a member count of 0 and a count-list count of 0.
  EXPECT_EQ(filer.bytes().size() - plain.bytes().size(), 2 + 2 + 8 + 4 + 4u);
  for (auto trip : {&DwgRoundTrip, &DxfRoundTrip}) {
    OpenBase read;
    ASSERT_EQ(trip(*written, read), Acad::eOk);
    EXPECT_EQ(read.yardIds_, nullptr);
    EXPECT_EQ(read.yardCounts_, nullptr);
    EXPECT_TRUE(read.getYards().empty());
  }
}

// A base keeps the plain ends, whose lengths are not given: the lengths its records carry are
// those a reader takes from the given ones and the diameter, so a base read back writes the
// same record again, whichever form made it and after a change of its diameter.
TEST_F(YardTest, ABaseReadBackWritesTheSameRecordAgain) {
  const std::unique_ptr<MoRcBarYardDefinition> source = MakeYard<MoRcBarYardDefinition>(1000.0, L"1", 8.0);
  struct Form {
    const char* what;
    std::function<std::unique_ptr<MoRcBarBaseDefinition>()> make;
  };
  const Form forms[] = {
      {"the full form", [] { return std::unique_ptr<MoRcBarBaseDefinition>(MakeBase(L"4", 0.008)); }},
      {"the form from a definition",
       [&source] { return std::make_unique<MoRcBarBaseDefinition>(*source, L"5"); }},
      {"after a change of its diameter",
       [] {
         std::unique_ptr<MoRcBarBaseDefinition> base(MakeBase(L"6", 0.008));
         base->setDiameter(0.012, Adesk::kTrue, nullptr, nullptr, nullptr);
         return base;
       }},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.what);
    const std::unique_ptr<MoRcBarBaseDefinition> written = form.make();
    BarEnd ends[2];
    written->getEnds(ends[0], ends[1]);
    for (const BarEnd& end : ends) {
      EXPECT_DOUBLE_EQ(end.length, -1.0);
      EXPECT_DOUBLE_EQ(end.lengthInDiameters, -1.0 / written->diameter());
    }
    testing_support::ExpectTheSameRecordAgain(*written);
  }
}

// A DWG record of a base whose end lengths come out of its reading as no finite numbers (a
// diameter of 0 with the lengths not given) is refused, as its DXF record is: such lengths
// would be written into files that no reader takes back.
TEST_F(YardTest, ABaseRecordWithEndLengthsNotFiniteIsRefused) {
  const std::unique_ptr<OpenBase> written = MakeBase(L"4", 0.0);
  MoRcBarBaseDefinition fromDwg;
  EXPECT_NE(DwgRoundTrip(*written, fromDwg), Acad::eOk);
  MoRcBarBaseDefinition fromDxf;
  EXPECT_NE(DxfRoundTrip(*written, fromDxf), Acad::eOk);
}

// The DWG record of `from` with its version (the Int16 after the 23 that follows the plain
// part of `plainSize` bytes) replaced by `value`.
DwgMemoryFiler RecordWithVersion(const AcDbObject& from, std::size_t plainSize, Adesk::Int16 value) {
  DwgMemoryFiler written;
  from.dwgOutFields(&written);
  std::vector<std::uint8_t> bytes = written.bytes();
  std::memcpy(&bytes[plainSize + 2], &value, sizeof value);
  DwgMemoryFiler changed;
  changed.assignBytes(bytes.data(), bytes.size());
  return changed;
}

TEST_F(YardTest, ANewerMemberOrBaseRecordIsKeptAsAProxy) {
  const std::unique_ptr<MoRcBarYardDefinition> yard = MakeYard<MoRcBarYardDefinition>(1000.0, L"1");
  DwgMemoryFiler yardPlain;
  yard->writeDwgFields(&yardPlain, /*withVertices=*/Adesk::kTrue);
  DwgMemoryFiler newerYard = RecordWithVersion(*yard, yardPlain.bytes().size(), 1);
  MoRcBarYardDefinition readYard;
  EXPECT_EQ(readYard.dwgInFields(&newerYard), static_cast<Acad::ErrorStatus>(301));
  EXPECT_TRUE(readYard.baseDefinitionId().isNull());

  const std::unique_ptr<OpenBase> base = MakeBase(L"2");
  DwgMemoryFiler basePlain;
  base->writeDwgFields(&basePlain, /*withVertices=*/Adesk::kFalse);
  DwgMemoryFiler newerBase = RecordWithVersion(*base, basePlain.bytes().size(), 1);
  MoRcBarBaseDefinition readBase;
  EXPECT_EQ(readBase.dwgInFields(&newerBase), static_cast<Acad::ErrorStatus>(301));

  // DXF: the base refuses a newer version; the member reads it without checking.
  DxfMemoryFiler baseText;
  base->dxfOutFields(&baseText);
  DxfMemoryFiler changedText;
  bool marker = false;
  int afterMarker = 0;
  baseText.rewindFiler();
  for (resbuf item{}; baseText.readResBuf(&item) == Acad::eOk;) {
    if (item.restype == 100 && item.resval.rstring != nullptr &&
        std::wcscmp(item.resval.rstring, L"MoRcBarBaseDefinition") == 0) {
      marker = true;
    } else if (marker && item.restype == 70 && ++afterMarker == 2) {
      item.resval.rint = 1;
    }
    changedText.writeResBuf(item);
  }
  ASSERT_TRUE(marker);
  changedText.rewindFiler();
  MoRcBarBaseDefinition readText;
  EXPECT_EQ(readText.dxfInFields(&changedText), static_cast<Acad::ErrorStatus>(301));
}

// A member's DXF reader takes its three groups in turn: without one of the two groups 70 the
// link comes one group too early and is not taken, and the read still answers 0.
TEST_F(YardTest, AMemberRecordWithoutOneOfItsSeventiesIsReadWithoutItsLink) {
  const AcDbObjectId base = addBase(7);
  const std::unique_ptr<MoRcBarYardDefinition> written = MakeYard<MoRcBarYardDefinition>(1000.0, L"1");
  written->setBaseDefinitionId(base);
  for (const bool dropOne : {false, true}) {
    SCOPED_TRACE(dropOne ? "one 70 dropped" : "whole record");
    DxfMemoryFiler text;
    written->dxfOutFields(&text);
    text.rewindFiler();
    DxfMemoryFiler changed;
    bool marker = false;
    for (resbuf item{}; text.readResBuf(&item) == Acad::eOk;) {
      if (item.restype == 100 && item.resval.rstring != nullptr &&
          std::wcscmp(item.resval.rstring, L"MoRcBarYardDefinition") == 0) {
        marker = true;
      } else if (dropOne && marker && item.restype == 70) {
        marker = false;  // the first 70 after the marker is left out
        continue;
      }
      changed.writeResBuf(item);
    }
    changed.rewindFiler();
    MoRcBarYardDefinition read;
    EXPECT_EQ(read.dxfInFields(&changed), Acad::eOk);
    EXPECT_EQ(read.baseDefinitionId(), dropOne ? AcDbObjectId() : base);
  }
}

// The count list that a damaged DXF record leaves shorter than the member list: a missing
// count is 0, and no operation reads or writes past either list.
TEST_F(YardTest, ACountListShorterThanTheMembersIsNeverIndexedPast) {
  const AcDbObjectId first = addYard(AcDbObjectId(), 1, 1000.0);
  const AcDbObjectId second = addYard(AcDbObjectId(), 2, 1000.0);
  const AcDbObjectId third = addYard(AcDbObjectId(), 3, 1000.0);

  // A record announcing two counts whose second count item carries another group code.
  std::unique_ptr<OpenBase> written = MakeBase(L"4");
  written->yardIds_ = std::make_unique<AcDbObjectIdArray>();
  written->yardIds_->append(first);
  written->yardIds_->append(second);
  written->yardCounts_ = std::make_unique<AcArray<Adesk::Int32>>();
  written->yardCounts_->append(4);
  written->yardCounts_->append(6);
  DxfMemoryFiler text;
  written->dxfOutFields(&text);
  text.rewindFiler();
  DxfMemoryFiler damaged;
  bool marker = false;
  int seventies = 0;  // after the marker: 23, version, count of counts, first count, last count
  for (resbuf item{}; text.readResBuf(&item) == Acad::eOk;) {
    if (item.restype == 100 && item.resval.rstring != nullptr &&
        std::wcscmp(item.resval.rstring, L"MoRcBarBaseDefinition") == 0) {
      marker = true;
    } else if (marker && item.restype == 70 && ++seventies == 5) {
      item.restype = 71;
    }
    damaged.writeResBuf(item);
  }
  ASSERT_EQ(seventies, 5);
  damaged.rewindFiler();

  struct Case {
    const char* name;
    std::function<void(OpenBase&)> act;
    std::vector<std::pair<AcDbObjectId, Adesk::Int32>> idsAndCounts;  // the count list after
  };
  const std::vector<Case> cases = {
      {"adding to the member without a count starts at 0",
       [&](OpenBase& base) { EXPECT_EQ(base.addYardId(second, 2), Acad::eOk); },
       {{first, 4}, {second, 2}}},
      {"adding a new member puts its count at its own index",
       [&](OpenBase& base) { EXPECT_EQ(base.addYardId(third, 5), Acad::eOk); },
       {{first, 4}, {second, 0}, {third, 5}}},
      {"a change of the member without a count subtracts from 0",
       [&](OpenBase& base) { EXPECT_EQ(base.yardChanged(second, 1), Acad::eOk); },
       {{first, 4}, {second, -1}}},
      {"a member without a count leaves the set",
       [&](OpenBase& base) { EXPECT_TRUE(base.removeYard(second)); },
       {{first, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    damaged.rewindFiler();
    auto base = std::make_unique<OpenBase>();
    ASSERT_EQ(base->dxfInFields(&damaged), Acad::eOk);
    ASSERT_NE(base->yardCounts_, nullptr);
    ASSERT_EQ(base->yardIds_->length(), 2);
    EXPECT_EQ(base->yardCounts_->length(), 1) << "the damaged record yields fewer counts than announced";
    EXPECT_TRUE(base->getYards().empty());
    c.act(*base);
    std::vector<std::pair<AcDbObjectId, Adesk::Int32>> after;
    for (int i = 0; i < base->yardIds_->length(); ++i) {
      after.emplace_back(base->yardIds_->at(i), i < base->yardCounts_->length() ? base->yardCounts_->at(i) : -99);
    }
    EXPECT_EQ(after, c.idsAndCounts);
  }
}

}  // namespace
}  // namespace yard_test
