// CountDescribedBars on small concrete drawings: bars drawn on top of each other in one cut
// view (row positions and cuts of the same definition with the same placement) count with
// the described cut; the common count, the per-group counts and their rebuild from the row
// indices; the failure when a cut lies in no cut view or in two; and counts made one after
// another while the view's cuts change in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/database/DatabaseUtilities.h"
#include "common/state/ProcessState.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/notices/ConcreteNotices.h"
#include "db/DbChangeListener.h"
#include "db/DbHostChecks.h"
#include "description/support/DescriptionSupport.h"
#include "ed/EdHost.h"
#include "src/common/units/SettingsStandIn.h"
#include "support/ConcreteDrawing.h"
#include "win/WinHost.h"

namespace {

using Position = std::optional<AcGePoint3d>;  // a row position; none where the view cuts no bar

// A bar cut that reports itself in the cut view twice over.
class CutInTwoViews : public MoRcBarCut {
 public:
  using MoRcBarCut::MoRcBarCut;
  void appendViewIds(AcDbObjectIdArray& ids) override {
    MoRcBarCut::appendViewIds(ids);
    MoRcBarCut::appendViewIds(ids);
  }
};

class CountDescribedBarsTest : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    cadhost::win::clearRecordedMessageBoxes();
    // Unit factor 1: the own row's positions coincide within 0.8 diameters (8 units).
    settings_.setUnits(1.0, 1.0, 1.0, 0);
    definition_ = addDefinition(1);
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    view_ = addCutView(formwork);
  }
  void TearDown() override {
    settings_.reset();
    cadhost::win::clearRecordedMessageBoxes();
    ConcreteDrawing::TearDown();
  }

  // A cut of a single placed bar of `definition`, placed at the point in the view.
  AcDbObjectId singleCut(const AcGePoint3d& at, AcDbObjectId definition = AcDbObjectId()) {
    const AcDbObjectId bar = addPlacedBar(definition.isNull() ? definition_ : definition, formworkCut_);
    const AcDbObjectId cut = addBarCut(view_, bar);
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) opened->setBarTransform(AcGeMatrix3d::translation(at.asVector()));
    return cut;
  }
  // A row cut with one system per position, moved to the point given (none: null).
  AcDbObjectId rowCut(const std::vector<Position>& positions) {
    const int count = static_cast<int>(positions.size());
    const AcDbObjectId row = addBarRow(definition_, formworkCut_, count);
    const AcDbObjectId cut = addRowCut(view_, row, count);
    std::vector<AcGeMatrix3d> matrices;
    for (const Position& position : positions) {
      matrices.push_back(AcGeMatrix3d::translation(position.value_or(AcGePoint3d::kOrigin).asVector()));
    }
    AcArray<AcGeMatrix3d*> systems;
    for (int i = 0; i < count; ++i) systems.append(positions[i] ? &matrices[i] : nullptr);
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (!opened) return cut;
    // The cut takes its diameter (10) from its definition when the definition tells it; the
    // positions are set afterwards, since that update takes them again from the row.
    OpenedObject<MoRcBarDefinition> definition(definition_, AcDb::kForRead);
    OpenedObject<AcDbObject> holder(formworkCut_, AcDb::kForRead);
    DefinitionChangeNotice notice(holder.get());
    opened->modifiedNotify(definition.get(), &notice);
    EXPECT_EQ(opened->barDiameter(), 10.0);
    opened->setPositionSystems(systems);
    return cut;
  }

  struct Result {
    bool answered;
    unsigned common;
    std::vector<int> perCut;
  };
  static Result count(const std::vector<AcDbObjectId>& cuts, const std::vector<int>& rows, bool countEveryCut = false,
                      int expected = 0) {
    AcDbObjectIdArray cutIds;
    for (const AcDbObjectId& cut : cuts) cutIds.append(cut);
    AcArray<int> rowIndices;
    for (const int row : rows) rowIndices.append(row);
    AcArray<int> perCut;
    perCut.append(99);  // cleared first
    unsigned common = 77;
    const bool answered = CountDescribedBars(nullptr, common, cutIds, rowIndices, &perCut, countEveryCut, expected);
    return {answered, common, std::vector<int>(perCut.begin(), perCut.end())};
  }

  units_testing::SettingsStandIn settings_;
  AcDbObjectId definition_;
  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
};

