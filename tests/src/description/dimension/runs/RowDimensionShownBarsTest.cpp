// Which bars of its cuts a bar-row dimension shows: the flags computed from its runs, the bars
// picked by the user, one bar claimed per run, and the row thinned out by its row style.
#include <gtest/gtest.h>

#include <vector>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "src/description/dimension/RowCutTestSupport.h"

namespace row_dimension_shown_bars_test {

using row_cut_testing::Dimension;
using row_cut_testing::ListOf;
using row_cut_testing::Steps;
using row_cut_testing::VectorOf;
using Flags = std::vector<Adesk::Int32>;

class RowDimensionShownBarsTest : public row_cut_testing::RowCutTest {
 protected:
  // The row styles read the row's points through the current document's transactions.
  void SetUp() override {
    RowCutTest::SetUp();
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(db_.get());
  }
  void TearDown() override {
    document_.reset();
    RowCutTest::TearDown();
  }
  // Positions 0..count-1 along X, 150 apart, and a dimension over first..last of them.
  std::unique_ptr<Dimension> evenRow(int count, Adesk::Int32 first, Adesk::Int32 last) {
    // An earlier row's cut lies where the new one lies: the new dimension would gather it as an
    // identical cut, so it is erased first.
    if (!cut_.isNull()) {
      OpenedObject<AcDbEntity> earlier(cut_, AcDb::kForWrite);
      if (earlier) {
        EXPECT_EQ(earlier->erase(), Acad::eOk);
      }
    }
    xs_ = Steps({0.0}, count - 1, 150.0);
    cut_ = rowCutAlongX(xs_);
    return RowDimension({cut_}, xs_, first, last);
  }
  // A dimension over separate bar cuts 0..count-1, all visible.
  std::unique_ptr<Dimension> separateCuts(int count) {
    auto dimension = std::make_unique<Dimension>();
    AcDbObjectIdArray ids;
    for (int i = 0; i < count; ++i) ids.append(addBarCut(view_, addPlacedBar(definition_, formworkCut_)));
    dimension->setRow(/*isRow=*/false, /*uniformBars=*/true, ids, 0, count - 1);
    for (int i = 0; i < count; ++i) CachesOf(*dimension).positionPoints.append(AcGePoint3d(150.0 * i, 0, 0));
    LineOf(*dimension).barAxis = AcGeVector3d::kXAxis;
    return dimension;
  }
  static Flags Visibility(const Dimension& dimension) {
    Flags flags;
    for (const AcDbObjectId& id : RunsOf(dimension).cutIds) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      flags.push_back(cut && cut->visibility() == AcDb::kVisible ? 1 : 0);
    }
    return flags;
  }
  // Replaces the row's spacings by `subRows` (pairs of interval count and length).
  void setSubRows(const std::vector<double>& subRows, double length) {
    OpenedObject<MoRcBarRowReference> row(row_, AcDb::kForWrite);
    ASSERT_TRUE(row);
    row->clearSubRows();
    AcGeDoubleArray values;
    for (const double value : subRows) values.append(value);
    row->appendSubRowValues(values);
    AcGePoint3dArray path;
    path.append(AcGePoint3d::kOrigin);
    path.append(AcGePoint3d(0.0, length, 0.0));
    row->setPathFromPoints(path, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  }

  std::vector<double> xs_;
  AcDbObjectId cut_;
  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
};

TEST_F(RowDimensionShownBarsTest, FlagsFromTheRuns) {
  const struct {
    const char* name;
    Adesk::Int32 mode;
    Flags cutFlags;
    Flags marked;
    Flags flags;
  } cases[] = {
      // The last dimensioned position keeps the cut's flag.
      {"mode 2: the marked boundary alone", 2, {}, {0}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
      {"mode 2, the last position hidden", 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0},
       {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      // The first shown bar takes no companion; a stored list shorter than the row is kept so.
      {"mode 1: no companion for the first", 1, {1, 1, 1, 1, 1, 1}, {0}, {1, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = evenRow(12, 0, 10);
    StyleOf(*dimension).textMode = c.mode;
    RunsOf(*dimension).markedPositions = ListOf(c.marked);
    SetCutFlags(cut_, c.cutFlags);
    AcArray<Adesk::Int32> flags;
    EXPECT_EQ(dimension->collectRowFlags(flags), Acad::eOk);
    EXPECT_EQ(VectorOf(flags), c.flags);
    EXPECT_EQ(VectorOf(RunsOf(*dimension).positionFlags), c.flags);
  }
}

TEST_F(RowDimensionShownBarsTest, AnIsolatedBoundaryTakesTheBarAcrossItsShorterSpacing) {
  // Positions 0..10: 150 apart up to 4, then 200 (runs [0, 4, 10]), text mode 1; 0 and 4 marked.
  xs_ = Steps(Steps({0.0}, 4, 150.0), 6, 200.0);
  cut_ = rowCutAlongX(xs_);
  const auto dimension = RowDimension({cut_}, xs_, 0, 10);
  RunsOf(*dimension).markedPositions = ListOf({0, 4});
  AcArray<Adesk::Int32> flags;
  ASSERT_EQ(dimension->collectRowFlags(flags), Acad::eOk);
  EXPECT_EQ(VectorOf(flags), (Flags{1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1}));
  // Written into the cut; with every bar dimensioned no companion.
  ASSERT_EQ(dimension->syncCutFlags(), Acad::eOk);
  EXPECT_EQ(CutFlags(cut_), (Flags{1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1}));
  StyleOf(*dimension).everyBar = true;
  ASSERT_EQ(dimension->syncCutFlags(), Acad::eOk);
  EXPECT_EQ(CutFlags(cut_), (Flags{1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1}));
}

TEST_F(RowDimensionShownBarsTest, ClaimingOneBarPerRun) {
  const auto dimension = evenRow(21, 0, 20);
  // Runs [0, 10, 20] from the position points.
  for (int p = 11; p <= 20; ++p) CachesOf(*dimension).positionPoints[p] = AcGePoint3d(1500.0 + 200.0 * (p - 10), 0, 0);
  IndexRunIterator runs(ListOf({0, 10, 20}), ListOf({0, 0, 0}));
  runs.computeGapFlags();
  ASSERT_EQ(dimension->claimRun(cut_, 5, runs, /*keepShown=*/false), Acad::eOk);
  Flags expected(21, 1);
  for (int p = 0; p <= 10; ++p) expected[static_cast<std::size_t>(p)] = p == 5 ? 1 : 0;
  EXPECT_EQ(CutFlags(cut_), expected);
  // Its run is claimed already.
  EXPECT_EQ(dimension->claimRun(cut_, 7, runs, false), Acad::eNotApplicable);
  ASSERT_EQ(dimension->claimRun(cut_, 15, runs, false), Acad::eOk);
  for (int p = 10; p <= 20; ++p) expected[static_cast<std::size_t>(p)] = p == 15 ? 1 : 0;
  EXPECT_EQ(CutFlags(cut_), expected);
  EXPECT_EQ(VectorOf(RunsOf(*dimension).addedPositions), (Flags{5, 15}));
  // Outside the range.
  EXPECT_EQ(dimension->claimRun(cut_, 25, runs, false), Acad::eNotApplicable);

  // One run of two entries can be claimed again and again; keepShown keeps the bars the runs show.
  const auto one = evenRow(11, 0, 10);
  RunsOf(*one).markedPositions = ListOf({0});
  IndexRunIterator single(ListOf({0, 10}), ListOf({0, 0}));
  single.computeGapFlags();
  ASSERT_EQ(one->claimRun(cut_, 3, single, /*keepShown=*/true), Acad::eOk);
  EXPECT_EQ(CutFlags(cut_), (Flags{1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
  ASSERT_EQ(one->claimRun(cut_, 6, single, /*keepShown=*/false), Acad::eOk);
  EXPECT_EQ(CutFlags(cut_), (Flags{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
}

TEST_F(RowDimensionShownBarsTest, ClaimingASeparateCutUsesItsIndex) {
  const auto dimension = separateCuts(5);
  IndexRunIterator runs(ListOf({0, 4}), ListOf({0, 0}));
  runs.computeGapFlags();
  // The position given is not used.
  ASSERT_EQ(dimension->claimRun(RunsOf(*dimension).cutIds[2], 0, runs, false), Acad::eOk);
  EXPECT_EQ(Visibility(*dimension), (Flags{0, 0, 1, 0, 0}));
  EXPECT_EQ(VectorOf(RunsOf(*dimension).positionFlags), (Flags{0, 0, 1, 0, 0}));
  EXPECT_EQ(VectorOf(RunsOf(*dimension).addedPositions), (Flags{2}));
  // A cut the dimension does not hold changes nothing.
  EXPECT_EQ(dimension->claimRun(cut_, 0, runs, false), Acad::eOk);
  EXPECT_EQ(Visibility(*dimension), (Flags{0, 0, 1, 0, 0}));
}

TEST_F(RowDimensionShownBarsTest, PickedBarsAreShown) {
  // Without runs: the dimensioned positions 2..8 hidden but the picked ones; the rest as the cut had them.
  auto dimension = evenRow(11, 2, 8);
  SetCutFlags(cut_, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0});
  ASSERT_EQ(dimension->showPickedPositions(AcDbObjectIdArray(), ListOf({4, 6, 40, -1}), false), Acad::eOk);
  EXPECT_EQ(CutFlags(cut_), (Flags{0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0}));
  // With runs: the picked bars besides the run boundaries.
  dimension = evenRow(11, 0, 10);
  StyleOf(*dimension).textMode = 2;
  RunsOf(*dimension).markedPositions = ListOf({0});
  ASSERT_EQ(dimension->showPickedPositions(AcDbObjectIdArray(), ListOf({5}), true), Acad::eOk);
  EXPECT_EQ(CutFlags(cut_), (Flags{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  // Separate cuts: the picked cuts and the boundaries of the runs.
  const auto separate = separateCuts(4);
  AcDbObjectIdArray picked;
  picked.append(RunsOf(*separate).cutIds[1]);
  ASSERT_EQ(separate->showPickedPositions(picked, AcArray<Adesk::Int32>(), true), Acad::eOk);
  EXPECT_EQ(Visibility(*separate), (Flags{1, 1, 0, 1}));
}

TEST_F(RowDimensionShownBarsTest, TheRowCutsFlagsOnlyForARowDimension) {
  const auto dimension = evenRow(4, 0, 3);
  SetCutFlags(cut_, {1, 0, 1, 1});
  AcArray<Adesk::Int32> flags;
  ASSERT_EQ(dimension->rowCutPositionFlags(flags), Acad::eOk);
  EXPECT_EQ(VectorOf(flags), (Flags{1, 0, 1, 1}));
  const auto separate = separateCuts(2);
  flags = ListOf({7});
  EXPECT_EQ(separate->rowCutPositionFlags(flags), status::kNothingDone);
  EXPECT_EQ(VectorOf(flags), (Flags{7}));
  EXPECT_EQ(separate->clearedRangeFlags(flags), status::kNothingDone);
}

TEST_F(RowDimensionShownBarsTest, RowStylesThinTheRowOut) {
  const struct {
    const char* name;
    Adesk::Int32 style;
    Flags flags;
    Flags added;
    bool hidden;
  } cases[] = {
      {"7: the middle bar and its neighbours", 7, {0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0}, {5, 4, 6}, false},
      {"10 likewise", 10, {0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0}, {5, 4, 6}, false},
      {"6: with both ends", 6, {1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1}, {5, 4, 6}, false},
      {"11 likewise", 11, {1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1}, {5, 4, 6}, false},
      {"8: the bar at one third", 8, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, {3}, false},
      {"9: with both ends", 9, {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}, {3}, false},
      {"5: the boundaries, the row cut hidden", 5, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = evenRow(11, 0, 10);
    StyleOf(*dimension).rowStyle = c.style;
    RunsOf(*dimension).addedPositions = ListOf({9});
    EXPECT_TRUE(dimension->computeMarks());
    EXPECT_EQ(CutFlags(cut_), c.flags);
    EXPECT_EQ(VectorOf(RunsOf(*dimension).addedPositions), c.added);
    OpenedObject<MoRcBarRowCut> cut(cut_, AcDb::kForRead);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->visibility() == AcDb::kInvisible, c.hidden);
  }
}

TEST_F(RowDimensionShownBarsTest, RowStylesOverSeveralIntervalsAndShortRows) {
  const struct {
    const char* name;
    Adesk::Int32 style;
    Flags flags;
    Flags added;
  } cases[] = {
      // Pairs (0, 9) and (10, 19); the gap (9, 10) is not visited.
      {"7 over two pairs", 7, {0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0}, {4, 3, 5, 14, 13, 15}},
      // Every interval: (0, 9), (9, 10), (10, 19); a shared boundary decided by the later interval.
      {"9 over every interval", 9, {1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1}, {3, 9, 13}},
      {"8 over every interval", 8, {0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, {3, 9, 13}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = evenRow(20, 0, 19);
    setSubRows({9.0, 100.0, 1.0, 250.0, 9.0, 100.0}, 2200.0);
    StyleOf(*dimension).rowStyle = c.style;
    EXPECT_TRUE(dimension->computeMarks());
    EXPECT_EQ(CutFlags(cut_), c.flags);
    EXPECT_EQ(VectorOf(RunsOf(*dimension).addedPositions), c.added);
  }
  // Two bars: the middle is the first bar, the one after it its neighbour.
  const auto two = evenRow(2, 0, 1);
  StyleOf(*two).rowStyle = 7;
  EXPECT_TRUE(two->computeMarks());
  EXPECT_EQ(CutFlags(cut_), (Flags{1, 1}));
  EXPECT_EQ(VectorOf(RunsOf(*two).addedPositions), (Flags{0, 1}));
}

TEST_F(RowDimensionShownBarsTest, RowStylesThatWriteNothing) {
  for (const Adesk::Int32 style : {0, 1, 2, 3, 4, 12}) {
    SCOPED_TRACE(style);
    const auto dimension = evenRow(11, 0, 10);
    SetCutFlags(cut_, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1});
    StyleOf(*dimension).rowStyle = style;
    RunsOf(*dimension).addedPositions = ListOf({3});
    EXPECT_TRUE(dimension->computeMarks());
    EXPECT_EQ(CutFlags(cut_), (Flags{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_TRUE(RunsOf(*dimension).addedPositions.isEmpty());
    EXPECT_TRUE(CachesOf(*dimension).positionPoints.isEmpty());
  }
  // Without cuts a thinning style is not applied.
  auto none = std::make_unique<Dimension>();
  none->setRow(true, true, AcDbObjectIdArray(), 0, 3);
  StyleOf(*none).rowStyle = 7;
  EXPECT_FALSE(none->computeMarks());
}

}  // namespace row_dimension_shown_bars_test
