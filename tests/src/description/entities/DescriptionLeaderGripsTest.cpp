// The leader grips of a bar description with real bar cuts: one grip per leader at the middle of
// its last stretch after the label rows' grips, and the leader slide: along a lying bar (the
// description moving with the end, a longer leader's inner points staying), on an end-on bar,
// and onto the run of a bar-row dimension (crossing it, crossing only its line, parallel).
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

#include "src/description/parts/LeaderLinksSupport.h"

namespace description_leader_grips_test {

using leader_links_test::RunDimension;
using scout_test::ExpectPoint;

class DescriptionLeaderGrips : public scout_test::ScoutDrawing {
 protected:
  // A description at `at` with the mask row "&I", the label rows given and node 0 holding a
  // leader per point list (its object and bar index 0), node 1 the leaders of `second`.
  static std::unique_ptr<MoShBarDescription> described(const AcGePoint3d& at, const std::vector<const wchar_t*>& labels,
                                                       AcDbObjectId object,
                                                       const std::vector<std::vector<AcGePoint3d>>& first,
                                                       const std::vector<std::vector<AcGePoint3d>>& second = {}) {
    auto d = std::make_unique<MoShBarDescription>();
    d->addMaskRow(L"&I");
    for (const wchar_t* label : labels) d->addLabelRow(label);
    d->setPosition(at);
    for (const auto* leaders : {&first, &second}) {
      if (leaders->empty()) continue;
      auto node = std::make_unique<MoShRefLineNode>();
      for (const std::vector<AcGePoint3d>& points : *leaders) {
        auto leader = std::make_unique<MoShRefLine>();
        for (const AcGePoint3d& point : points) EXPECT_EQ(leader->appendPoint(point), Acad::eOk);
        leader->setObjectId(object);
        node->appendLeader(std::move(leader));
      }
      d->appendNode(std::move(node));
    }
    return d;
  }
  static AcGePoint3dArray grips(const MoShBarDescription& d) {
    AcGePoint3dArray points;
    AcDbIntArray modes, ids;
    EXPECT_EQ(d.getGripPoints(points, modes, ids), Acad::eOk);
    return points;
  }
  // Drags grip `grip` of the description in the drawing by `offset`.
  static void drag(AcDbObjectId id, int grip, const AcGeVector3d& offset) {
    OpenedObject<MoShBarDescription> d(id, AcDb::kForWrite);
    ASSERT_TRUE(d);
    AcDbIntArray indices;
    indices.append(grip);
    EXPECT_EQ(d->moveGripPointsAt(indices, offset), Acad::eOk);
  }
};

// Two label rows and three leaders (two in node 0, one in node 1): 4 + 1 + 1 + 2 + 3 = 11
// grips, the leaders' at the middle between each end and where its node starts it; without
// label rows the first leader's grip is grip 5.
TEST_F(DescriptionLeaderGrips, OneGripPerLeaderAfterTheRows) {
  struct Case {
    const char* name;
    std::vector<const wchar_t*> labels;
    bool baseLines;
    int firstLeaderGrip;
  };
  const Case cases[] = {
      {"two label rows", {L"AB", L"CD"}, false, 8},
      {"two label rows, base lines", {L"AB", L"CD"}, true, 8},
      {"no label rows", {}, false, 5},
  };
  const std::vector<std::vector<AcGePoint3d>> first = {{AcGePoint3d(300.0, 100.0, 0.0)},
                                                       {AcGePoint3d(300.0, -100.0, 0.0), AcGePoint3d(250.0, 0.0, 0.0)}};
  const std::vector<std::vector<AcGePoint3d>> second = {{AcGePoint3d(-300.0, 0.0, 0.0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described(AcGePoint3d(), c.labels, AcDbObjectId::kNull, first, second);
    d->setBaseLines(c.baseLines);
    d->layout(d->layout(), true);
    const AcGePoint3dArray points = grips(*d);
    ASSERT_EQ(points.length(), c.firstLeaderGrip + 3);
    // A one-point leader's stretch ends where its node starts it.
    auto startOf = [&](const AcGePoint3d& end, int node) {
      AcGePoint3d start;
      if (c.baseLines) return d->layout().geometryAt(node)->endPoint();
      d->bubbleIntersection(end, start);
      return start;
    };
    const AcGePoint3d ends[3] = {first[0][0], first[1][0], second[0][0]};
    const AcGePoint3d seconds[3] = {startOf(ends[0], 0), first[1][1], startOf(ends[2], 1)};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      ExpectPoint(points[c.firstLeaderGrip + i], ends[i] + (seconds[i] - ends[i]) / 2.0);
    }
  }
}

// A leader grip dragged across a lying bar lands its end on the bar at the point nearest to the
// dragged end, and the description moves by as much; a longer leader keeps its inner points.
// On a bar seen end-on the end stays on its one point and nothing moves.
TEST_F(DescriptionLeaderGrips, LeaderSlidesAlongItsBar) {
  const AcGeMatrix3d endOn = AcGeMatrix3d::translation(AcGeVector3d(30.0, 40.0, 0.0)) *
                             AcGeMatrix3d::rotation(-std::numbers::pi / 2.0, AcGeVector3d::kYAxis);
  struct Case {
    const char* name;
    bool endOn;
    std::vector<AcGePoint3d> leader;
    AcGeVector3d drag;
    AcGePoint3d end;  // the leader's end afterwards
  };
  const Case cases[] = {
      {"lying bar, one-point leader", false, {AcGePoint3d(300.0, 0.0, 0.0)}, AcGeVector3d(50.0, 30.0, 0.0),
       AcGePoint3d(350.0, 0.0, 0.0)},
      {"lying bar, two-point leader", false, {AcGePoint3d(300.0, 0.0, 0.0), AcGePoint3d(300.0, 200.0, 0.0)},
       AcGeVector3d(-120.0, -40.0, 0.0), AcGePoint3d(180.0, 0.0, 0.0)},
      {"end-on bar", true, {AcGePoint3d(30.0, 40.0, 0.0)}, AcGeVector3d(100.0, -20.0, 0.0),
       AcGePoint3d(30.0, 40.0, 0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addCut(straight_, c.endOn ? endOn : AcGeMatrix3d::kIdentity);
    if (c.endOn) {
      OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      BarCutTestAccess::lineMode(*opened) = 0;
      BarCutTestAccess::crossingPoints(*opened) = AcGePoint3dArray();
      BarCutTestAccess::crossingPoints(*opened).append(AcGePoint3d(30.0, 40.0, 0.0));
    }
    const AcGePoint3d at(500.0, 400.0, 0.0);
    const AcDbObjectId id = appendToModelSpace(described(at, {}, cut, {c.leader}).release());
    drag(id, 5, c.drag);
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    const MoShRefLine* leader = d->leaderAt(0, 0);
    ASSERT_NE(leader, nullptr);
    ASSERT_EQ(leader->pointCount(), static_cast<int>(c.leader.size()));
    ExpectPoint(leader->pointAt(0), c.end);
    for (std::size_t i = 1; i < c.leader.size(); ++i) ExpectPoint(leader->pointAt(static_cast<int>(i)), c.leader[i]);
    ExpectPoint(d->position(), at + (c.end - c.leader[0]));
    EXPECT_TRUE(leader->isRelative()) << "the end is tied to its bar again";
  }
}

// A leader grip of a leader on a bar-row dimension: the end lands where the dragged leader line
// crosses the run's segment, or on the nearer run end when it crosses only the run's line, and
// nothing moves when it runs parallel to the run. The run is positions 1 to 3: (100, -10) to
// (300, -10).
TEST_F(DescriptionLeaderGrips, LeaderSlidesOntoTheRunOfItsDimension) {
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> leader;
    AcGeVector3d drag;
    AcGePoint3d end;
  };
  const Case cases[] = {
      {"crossing the run", {AcGePoint3d(200.0, -10.0, 0.0)}, AcGeVector3d(50.0, 20.0, 0.0),
       AcGePoint3d(250.0, -10.0, 0.0)},
      {"crossing its line beyond the end", {AcGePoint3d(200.0, -10.0, 0.0)}, AcGeVector3d(160.0, 0.0, 0.0),
       AcGePoint3d(300.0, -10.0, 0.0)},
      {"crossing its line before the start", {AcGePoint3d(200.0, -10.0, 0.0)}, AcGeVector3d(-180.0, 5.0, 0.0),
       AcGePoint3d(100.0, -10.0, 0.0)},
      {"parallel", {AcGePoint3d(200.0, 0.0, 0.0), AcGePoint3d(400.0, 0.0, 0.0)}, AcGeVector3d(30.0, -5.0, 0.0),
       AcGePoint3d(200.0, 0.0, 0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId dimension = appendToModelSpace(new RunDimension());
    const AcGePoint3d at(200.0, 300.0, 0.0);
    auto made = described(at, {}, dimension, {c.leader});
    made->setXrecordValues(1, 3);
    const AcDbObjectId id = appendToModelSpace(made.release());
    drag(id, 5, c.drag);
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    const MoShRefLine* leader = d->leaderAt(0, 0);
    ASSERT_NE(leader, nullptr);
    ExpectPoint(leader->pointAt(0), c.end);
    ExpectPoint(d->position(), at + (c.end - c.leader[0]));
    EXPECT_FALSE(leader->isRelative()) << "a leader to a dimension is never tied";
  }
}

// A leader that does not exist: 3 and nothing changes; one whose object does not open: its
// open status.
TEST_F(DescriptionLeaderGrips, LeaderSlideOfNoLeaderOrAnUnopenableObject) {
  const AcDbObjectId cut = addCut(straight_, AcGeMatrix3d::kIdentity);
  auto d = described(AcGePoint3d(5.0, 6.0, 0.0), {}, cut, {{AcGePoint3d(300.0, 0.0, 0.0)}});
  EXPECT_EQ(d->moveLeaderGrip(1, AcGeVector3d(1.0, 0.0, 0.0)), Acad::eInvalidInput);
  EXPECT_EQ(d->moveLeaderGrip(-1, AcGeVector3d(1.0, 0.0, 0.0)), Acad::eInvalidInput);
  {
    OpenedObject<MoRcBarCut> held(cut, AcDb::kForWrite);
    ASSERT_TRUE(held);
    EXPECT_EQ(d->moveLeaderGrip(0, AcGeVector3d(1.0, 0.0, 0.0)), Acad::eWasOpenForWrite);
  }
  EXPECT_EQ(d->position(), AcGePoint3d(5.0, 6.0, 0.0));
  EXPECT_EQ(d->leaderAt(0, 0)->pointAt(0), AcGePoint3d(300.0, 0.0, 0.0));
}

}  // namespace description_leader_grips_test
