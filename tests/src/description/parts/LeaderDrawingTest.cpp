// Drawing leaders: the end marks of every kind against the recorded primitives (points, one
// marker for line and mark, the fill set for filled marks and restored), the circle's place by
// the length of the last segment, the mark of an attached and a free leader, the start of each
// leader at its node, and the node array's drawing with and without base segments.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/filer/DwgMemoryFiler.h"
#include "description/parts/MoShRefLineNodeArray.h"
#include "description/parts/StoreGeomAndText.h"
#include "display/RecordingDraw.h"

namespace leader_drawing_test {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;
using cadhost::gi::RecordingDraw;

void ExpectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

void ExpectPoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectPoint(actual[i], expected[i]);
  }
}

// A free leader (no object) through the points.
std::unique_ptr<MoShRefLine> FreeLeader(std::initializer_list<AcGePoint3d> points) {
  auto leader = std::make_unique<MoShRefLine>();
  for (const AcGePoint3d& point : points) EXPECT_EQ(leader->appendPoint(point), Acad::eOk);
  return leader;
}

// One primitive expected: its kind, points (circle: centre and radius) and whether it is filled.
struct Primitive {
  PrimitiveKind kind;
  std::vector<AcGePoint3d> points;
  double radius = 0.0;
  bool filled = false;
};

void ExpectPrimitives(const std::vector<RecordedPrimitive>& actual, const std::vector<Primitive>& expected,
                      Adesk::GsMarker marker) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    const Primitive& e = expected[i];
    EXPECT_EQ(actual[i].kind, e.kind);
    if (e.kind == PrimitiveKind::kCircle) {
      ASSERT_EQ(e.points.size(), 1u);
      ExpectPoint(actual[i].center, e.points[0]);
      EXPECT_NEAR(actual[i].radius, e.radius, 1e-9);
      EXPECT_TRUE(actual[i].normal.isEqualTo(AcGeVector3d::kZAxis));
    } else {
      ExpectPoints(actual[i].points, e.points);
    }
    EXPECT_EQ(actual[i].traits.fillType, e.filled ? kAcGiFillAlways : kAcGiFillNever);
    EXPECT_EQ(actual[i].traits.selectionMarker, marker);
  }
}

