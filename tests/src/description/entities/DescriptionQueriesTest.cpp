// The queries of the description commands on a bar description: what a selection marker of
// its drawing picked, its label rows cut to the caller's buffers, its position number and
// formwork, whether two descriptions say the same, and the merge of an equal description's
// leaders.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "win/WinHost.h"

namespace description_queries_test {

using description_test::DescriptionTest;
using description_test::Leader;

class DescriptionQueries : public DescriptionTest {
 protected:
  void SetUp() override {
    DescriptionTest::SetUp();
    drawing_ = buildSmallDrawing();
  }
  void TearDown() override {
    cadhost::win::clearRecordedMessageBoxes();
    DescriptionTest::TearDown();
  }

  // A description with mask row "&I" and the label rows, one leader per object in node 0, the
  // main object, in model space.
  AcDbObjectId addDescription(const std::vector<AcDbObjectId>& leaders, AcDbObjectId main,
                              const std::vector<const wchar_t*>& labels = {L"&N&P&D1"}) {
    auto* d = new MoShBarDescription();
    EXPECT_TRUE(d->addMaskRow(L"&I"));
    for (const wchar_t* label : labels) EXPECT_TRUE(d->addLabelRow(label));
    for (const AcDbObjectId& object : leaders) EXPECT_TRUE(d->addLeader(Leader(object, AcGePoint3d())));
    d->setMainObjectId(main);
    return appendToModelSpace(d);
  }

  // The definition's item key, which "&I" of its cuts shows.
  void setItemKey(const wchar_t* key) {
    withDefinition(drawing_.definition,
                   [key](MoRcBarDefinition& d) { EXPECT_EQ(d.setItemKeyDirect(key), Acad::eOk); });
  }

  static std::vector<AcDbObjectId> CutDescriptions(AcDbObjectId cut) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    EXPECT_TRUE(opened);
    std::vector<AcDbObjectId> ids;
    if (opened && opened->descriptionIds() != nullptr) {
      for (const AcDbObjectId& id : *opened->descriptionIds()) ids.push_back(id);
    }
    return ids;
  }

  concrete_test::SmallDrawing drawing_;
};

// The drawing numbers the bubble 1, row i (mask rows first) i + 2, then per node its base
// segment (base lines on) and its leaders. One mask row and two label rows; node 0 with two
// leaders, node 1 with one (or node 0 absent).
TEST_F(DescriptionQueries, SelectionMarkersOfTheDrawing) {
  constexpr Adesk::Int32 kNone = -1;
  struct Case {
    bool baseLines;
    bool firstNodeAbsent;
    Adesk::Int32 marker;
    Adesk::Int32 kind;
    Adesk::Int32 leader;  // kNone: no leader
  };
  const Case cases[] = {
      {false, false, 0, 0, kNone},  {false, false, 1, 1, kNone},  {false, false, 2, 2, kNone},
      {false, false, 3, 3, kNone},  {false, false, 4, 3, kNone},  {false, false, 5, 4, 0},
      {false, false, 6, 4, 1},      {false, false, 7, 4, 2},      {false, false, 8, 4, kNone},
      {true, false, 4, 3, kNone},   {true, false, 5, 4, kNone},   {true, false, 6, 4, 0},
      {true, false, 7, 4, 1},       {true, false, 8, 4, kNone},   {true, false, 9, 4, 2},
      {true, false, 10, 4, kNone},  {false, true, 5, 4, 0},       {false, true, 6, 4, kNone},
      {true, true, 5, 4, kNone},    {true, true, 6, 4, 0},        {true, true, 7, 4, kNone},
      {false, false, -3, 0, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "marker " << c.marker << (c.baseLines ? ", base lines" : "")
                                    << (c.firstNodeAbsent ? ", node 0 absent" : ""));
    MoShBarDescription d;
    ASSERT_TRUE(d.addMaskRow(L"&I"));
    ASSERT_TRUE(d.addLabelRow(L"&N"));
    ASSERT_TRUE(d.addLabelRow(L"&L1"));
    d.setBaseLines(c.baseLines);
    if (c.firstNodeAbsent) {
      d.appendNode(nullptr);
    } else {
      d.appendNode(std::make_unique<MoShRefLineNode>());
      d.nodeAt(0)->appendLeader(Leader(drawing_.barCuts[0], AcGePoint3d()));
      d.nodeAt(0)->appendLeader(Leader(drawing_.barCuts[1], AcGePoint3d()));
    }
    d.appendNode(std::make_unique<MoShRefLineNode>());
    d.nodeAt(1)->appendLeader(Leader(drawing_.rowCut, AcGePoint3d()));
    // Laid out as the drawing lays them out: one store entry per row.
    for (int i = 0; i < d.rowCount(); ++i) d.layout().add(nullptr, AcGePoint3d());
    EXPECT_EQ(d.rowKind(c.marker), c.kind);
    Adesk::Int32 leader = kNone;
    EXPECT_EQ(d.markerToLeaderIndex(c.marker, leader), c.leader != kNone);
    EXPECT_EQ(leader, c.leader);
  }
}

