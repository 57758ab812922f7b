// Splitting the positions of a row cut into segments: a row cut of straight bars whose position
// systems each case sets (bar direction and place per position, a gap where a position is not
// cut), walked by splitRow; the bar axis check of the view; the order of plain cuts along the
// row; and the shifted cut point read with the row cut.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/errors/ResourceStrings.h"
#include "common/state/ProcessState.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "src/description/commands/CommandsTestSupport.h"
#include "win/WinHost.h"

namespace row_splitting_test {

// One bar position: its place in the view and its bar's direction; none where it is not cut.
struct Position {
  double x, y;
  double dx, dy;
};
using Positions = std::vector<std::optional<Position>>;

// The bar's X axis along (dx, dy), its Y axis up out of the view: the bar lies in the view plane.
AcGeMatrix3d SystemOf(const Position& p) {
  const AcGeVector3d x = AcGeVector3d(p.dx, p.dy, 0.0).normal();
  const AcGeVector3d y = AcGeVector3d::kZAxis;
  AcGeMatrix3d system;
  system.setCoordSystem(AcGePoint3d(p.x, p.y, 0.0), x, y, x.crossProduct(y));
  return system;
}

class RowSplitting : public commands_test::CommandsDrawing {
 protected:
  void SetUp() override {
    CommandsDrawing::SetUp();
    definition_ = addDefinition(7, 0.012);
    formwork_ = addFormwork();
    formworkCut_ = addFormworkCut(formwork_);
    view_ = addCutView(formwork_);
  }
  // A row cut whose positions are these.
  AcDbObjectId RowCut(const Positions& positions) {
    const AcDbObjectId row = addBarRow(definition_, formworkCut_, static_cast<int>(positions.size()));
    const AcDbObjectId cut = addRowCut(view_, row, static_cast<int>(positions.size()));
    std::vector<AcGeMatrix3d> systems;
    systems.reserve(positions.size());
    AcArray<AcGeMatrix3d*> pointers;
    for (const auto& position : positions) {
      if (position) {
        systems.push_back(SystemOf(*position));
        pointers.append(&systems.back());
      } else {
        pointers.append(nullptr);
      }
    }
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) opened->setPositionSystems(pointers);
    return cut;
  }
  static std::wstring Message(int number) {
    const wchar_t* text = LoadResourceString(number, kResourceReload);
    return text != nullptr ? text : L"";
  }

  AcDbObjectId definition_;
  AcDbObjectId formwork_;
  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
};

// Parallel bars on a line, every 100.
Positions Line(int count) {
  Positions positions;
  for (int i = 0; i < count; ++i) positions.push_back(Position{100.0 * i, 0.0, 0.0, 1.0});
  return positions;
}

// Parallel bars whose places lie on a circle of radius 1000.
Positions Circle(int count) {
  Positions positions;
  for (int i = 0; i < count; ++i) {
    const double angle = 0.1 * i;
    positions.push_back(Position{1000.0 * std::cos(angle), 1000.0 * std::sin(angle), 0.0, 1.0});
  }
  return positions;
}

// Bars on a line whose lines all meet in (0, -1000).
Positions Fan(int count) {
  Positions positions;
  for (int i = 0; i < count; ++i) {
    const double x = 100.0 * (i - count / 2);
    positions.push_back(Position{x, 0.0, x, 1000.0});
  }
  return positions;
}