TEST_F(CountDescribedBarsTest, CoincidingBarsOfOnePositionCountAsOneGroup) {
  const AcDbObjectId first = singleCut(AcGePoint3d(0, 0, 0));
  const AcDbObjectId second = singleCut(AcGePoint3d(0, 0, 0));
  const AcDbObjectId row = rowCut({AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)});
  singleCut(AcGePoint3d(500, 0, 0));                            // elsewhere
  singleCut(AcGePoint3d(0, 0, 0), addDefinition(2));            // another definition

  // Two single cuts and three row positions lie on top of each other: five bars each.
  const Result result = count({first, second, row}, {-1, -1, 0});
  EXPECT_TRUE(result.answered);
  EXPECT_EQ(result.common, 5u);
  EXPECT_EQ(result.perCut, (std::vector<int>{5}));
  // Counting every cut again gives the same counts in one group.
  const Result everyCut = count({first, second, row}, {-1, -1, 0}, /*countEveryCut=*/true);
  EXPECT_EQ(everyCut.common, 5u);
  EXPECT_EQ(everyCut.perCut, (std::vector<int>{5}));
}

TEST_F(CountDescribedBarsTest, OwnRowCountsItsCoincidingPositionsAndItsEmptyOnes) {
  const struct {
    const char* name;
    std::vector<Position> positions;
    int rowIndex;
    int expected;
  } cases[] = {
      {"all positions together", {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)}, 1, 3},
      {"within 0.8 diameters", {AcGePoint3d(0, 0, 0), AcGePoint3d(7, 0, 0)}, 0, 2},
      {"beyond 0.8 diameters", {AcGePoint3d(0, 0, 0), AcGePoint3d(9, 0, 0)}, 0, 1},
      {"positions without a system are added", {AcGePoint3d(0, 0, 0), std::nullopt, AcGePoint3d(0, 0, 0)}, 0, 3},
      {"a position without a system stands for the first with one", {std::nullopt, AcGePoint3d(3, 3, 0)}, 0, 2},
      {"an index beyond the row takes the first position", {AcGePoint3d(0, 0, 0), AcGePoint3d(50, 0, 0)}, 9, 1},
      {"no position has a system", {std::nullopt, std::nullopt}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId row = rowCut(c.positions);
    const Result result = count({row}, {c.rowIndex});
    EXPECT_TRUE(result.answered);
    EXPECT_EQ(result.common, static_cast<unsigned>(c.expected));
    // Leave nothing on top of the next case's row.
    OpenedObject<MoRcBarRowCut> opened(row, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->erase();
  }
}

TEST_F(CountDescribedBarsTest, DifferentCountsGiveNoCommonCount) {
  const AcDbObjectId pair = singleCut(AcGePoint3d(0, 0, 0));
  singleCut(AcGePoint3d(0, 0, 0));
  const AcDbObjectId row = rowCut({AcGePoint3d(200, 0, 0), AcGePoint3d(200, 0, 0), AcGePoint3d(200, 0, 0)});
  const Result result = count({pair, row}, {-1, 1});
  EXPECT_TRUE(result.answered);
  EXPECT_EQ(result.common, 0u);
  EXPECT_EQ(result.perCut, (std::vector<int>{2, 3}));
}

TEST_F(CountDescribedBarsTest, PerCutCountsAreRebuiltFromTheRowIndices) {
  const AcDbObjectId row = rowCut({AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)});
  const AcDbObjectId apart = singleCut(AcGePoint3d(300, 0, 0));
  const struct {
    const char* name;
    std::vector<AcDbObjectId> cuts;
    std::vector<int> rows;
    int expected;
    std::vector<int> perCut;
  } cases[] = {
      {"as many groups as expected: kept", {row, row}, {0, 2}, 2, {3, 3}},
      {"one entry per row position: kept", {row, row}, {0, 1}, 5, {3, 3}},
      {"rebuilt: cuts per row position up to the number of cuts", {row, row}, {0, 2}, 1, {1}},
      {"rebuilt: three cuts at one position", {row, row, row}, {1, 1, 1}, 2, {3}},
      {"rebuilt: cuts outside rows join one entry", {row, apart}, {0, -1}, 5, {2}},
      {"no expected count: kept", {row, row}, {0, 2}, 0, {3, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result result = count(c.cuts, c.rows, /*countEveryCut=*/false, c.expected);
    EXPECT_TRUE(result.answered);
    EXPECT_EQ(result.perCut, c.perCut);
  }
}

TEST_F(CountDescribedBarsTest, NullCutsArePassedOverAndListsGoInStep) {
  const AcDbObjectId cut = singleCut(AcGePoint3d(0, 0, 0));
  // The third cut has no row index and is not looked at.
  const Result result = count({AcDbObjectId(), cut, cut}, {-1, -1});
  EXPECT_TRUE(result.answered);
  EXPECT_EQ(result.common, 1u);
  EXPECT_EQ(result.perCut, (std::vector<int>{1}));
}

TEST_F(CountDescribedBarsTest, CutInNoViewOrInTwoFailsAfterTheAssertionBox) {
  const AcDbObjectId counted = singleCut(AcGePoint3d(0, 0, 0));
  const AcDbObjectId outside = singleCut(AcGePoint3d(900, 0, 0));
  {
    OpenedObject<MoRcBarCut> opened(outside, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setCutViewId(AcDbObjectId());
  }
  auto* twice = new CutInTwoViews(definition_, AcDbObjectId(), formworkCut_, nullptr, AcGePlane(), AcGePlane(),
                                  AcGeVector3d(), AcDbObjectId::kNull);
  twice->setCutViewId(view_);
  AcDbObjectId twiceId;
  ASSERT_EQ(AppendToBlock(db_.get(), L"*Model_Space", twice, twiceId, /*ownEntity=*/true), Acad::eOk);

  for (const AcDbObjectId& failing : {outside, twiceId}) {
    cadhost::win::clearRecordedMessageBoxes();
    const Result result = count({counted, failing}, {-1, -1});
    EXPECT_FALSE(result.answered);
    EXPECT_EQ(result.perCut, (std::vector<int>{1})) << "what was gathered before the failure";
    const auto& boxes = cadhost::win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.starts_with(L"Error 'Cannot get a cutView' on line "));
  }

  // A cut that cannot be opened fails without a box.
  cadhost::win::clearRecordedMessageBoxes();
  {
    OpenedObject<MoRcBarCut> opened(outside, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->erase();
  }
  EXPECT_FALSE(count({outside}, {-1}).answered);
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

// Counts made one after another with no command between them: each change of the view's cuts
// made between two counts shows in the second.
TEST_F(CountDescribedBarsTest, EachChangeOfTheViewsCutsShowsInTheNextCount) {
  const AcGeVector3d apart(500.0, 0.0, 0.0);
  const auto moveTo = [](AcDbObjectId cut, const AcGePoint3d& at) {
    // The bar's transform is set without a write check: only the write open tells of it.
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setBarTransform(AcGeMatrix3d::translation(at.asVector()));
  };
  const struct {
    const char* name;
    std::function<AcDbObjectId(const AcGePoint3d& at)> other;  // another cut near the described one at `at`
    std::function<void(AcDbObjectId other, const AcGePoint3d& at)> change;
    unsigned before;
    unsigned after;
  } cases[] = {
      {"a cut moved onto the described one", [&](const AcGePoint3d& at) { return singleCut(at + apart); },
       [&](AcDbObjectId other, const AcGePoint3d& at) { moveTo(other, at); }, 1, 2},
      {"a covering cut moved away", [&](const AcGePoint3d& at) { return singleCut(at); },
       [&](AcDbObjectId other, const AcGePoint3d& at) { moveTo(other, at + apart); }, 2, 1},
      {"a covering cut erased", [&](const AcGePoint3d& at) { return singleCut(at); },
       [](AcDbObjectId other, const AcGePoint3d&) {
         OpenedObject<MoRcBarCut> opened(other, AcDb::kForWrite);
         ASSERT_TRUE(opened);
         EXPECT_EQ(opened->erase(), Acad::eOk);
       },
       2, 1},
      {"a cut added on top", [&](const AcGePoint3d& at) { return singleCut(at + apart); },
       [&](AcDbObjectId, const AcGePoint3d& at) { static_cast<void>(singleCut(at)); }, 1, 2},
      {"a covering cut's bar of another definition now",
       [&](const AcGePoint3d& at) { return singleCut(at); },
       [&](AcDbObjectId other, const AcGePoint3d&) {
         const AcDbObjectId bar = addPlacedBar(addDefinition(2), formworkCut_);
         OpenedObject<MoRcBarCut> opened(other, AcDb::kForWrite);
         ASSERT_TRUE(opened);
         opened->setBarReferenceId(bar);
       },
       2, 1},
      {"a row's two positions moved onto it",
       [&](const AcGePoint3d& at) { return rowCut({at + apart, at + apart}); },
       [&](AcDbObjectId other, const AcGePoint3d& at) {
         AcGeMatrix3d onTop = AcGeMatrix3d::translation(at.asVector());
         AcArray<AcGeMatrix3d*> systems;
         systems.append(&onTop);
         systems.append(&onTop);
         OpenedObject<MoRcBarRowCut> opened(other, AcDb::kForWrite);
         ASSERT_TRUE(opened);
         opened->setPositionSystems(systems);
       },
       1, 3},
  };
  double x = 0.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    x += 2000.0;  // each case far from the others
    const AcGePoint3d at(x, 0.0, 0.0);
    const AcDbObjectId described = singleCut(at);
    const AcDbObjectId other = c.other(at);
    EXPECT_EQ(count({described}, {-1}).common, c.before);
    c.change(other, at);
    const Result after = count({described}, {-1});
    EXPECT_TRUE(after.answered);
    EXPECT_EQ(after.common, c.after);
  }
}

// A cut of the view that cannot be read fails the count made meanwhile, and only that one.
TEST_F(CountDescribedBarsTest, ACutOpenForWriteElsewhereFailsTheCountsMadeMeanwhile) {
  const AcDbObjectId described = singleCut(AcGePoint3d(0, 0, 0));
  const AcDbObjectId other = singleCut(AcGePoint3d(0, 0, 0));
  EXPECT_EQ(count({described}, {-1}).common, 2u);
  {
    OpenedObject<MoRcBarCut> writer(other, AcDb::kForWrite);
    ASSERT_TRUE(writer);
    EXPECT_FALSE(count({described}, {-1}).answered);
    EXPECT_FALSE(count({described}, {-1}).answered) << "asked again";
  }
  // Closed unchanged: counted as before.
  const Result after = count({described}, {-1});
  EXPECT_TRUE(after.answered);
  EXPECT_EQ(after.common, 2u);
}

// Counting the descriptions of a view one after another reads its other cuts once, not at
// each count, nor again after a command that changed nothing; a cut that changed is read again
// at the next count, and only that one.
TEST_F(CountDescribedBarsTest, LaterCountsOfAnUnchangedViewOpenNoOtherCut) {
  const AcDbObjectId first = singleCut(AcGePoint3d(0, 0, 0));
  const AcDbObjectId second = singleCut(AcGePoint3d(100, 0, 0));
  const AcDbObjectId untouched = singleCut(AcGePoint3d(200, 0, 0));
  EXPECT_EQ(count({first}, {-1}).common, 1u);
  const int opens = cadhost::db::opensAnswered(untouched);
  EXPECT_EQ(count({second}, {-1}).common, 1u);
  EXPECT_EQ(count({first, second}, {-1, -1}).perCut, (std::vector<int>{1, 1}));
  EXPECT_EQ(cadhost::db::opensAnswered(untouched), opens);
  { cadhost::ed::CommandScope command(L"REGEN"); }
  EXPECT_EQ(count({second}, {-1}).common, 1u);
  EXPECT_EQ(cadhost::db::opensAnswered(untouched), opens);
  { OpenedObject<MoRcBarCut> writer(untouched, AcDb::kForWrite); }
  const int secondOpens = cadhost::db::opensAnswered(second);
  const int writeOpens = cadhost::db::opensAnswered(untouched);
  EXPECT_EQ(count({first}, {-1}).common, 1u);
  EXPECT_GT(cadhost::db::opensAnswered(untouched), writeOpens);
  EXPECT_EQ(cadhost::db::opensAnswered(second), secondOpens);
}

// What records the reads of a drawing (the editor's pick index) hears of every cut of the view
// at each count, the view read before or not: a change of any of them may change the count.
TEST_F(CountDescribedBarsTest, ARecorderOfReadsHearsOfTheViewsCutsAtEachCount) {
  struct Reads final : cadhost::db::OpenRecorder {
    void opened(AcDbObjectId id) override { ids.push_back(id); }
    bool heard(AcDbObjectId id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    std::vector<AcDbObjectId> ids;
  };
  const AcDbObjectId described = singleCut(AcGePoint3d(0, 0, 0));
  const AcDbObjectId other = singleCut(AcGePoint3d(100, 0, 0));
  const AcDbObjectId row = rowCut({AcGePoint3d(300, 0, 0)});
  for (const char* round : {"first count", "view read before"}) {
    SCOPED_TRACE(round);
    Reads reads;
    {
      const cadhost::db::OpenRecording recording(&reads);
      EXPECT_EQ(count({described}, {-1}).common, 1u);
    }
    EXPECT_TRUE(reads.heard(view_));
    EXPECT_TRUE(reads.heard(other));
    EXPECT_TRUE(reads.heard(row));
  }
}

// A recorder that keeps lists hears the view's reads as one list, the same one at each count
// while the objects read are the same ones (a cut moved, the view read before), another once a
// cut joins the view: what keeps the editor's pick index from taking every cut of the view in
// again each time it draws a description.
TEST_F(CountDescribedBarsTest, ARecorderOfListsHearsOneListWhileTheViewReadsTheSameObjects) {
  struct Lists final : cadhost::db::OpenRecorder {
    void opened(AcDbObjectId) override {}
    void openedAll(const std::shared_ptr<const cadhost::db::ReadList>& list) override { lists.push_back(list); }
    std::vector<std::shared_ptr<const cadhost::db::ReadList>> lists;
  };
  const AcDbObjectId described = singleCut(AcGePoint3d(0, 0, 0));
  const AcDbObjectId other = singleCut(AcGePoint3d(100, 0, 0));
  const auto told = [&] {
    Lists lists;
    {
      const cadhost::db::OpenRecording recording(&lists);
      EXPECT_TRUE(count({described}, {-1}).answered);
    }
    EXPECT_EQ(lists.lists.size(), 1u);
    return lists.lists.empty() ? nullptr : lists.lists.front();
  };
  const auto holds = [](const std::shared_ptr<const cadhost::db::ReadList>& list, AcDbObjectId id) {
    return list != nullptr && std::find(list->begin(), list->end(), id) != list->end();
  };
  const auto first = told();
  EXPECT_TRUE(holds(first, view_));
  EXPECT_TRUE(holds(first, other));
  EXPECT_EQ(told(), first) << "counted again";
  {
    OpenedObject<MoRcBarCut> moved(other, AcDb::kForWrite);
    ASSERT_TRUE(moved);
    moved->setBarTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 0)));
  }
  EXPECT_EQ(told(), first) << "a cut moved: the same objects read";
  EXPECT_EQ(count({described}, {-1}).common, 2u);
  const AcDbObjectId added = singleCut(AcGePoint3d(300, 0, 0));
  const auto after = told();
  EXPECT_NE(after, first);
  EXPECT_TRUE(holds(after, added));
}

// The index of a view follows the edits: random views of single cuts of two definitions on a
// few points (some on top of each other) and row cuts, edited one step at a time (a cut moved to
// another point, erased or brought back, a new cut): after each step the counts through the
// index brought up to date are those of an index read anew.
TEST_F(CountDescribedBarsTest, TheIndexFollowsEditsAsAnIndexReadAnewCounts) {
  std::mt19937 random(6510);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const AcDbObjectId other = addDefinition(2);
  const auto point = [&] { return AcGePoint3d(100.0 * pick(4), 0.0, 0.0); };
  std::vector<AcDbObjectId> cuts;
  const auto addCut = [&] {
    if (pick(4) == 0) {
      cuts.push_back(rowCut({point(), point(), std::nullopt}));
    } else {
      cuts.push_back(singleCut(point(), pick(3) == 0 ? other : definition_));
    }
  };
  for (int i = 0; i < 12; ++i) addCut();
  const auto counts = [&] {
    std::vector<Result> all;
    for (const AcDbObjectId& cut : cuts) {
      if (!cut.isErased()) all.push_back(count({cut}, {0}));
    }
    return all;
  };
  int covered = 0;
  for (int step = 0; step < 60; ++step) {
    SCOPED_TRACE(step);
    counts();  // the index read, or brought up to date
    const AcDbObjectId cut = cuts[static_cast<std::size_t>(pick(static_cast<int>(cuts.size())))];
    switch (pick(3)) {
      case 0: {
        OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
        if (opened && MoRcBarRowCut::cast(opened.get()) == nullptr) {
          opened->setBarTransform(AcGeMatrix3d::translation(point().asVector()));
        }
        break;
      }
      case 1: {
        OpenedObject<AcDbEntity> opened(cut, AcDb::kForWrite, /*openErased=*/true);
        if (opened) {
          EXPECT_EQ(opened->erase(!opened->isErased()), Acad::eOk);
        }
        break;
      }
      default:
        addCut();
        break;
    }
    const std::vector<Result> followed = counts();
    ResetProcessState();
    settings_.setUnits(1.0, 1.0, 1.0, 0);
    const std::vector<Result> readAnew = counts();
    ASSERT_EQ(followed.size(), readAnew.size());
    for (std::size_t i = 0; i < followed.size(); ++i) {
      EXPECT_EQ(followed[i].answered, readAnew[i].answered);
      EXPECT_EQ(followed[i].common, readAnew[i].common);
      EXPECT_EQ(followed[i].perCut, readAnew[i].perCut);
      covered += readAnew[i].common > 1 ? 1 : 0;
    }
  }
  EXPECT_GT(covered, 0) << "some cuts lay on top of each other";
}

}  // namespace
