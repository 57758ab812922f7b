// The bar positions of a bar-row dimension: the points and shown flags of a row and of separate
// cuts, the row read through a transaction or, while undo runs, directly; the grouping of a
// row's positions into pieces and the range clamped to one; the point of one position; the
// length scale of a scaled view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/geometry/Angles.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "ap/AcTransactionManager.h"
#include "ap/ApHost.h"
#include "common/database/DatabaseUtilities.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "ge/AcGePlane.h"
#include "src/description/dimension/DimensionTestSupport.h"

namespace row_dimension_positions_test {

using dimension_test::DimensionRecord;
using dimension_test::DimensionTest;

// A system at `origin` whose X axis is turned by `angle` about Z.
AcGeMatrix3d System(const AcGePoint3d& origin, double angle = 0.0) {
  return AcGeMatrix3d::translation(origin - AcGePoint3d::kOrigin) * AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis);
}

class RowDimensionPositionsTest : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    definition_ = addDefinition(21);
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(db_.get());
  }
  void TearDown() override {
    document_.reset();
    DimensionTest::TearDown();
  }
  // A row of `bars` bars (along Y, 100 apart, each along X) and its cut with the systems
  // (none where a system is absent); the cut plane, when given, crosses the bars.
  AcDbObjectId rowCut(int bars, const std::vector<std::optional<AcGeMatrix3d>>& systems,
                      const AcGePlane& cutPlane = AcGePlane()) {
    row_ = addBarRow(definition_, formworkCut_, bars);
    AcArray<AcGeMatrix3d*> pointers;
    for (const auto& system : systems) pointers.append(system ? const_cast<AcGeMatrix3d*>(&*system) : nullptr);
    auto* cut = new MoRcBarRowCut(definition_, row_, formworkCut_, pointers, cutPlane, AcGePlane(), AcGeVector3d(),
                                  AcDbObjectId::kNull);
    cut->setCutViewId(view_);
    return appendToModelSpace(cut);
  }
  // Systems 100 apart along Y, none at the positions listed.
  static std::vector<std::optional<AcGeMatrix3d>> straightSystems(int count, std::vector<int> absent = {}) {
    std::vector<std::optional<AcGeMatrix3d>> systems;
    for (int i = 0; i < count; ++i) {
      if (std::find(absent.begin(), absent.end(), i) != absent.end()) {
        systems.emplace_back();
      } else {
        systems.emplace_back(System(AcGePoint3d(0.0, 100.0 * i, 0.0)));
      }
    }
    return systems;
  }
  // The view points of the row's bars (their placements carried by the cut's view).
  std::vector<AcGePoint3d> barPoints(AcDbObjectId cut, const std::vector<int>& positions) {
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForRead);
    OpenedObject<MoRcBarRowReference> row(row_, AcDb::kForRead);
    std::vector<AcGePoint3d> points;
    for (const int i : positions) {
      AcGeMatrix3d placement;
      EXPECT_EQ(row->placementMatrix(i, placement, nullptr, nullptr, nullptr, nullptr), Acad::eOk);
      points.push_back((opened->viewTransform() * placement) * AcGePoint3d::kOrigin);
    }
    return points;
  }
  static std::vector<AcGePoint3d> pointsOf(const DimensionRecord& dimension) {
    return std::vector<AcGePoint3d>(CachesOf(dimension).positionPoints.begin(), CachesOf(dimension).positionPoints.end());
  }
  static std::vector<Adesk::Int32> flagsOf(const DimensionRecord& dimension) {
    return std::vector<Adesk::Int32>(RunsOf(dimension).positionFlags.begin(), RunsOf(dimension).positionFlags.end());
  }
  static AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids) {
    AcDbObjectIdArray list;
    for (const AcDbObjectId& id : ids) list.append(id);
    return list;
  }

  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
  AcDbObjectId definition_;
  AcDbObjectId row_;
  // The current document, whose transactions the row's points are read through.
  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
};