// Each label row into its own buffer, cut to the buffer's size; a missing row is empty; a
// null buffer or a size below 1 is left alone.
TEST_F(DescriptionQueries, LabelRowsCutToTheCallersBuffers) {
  struct Case {
    const char* name;
    std::vector<const wchar_t*> labels;
    int firstSize;
    int secondSize;
    const wchar_t* first;
    const wchar_t* second;
  };
  const Case cases[] = {
      {"both rows", {L"0123456789", L"abcde"}, 100, 100, L"0123456789", L"abcde"},
      {"cut to the buffers", {L"0123456789", L"abcde"}, 5, 3, L"0123", L"ab"},
      {"exactly the length", {L"0123456789", L"abcde"}, 11, 6, L"0123456789", L"abcde"},
      {"room for the end only", {L"0123456789", L"abcde"}, 1, 1, L"", L""},
      {"size 0 leaves the buffer", {L"0123456789", L"abcde"}, 0, -1, L"untouched", L"untouched"},
      {"one row", {L"&N"}, 100, 100, L"&N", L""},
      {"no rows", {}, 100, 100, L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShBarDescription d;
    ASSERT_TRUE(d.addMaskRow(L"&I"));
    ASSERT_TRUE(d.addMaskRow(L"&X"));
    for (const wchar_t* label : c.labels) ASSERT_TRUE(d.addLabelRow(label));
    wchar_t first[16] = L"untouched";
    wchar_t second[16] = L"untouched";
    d.labelRows(first, c.firstSize, second, c.secondSize);
    EXPECT_STREQ(first, c.first);
    EXPECT_STREQ(second, c.second);
  }
  MoShBarDescription d;
  ASSERT_TRUE(d.addLabelRow(L"x"));
  wchar_t second[4] = L"old";
  d.labelRows(nullptr, 100, second, 4);
  EXPECT_STREQ(second, L"");
}

// "&I" of the main object, else of the first leader's object: the number the text begins with.
TEST_F(DescriptionQueries, PositionNumberOfTheDescribedObject) {
  struct Case {
    const char* name;
    const wchar_t* key;  // the definition's item key
    bool main;           // the cut is the main object (else only the leader's)
    Acad::ErrorStatus status;
    Adesk::Int32 number;  // 99: left as it was
  };
  const Case cases[] = {
      {"main object", L"7", true, Acad::eOk, 7},
      {"first leader's object", L"7", false, Acad::eOk, 7},
      {"blanks and a sign", L"  -12a", true, Acad::eOk, -12},
      {"no digit", L"A", true, Acad::eOk, 0},
      {"empty", L"", true, Acad::eNotApplicable, 99},
      {"empty through the leader", L"", false, Acad::eNotApplicable, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setItemKey(c.key);
    const AcDbObjectId id =
        addDescription({drawing_.barCuts[0]}, c.main ? drawing_.barCuts[0] : AcDbObjectId());
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    Adesk::Int32 number = 99;
    EXPECT_EQ(d->positionNumber(number), c.status);
    EXPECT_EQ(number, c.number);
  }
}

// The formwork of the main object, asked only of a description with leaders.
TEST_F(DescriptionQueries, FormworkOfTheMainObject) {
  const AcDbObjectId other = addDescription({drawing_.barCuts[0]}, AcDbObjectId());
  struct Case {
    const char* name;
    bool leaders;
    AcDbObjectId main;
    AcDbObjectId formwork;
    bool box;
  };
  const Case cases[] = {
      {"bar cut", true, drawing_.barCuts[0], drawing_.formwork, false},
      {"no leaders", false, drawing_.barCuts[0], AcDbObjectId(), false},
      {"no main object", true, AcDbObjectId(), AcDbObjectId(), false},
      {"a description", true, other, AcDbObjectId(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::clearRecordedMessageBoxes();
    const AcDbObjectId id = addDescription(c.leaders ? std::vector<AcDbObjectId>{drawing_.barCuts[1]}
                                                     : std::vector<AcDbObjectId>{},
                                           c.main);
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    AcDbObjectId out = drawing_.cutView;
    d->formworkId(out);
    EXPECT_EQ(out, c.formwork);
    const auto& boxes = cadhost::win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_TRUE(boxes[0].text.starts_with(L"Error 'Object is not a MoRcEntity' on line "));
    }
  }
}

// Equal rows, position numbers and mask items; a position number that cannot be evaluated
// makes two descriptions different, also when neither can be.
TEST_F(DescriptionQueries, SameContent) {
  const AcDbObjectId otherDefinition = addDefinition(2);
  const AcDbObjectId otherBar = addPlacedBar(otherDefinition, drawing_.formworkCut);
  const AcDbObjectId otherCut = addBarCut(drawing_.cutView, otherBar);
  struct Case {
    const char* name;
    AcDbObjectId bObject;
    std::vector<const wchar_t*> bLabels;
    const wchar_t* key;  // the item key of the first definition
    bool same;
  };
  const Case cases[] = {
      {"equal", drawing_.barCuts[1], {L"&N&P&D1"}, L"1", true},
      {"another row", drawing_.barCuts[1], {L"&N&P&D1", L"&L1"}, L"1", false},
      {"another text", drawing_.barCuts[1], {L"&N&P&D2"}, L"1", false},
      {"another position", otherCut, {L"&N&P&D1"}, L"1", false},
      {"neither position number", drawing_.barCuts[1], {L"&N&P&D1"}, L"", false},
      {"one position number", otherCut, {L"&N&P&D1"}, L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setItemKey(c.key);
    const AcDbObjectId a = addDescription({drawing_.barCuts[0]}, drawing_.barCuts[0]);
    const AcDbObjectId b = addDescription({c.bObject}, c.bObject, c.bLabels);
    OpenedObject<MoShBarDescription> da(a, AcDb::kForRead);
    OpenedObject<MoShBarDescription> db(b, AcDb::kForRead);
    ASSERT_TRUE(da && db);
    EXPECT_EQ(MoShBarDescription::isSameContent(*da, *db), c.same);
    EXPECT_EQ(MoShBarDescription::isSameContent(*db, *da), c.same);
  }
}

// The leaders of the other description join this one's node; the objects only the other
// described list this description once.
TEST_F(DescriptionQueries, MergeLeadersFromAnEqualDescription) {
  enum OtherNodes { kNoNode, kTwoEmpty, kFirst, kSecondOnly };
  struct Case {
    const char* name;
    OtherNodes other;
    bool thisFirstAbsent;  // this description's node 0 is absent
    bool answer;
    std::vector<int> leadersPerNode;  // this description's nodes afterwards (-1: absent)
  };
  const Case cases[] = {
      {"other without nodes", kNoNode, false, false, {1}},
      {"other's nodes empty", kTwoEmpty, false, true, {1}},
      {"other's node 0", kFirst, false, true, {3}},
      {"other's node 1 when node 0 is empty", kSecondOnly, false, true, {3}},
      {"into node 1 when node 0 is absent", kFirst, true, true, {-1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cutA = addBarCut(drawing_.cutView, drawing_.bars[0]);
    const AcDbObjectId cutB = addBarCut(drawing_.cutView, drawing_.bars[1]);
    const AcDbObjectId self = addDescription({cutA}, AcDbObjectId());
    const AcDbObjectId other = addDescription({}, AcDbObjectId());
    {
      OpenedObject<MoShBarDescription> o(other, AcDb::kForWrite);
      ASSERT_TRUE(o);
      if (c.other != kNoNode) {
        o->appendNode(std::make_unique<MoShRefLineNode>());
        o->appendNode(std::make_unique<MoShRefLineNode>());
      }
      const int node = c.other == kSecondOnly ? 1 : 0;
      if (c.other == kFirst || c.other == kSecondOnly) {
        o->nodeAt(node)->appendLeader(Leader(cutB, AcGePoint3d(1.0, 0.0, 0.0)));
        o->nodeAt(node)->appendLeader(Leader(cutA, AcGePoint3d(2.0, 0.0, 0.0)));
      }
      if (c.thisFirstAbsent) {
        OpenedObject<MoShBarDescription> s(self, AcDb::kForWrite);
        ASSERT_TRUE(s);
        s->removeAllNodes();
        s->appendNode(nullptr);
      }
    }
    OpenedObject<MoShBarDescription> s(self, AcDb::kForWrite);
    OpenedObject<MoShBarDescription> o(other, AcDb::kForRead);
    ASSERT_TRUE(s && o);
    EXPECT_EQ(s->mergeLeadersFrom(*o), c.answer);
    ASSERT_EQ(s->nodeCount(), static_cast<int>(c.leadersPerNode.size()));
    for (int i = 0; i < s->nodeCount(); ++i) {
      const int expected = c.leadersPerNode[i];
      if (expected < 0) {
        EXPECT_EQ(s->nodeAt(i), nullptr) << i;
      } else {
        ASSERT_NE(s->nodeAt(i), nullptr) << i;
        EXPECT_EQ(s->nodeAt(i)->leaderCount(), expected) << i;
      }
    }
    s.close();
    o.close();
    const bool merged = c.other == kFirst || c.other == kSecondOnly;
    EXPECT_EQ(CutDescriptions(cutB), merged ? std::vector<AcDbObjectId>{self} : std::vector<AcDbObjectId>{});
    // cutA was described by both and is not told, unless this description had lost its leader.
    EXPECT_EQ(CutDescriptions(cutA),
              c.thisFirstAbsent ? std::vector<AcDbObjectId>{self} : std::vector<AcDbObjectId>{});
  }
}

// An object the other description describes that does not open for write answers false; the
// leaders already copied stay.
TEST_F(DescriptionQueries, MergeStopsAtAnObjectThatDoesNotOpen) {
  const AcDbObjectId cutA = addBarCut(drawing_.cutView, drawing_.bars[0]);
  const AcDbObjectId cutB = addBarCut(drawing_.cutView, drawing_.bars[1]);
  const AcDbObjectId self = addDescription({cutA}, AcDbObjectId());
  const AcDbObjectId other = addDescription({cutB, drawing_.rowCut}, AcDbObjectId());
  OpenedObject<MoRcBarCut> held(cutB, AcDb::kForWrite);
  ASSERT_TRUE(held);
  {
    OpenedObject<MoShBarDescription> s(self, AcDb::kForWrite);
    OpenedObject<MoShBarDescription> o(other, AcDb::kForRead);
    ASSERT_TRUE(s && o);
    EXPECT_FALSE(s->mergeLeadersFrom(*o));
    EXPECT_EQ(s->leaderCount(), 3);
  }
  held.close();
  EXPECT_EQ(CutDescriptions(drawing_.rowCut), std::vector<AcDbObjectId>{}) << "not reached";
}

}  // namespace description_queries_test