TEST_F(RowSplitting, SegmentsOfARowCut) {
  Positions gap = Line(6);
  gap[3].reset();
  const Positions pieces = {Position{0, 0, 0, 1},     Position{100, 0, 0, 1},   Position{200, 0, 0, 1},
                            Position{300, 50, 0, 1},  Position{400, 100, 0, 1}, Position{500, 100, 0, 1},
                            Position{600, 100, 0, 1}};
  Positions fanThenLine = Fan(5);
  // Then two bars parallel to the fan's last one.
  fanThenLine.push_back(Position{300.0, 0.0, 200.0, 1000.0});
  fanThenLine.push_back(Position{400.0, 0.0, 200.0, 1000.0});
  const struct {
    const char* name;
    Positions positions;
    std::vector<Adesk::Int32> boundaries;
    std::vector<bool> radial;
    std::vector<bool> curved;
  } cases[] = {
      {"parallel on one line", Line(5), {0, 4}, {false}, {false}},
      {"a position not cut ends the walk", gap, {0, 2}, {false}, {false}},
      {"three parallel pieces merged into one", pieces, {0, 6}, {false}, {false}},
      {"a fan is radial", Fan(5), {0, 4}, {true}, {false}},
      {"positions on a circle, three bars after the first: curved", Circle(5), {0, 4}, {false}, {true}},
      {"positions on a circle, two bars after the first: straight", Circle(3), {0, 2}, {false}, {false}},
      {"a fan and then a line: the segments share their boundary bar", fanThenLine, {0, 4, 6}, {true, false},
       {false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRowDescCreator creator;
    ASSERT_EQ(creator.startFromCut(RowCut(c.positions)), Acad::eOk);
    EXPECT_TRUE(creator.isRowCut());
    EXPECT_EQ(creator.splitRow(/*quiet=*/false), Acad::eOk);
    EXPECT_EQ(creator.boundaries(), c.boundaries);
    EXPECT_EQ(creator.radial(), c.radial);
    EXPECT_EQ(creator.curved(), c.curved);
  }
  EXPECT_TRUE(BoxTexts().empty());
}

// The automatic creation stops after the first radial segment and counts it, so that it is
// compared with the minimum number of bars.
TEST_F(RowSplitting, QuietlyTheFirstRadialSegmentEndsTheWalkAndIsCounted) {
  Positions fanThenLine = Fan(5);
  fanThenLine.push_back(Position{300.0, 0.0, 200.0, 1000.0});
  fanThenLine.push_back(Position{400.0, 0.0, 200.0, 1000.0});
  CRowDescCreator creator;
  ASSERT_EQ(creator.startFromCut(RowCut(fanThenLine)), Acad::eOk);
  ASSERT_EQ(creator.splitRow(/*quiet=*/true), Acad::eOk);
  EXPECT_EQ(creator.boundaries(), (std::vector<Adesk::Int32>{0, 4}));
  EXPECT_EQ(creator.radial(), std::vector<bool>{true});
  EXPECT_EQ(creator.longestRadial(), 5);
  EXPECT_EQ(creator.longestStraight(), 0);
}

TEST_F(RowSplitting, NoSegmentOrABarNotSeenLengthwiseIsRefused) {
  // One cut position: nothing to describe, said unless quiet.
  Positions single = Line(3);
  single[1].reset();
  single[2].reset();
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "quiet" : "interactive");
    cadhost::win::clearRecordedMessageBoxes();
    CRowDescCreator creator;
    ASSERT_EQ(creator.startFromCut(RowCut(single)), Acad::eOk);
    EXPECT_EQ(creator.splitRow(quiet), status::kRefusedOrUnavailable);
    EXPECT_EQ(BoxTexts(), quiet ? std::vector<std::wstring>{} : std::vector<std::wstring>{Message(6353)});
  }
  // A bar standing across the view: refused; quietly in the automatic creation.
  Positions across = Line(3);
  cadhost::win::clearRecordedMessageBoxes();
  CRowDescCreator creator;
  const AcDbObjectId cut = RowCut(across);
  {
    AcGeMatrix3d standing;
    standing.setCoordSystem(AcGePoint3d(100, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    AcArray<AcGeMatrix3d*> systems;
    opened->positionSystems(systems);
    *systems[1] = standing;
  }
  ASSERT_EQ(creator.startFromCut(cut), Acad::eOk);
  EXPECT_EQ(creator.splitRow(/*quiet=*/true), status::kRefusedOrUnavailable);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST(BarAxisInViewPlane, LengthwiseOrAcross) {
  cadhost::win::clearRecordedMessageBoxes();
  AcGeMatrix3d lying;
  lying.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, -AcGeVector3d::kYAxis);
  EXPECT_TRUE(IsBarAxisInViewPlane(lying, /*quiet=*/false));
  EXPECT_FALSE(IsBarAxisInViewPlane(AcGeMatrix3d::kIdentity, /*quiet=*/true));
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

// The shifted-cut-point flag is read anew with every row cut: a cut whose bars meet the cut
// plane at their view origin clears one left set, and the process-state reset clears it too.
TEST_F(RowSplitting, TheShiftedCutPointIsReadWithTheRowCut) {
  SetRowCutShifted(true);
  CRowDescCreator creator;
  ASSERT_EQ(creator.startFromCut(RowCut(Line(3))), Acad::eOk);
  ASSERT_EQ(creator.splitRow(/*quiet=*/false), Acad::eOk);
  EXPECT_FALSE(RowCutShifted());
  SetRowCutShifted(true);
  ResetProcessState();
  EXPECT_FALSE(RowCutShifted());
}

}  // namespace row_splitting_test
