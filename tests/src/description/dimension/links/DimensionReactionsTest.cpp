// A bar-row dimension told that a linked cut changed: the cuts the command leaves behind are
// dropped, the movement is followed unless the command moves the dimension or its row itself,
// the descriptions are matched to the runs again (one per run, in run order), carried with the
// row's ends, and the ones made anew keep the sizes of those the dimension had.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/notices/ConcreteNotices.h"
#include "description/support/DescriptionSupport.h"
#include "src/description/dimension/links/LinksTestSupport.h"

namespace dimension_links_test {
namespace {

constexpr double kQuarterTurn = 1.5707963267948966;

class DimensionReactions : public LinksTest {
 protected:
  // The dimension told by the cut, with the movement when given, under the command with its
  // selection (no command for an empty name).
  static void Notify(AcDbObjectId dimension, AcDbObjectId sender, const wchar_t* command,
                     const AcDbObjectIdArray& selection, const AcGeMatrix3d* movement) {
    std::unique_ptr<cadhost::ed::CommandScope> scope;
    if (*command != L'\0') scope = std::make_unique<cadhost::ed::CommandScope>(command, selection);
    OpenedObject<MoRcBarCut> cut(sender, AcDb::kForRead);
    ASSERT_TRUE(cut);
    WithDimension(dimension, [&](LinkedDimension& d) {
      if (movement != nullptr) {
        MovedNotice notice(*movement);
        d.modifiedNotify(cut.get(), &notice);
      } else {
        d.modifiedNotify(cut.get(), nullptr);
      }
    });
  }
  static AcGePoint3d PositionOf(AcDbObjectId description) {
    OpenedObject<MoShBarDescription> opened(description, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? opened->position() : AcGePoint3d();
  }
  static std::vector<Adesk::Int32> Bounds(AcDbObjectId description) {
    OpenedObject<MoShBarDescription> opened(description, AcDb::kForRead, /*openErased=*/true);
    Adesk::Int32 from = -1;
    Adesk::Int32 to = -1;
    if (opened) opened->xrecordValues(from, to);
    return {from, to};
  }
};

// Under a command, a row cut that tells the dimension keeps only the cuts the command has
// selected (itself always); a cut let go no longer lists the dimension. MORCMAKECUTVIEW and no
// command keep every cut; MORCBARSUMMARYEDIT drops them and does nothing more.
TEST_F(DimensionReactions, TheCutsACommandLeavesBehindAreDropped) {
  struct Case {
    const wchar_t* command;
    bool otherSelected;
    bool otherKept;
  };
  const Case cases[] = {{L"MOVE", false, false},
                        {L"MOVE", true, true},
                        {L"MORCMAKECUTVIEW", false, true},
                        {L"", false, true},
                        {L"MORCBARSUMMARYEDIT", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.command, c.command + std::wcslen(c.command)) << ' '
                                    << c.otherSelected);
    startCase();
    const AcDbObjectId a = newRowCut();
    const AcDbObjectId b = newRowCut();
    const AcDbObjectId dimension = addDimension({a, b}, 2, 6);
    AcDbObjectIdArray selection = Ids({a});
    if (c.otherSelected) selection.append(b);
    Notify(dimension, a, c.command, selection, nullptr);
    EXPECT_EQ(CutsOf(dimension), c.otherKept ? (std::vector<AcDbObjectId>{a, b}) : std::vector<AcDbObjectId>{a});
    EXPECT_EQ(DimensionsOfCut(b), c.otherKept ? std::vector<AcDbObjectId>{dimension} : std::vector<AcDbObjectId>{});
    EXPECT_EQ(DimensionsOfCut(a), std::vector<AcDbObjectId>{dimension});
  }
}

// The dimension follows the movement of its cut unless the command moves it (it is selected) or
// the cut that tells it comes later than first in the selection of a dimension of several
// cuts; a grip edit protects no cut. ROTATE turns its offset direction as well.
TEST_F(DimensionReactions, TheMovementIsFollowedUnlessTheCommandMovesIt) {
  enum Selection { kSenderFirst, kSenderSecond, kWithDimension };
  struct Case {
    const char* name;
    const wchar_t* command;
    Selection selection;
    bool withMatrix;
    int followed;
  };
  const Case cases[] = {
      {"sender first", L"MOVE", kSenderFirst, true, 1},
      {"sender second", L"MOVE", kSenderSecond, true, 0},
      {"dimension selected", L"MOVE", kWithDimension, true, 0},
      {"no matrix", L"MOVE", kSenderFirst, false, 0},
      {"grip edit, sender second", L"GRIP_STRETCH", kSenderSecond, true, 1},
      {"ROTATE", L"ROTATE", kSenderFirst, true, 1},
  };
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(kQuarterTurn, AcGeVector3d::kZAxis);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startCase();
    const AcDbObjectId a = newRowCut();
    const AcDbObjectId b = newRowCut();
    const AcDbObjectId dimension = addDimension({a, b}, 2, 6);
    AcDbObjectIdArray selection = c.selection == kSenderSecond ? Ids({b, a}) : Ids({a, b});
    if (c.selection == kWithDimension) selection.append(dimension);
    Notify(dimension, a, c.command, selection, c.withMatrix ? &turn : nullptr);
    WithDimension(dimension, [&](LinkedDimension& d) {
      EXPECT_EQ(d.followed, c.followed);
      const bool rotated = c.command == std::wstring(L"ROTATE");
      EXPECT_TRUE(LineOf(d).offsetDirection.isEqualTo(rotated ? -AcGeVector3d::kXAxis : AcGeVector3d::kYAxis));
    });
  }
}

// MOVE of the row cut on the command line: alone, the cut tells its dimension with the
// movement (followed once) and again without; with the dimension selected the cut leaves it to
// the command. The cut, open while it tells, cannot be read then: the descriptions of the two
// runs stay linked (matched again without runs, they would all go).
TEST_F(DimensionReactions, MoveOfTheRowCutOnTheCommandLine) {
  struct Case {
    const char* name;
    bool dimensionSelected;
    int followed;
    double pointsMoved;
  };
  const Case cases[] = {{"the cut alone", false, 1, 10.0}, {"with the dimension", true, 0, 10.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startCase();
    const AcDbObjectId cut = newRowCutBySubRows({{3, 100.0}, {3, 150.0}});
    const AcDbObjectId dimension = addDimension({cut}, 0, 6);
    const std::vector<AcDbObjectId> descriptions = {addDescription(dimension, 0, 3, AcGePoint3d(300, 150, 0), 0),
                                                    addDescription(dimension, 3, 6, AcGePoint3d(300, 525, 0), 1)};
    WithDimension(dimension, [](LinkedDimension& d) { d.update(false); });
    AcGePoint3d firstBefore;
    WithDimension(dimension, [&](LinkedDimension& d) {
      ASSERT_FALSE(CachesOf(d).positionPoints.isEmpty());
      firstBefore = CachesOf(d).positionPoints.first();
    });
    if (c.dimensionSelected) {
      Run({L"MOVE", Pick(cut), Pick(dimension), L"", L"0,0", L"10,0"});
    } else {
      Run({L"MOVE", Pick(cut), L"", L"0,0", L"10,0"});
    }
    WithDimension(dimension, [&](LinkedDimension& d) {
      EXPECT_EQ(d.followed, c.followed);
      d.update(false);
      ASSERT_FALSE(CachesOf(d).positionPoints.isEmpty());
      EXPECT_NEAR(CachesOf(d).positionPoints.first().x - firstBefore.x, c.pointsMoved, 1e-9);
    });
    EXPECT_EQ(CutsOf(dimension), std::vector<AcDbObjectId>{cut});
    EXPECT_EQ(DescriptionsOf(dimension), descriptions) << "kept while the moving cut cannot be read";
    for (const AcDbObjectId& description : descriptions) EXPECT_FALSE(description.isErased());
  }
}

// A row that moves alone tells the dimension of its cut with the movement in the cut's view.
// When the dimension folds schemes, the bars of its other cuts that the command does not move
// move with it once, and their cuts with them.
TEST_F(DimensionReactions, ARowWithSchemesTakesTheOtherRowsAlong) {
  struct Case {
    const char* name;
    bool schemes;
    bool otherRowSelected;
    bool otherRowMoved;
  };
  const Case cases[] = {{"with schemes", true, false, true},
                        {"without schemes", false, false, false},
                        {"the other row selected", true, true, false}};
  const AcGeVector3d offset(10, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startCase();
    const AcDbObjectId a = newRowCut();
    const AcDbObjectId rowA = row_;
    const AcDbObjectId b = newRowCut();
    const AcDbObjectId rowB = row_;
    LinkWithRow(rowA, a);
    LinkWithRow(rowB, b);
    const AcDbObjectId dimension = addDimension({a, b}, 2, 6);
    if (c.schemes) addScheme(dimension);
    const auto placement = [](AcDbObjectId row) {
      OpenedObject<MoRcBarReference> opened(row, AcDb::kForRead);
      EXPECT_TRUE(opened);
      return opened ? opened->placementMatrix(0) : AcGeMatrix3d();
    };
    const AcGeMatrix3d before = placement(rowB);
    {
      AcDbObjectIdArray selection = Ids({rowA});
      if (c.otherRowSelected) selection.append(rowB);
      const cadhost::ed::CommandScope scope(L"MOVE", selection);
      OpenedObject<MoRcBarRowReference> row(rowA, AcDb::kForRead);
      ASSERT_TRUE(row);
      row->notifyCutAnnotationsOfMove(offset);
    }
    WithDimension(dimension, [&](LinkedDimension& d) { EXPECT_EQ(d.followed, 1); });
    const AcGeMatrix3d expected = c.otherRowMoved ? AcGeMatrix3d::translation(offset) * before : before;
    EXPECT_TRUE(placement(rowB).isEqualTo(expected));
  }
}

// A notice from an object outside the drawing changes nothing.
TEST_F(DimensionReactions, ASenderWithoutAnIdChangesNothing) {
  const AcDbObjectId a = newRowCut();
  const AcDbObjectId b = newRowCut();
  const AcDbObjectId dimension = addDimension({a, b}, 2, 6);
  const cadhost::ed::CommandScope scope(L"MOVE", Ids({a}));
  MoRcBarRowCut outside;
  WithDimension(dimension, [&](LinkedDimension& d) { d.modifiedNotify(&outside, nullptr); });
  EXPECT_EQ(CutsOf(dimension), (std::vector<AcDbObjectId>{a, b}));
}

// The descriptions are carried with the row's ends: those beyond the old first point with the
// first, those beyond the old last point with the last, those between stay; both ends moved by
// one vector move none here. (The old ends are set where the row's ends were said to be, along
// the row by `firstWas` and `lastWas`, or both sideways.)
TEST_F(DimensionReactions, DescriptionsAreCarriedByTheTwoEnds) {
  struct Case {
    const char* name;
    double firstWas, lastWas;  // along the row, from its ends now
    double sideways;           // both ends, across the row
    double beforeFirstMoves, beyondLastMoves;  // along the row
  };
  const Case cases[] = {
      {"the last end moved", 0.0, -100.0, 0.0, 0.0, 100.0},
      {"both ends apart", 50.0, -100.0, 0.0, -50.0, 100.0},
      {"both by one vector", 0.0, 0.0, -40.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startCase();
    const AcDbObjectId cut = newRowCut();
    const AcDbObjectId dimension = addDimension({cut}, 2, 6);
    AcGePoint3d first;
    AcGePoint3d last;
    WithDimension(dimension, [&](LinkedDimension& d) {
      d.update(false);
      ASSERT_GE(CachesOf(d).positionPoints.length(), 2);
      first = CachesOf(d).positionPoints.first();
      last = CachesOf(d).positionPoints.last();
    });
    const AcGeVector3d along = (last - first).normal();
    const AcGeVector3d across = along.perpVector();
    const AcGePoint3d at[] = {first - along * 100.0 + across * 200.0, first + (last - first) / 2.0 + across * 200.0,
                              last + along * 100.0 + across * 200.0};
    const AcDbObjectId before = addDescription(dimension, 2, 6, at[0]);
    const AcDbObjectId between = addDescription(dimension, 2, 6, at[1]);
    const AcDbObjectId beyond = addDescription(dimension, 2, 6, at[2]);
    WithDimension(dimension, [&](LinkedDimension& d) {
      // One run, as before: the descriptions are not matched again.
      RunsOf(d).singleRun = true;
      CachesOf(d).positionPoints.first() = first + along * c.firstWas + across * c.sideways;
      CachesOf(d).positionPoints.last() = last + along * c.lastWas + across * c.sideways;
    });
    Notify(dimension, cut, L"", AcDbObjectIdArray(), nullptr);
    EXPECT_TRUE((PositionOf(before) - at[0]).isEqualTo(along * c.beforeFirstMoves));
    EXPECT_TRUE((PositionOf(between) - at[1]).isZeroLength()) << "between the ends";
    EXPECT_TRUE((PositionOf(beyond) - at[2]).isEqualTo(along * c.beyondLastMoves));
  }
}

// Matching the descriptions to the runs of a row whose spacing changes after position 3 (runs 0..3
// and 3..6): each run keeps one description, given in run order; one that finds no free run
// goes and its run gets a new one; a middle on the boundary of two runs takes the first only.
TEST_F(DimensionReactions, DescriptionsAreMatchedToTheRunsAgain) {
  struct Case {
    const char* name;
    std::vector<std::vector<Adesk::Int32>> bounds;  // of the linked descriptions, in list order
    std::vector<int> keptInOrder;                    // the linked descriptions kept, in run order
    std::vector<bool> erased;
    int made;
  };
  const Case cases[] = {
      {"one per run, in run order", {{3, 6}, {0, 3}}, {1, 0}, {false, false}, 0},
      {"two in one run", {{0, 2}, {1, 3}}, {0}, {false, true}, 1},
      {"a middle on the shared boundary", {{2, 4}}, {0}, {false}, 1},
      {"bounds of one position", {{4, 4}, {0, 3}, {3, 6}}, {1, 2}, {true, false, false}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startCase();
    const AcDbObjectId cut = newRowCutBySubRows({{3, 100.0}, {3, 150.0}});
    const AcDbObjectId dimension = addDimension({cut}, 0, 6);
    std::vector<AcDbObjectId> descriptions;
    for (const std::vector<Adesk::Int32>& b : c.bounds) {
      descriptions.push_back(addDescription(dimension, b[0], b[1], AcGePoint3d(0, 300, 0)));
    }
    std::vector<AcDbObjectId> ids;
    std::vector<Adesk::Int32> indices;
    WithDimension(dimension, [&](LinkedDimension& d) {
      d.rematchDescriptions();
      ids = VectorOf(LinksOf(d).descriptionIds);
      indices = row_cut_testing::VectorOf(LinksOf(d).descriptionRuns);
      EXPECT_EQ(d.created, c.made);
    });
    ASSERT_EQ(ids.size(), 2u) << "one description per run";
    EXPECT_EQ(indices, (std::vector<Adesk::Int32>{0, 1}));
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(Bounds(ids[0]), (std::vector<Adesk::Int32>{0, 3}));
    EXPECT_EQ(Bounds(ids[1]), (std::vector<Adesk::Int32>{3, 6}));
    for (size_t k = 0; k < c.keptInOrder.size(); ++k) {
      EXPECT_EQ(ids[k], descriptions[static_cast<size_t>(c.keptInOrder[k])]) << "kept " << k;
    }
    for (size_t k = 0; k < descriptions.size(); ++k) EXPECT_EQ(descriptions[k].isErased(), c.erased[k]) << k;
  }
}

// A dimension of two positions in row style 6 keeps a description of exactly that pair; one of
// other bounds goes and a new one is made for the pair, listed as run 0.
TEST_F(DimensionReactions, APairKeepsItsDescriptionOfExactlyThatPair) {
  struct Case {
    const char* name;
    Adesk::Int32 from, to;
    bool kept;
  };
  const Case cases[] = {{"the pair", 0, 1, true}, {"other bounds", 1, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startCase();
    const AcDbObjectId cut = newRowCutBySubRows({{1, 150.0}});
    const AcDbObjectId dimension = addDimension({cut}, 0, 1, /*style=*/6);
    const AcDbObjectId old = addDescription(dimension, c.from, c.to, AcGePoint3d(200, 75, 0));
    std::vector<AcDbObjectId> ids;
    WithDimension(dimension, [&](LinkedDimension& d) {
      d.rematchDescriptions();
      ids = VectorOf(LinksOf(d).descriptionIds);
      EXPECT_EQ(row_cut_testing::VectorOf(LinksOf(d).descriptionRuns), std::vector<Adesk::Int32>{0});
      EXPECT_EQ(d.created, c.kept ? 0 : 1);
    });
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0] == old, c.kept);
    EXPECT_EQ(old.isErased(), !c.kept);
    EXPECT_EQ(Bounds(ids[0]), (std::vector<Adesk::Int32>{0, 1}));
  }
}

// A description that cannot be made leaves the dimension without linked descriptions: both
// lists empty, the matched description still in the drawing.
TEST_F(DimensionReactions, NoDescriptionMadeEmptiesBothLists) {
  const AcDbObjectId cut = newRowCutBySubRows({{3, 100.0}, {3, 150.0}});
  const AcDbObjectId dimension = addDimension({cut}, 0, 6);
  const AcDbObjectId matched = addDescription(dimension, 0, 3, AcGePoint3d(0, 300, 0));
  WithDimension(dimension, [&](LinkedDimension& d) {
    d.failCreate = true;
    d.rematchDescriptions();
    EXPECT_EQ(d.created, 1);
    EXPECT_EQ(LinksOf(d).descriptionIds.length(), 0);
    EXPECT_EQ(LinksOf(d).descriptionRuns.length(), 0);
  });
  EXPECT_FALSE(matched.isErased());
}

// Row style 4 labels the whole range once: a description of a part of it goes, and the one made
// for the range is moved by its bubble grip to where it stood.
TEST_F(DimensionReactions, ADescriptionMadeAnewStandsWhereTheErasedOneStood) {
  const AcDbObjectId cut = newRowCutBySubRows({{3, 100.0}, {3, 150.0}});
  const AcDbObjectId dimension = addDimension({cut}, 0, 6, /*style=*/4);
  const AcGePoint3d stood(420, 333, 0);
  const AcDbObjectId part = addDescription(dimension, 0, 3, stood);
  std::vector<AcDbObjectId> ids;
  WithDimension(dimension, [&](LinkedDimension& d) {
    d.rematchDescriptions();
    ids = VectorOf(LinksOf(d).descriptionIds);
  });
  EXPECT_TRUE(part.isErased());
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(Bounds(ids[0]), (std::vector<Adesk::Int32>{0, 6}));
  // Its bubble grip moves it along the row (Y) to where the erased one stood.
  EXPECT_NEAR(PositionOf(ids[0]).y, stood.y, 1e-9);
}

// The descriptions a refresh makes keep the text height of those the dimension had; the height
// stays kept afterwards, the override ends with the refresh.
TEST_F(DimensionReactions, ANewDescriptionKeepsTheSizesOfTheOldOnes) {
  const AcDbObjectId cut = newRowCutBySubRows({{3, 100.0}, {3, 150.0}});
  const AcDbObjectId dimension = addDimension({cut}, 0, 6);
  const AcDbObjectId old = addDescription(dimension, 0, 3, AcGePoint3d(0, 300, 0));
  {
    OpenedObject<MoShBarDescription> opened(old, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->setTextSizeVector(AcGeVector3d(7.0, 0, 0)), Acad::eOk);
  }
  Notify(dimension, cut, L"", AcDbObjectIdArray(), nullptr);
  const std::vector<AcDbObjectId> ids = DescriptionsOf(dimension);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(ids[0], old);
  OpenedObject<MoShBarDescription> made(ids[1], AcDb::kForRead);
  ASSERT_TRUE(made);
  EXPECT_NEAR(made->textSizeVector().length(), 7.0, 1e-9);
  EXPECT_NEAR(KeptLabelHeights().labelHeight, 7.0, 1e-9);
  EXPECT_FALSE(ActiveLabelHeightOverride().has_value());
}

}  // namespace
}  // namespace dimension_links_test