TEST_F(RowDimensionPositionsTest, WithoutCutsThereAreNoPointsAndTheBoxSaysSo) {
  DimensionRecord dimension;
  EXPECT_FALSE(dimension.computeBarPoints());
  ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
  EXPECT_NE(cadhost::win::recordedMessageBoxes()[0].text.find(L"Empty array"), std::wstring::npos);
  EXPECT_EQ(dimension.prepareGeometry(), Acad::eNullObjectId) << "fails as for a cut that does not open";
  AcArray<Adesk::Int32> adjustments;
  AcArray<Adesk::Int32> runs;
  runs.append(0);
  runs.append(4);
  dimension.runEndAdjustments(runs, adjustments);
  EXPECT_EQ(adjustments.length(), 2);
}

// Positions 3 to 5 have no system: six points, of 0, 1, 2, 6, 7 and 8; one flag per position,
// 1 where the row cut keeps none.
TEST_F(RowDimensionPositionsTest, PositionsWithoutSystemsAddNoPoint) {
  const AcDbObjectId cut = rowCut(9, straightSystems(9, {3, 4, 5}));
  {
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    AcArray<Adesk::Int32> flags;
    for (const Adesk::Int32 flag : {1, 0, 1}) flags.append(flag);
    opened->setPositionFlags(&flags);
  }
  DimensionRecord dimension({.isRow = true, .uniformBars = true, .cutIds = Ids({cut}), .first = 0, .last = 8});
  ASSERT_TRUE(dimension.computeBarPoints());
  EXPECT_EQ(pointsOf(dimension), barPoints(cut, {0, 1, 2, 6, 7, 8}));
  EXPECT_EQ(flagsOf(dimension), (std::vector<Adesk::Int32>{1, 0, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(RowDimensionPositionsTest, AnInvisibleSeparateCutIsNotShownAndARecomputeDoesNotDouble) {
  const AcDbObjectId bar = addPlacedBar(definition_, formworkCut_);
  const AcDbObjectId cuts[] = {addBarCut(view_, bar), addBarCut(view_, bar), addBarCut(view_, bar)};
  {
    OpenedObject<MoRcBarCut> second(cuts[1], AcDb::kForWrite);
    ASSERT_EQ(second->setVisibility(AcDb::kInvisible), Acad::eOk);
  }
  DimensionRecord dimension({.isRow = false, .uniformBars = false, .cutIds = Ids({cuts[0], cuts[1], cuts[2]}), .first = 0, .last = 2});
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(dimension.computeBarPoints());
    EXPECT_EQ(flagsOf(dimension), (std::vector<Adesk::Int32>{1, 0, 1}));
    EXPECT_EQ(CachesOf(dimension).positionPoints.length(), 3);
  }
}

// Through a transaction the row's points carry the cut-point shift; while undo runs the row is
// read directly, without it, and needs no transaction.
TEST_F(RowDimensionPositionsTest, TheTransactionPathShiftsTheUndoPathDoesNot) {
  const AcGePlane crossing(AcGePoint3d(300.0, 0.0, 0.0), AcGeVector3d::kXAxis);
  const AcDbObjectId cut = rowCut(3, straightSystems(3), crossing);
  AcGeVector3d shift;
  {
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForRead);
    opened->cutPointShiftInView(shift);
  }
  ASSERT_FALSE(shift.isZeroLength()) << "the plane crosses the bars away from their origin";
  const std::vector<AcGePoint3d> bars = barPoints(cut, {0, 1, 2});
  const struct {
    const char* name;
    bool undoing;
    bool shifted;
  } cases[] = {{"transaction", false, true}, {"undo", true, false}};
  EXPECT_EQ(CurrentTransactionManager()->numActiveTransactions(), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DimensionRecord dimension({.isRow = true, .uniformBars = true, .cutIds = Ids({cut}), .first = 0, .last = 2});
    CachesOf(dimension).undoAtOpenOrClose = c.undoing;
    ASSERT_TRUE(dimension.computeBarPoints());
    ASSERT_EQ(CachesOf(dimension).positionPoints.length(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(CachesOf(dimension).positionPoints[i].isEqualTo(c.shifted ? bars[static_cast<std::size_t>(i)] + shift
                                                                    : bars[static_cast<std::size_t>(i)]))
          << "position " << i;
    }
    EXPECT_EQ(CurrentTransactionManager()->numActiveTransactions(), 0) << "the transaction is ended";
  }
  // Without a document there is no transaction: only the undo path reads the row.
  document_.reset();
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DimensionRecord dimension({.isRow = true, .uniformBars = true, .cutIds = Ids({cut}), .first = 0, .last = 2});
    CachesOf(dimension).undoAtOpenOrClose = c.undoing;
    EXPECT_EQ(dimension.computeBarPoints(), c.undoing);
  }
}

// The range is clamped to the piece that holds the first index: a straight row is one piece; a
// fan followed by parallel bars is two.
TEST_F(RowDimensionPositionsTest, ThePiecesOfARowClampTheRange) {
  const double degree = rebar::kPi / 180.0;
  std::vector<std::optional<AcGeMatrix3d>> fanThenParallel;
  for (int i = 0; i < 5; ++i) {
    const double angle = 10.0 * i * degree;
    fanThenParallel.emplace_back(System(AcGePoint3d(1000.0 * std::cos(angle), 1000.0 * std::sin(angle), 0.0), angle));
  }
  const double last = 40.0 * degree;
  const AcGeVector3d across(-std::sin(last), std::cos(last), 0.0);
  for (int k = 1; k <= 5; ++k) {
    fanThenParallel.emplace_back(
        System(AcGePoint3d(1000.0 * std::cos(last), 1000.0 * std::sin(last), 0.0) + across * (100.0 * k), last));
  }
  const struct {
    const char* name;
    std::vector<std::optional<AcGeMatrix3d>> systems;
    Adesk::Int32 first, last;
    Adesk::Int32 clampedFirst, clampedLast;
    Adesk::Int32 broken;  // the bars' own axes turn within the range
  } cases[] = {
      {"straight row, range inside it", straightSystems(9), 3, 5, 0, 8, 0},
      {"straight row without systems at its ends", straightSystems(9, {0, 8}), 2, 5, 1, 7, 0},
      {"fan, first index in it", fanThenParallel, 1, 3, 0, 4, 1},
      {"parallel bars after the fan", fanThenParallel, 6, 8, 4, 9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = rowCut(static_cast<int>(c.systems.size()), c.systems);
    DimensionRecord dimension({.isRow = true, .uniformBars = true, .cutIds = Ids({cut}), .first = c.first, .last = c.last});
    RunsOf(dimension).firstIndex = c.first;
    RunsOf(dimension).lastIndex = c.last;
    dimension.computePositions();
    EXPECT_EQ(RunsOf(dimension).firstIndex, c.clampedFirst);
    EXPECT_EQ(RunsOf(dimension).lastIndex, c.clampedLast);
    EXPECT_EQ(CachesOf(dimension).rangeBroken, c.broken);
  }
}

// An arc candidate that ends before its fourth position is a straight piece one position
// shorter; one of four positions stays an arc piece. Fan bars follow, so that the pieces are
// kept: parallel bars 0, 1 and 2 (not in line), then, for the arc of four, bar 3 on the circle
// through them; then three bars turned by 10, 20 and 30 degrees whose axes meet the last
// parallel bar's axis 1000 behind it.
TEST_F(RowDimensionPositionsTest, AnArcCandidateEndingBeforeItsFourthPositionIsStraight) {
  const double degree = rebar::kPi / 180.0;
  const auto row = [&](bool fourOnTheArc) {
    std::vector<std::optional<AcGeMatrix3d>> systems;
    for (const AcGePoint3d& point : {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(200, 50, 0)}) {
      systems.emplace_back(System(point));
    }
    // The circle through the three: centre (50, 225).
    const AcGePoint3d centre(50.0, 225.0, 0.0);
    const double radius = centre.distanceTo(AcGePoint3d(200, 50, 0));
    const double beyond = std::atan2(-175.0, 150.0) + 0.45;
    if (fourOnTheArc) {
      systems.emplace_back(System(centre + AcGeVector3d(std::cos(beyond), std::sin(beyond), 0.0) * radius));
    }
    const AcGePoint3d last = *systems.back() * AcGePoint3d::kOrigin;
    const AcGePoint3d fanCentre = last - AcGeVector3d(1000.0, 0.0, 0.0);
    for (int k = 1; k <= 3; ++k) {
      const double angle = 10.0 * k * degree;
      systems.emplace_back(System(fanCentre + AcGeVector3d(std::cos(angle), std::sin(angle), 0.0) * 1000.0, angle));
    }
    return systems;
  };
  const struct {
    const char* name;
    bool fourOnTheArc;
    Adesk::Int32 first, last;
    Adesk::Int32 clampedFirst, clampedLast;
  } cases[] = {
      // Pieces 0..1 (one step, never chosen), 1..2, 2..5 (the fan).
      {"three parallel bars: no piece is chosen", false, 0, 4, 0, 4},
      {"three parallel bars: the fan", false, 3, 4, 2, 5},
      // Pieces 0..3 (the arc), 3..6 (the fan).
      {"four bars on the arc", true, 1, 2, 0, 3},
      {"four bars on the arc: the fan", true, 4, 5, 3, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::optional<AcGeMatrix3d>> systems = row(c.fourOnTheArc);
    const AcDbObjectId cut = rowCut(static_cast<int>(systems.size()), systems);
    DimensionRecord dimension({.isRow = true, .uniformBars = true, .cutIds = Ids({cut}), .first = c.first, .last = c.last});
    RunsOf(dimension).firstIndex = c.first;
    RunsOf(dimension).lastIndex = c.last;
    dimension.computePositions();
    EXPECT_EQ(RunsOf(dimension).firstIndex, c.clampedFirst);
    EXPECT_EQ(RunsOf(dimension).lastIndex, c.clampedLast);
  }
}

// Bars whose own axes turn within the range: the range is broken, unless every bar is dimensioned.
TEST_F(RowDimensionPositionsTest, BarsTurningWithinTheRangeBreakIt) {
  std::vector<std::optional<AcGeMatrix3d>> systems = straightSystems(9);
  for (int i = 5; i < 9; ++i) systems[static_cast<std::size_t>(i)] = System(AcGePoint3d(0.0, 100.0 * i, 0.0), rebar::kPi);
  const AcDbObjectId cut = rowCut(9, systems);
  for (const bool everyBar : {false, true}) {
    SCOPED_TRACE(everyBar ? "every bar" : "by runs");
    DimensionRecord dimension({.isRow = true, .uniformBars = true, .cutIds = Ids({cut}), .first = 0, .last = 8});
    RunsOf(dimension).firstIndex = 0;
    RunsOf(dimension).lastIndex = 8;
    StyleOf(dimension).everyBar = everyBar;
    dimension.computePositions();
    EXPECT_EQ(CachesOf(dimension).rangeBroken, everyBar ? 0 : 1);
  }
}

// The point of a position: at its bar, or the middle of the gap a mark sits in; a position
// outside the systems, or without one, has no point.
TEST_F(RowDimensionPositionsTest, ThePointOfAPosition) {
  DimensionRecord dimension;
  RunsOf(dimension).isRow = true;
  RunsOf(dimension).firstIndex = 1;
  RunsOf(dimension).lastIndex = 6;
  LineOf(dimension).positionMarks = {{3, false, false}, {4, false, true}, {5, true, false}, {1, false, false}, {6, false, false}};
  const std::vector<std::optional<AcGeMatrix3d>> owned = straightSystems(8, {7});
  AcArray<AcGeMatrix3d*> systems;
  for (const auto& system : owned) systems.append(system ? const_cast<AcGeMatrix3d*>(&*system) : nullptr);
  const AcGeMatrix3d view = AcGeMatrix3d::translation(AcGeVector3d(1000.0, 0.0, 0.0));
  const struct {
    const char* name;
    Adesk::Int32 index;
    bool found;
    AcGePoint3d point;
  } cases[] = {
      {"no mark: at the bar", 2, true, {1000, 200, 0}},
      {"mark in the gap after", 3, true, {1000, 350, 0}},
      {"mark in the gap before", 4, true, {1000, 350, 0}},
      {"mark at the bar", 5, true, {1000, 500, 0}},
      {"the first index ignores its mark", 1, true, {1000, 100, 0}},
      {"the row's start", -1, true, {1000, 0, 0}},
      {"the row's last entry has no system", -2, false, {}},
      {"beyond the systems", 9, false, {}},
      {"before the systems", -5, false, {}},
      {"a gap reaching a position without a system", 6, true, {1000, 600, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3d point(7, 7, 7);
    EXPECT_EQ(dimension.positionPoint(point, AcArray<Adesk::Int32>(), c.index, view, systems), c.found);
    if (c.found) {
      EXPECT_TRUE(point.isEqualTo(c.point)) << point.x << ", " << point.y;
    }
  }
  LineOf(dimension).positionMarks = {{6, false, false}};
  RunsOf(dimension).lastIndex = 7;
  AcGePoint3d point;
  EXPECT_FALSE(dimension.positionPoint(point, AcArray<Adesk::Int32>(), 6, view, systems))
      << "the gap after 6 ends at 7, which has no system";
  RunsOf(dimension).isRow = false;
  EXPECT_FALSE(dimension.positionPoint(point, AcArray<Adesk::Int32>(), 2, view, systems)) << "separate cuts";
}

TEST_F(RowDimensionPositionsTest, TheLengthScaleOfAScaledView) {
  const AcDbObjectId cut = rowCut(3, straightSystems(3));
  {
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    opened->setScaleMatrix(AcGeMatrix3d::scaling(4.0));
  }
  DimensionRecord dimension({.isRow = true, .uniformBars = true, .cutIds = Ids({cut}), .first = 0, .last = 2});
  EXPECT_EQ(dimension.prepareGeometry(), Acad::eOk);
  EXPECT_DOUBLE_EQ(LineOf(dimension).lengthScale, 0.25);
  EXPECT_TRUE(CachesOf(dimension).reachesRowEnd) << "the range reaches the row's last bar";
  RunsOf(dimension).isRow = true;
  RunsOf(dimension).cutIds = Ids({addBarCut(view_, addPlacedBar(definition_, formworkCut_))});
  EXPECT_EQ(dimension.prepareGeometry(), Acad::eNotThatKindOfClass) << "a row dimension over a single cut";
}

// The axis along which the row advances: for separate cuts the bar's own Z axis as the view
// shows it (source 1), or, for a bar seen end-on, across its start direction (source 2); for a
// row the Z axis of the first dimensioned position's system in the view, or the way its bars
// advance when that axis has no length in the view or stands square to that way, the X axis
// when that position has no system. A cut that does not open changes nothing.
TEST_F(RowDimensionPositionsTest, TheBarAxisAndWhereItComesFrom) {
  const auto placement = [](const AcGeVector3d& x, const AcGeVector3d& z) {
    AcGeMatrix3d matrix;
    matrix.setCoordSystem(AcGePoint3d(5.0, 7.0, 0.0), x, z.crossProduct(x), z);
    return matrix;
  };
  const double s = std::sin(rebar::kPi / 6.0);
  const double c = std::cos(rebar::kPi / 6.0);
  const AcGeMatrix3d quarterTurn = AcGeMatrix3d::rotation(rebar::kPi / 2.0, AcGeVector3d::kZAxis);
  const struct {
    const char* name;
    AcGeMatrix3d bar;
    AcGeMatrix3d view;
    AcGeVector3d axis;
    Adesk::Int32 source;
  } separate[] = {
      {"lying in the drawing plane", placement({0, 0, 1}, {0.6, 0.8, 0}), {}, {0.6, 0.8, 0}, 1},
      {"tilted out of the drawing plane", placement({0.8, 0, -0.6}, {0.6, 0, 0.8}), {}, {1, 0, 0}, 1},
      {"lying, the view turned", placement({0, 0, 1}, {1, 0, 0}), quarterTurn, {0, 1, 0}, 1},
      {"seen end-on: across the start direction", placement({c, s, 0}, {0, 0, 1}), {}, {s, -c, 0}, 2},
      {"seen end-on, the view turned", placement({1, 0, 0}, {0, 0, 1}), quarterTurn, {1, 0, 0}, 2},
  };
  const AcDbObjectId bar = addPlacedBar(definition_, formworkCut_);
  for (const auto& k : separate) {
    SCOPED_TRACE(k.name);
    const AcDbObjectId cut = addBarCut(view_, bar);
    {
      OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      opened->setBarTransform(k.bar);
      opened->setViewTransform(k.view);
    }
    DimensionRecord dimension({.isRow = false, .uniformBars = false, .cutIds = Ids({cut}), .first = 0, .last = 0});
    CachesOf(dimension).firstCutViewKind = 0;
    dimension.refreshBarAxis();
    EXPECT_TRUE(LineOf(dimension).barAxis.isEqualTo(k.axis)) << LineOf(dimension).barAxis.x << ", " << LineOf(dimension).barAxis.y;
    EXPECT_EQ(CachesOf(dimension).firstCutViewKind, k.source);
  }

  std::vector<std::optional<AcGeMatrix3d>> systems = straightSystems(4, {2});
  systems[1] = placement({1, 0, 0}, {0.0, 0.6, 0.8});
  const AcDbObjectId rowCutId = rowCut(4, systems);
  const struct {
    const char* name;
    Adesk::Int32 first;
    AcGeVector3d axis;
  } rows[] = {
      {"the first position's Z axis, flattened", 1, {0, 1, 0}},
      {"an unturned first position: Z seen end-on, the way the bars advance", 0, {0, 1, 0}},
      {"a first position without a system", 2, {1, 0, 0}},
      {"a first position beyond the systems", 7, {1, 0, 0}},
  };
  for (const auto& k : rows) {
    SCOPED_TRACE(k.name);
    DimensionRecord dimension({.isRow = true, .uniformBars = true, .cutIds = Ids({rowCutId}), .first = 0, .last = 3});
    RunsOf(dimension).firstIndex = k.first;
    CachesOf(dimension).firstCutViewKind = 5;
    LineOf(dimension).barAxis = AcGeVector3d(0.0, -1.0, 0.0);
    dimension.refreshBarAxis();
    EXPECT_TRUE(LineOf(dimension).barAxis.isEqualTo(k.axis)) << LineOf(dimension).barAxis.x << ", " << LineOf(dimension).barAxis.y;
    EXPECT_EQ(CachesOf(dimension).firstCutViewKind, 5) << "a row keeps the source it had";
  }

  // Bars whose Z axis lies in the view square to the way they advance (bars set side by side in
  // their own plane, as a wall's): the axis is the way they advance, so that the dimension line
  // stands off the bars where it is dragged.
  std::vector<std::optional<AcGeMatrix3d>> inTheirPlane;
  for (int i = 0; i < 3; ++i) {
    inTheirPlane.emplace_back(System(AcGePoint3d(0.0, 100.0 * i, 0.0)) *
                              AcGeMatrix3d::rotation(rebar::kPi / 2.0, AcGeVector3d::kYAxis));
  }
  {
    DimensionRecord dimension(
        {.isRow = true, .uniformBars = true, .cutIds = Ids({rowCut(3, inTheirPlane)}), .first = 0, .last = 2});
    dimension.refreshBarAxis();
    EXPECT_TRUE(LineOf(dimension).barAxis.isEqualTo(AcGeVector3d(0.0, 1.0, 0.0)))
        << LineOf(dimension).barAxis.x << ", " << LineOf(dimension).barAxis.y;
  }

  const AcDbObjectId erasedCut = addBarCut(view_, bar);
  DimensionRecord dimension({.isRow = false, .uniformBars = false, .cutIds = Ids({erasedCut}), .first = 0, .last = 0});
  {
    OpenedObject<MoRcBarCut> opened(erasedCut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }
  LineOf(dimension).barAxis = AcGeVector3d(0.0, -1.0, 0.0);
  CachesOf(dimension).firstCutViewKind = 5;
  dimension.refreshBarAxis();
  EXPECT_TRUE(LineOf(dimension).barAxis.isEqualTo(AcGeVector3d(0.0, -1.0, 0.0)));
  EXPECT_EQ(CachesOf(dimension).firstCutViewKind, 5);
}

TEST_F(RowDimensionPositionsTest, RunEndsOfSeparateCutsAreNeverAdjusted) {
  const AcDbObjectId bar = addPlacedBar(definition_, formworkCut_);
  DimensionRecord dimension(
      {.isRow = false, .uniformBars = false, .cutIds = Ids({addBarCut(view_, bar), addBarCut(view_, bar)}), .first = 0,
       .last = 1});
  AcArray<Adesk::Int32> runs;
  for (const Adesk::Int32 entry : {0, 1}) runs.append(entry);
  AcArray<Adesk::Int32> adjustments;
  adjustments.append(9);
  dimension.runEndAdjustments(runs, adjustments);
  EXPECT_EQ(std::vector<Adesk::Int32>(adjustments.begin(), adjustments.end()), (std::vector<Adesk::Int32>{0, 0}));
}

}  // namespace row_dimension_positions_test
