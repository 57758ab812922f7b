// Putting leader ends onto real bars: the offset snapped from a bar cut's bar point (a row's
// bar of the leader's index), never for a bar-row dimension; a leader drawn or moved by index
// becomes relative; the end moved to where the line to its start first meets the bar.
#include <gtest/gtest.h>

#include <vector>

#include "LeaderLinksSupport.h"
#include "display/RecordingDraw.h"

namespace leader_snapping_test {

using leader_links_test::LeaderLinksDrawing;
using leader_links_test::LeaderNodesOf;
using leader_links_test::LeaderSpec;
using scout_test::ExpectPoint;
using scout_test::ShapeVertex;

class LeaderSnapping : public LeaderLinksDrawing {};

// The offset from the bar point of the leader's bar to its end: a single cut's first point, a
// row's bar of the leader's index, the origin for a bar the row does not have. A leader to a
// bar-row dimension, to nothing, or without a point is left as it was.
TEST_F(LeaderSnapping, OffsetFromTheBarPoint) {
  const AcDbObjectId cut = addCut(straight_, AcGeMatrix3d::translation(AcGeVector3d(10, 20, 0)));
  const AcDbObjectId row = addRow(straight_, RowSystems(3));
  const AcDbObjectId dimension = appendToModelSpace(new MoShBarRowDimension());
  struct Case {
    const char* name;
    AcDbObjectId object;
    Adesk::Int32 index;
    bool withPoint;
    bool relative;
    AcGeVector3d offset;
  };
  const Case cases[] = {
      {"a single cut", cut, 0, true, true, {290, 30, 0}},
      {"a row's bar 2", row, 2, true, true, {300, -150, 0}},
      {"a bar beyond the row", row, 5, true, true, {300, 50, 0}},
      {"a bar-row dimension", dimension, 0, true, false, {}},
      {"no object", AcDbObjectId(), 0, true, false, {}},
      {"no point", cut, 0, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShRefLine leader;
    if (c.withPoint) {
      ASSERT_EQ(leader.appendPoint(AcGePoint3d(300, 50, 0)), Acad::eOk);
    }
    leader.setObjectId(c.object);
    leader.setIndex(c.index);
    leader.snapToCut();
    EXPECT_EQ(leader.isRelative(), c.relative);
    EXPECT_TRUE(leader.offset().isEqualTo(c.offset)) << leader.offset().x << " " << leader.offset().y;
    EXPECT_EQ(leader.endPoint(AcGePoint3d(1, 1, 0)),
              c.relative ? AcGePoint3d(1, 1, 0) + c.offset : (c.withPoint ? AcGePoint3d(300, 50, 0) : AcGePoint3d()));
  }
}

// Drawing a leader to a bar cut makes it relative; one to a bar-row dimension stays free of an
// offset however often it is drawn. Moving an end by index snaps the offset to the new end.
TEST_F(LeaderSnapping, DrawnAndMovedLeadersBecomeRelative) {
  const AcDbObjectId cut = addCut(straight_, AcGeMatrix3d::kIdentity);
  const AcDbObjectId dimension = appendToModelSpace(new MoShBarRowDimension());
  const AcDbObjectId description = addDescription({{cut, {300, 50, 0}}, {dimension, {10, 10, 0}}});
  WithNodes(description, [&](MoShBarDescription& d, MoShRefLineNodeArray& nodes) {
    for (int round = 0; round < 2; ++round) {
      cadhost::gi::RecordingDraw recording;
      int marker = 0;
      nodes.draw(recording.worldDraw(), d.layout(), false, d.position(), 5.0, marker);
      EXPECT_EQ(marker, 2);
      EXPECT_TRUE(nodes.leaderAt(0, 0)->isRelative());
      EXPECT_FALSE(nodes.leaderAt(0, 1)->isRelative());
    }
    EXPECT_TRUE(nodes.leaderAt(0, 0)->offset().isEqualTo(AcGeVector3d(300, 50, 0)));
    EXPECT_TRUE(nodes.setLeaderEnd(0, AcGePoint3d(400, -5, 0)));
    EXPECT_TRUE(nodes.leaderAt(0, 0)->offset().isEqualTo(AcGeVector3d(400, -5, 0)));
    EXPECT_TRUE(nodes.setLeaderEnd(1, AcGePoint3d(7, 7, 0)));
    EXPECT_FALSE(nodes.leaderAt(0, 1)->isRelative());
  });
}

// A V-shaped bar (0, 0), (100, 100), (200, 0): the line from the end towards the start meets
// it where it first comes to the bar from the start; the end stays when the line misses the
// bar or no crossing lies strictly nearer to the start than the end.
TEST_F(LeaderSnapping, EndMovedToWhereItFirstMeetsTheBar) {
  const AcDbObjectId vee = addCut(
      addShape(50, {ShapeVertex{{0, 0, 0}}, ShapeVertex{{100, 100, 0}}, ShapeVertex{{200, 0, 0}}}),
      AcGeMatrix3d::kIdentity);
  const AcDbObjectId row = addRow(straight_, RowSystems(3));
  struct Case {
    const char* name;
    AcDbObjectId object;
    Adesk::Int32 index;
    AcGePoint3d end;
    AcGePoint3d start;
    AcGePoint3d expected;
  };
  const Case cases[] = {
      {"two crossings", vee, 0, {-100, 50, 0}, {300, 50, 0}, {150, 50, 0}},
      {"two crossings, the other way", vee, 0, {300, 50, 0}, {-100, 50, 0}, {50, 50, 0}},
      {"no crossing", vee, 0, {250, 300, 0}, {300, 300, 0}, {250, 300, 0}},
      {"the line starts beyond the bar", vee, 0, {160, 50, 0}, {300, 50, 0}, {160, 50, 0}},
      {"the end on the bar: no crossing nearer", vee, 0, {150, 50, 0}, {300, 50, 0}, {150, 50, 0}},
      {"a row: only the leader's bar", row, 1, {500, -50, 0}, {500, 250, 0}, {500, 100, 0}},
      {"no object", AcDbObjectId(), 0, {-100, 50, 0}, {300, 50, 0}, {-100, 50, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShRefLine leader;
    ASSERT_EQ(leader.appendPoint(c.end), Acad::eOk);
    leader.setObjectId(c.object);
    leader.setIndex(c.index);
    leader.snapEndToBar(c.start);
    ExpectPoint(leader.pointAt(0), c.expected);
    EXPECT_FALSE(leader.isRelative()) << "the offset is not touched";
  }
}

}  // namespace leader_snapping_test
