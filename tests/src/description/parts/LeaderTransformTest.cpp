// Transforming leaders: moved, rotated and mirrored, forced or by the running command's
// selection; the offset follows only through transformOffset.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "db/AcDbDatabase.h"
#include "description/parts/MoShRefLineNodeArray.h"
#include "ed/EdHost.h"
#include "ge/AcGePlane.h"

namespace leader_transform_test {

// Checks when a matrix moves the leaders of a node array and when it leaves them alone. A forced
// transform moves the points whatever is selected; an unforced one does so only while a command
// runs whose selection holds the leader's object. Each case fills a fresh array, opens a command
// scope if it needs one, transforms, then compares both points. The relative offset must stay
// unchanged throughout, since it turns only through a separate call, tested last on a single
// leader.
enum class Selection { kNoCommand, kHoldsTheObject, kHoldsAnother };

class LeaderTransform : public ::testing::Test {
 protected:
  AcDbDatabase database_;
  AcDbObjectId described() const { return database_.modelSpaceId(); }
  AcDbObjectId other() const { return database_.layerZero(); }

  // Node 0 absent, node 1 with one leader to the described object through (2, 1) and (4, 3).
  void fill(MoShRefLineNodeArray& nodes) const {
    // The absent node comes first, so transformBy has to pass over it to reach the leader.
    nodes.appendNode(nullptr);
    nodes.appendNode(std::make_unique<MoShRefLineNode>());
    auto leader = std::make_unique<MoShRefLine>();
    leader->setObjectId(described());
    ASSERT_EQ(leader->appendPoint(AcGePoint3d(2.0, 1.0, 0.0)), Acad::eOk);
    ASSERT_EQ(leader->appendPoint(AcGePoint3d(4.0, 3.0, 0.0)), Acad::eOk);
    // A non-zero offset along x would show a wrong transform: the quarter turn would make it (0,
    // 0.5, 0) and the mirror (-0.5, 0, 0).
    ASSERT_EQ(leader->setRelativeOffset(AcGeVector3d(0.5, 0.0, 0.0)), Acad::eOk);
    nodes.nodeAt(1)->appendLeader(std::move(leader));
  }
};

TEST_F(LeaderTransform, PointsFollowTheMatrixWhenForcedOrSelected) {
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(10.0, 5.0, 0.0));
  // A quarter turn about z takes (x, y) to (-y, x), so (2, 1) becomes (-1, 2) and (4, 3) becomes
  // (-3, 4).
  const AcGeMatrix3d rotate = AcGeMatrix3d::rotation(std::numbers::pi / 2.0, AcGeVector3d::kZAxis);
  // The plane passes through the origin with its normal along x, so only the sign of x changes.
  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
  const std::vector<AcGePoint3d> unmoved = {AcGePoint3d(2.0, 1.0, 0.0), AcGePoint3d(4.0, 3.0, 0.0)};
  struct Case {
    const char* name;
    AcGeMatrix3d matrix;
    bool forced;
    Selection selection;
    std::vector<AcGePoint3d> points;
  };
  const std::vector<Case> cases = {
      {"move, forced", move, true, Selection::kNoCommand, {{12.0, 6.0, 0.0}, {14.0, 8.0, 0.0}}},
      {"move, forced, another object selected", move, true, Selection::kHoldsAnother,
       {{12.0, 6.0, 0.0}, {14.0, 8.0, 0.0}}},
      {"move with the described object selected", move, false, Selection::kHoldsTheObject,
       {{12.0, 6.0, 0.0}, {14.0, 8.0, 0.0}}},
      {"move with another object selected", move, false, Selection::kHoldsAnother, unmoved},
      {"move outside a command", move, false, Selection::kNoCommand, unmoved},
      {"rotate a quarter turn, forced", rotate, true, Selection::kNoCommand, {{-1.0, 2.0, 0.0}, {-3.0, 4.0, 0.0}}},
      {"mirror, forced", mirror, true, Selection::kNoCommand, {{-2.0, 1.0, 0.0}, {-4.0, 3.0, 0.0}}},
      {"mirror with the described object selected", mirror, false, Selection::kHoldsTheObject,
       {{-2.0, 1.0, 0.0}, {-4.0, 3.0, 0.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShRefLineNodeArray nodes;
    fill(nodes);
    // The scope must outlive the transformBy call and end with this round, so that no selection
    // reaches the next case. Left empty, it means no command is running.
    std::optional<cadhost::ed::CommandScope> command;
    if (c.selection != Selection::kNoCommand) {
      AcDbObjectIdArray selected;
      selected.append(c.selection == Selection::kHoldsTheObject ? described() : other());
      command.emplace(L"MOVE", selected);
    }
    // The result is eOk even where the leader is left unmoved, so only the points tell the cases
    // apart.
    EXPECT_EQ(nodes.transformBy(c.matrix, c.forced), Acad::eOk);
    const MoShRefLine& leader = *nodes.leaderAt(1, 0);
    ASSERT_EQ(leader.pointCount(), 2);
    for (int i = 0; i < 2; ++i) {
      // Compared within a tolerance, because the cosine of the rounded quarter turn is not exactly
      // zero.
      EXPECT_TRUE(leader.pointAt(i).isEqualTo(c.points[static_cast<std::size_t>(i)]))
          << leader.pointAt(i).x << ", " << leader.pointAt(i).y;
    }
    EXPECT_EQ(leader.offset(), AcGeVector3d(0.5, 0.0, 0.0));  // left to transformOffset
  }
}

TEST_F(LeaderTransform, MirroredOffsetTurnsWithTheMatrix) {
  MoShRefLine leader;
  ASSERT_EQ(leader.setRelativeOffset(AcGeVector3d(0.5, 0.25, 0.0)), Acad::eOk);
  // The plane stands at x = 7 to show that the offset is treated as a direction: a point at x =
  // 0.5 would land at 13.5, while the offset just becomes -0.5.
  leader.transformOffset(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(7.0, 0.0, 0.0), AcGeVector3d::kXAxis)));
  EXPECT_TRUE(leader.offset().isEqualTo(AcGeVector3d(-0.5, 0.25, 0.0)));
  EXPECT_TRUE(leader.isRelative());
}

}  // namespace leader_transform_test
