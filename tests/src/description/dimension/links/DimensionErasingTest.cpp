// A bar-row dimension erased, unerased and hidden: its descriptions and schemes go and come back
// with it, the cuts it leaves are shown again unless another dimension covers them; what it
// answers when a linked cut, scheme or description goes; whether it still has what it measures;
// and the queries that read its first cut.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

#include "common/base/BarSummaryMasks.h"
#include "db/entities/AcDbLine.h"
#include "src/description/dimension/links/LinksTestSupport.h"

namespace dimension_links_test {
namespace {

class DimensionErasing : public LinksTest {
 protected:
  // Schemes told by the dimension, with the flag.
  static int SchemeNotices(AcDbObjectId dimension, bool erasing) {
    int count = 0;
    for (const concrete_test::SummaryNotification& n : summaryNotifications()) {
      count += n.kind == concrete_test::SummaryNotification::kErased && n.sender == dimension && n.erasing == erasing;
    }
    return count;
  }
};

// ERASE (and EXPLODE) through the command line, then U. The dimension over positions 2..6 of a
// row cut whose positions 3..5 it hides takes its two descriptions along and tells its scheme;
// the cut it leaves keeps its id and shows its positions again, unless another dimension covers
// them or an explode runs.
TEST_F(DimensionErasing, EraseAndUndoThroughTheCommands) {
  enum Selected { kAlone, kWithCut };
  struct Case {
    const char* name;
    const wchar_t* command;
    Selected selected;
    bool coveringDimension;
    std::vector<Adesk::Int32> flagsAfter;
    bool cutVisibleAfter;
    int schemeTold;
  };
  const std::vector<Adesk::Int32> hidden = {1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1};
  const std::vector<Adesk::Int32> shown(11, 1);
  const Case cases[] = {
      {"ERASE with its cut", L"ERASE", kWithCut, false, hidden, false, 1},
      {"ERASE alone", L"ERASE", kAlone, false, shown, true, 1},
      {"ERASE alone, another dimension covers it", L"ERASE", kAlone, true, hidden, true, 1},
      {"EXPLODE", L"EXPLODE", kAlone, false, hidden, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startCase();
    clearSummaryNotifications();
    const AcDbObjectId cut = newRowCut();
    SetCutFlags(cut, hidden);
    SetVisible(cut, false);
    const AcDbObjectId dimension = addDimension({cut}, 2, 6);
    const AcDbObjectId d1 = addDescription(dimension, 2, 4, AcGePoint3d(450, 200, 0), 0);
    const AcDbObjectId d2 = addDescription(dimension, 4, 6, AcGePoint3d(750, 200, 0), 1);
    addScheme(dimension);
    if (c.coveringDimension) addDimension({cut}, 0, 10);

    if (c.selected == kWithCut) {
      Run({c.command, Pick(dimension), Pick(cut), L""});
    } else {
      Run({c.command, Pick(dimension), L""});
    }

    EXPECT_TRUE(dimension.isErased());
    EXPECT_TRUE(d1.isErased() && d2.isErased()) << "descriptions go with it";
    EXPECT_EQ(SchemeNotices(dimension, true), c.schemeTold);
    EXPECT_EQ(Flags(cut), c.flagsAfter);
    EXPECT_EQ(Visible(cut), c.cutVisibleAfter);
    if (c.selected == kAlone) {
      EXPECT_EQ(DimensionsOfCut(cut).front(), dimension) << "the cut keeps the id for the unerase";
    }

    Run({L"U"});

    EXPECT_FALSE(dimension.isErased());
    EXPECT_FALSE(d1.isErased() || d2.isErased());
    EXPECT_FALSE(cut.isErased());
    EXPECT_EQ(Flags(cut), hidden) << "U gives the flags back";
    EXPECT_FALSE(Visible(cut));
    EXPECT_EQ(DescriptionsOf(dimension), (std::vector<AcDbObjectId>{d1, d2}));
  }
}

// What the dimension does when a linked object is erased, told as the cut views' change batch
// tells it: one cut of two leaves the list; the only cut, or a scheme, takes the dimension
// (and its descriptions) along, the schemes told and, the dimension gone, erased with it; a
// linked description leaves both lists.
TEST_F(DimensionErasing, ALinkedObjectErased) {
  enum Sender { kFirstCutOfTwo, kOnlyCut, kScheme, kDescription };
  struct Case {
    const char* name;
    Sender sender;
    bool dimensionErased;
    std::vector<int> cutsLeft;  // indices into {A, B}
    std::vector<int> descriptionsLeft;
    int schemesTold;  // erase notices from the dimension: each scheme that still opens
  };
  const Case cases[] = {
      {"cut A of two", kFirstCutOfTwo, false, {1}, {0, 1}, 0},
      {"the only cut", kOnlyCut, true, {0}, {0, 1}, 2},
      {"a scheme", kScheme, true, {0, 1}, {0, 1}, 2},
      {"a linked description", kDescription, false, {0, 1}, {1}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startCase();
    clearSummaryNotifications();
    const AcDbObjectId a = newRowCut();
    // A second cut over the first is gathered by the dimension: the only cut stands alone.
    const std::vector<AcDbObjectId> cuts =
        c.sender == kOnlyCut ? std::vector<AcDbObjectId>{a} : std::vector<AcDbObjectId>{a, newRowCut()};
    const AcDbObjectId dimension = addDimension(cuts, 2, 6);
    const std::vector<AcDbObjectId> descriptions = {addDescription(dimension, 2, 4, AcGePoint3d(450, 200, 0), 0),
                                                    addDescription(dimension, 4, 6, AcGePoint3d(750, 200, 0), 1)};
    const AcDbObjectId scheme = addScheme(dimension);
    const AcDbObjectId otherScheme = addScheme(dimension);
    const AcDbObjectId sender = c.sender == kScheme ? scheme : c.sender == kDescription ? descriptions[0] : a;

    Erase(sender);
    {
      OpenedObject<AcDbObject> erased(sender, AcDb::kForRead, /*openErased=*/true);
      ASSERT_TRUE(erased);
      WithDimension(dimension, [&](LinkedDimension& d) { d.erasedNotify(erased.get(), Adesk::kTrue); });
    }

    EXPECT_EQ(dimension.isErased(), c.dimensionErased);
    EXPECT_EQ(descriptions[1].isErased(), c.dimensionErased);
    std::vector<AcDbObjectId> cutsLeft;
    for (int i : c.cutsLeft) cutsLeft.push_back(cuts[static_cast<size_t>(i)]);
    EXPECT_EQ(CutsOf(dimension), cutsLeft);
    std::vector<AcDbObjectId> descriptionsLeft;
    for (int i : c.descriptionsLeft) descriptionsLeft.push_back(descriptions[static_cast<size_t>(i)]);
    EXPECT_EQ(DescriptionsOf(dimension), descriptionsLeft);
    WithDimension(dimension, [&](LinkedDimension& d) {
      EXPECT_EQ(LinksOf(d).descriptionIds.length(), LinksOf(d).descriptionRuns.length()) << "the lists stay in step";
    });
    EXPECT_EQ(SchemeNotices(dimension, true), c.schemesTold);
    EXPECT_EQ(otherScheme.isErased(), c.dimensionErased) << "the summaries go with the dimension";
  }
}

// Whether the dimension still has what it measures: no cuts (16), a first cut that is erased or
// of another class, an erased row (80, invalid), a row cut with one position (153, invalid); a
// sound one answers 0.
TEST_F(DimensionErasing, ValidateLinks) {
  enum Break { kNone, kNoCuts, kCutErased, kForeignCut, kRowErased, kOnePosition };
  struct Case {
    const char* name;
    Break broken;
    Acad::ErrorStatus status;
    bool invalid;
  };
  const Case cases[] = {
      {"sound", kNone, Acad::eOk, false},
      {"no cuts", kNoCuts, Acad::eNullObjectId, true},
      {"first cut erased", kCutErased, Acad::eWasErased, true},
      {"first cut of another class", kForeignCut, Acad::eWasErased, true},
      {"row erased", kRowErased, Acad::eWasErased, true},
      {"one position", kOnePosition, static_cast<Acad::ErrorStatus>(153), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startCase();
    const double none = std::nan("");
    const AcDbObjectId cut = c.broken == kOnePosition ? newRowCut({none, 150.0, none}) : newRowCut();
    const AcDbObjectId row = row_;
    const AcDbObjectId dimension = addDimension({cut}, 0, 2);
    if (c.broken == kCutErased) Erase(cut);
    if (c.broken == kRowErased) Erase(row);
    WithDimension(dimension, [&](LinkedDimension& d) {
      if (c.broken == kNoCuts) RunsOf(d).cutIds.setLogicalLength(0);
      if (c.broken == kForeignCut) RunsOf(d).cutIds[0] = appendToModelSpace(new AcDbLine());
      bool invalid = !c.invalid;
      EXPECT_EQ(d.validateLinks(invalid), c.status);
      EXPECT_EQ(invalid, c.invalid);
    });
  }
}

// Each open and close records whether U or UNDO runs; without a command the record stays.
TEST_F(DimensionErasing, OpensRecordWhetherAnUndoRuns) {
  struct Case {
    const wchar_t* command;
    bool before;
    bool after;
  };
  const Case cases[] = {{L"UNDO", false, true}, {L"U", false, true}, {L"MOVE", true, false},
                        {L"", true, true},      {L"", false, false}};
  const AcDbObjectId dimension = addDimension({newRowCut()}, 0, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "command \"" << std::string(c.command, c.command + wcslen(c.command)) << '"');
    WithDimension(dimension, [&](LinkedDimension& d) { CachesOf(d).undoAtOpenOrClose = c.before; });
    cadhost::ed::setCommandNames(c.command);
    { OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForRead); }
    cadhost::ed::setCommandNames(L"");
    WithDimension(dimension, [&](LinkedDimension& d) { EXPECT_EQ(CachesOf(d).undoAtOpenOrClose, c.after); });
  }
}

// The visibility reaches the linked descriptions and schemes.
TEST_F(DimensionErasing, VisibilityReachesDescriptionsAndSchemes) {
  const AcDbObjectId dimension = addDimension({newRowCut()}, 2, 6);
  const AcDbObjectId description = addDescription(dimension, 2, 6, AcGePoint3d(600, 200, 0));
  const AcDbObjectId scheme = addScheme(dimension);
  for (const bool visible : {false, true}) {
    WithDimension(dimension, [&](LinkedDimension& d) {
      EXPECT_EQ(d.setVisibility(visible ? AcDb::kVisible : AcDb::kInvisible), Acad::eOk);
    });
    EXPECT_EQ(Visible(dimension), visible);
    EXPECT_EQ(Visible(description), visible);
    EXPECT_EQ(Visible(scheme), visible);
  }
}

// The formwork and the cut views are read from the first cut, also while that cut is open for
// write elsewhere (the cut telling the dimension holds itself so); without cuts: null.
TEST_F(DimensionErasing, FormworkAndViewsOfTheFirstCut) {
  const AcDbObjectId cut = newRowCut();
  AcDbObjectId expectedFormwork;
  {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->formworkId(&expectedFormwork);
  }
  ASSERT_FALSE(expectedFormwork.isNull());
  const AcDbObjectId dimension = addDimension({cut}, 0, 2);
  enum Held { kNotHeld, kForRead, kForWrite, kNoCuts };
  for (const Held held : {kNotHeld, kForRead, kForWrite, kNoCuts}) {
    SCOPED_TRACE(static_cast<int>(held));
    if (held == kNoCuts) WithDimension(dimension, [](LinkedDimension& d) { RunsOf(d).cutIds.setLogicalLength(0); });
    OpenedObject<MoRcBarCut> holder;
    if (held == kForRead || held == kForWrite) {
      ASSERT_EQ(holder.open(cut, held == kForWrite ? AcDb::kForWrite : AcDb::kForRead), Acad::eOk);
    }
    OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForRead);
    ASSERT_TRUE(opened);
    AcDbObjectId formwork = cut;
    opened->formworkId(formwork);
    AcDbObjectIdArray views;
    views.append(cut);
    opened->viewIds(views);
    if (held == kNoCuts) {
      EXPECT_TRUE(formwork.isNull());
      EXPECT_EQ(VectorOf(views), std::vector<AcDbObjectId>{AcDbObjectId::kNull});
    } else {
      EXPECT_EQ(formwork, expectedFormwork);
      EXPECT_EQ(VectorOf(views), std::vector<AcDbObjectId>{view_});
    }
  }
}

// The link queries: whether a list names one of its cuts or schemes, and its marks.
TEST_F(DimensionErasing, ReferencesAndMarkCount) {
  const AcDbObjectId cut = newRowCut();
  const AcDbObjectId dimension = addDimension({cut}, 0, 2);
  const AcDbObjectId scheme = addScheme(dimension);
  const AcDbObjectId other = newRowCut();
  struct Case {
    const char* name;
    AcDbObjectIdArray ids;
    bool references;
  };
  const Case cases[] = {
      {"its cut", Ids({other, cut}), true},
      {"its scheme", Ids({scheme}), true},
      {"another cut", Ids({other}), false},
      {"nothing", Ids({}), false},
  };
  WithDimension(dimension, [&](LinkedDimension& d) {
    for (const Case& c : cases) EXPECT_EQ(d.referencesAnyOf(c.ids), c.references) << c.name;
    TextLayoutOf(d).positions.setLogicalLength(0);
    TextLayoutOf(d).positions.append(AcGeVector3d(1, 0, 0));
    TextLayoutOf(d).positions.append(AcGeVector3d(2, 0, 0));
    Adesk::Int32 kind = 0;
    Adesk::Int32 count = 0;
    d.markCountInfo(kind, count);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(count, 2);
  });
}

}  // namespace
}  // namespace dimension_links_test