// A leader from (0, 0) to (10, 0), marks of size 2: every kind, and a kind that is none of them.
TEST(LeaderDrawing, EndMarksByKind) {
  const double s = 2.0 / std::numbers::sqrt2;  // each stroke's share along and across: 2 at 135 degrees
  const AcGePoint3d end(10, 0, 0), left(10 - s, s, 0), right(10 - s, -s, 0);
  const AcGePoint3d start(0, 0, 0);
  struct Case {
    Adesk::Int32 kind;
    std::vector<Primitive> primitives;
  };
  const Case cases[] = {
      {0, {{PrimitiveKind::kPolyline, {start, end}}}},
      {1, {{PrimitiveKind::kPolyline, {start, end}}, {PrimitiveKind::kPolyline, {end, left}}}},
      {2, {{PrimitiveKind::kPolyline, {start, end}}, {PrimitiveKind::kPolyline, {left, end, right}}}},
      {3, {{PrimitiveKind::kPolyline, {start, end}}, {PrimitiveKind::kPolygon, {left, end, right}, 0.0, true}}},
      {4, {{PrimitiveKind::kPolyline, {start, {9, 0, 0}}}, {PrimitiveKind::kCircle, {end}, 1.0}}},
      {5, {{PrimitiveKind::kPolyline, {start, {9, 0, 0}}}, {PrimitiveKind::kCircle, {end}, 1.0, true}}},
      {6, {{PrimitiveKind::kPolyline, {start, end}}}},
      {-1, {{PrimitiveKind::kPolyline, {start, end}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    RecordingDraw recording;
    std::unique_ptr<MoShRefLine> leader = FreeLeader({end});
    int marker = 6;
    leader->draw(recording.worldDraw(), /*attachedKind=*/0, c.kind, 2.0, start, marker);
    EXPECT_EQ(marker, 7);
    ExpectPrimitives(recording.primitives(), c.primitives, 7);
    EXPECT_EQ(recording.traits().fillType, kAcGiFillNever) << "the fill type is set back";
    for (const RecordedPrimitive& primitive : recording.primitives()) {
      if (primitive.kind == PrimitiveKind::kPolyline) {
        EXPECT_FALSE(primitive.hasNormal);
        EXPECT_EQ(primitive.baseMarker, -1);
      }
    }
  }
}

// A circle stops a long enough leader at its outline; after a last segment shorter than half the
// size the leader keeps its end and the circle lies beyond it. Only the last segment counts.
TEST(LeaderDrawing, CircleByTheLengthOfTheLastSegment) {
  struct Case {
    const char* name;
    std::initializer_list<AcGePoint3d> points;
    std::vector<AcGePoint3d> line;
    AcGePoint3d centre;
  };
  const Case cases[] = {
      {"last segment 10", {{10, 0, 0}}, {{0, 0, 0}, {9, 0, 0}}, {10, 0, 0}},
      {"last segment 0.5", {{0.5, 0, 0}}, {{0, 0, 0}, {0.5, 0, 0}}, {1.5, 0, 0}},
      {"last segment 1, exactly half", {{0, 1, 0}}, {{0, 0, 0}, {0, 0, 0}}, {0, 1, 0}},
      {"two points, last segment 0.5", {{10, 0, 0}, {10, 0.5, 0}}, {{0, 0, 0}, {10, 0, 0}, {10, 0.5, 0}}, {10, 1.5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDraw recording;
    std::unique_ptr<MoShRefLine> leader = FreeLeader(c.points);
    int marker = 0;
    leader->draw(recording.worldDraw(), 0, 4, 2.0, AcGePoint3d(0, 0, 0), marker);
    ASSERT_EQ(recording.primitives().size(), 2u);
    ExpectPoints(recording.primitives()[0].points, c.line);
    ExpectPoint(recording.primitives()[1].center, c.centre);
    EXPECT_NEAR(recording.primitives()[1].radius, 1.0, 1e-12);
  }
}

// Nothing to draw without a point: no primitive and the marker untouched.
TEST(LeaderDrawing, LeaderWithoutPointsDrawsNothing) {
  RecordingDraw recording;
  MoShRefLine leader;
  int marker = 3;
  leader.draw(recording.worldDraw(), 5, 5, 2.0, AcGePoint3d(1, 1, 0), marker);
  EXPECT_EQ(marker, 3);
  EXPECT_TRUE(recording.primitives().empty());
}

// With separate marks a leader just given its object draws the attached mark (a dot); the same
// leader written to DWG and read back is no longer attached and draws the free mark (a tick).
TEST(LeaderDrawing, AttachedAndFreeMarks) {
  AcDbDatabase database;
  MoShRefLineNodeArray nodes;
  ASSERT_EQ(nodes.setFreeMark(1), Acad::eOk);
  ASSERT_EQ(nodes.setAttachedMark(5), Acad::eOk);
  ASSERT_EQ(nodes.setMarkKind(2), Acad::eOk);
  ASSERT_EQ(nodes.setMarkSize(2.0), Acad::eOk);
  nodes.setSeparateMarks(true);
  nodes.appendNode(std::make_unique<MoShRefLineNode>());
  std::unique_ptr<MoShRefLine> leader = FreeLeader({{10, 0, 0}});
  leader->setObjectId(database.layerZero());  // an object that is no bar cut: nothing snaps
  nodes.nodeAt(0)->appendLeader(std::move(leader));

  const StoreGeomAndText layout;
  const auto markOf = [&](MoShRefLineNodeArray& drawn) {
    RecordingDraw recording;
    int marker = 0;
    drawn.draw(recording.worldDraw(), layout, false, AcGePoint3d(0, 0, 0), 0.0, marker);
    EXPECT_EQ(recording.primitives().size(), 2u);
    return recording.primitives().size() == 2 ? recording.primitives()[1].kind : PrimitiveKind::kText;
  };
  EXPECT_EQ(markOf(nodes), PrimitiveKind::kCircle);

  DwgMemoryFiler filer;
  ASSERT_EQ(nodes.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  MoShRefLineNodeArray read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  ASSERT_FALSE(read.nodeAt(0)->leaderAt(0).isAttached());
  EXPECT_EQ(markOf(read), PrimitiveKind::kPolyline);

  // Marks not separate: the one kind for both.
  read.setSeparateMarks(false);
  Adesk::Int32 attached = -1;
  Adesk::Int32 free = -1;
  read.nodeMarks(attached, free);
  EXPECT_EQ(attached, 2);
  EXPECT_EQ(free, 2);
}

// Where the leaders of a node start: at the node's point, at the centre for radius 0, on the
// circle towards the end (its height left out), and for an end on the centre at the circle's
// point on +X.
TEST(LeaderDrawing, StartPointsAtTheNode) {
  const double r = 2.0 / std::numbers::sqrt2;
  struct Case {
    const char* name;
    LeaderOrigin origin;
    AcGePoint3d end;
    AcGePoint3d start;
  };
  const Case cases[] = {
      {"a point", LeaderOrigin(AcGePoint3d(7, 8, 0)), {10, 10, 0}, {7, 8, 0}},
      {"radius 0", LeaderOrigin(AcGePoint3d(1, 1, 0), 0.0), {10, 10, 0}, {1, 1, 0}},
      {"on the circle", LeaderOrigin(AcGePoint3d(0, 0, 0), 2.0), {10, 10, 5}, {r, r, 0}},
      {"on the circle, behind", LeaderOrigin(AcGePoint3d(5, 5, 0), 2.0), {-5, 5, 0}, {3, 5, 0}},
      {"an end on the centre", LeaderOrigin(AcGePoint3d(3, 4, 0), 2.0), {3, 4, 0}, {5, 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShRefLineNode node;
    node.appendLeader(FreeLeader({c.end}));
    RecordingDraw recording;
    int marker = 0;
    node.draw(recording.worldDraw(), 0, 0, 2.0, c.origin, marker);
    ASSERT_EQ(recording.primitives().size(), 1u);
    ASSERT_EQ(recording.primitives()[0].points.size(), 2u);
    ExpectPoint(recording.primitives()[0].points[0], c.start);
  }
}

// The node array draws each present node's base segment under the current marker and then its
// leaders, one marker each across the nodes. With base lines on, a node's leaders start at the
// end of its base segment; a node without one starts them on the bubble.
TEST(LeaderDrawing, NodeArrayWithBaseSegments) {
  MoShRefLineNodeArray nodes;
  ASSERT_EQ(nodes.setMarkKind(0), Acad::eOk);
  nodes.appendNode(std::make_unique<MoShRefLineNode>());
  nodes.appendNode(nullptr);
  nodes.appendNode(std::make_unique<MoShRefLineNode>());
  nodes.nodeAt(0)->appendLeader(FreeLeader({{20, 0, 0}}));
  nodes.nodeAt(0)->appendLeader(FreeLeader({{20, 10, 0}}));
  nodes.nodeAt(2)->appendLeader(FreeLeader({{0, -20, 0}}));
  StoreGeomAndText layout;
  layout.setGeometryAt(0, std::make_unique<AcGeLineSeg3d>(AcGePoint3d(2, 0, 0), AcGePoint3d(6, 0, 0)));

  struct Case {
    const char* name;
    bool baseLines;
    std::vector<std::vector<AcGePoint3d>> polylines;
    std::vector<Adesk::GsMarker> markers;
  };
  const Case cases[] = {
      {"base lines on",
       true,
       {{{2, 0, 0}, {6, 0, 0}}, {{6, 0, 0}, {20, 0, 0}}, {{6, 0, 0}, {20, 10, 0}}, {{0, -1, 0}, {0, -20, 0}}},
       {-1, 11, 12, 13}},
      {"base lines off",
       false,
       {{{2, 0, 0}, {6, 0, 0}}, {{1, 0, 0}, {20, 0, 0}}, {{2 / std::sqrt(5.0), 1 / std::sqrt(5.0), 0}, {20, 10, 0}},
        {{0, -1, 0}, {0, -20, 0}}},
       {-1, 11, 12, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDraw recording;
    int marker = 10;
    nodes.draw(recording.worldDraw(), layout, c.baseLines, AcGePoint3d(0, 0, 0), 1.0, marker);
    EXPECT_EQ(marker, 13);
    ASSERT_EQ(recording.primitives().size(), c.polylines.size());
    for (std::size_t i = 0; i < c.polylines.size(); ++i) {
      SCOPED_TRACE(i);
      ExpectPoints(recording.primitives()[i].points, c.polylines[i]);
      EXPECT_EQ(recording.primitives()[i].traits.selectionMarker, c.markers[i]);
    }
  }
}

// What the grips of the leaders are made of: the end, then the second point, the node's start
// with base lines on, or where the line to the bubble centre meets the bubble.
class FixedBubble : public LeaderOwner {
 public:
  explicit FixedBubble(bool baseLines) : baseLines_(baseLines) {}
  bool leadersFromBaseLines() const override { return baseLines_; }
  void bubbleIntersection(const AcGePoint3d& point, AcGePoint3d& out) const override {
    out = AcGePoint3d(point.x / 10.0, point.y / 10.0, 0.0);
  }

 private:
  bool baseLines_;
};

TEST(LeaderDrawing, GripSegments) {
  MoShRefLineNodeArray nodes;
  nodes.appendNode(std::make_unique<MoShRefLineNode>());
  nodes.appendNode(nullptr);
  nodes.appendNode(std::make_unique<MoShRefLineNode>());
  nodes.nodeAt(0)->appendLeader(FreeLeader({{20, 0, 0}}));
  nodes.nodeAt(0)->appendLeader(FreeLeader({}));
  nodes.nodeAt(0)->appendLeader(FreeLeader({{30, 30, 0}, {40, 40, 0}}));
  nodes.nodeAt(2)->appendLeader(FreeLeader({{0, -20, 0}}));
  StoreGeomAndText layout;
  layout.setGeometryAt(0, std::make_unique<AcGeLineSeg3d>(AcGePoint3d(2, 0, 0), AcGePoint3d(6, 0, 0)));
  struct Case {
    bool baseLines;
    std::vector<AcGePoint3d> list;
  };
  const Case cases[] = {
      {true, {{20, 0, 0}, {6, 0, 0}, {30, 30, 0}, {40, 40, 0}, {0, -20, 0}, {0, 0, 0}}},
      {false, {{20, 0, 0}, {2, 0, 0}, {30, 30, 0}, {40, 40, 0}, {0, -20, 0}, {0, -2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baseLines);
    AcGePoint3dArray list;
    nodes.leaderSegments(list, layout, FixedBubble(c.baseLines));
    ExpectPoints(std::vector<AcGePoint3d>(list.begin(), list.end()), c.list);
  }
}

// Moving a leader end by its running index over the nodes, and the last point of the last leader.
TEST(LeaderDrawing, LeaderEndsByIndex) {
  const auto fill = [](MoShRefLineNodeArray& nodes) {
    nodes.appendNode(std::make_unique<MoShRefLineNode>());
    nodes.appendNode(nullptr);
    nodes.appendNode(std::make_unique<MoShRefLineNode>());
    nodes.nodeAt(0)->appendLeader(FreeLeader({{1, 0, 0}}));
    nodes.nodeAt(2)->appendLeader(FreeLeader({{2, 0, 0}, {3, 0, 0}}));
  };
  const AcGePoint3d p(9, 9, 0);
  struct Case {
    int index;
    bool set;
    AcGePoint3d first;
    AcGePoint3d second;
  };
  const Case cases[] = {{0, true, p, {2, 0, 0}}, {1, true, {1, 0, 0}, p}, {2, false, {1, 0, 0}, {2, 0, 0}},
                        {-1, false, {1, 0, 0}, {2, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    MoShRefLineNodeArray nodes;
    fill(nodes);
    EXPECT_EQ(nodes.setLeaderEnd(c.index, p), c.set);
    ExpectPoint(nodes.leaderAt(0, 0)->pointAt(0), c.first);
    ExpectPoint(nodes.leaderAt(2, 0)->pointAt(0), c.second);
    ExpectPoint(nodes.leaderAt(2, 0)->pointAt(1), {3, 0, 0});
  }

  MoShRefLineNodeArray nodes;
  fill(nodes);
  EXPECT_TRUE(nodes.setLastLeaderEnd(p));
  ExpectPoint(nodes.leaderAt(2, 0)->pointAt(1), p);
  ExpectPoint(nodes.leaderAt(2, 0)->pointAt(0), {2, 0, 0});
  nodes.appendNode(std::make_unique<MoShRefLineNode>());
  EXPECT_FALSE(nodes.setLastLeaderEnd(p)) << "the last present node has no leader";
  MoShRefLineNodeArray pointless;
  pointless.appendNode(std::make_unique<MoShRefLineNode>());
  pointless.nodeAt(0)->appendLeader(FreeLeader({}));
  EXPECT_FALSE(pointless.setLastLeaderEnd(p));
  EXPECT_FALSE(MoShRefLineNodeArray().setLastLeaderEnd(p));
}

}  // namespace leader_drawing_test
