// The grips, stretch and outline geometry of a bar description: the grip list, the bubble
// resized by its size grips (a circle, and each corner of a rectangle), the label rows moved
// together and one by one, the stretch that only the centre grip answers, an exception in a grip
// move, the centre snap, the extents, where a leader meets the bubble and the placement at a
// point on either side.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "db/AcDbExtents.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "interfaces/settings/FQDataItemingNet.h"

namespace description_grips_test {

using description_test::DescriptionTest;
using description_test::Leader;

constexpr double kTolerance = 1e-9;

void ExpectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class DescriptionGrips : public DescriptionTest {
 protected:
  // A description at (10, 20) with the mask row "&I" and literal label rows; mask height 2 and
  // factor 1.5 (radius 1.5), label height 1, gap 0.5; a rectangle 2 wide on each side.
  static std::unique_ptr<MoShBarDescription> described(const std::vector<const wchar_t*>& labels, bool circle = true) {
    auto d = std::make_unique<MoShBarDescription>();
    d->setCircleBubble(circle);
    FQDataItemingBar bar;
    bar.numberTextHeight = 2.0;
    bar.bubbleFactor = 1.5;
    bar.textHeight = 1.0;
    bar.labelGap = 0.5;
    bar.baseLineLength = 3.0;
    FQDataItemingNet net;
    net.autoBoxWidth = false;
    net.boxWidth = 4.0;
    net.sizeByFactor = true;
    net.bubbleFactor = 1.5;
    d->applyItemingSettings(&bar, &net);
    d->addMaskRow(L"&I");
    for (const wchar_t* label : labels) d->addLabelRow(label);
    d->setPosition(AcGePoint3d(10.0, 20.0, 0.0));
    return d;
  }
  static AcGePoint3dArray grips(const MoShBarDescription& d) {
    AcGePoint3dArray points;
    AcDbIntArray modes, ids;
    EXPECT_EQ(d.getGripPoints(points, modes, ids), Acad::eOk);
    return points;
  }
  static Acad::ErrorStatus moveGrip(MoShBarDescription& d, int grip, const AcGeVector3d& offset) {
    AcDbIntArray indices;
    indices.append(grip);
    return d.moveGripPointsAt(indices, offset);
  }
};

// Four size grips and the centre always; then the centre of the label rows and each row's
// centre, unless the description shows its bubble only.
TEST_F(DescriptionGrips, GripListOfBubbleAndLabelRows) {
  struct Case {
    const char* name;
    std::vector<const wchar_t*> labels;
    bool bubbleOnly;
    int count;
  };
  const Case cases[] = {
      {"bubble only", {L"AB", L"CD"}, true, 5},
      {"no label rows", {}, false, 5},
      {"one label row", {L"AB"}, false, 7},
      {"two label rows", {L"AB", L"CDEF"}, false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described(c.labels);
    d->setBubbleOnly(c.bubbleOnly);
    // Grips are asked of a description that was drawn: its bubble is fitted.
    d->layout(d->layout(), true);
    const AcGePoint3dArray points = grips(*d);
    ASSERT_EQ(points.length(), c.count);
    const double r = d->bubbleRadius();
    ExpectPoint(points[0], AcGePoint3d(10.0 + r, 20.0, 0.0));
    ExpectPoint(points[1], AcGePoint3d(10.0, 20.0 + r, 0.0));
    ExpectPoint(points[2], AcGePoint3d(10.0 - r, 20.0, 0.0));
    ExpectPoint(points[3], AcGePoint3d(10.0, 20.0 - r, 0.0));
    ExpectPoint(points[4], d->position());
    if (c.count <= 5) continue;
    // A row's grip is the middle of its text's box (measured raw, without pen-ups).
    AcDbExtents rows;
    for (int i = 0; i < static_cast<int>(c.labels.size()); ++i) {
      const AcGePoint2d size = d->textStyle().extents(c.labels[i], Adesk::kFalse, -1, Adesk::kTrue);
      const AcGePoint3d corner = d->layout().positionAt(1 + i);
      ExpectPoint(points[6 + i], corner + AcGeVector3d(size.x / 2.0, size.y / 2.0, 0.0));
      rows.addPoint(corner);
      rows.addPoint(corner + AcGeVector3d(size.x, size.y, 0.0));
    }
    ExpectPoint(points[5], rows.minPoint() + (rows.maxPoint() - rows.minPoint()) / 2.0);
  }
}

// A circle's size grip dragged sideways keeps the radius, dragged outward by 1 grows it by 1;
// afterwards the bubble keeps its size when the mask text height changes.
TEST_F(DescriptionGrips, CircleSizeGrip) {
  struct Case {
    const char* name;
    int grip;
    AcGeVector3d offset;
    double grows;
  };
  const Case cases[] = {
      {"grip 0 sideways", 0, AcGeVector3d(0.0, 1.0, 0.0), 0.0},
      {"grip 0 outward", 0, AcGeVector3d(1.0, 0.0, 0.0), 1.0},
      {"grip 1 outward and sideways", 1, AcGeVector3d(0.7, 1.0, 0.0), 1.0},
      {"grip 2 inward", 2, AcGeVector3d(0.5, 0.0, 0.0), -0.5},
      {"grip 3 outward", 3, AcGeVector3d(0.0, -1.0, 0.0), 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described({L"AB"});
    d->layout(d->layout(), true);
    const double radius = d->bubbleRadius();
    ASSERT_FALSE(d->fixedBubbleSize());
    EXPECT_EQ(moveGrip(*d, c.grip, c.offset), Acad::eOk);
    EXPECT_NEAR(d->bubbleRadius(), radius + c.grows, kTolerance);
    EXPECT_TRUE(d->fixedBubbleSize());
    EXPECT_EQ(d->position(), AcGePoint3d(10.0, 20.0, 0.0));
    FQDataItemingBar bar;
    bar.numberTextHeight = 7.0;
    d->readTextSettingsFrom(bar);
    d->updateTextStyle();
    d->layout(d->layout(), true);
    EXPECT_NEAR(d->bubbleRadius(), radius + c.grows, kTolerance);
  }
}

// Every corner of a rectangle dragged outward grows it (along the text direction the half
// width, across it the half height) and it stays centred on the insertion point.
TEST_F(DescriptionGrips, RectangleCornersDraggedOutwardGrowTheRectangle) {
  struct Case {
    int corner;
    double along;   // the drag along the text direction
    double across;  // and across it
    double width;   // the half width's change
    double height;  // the half height's change
  };
  const Case cases[] = {
      {0, -1.0, 0.0, 1.0, 0.0}, {1, 1.0, 0.0, 1.0, 0.0}, {2, 1.0, 0.0, 1.0, 0.0}, {3, -1.0, 0.0, 1.0, 0.0},
      {0, 0.0, -1.0, 0.0, 1.0}, {1, 0.0, -1.0, 0.0, 1.0}, {2, 0.0, 1.0, 0.0, 1.0}, {3, 0.0, 1.0, 0.0, 1.0},
      {0, 0.5, 0.5, -0.5, -0.5}, {2, -0.5, -0.5, -0.5, -0.5},
  };
  const AcGeVector3d along(0.6, 0.8, 0.0);
  const AcGeVector3d across(-0.8, 0.6, 0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.corner) + " along " + std::to_string(c.along) + " across " +
                 std::to_string(c.across));
    auto d = described({L"AB"}, false);
    ASSERT_EQ(d->setTextDirection(along), Acad::eOk);
    d->layout(d->layout(), true);
    const double width = d->rectHalfWidth();
    const double height = d->bubbleRadius();
    ASSERT_DOUBLE_EQ(width, 2.0);
    EXPECT_EQ(moveGrip(*d, c.corner, along * c.along + across * c.across), Acad::eOk);
    EXPECT_NEAR(d->rectHalfWidth(), width + c.width, kTolerance);
    EXPECT_NEAR(d->bubbleRadius(), height + c.height, kTolerance);
    EXPECT_TRUE(d->fixedBubbleSize());
    EXPECT_FALSE(d->autoWidth());
    // Still centred: opposite corners are symmetric about the insertion point.
    const AcGePoint3dArray points = grips(*d);
    ExpectPoint(points[0] + (points[2] - points[0]) / 2.0, d->position());
    ExpectPoint(points[1] + (points[3] - points[1]) / 2.0, d->position());
  }
}

// Grip 4 moves the whole description; grip 5 every label row; grips 6 and 7 one row each.
TEST_F(DescriptionGrips, CentreAndLabelRowGrips) {
  struct Case {
    const char* name;
    int grip;
    bool moved;             // the insertion point
    AcGeVector3d rows;      // the offset of the rows as a whole
    AcGeVector3d first;     // of the first label row
    AcGeVector3d second;    // of the second
  };
  const AcGeVector3d v(1.0, -2.0, 0.0);
  const AcGeVector3d none;
  const Case cases[] = {
      {"centre", 4, true, none, none, none},
      {"all label rows", 5, false, v, none, none},
      {"first label row", 6, false, none, v, none},
      {"second label row", 7, false, none, none, v},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described({L"AB", L"CD"});
    d->layout(d->layout(), true);
    const AcGePoint3d first = d->layout().positionAt(1);
    EXPECT_EQ(moveGrip(*d, c.grip, v), Acad::eOk);
    EXPECT_EQ(d->position(), c.moved ? AcGePoint3d(11.0, 18.0, 0.0) : AcGePoint3d(10.0, 20.0, 0.0));
    EXPECT_EQ(d->rows().offset(), c.rows);
    EXPECT_EQ(d->rowAt(1).offset(), c.first);
    EXPECT_EQ(d->rowAt(2).offset(), c.second);
    d->layout(d->layout(), true);
    ExpectPoint(d->layout().positionAt(1), first + v * (c.grip != 7 ? 1.0 : 0.0));
  }
}

// A stretch moves the description only when the centre grip is in the window.
TEST_F(DescriptionGrips, StretchAnswersOnlyTheCentreGrip) {
  struct Case {
    const char* name;
    std::vector<int> indices;
    Acad::ErrorStatus status;
    bool moved;
  };
  const Case cases[] = {
      {"centre", {4}, Acad::eOk, true},
      {"centre among others", {0, 4, 6}, Acad::eOk, true},
      {"label rows only", {5, 6}, Acad::eNotApplicable, false},
      {"size grip", {1}, Acad::eNotApplicable, false},
      {"nothing", {}, Acad::eNotApplicable, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described({L"AB"});
    d->layout(d->layout(), true);
    AcGePoint3dArray points;
    ASSERT_EQ(d->getStretchPoints(points), Acad::eOk);
    const AcGePoint3dArray gripList = grips(*d);
    ASSERT_EQ(points.length(), gripList.length());
    for (int i = 0; i < points.length(); ++i) EXPECT_EQ(points[i], gripList[i]) << "point " << i;
    AcDbIntArray indices;
    for (int index : c.indices) indices.append(index);
    const double radius = d->bubbleRadius();
    EXPECT_EQ(d->moveStretchPointsAt(indices, AcGeVector3d(3.0, 4.0, 0.0)), c.status);
    EXPECT_EQ(d->position(), c.moved ? AcGePoint3d(13.0, 24.0, 0.0) : AcGePoint3d(10.0, 20.0, 0.0));
    EXPECT_EQ(d->bubbleRadius(), radius);
    EXPECT_EQ(d->rows().offset(), AcGeVector3d());
  }
}

// An exception in a grip move is printed and the move answers 0.
class ThrowingDescription : public MoShBarDescription {
 public:
  Acad::ErrorStatus moveBubbleGrip(Adesk::Int32, const AcGeVector3d&) override { throw std::runtime_error("no grip"); }
};

TEST_F(DescriptionGrips, AnExceptionInAGripMoveIsPrinted) {
  ThrowingDescription d;
  d.addMaskRow(L"&I");
  EXPECT_EQ(moveGrip(d, 2, AcGeVector3d(1.0, 0.0, 0.0)), Acad::eOk);
  EXPECT_EQ(cadhost::ed::printedText(), L"Exception inmoveGripPointsAt...");
}

// The centre snap gives a circle's centre and nothing for a rectangle; other snaps are the
// description base's (one point per laid-out row).
TEST_F(DescriptionGrips, CentreSnap) {
  struct Case {
    const char* name;
    bool circle;
    AcDb::OsnapMode mode;
    int points;
  };
  const Case cases[] = {
      {"circle, centre", true, AcDb::kOsModeCen, 1},
      {"rectangle, centre", false, AcDb::kOsModeCen, 0},
      {"circle, end points", true, AcDb::kOsModeEnd, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described({L"AB"}, c.circle);
    d->layout(d->layout(), true);
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    static_cast<void>(d->getOsnapPoints(c.mode, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids));
    ASSERT_EQ(snaps.length(), c.points);
    if (c.mode == AcDb::kOsModeCen && c.points == 1) {
      EXPECT_EQ(snaps[0], d->position());
    }
  }
}

// The extents of the last layout: the bubble's box and the label rows' boxes; the leaders do
// not widen them.
TEST_F(DescriptionGrips, ExtentsHoldTheBubbleAndTheLabelRowsButNotTheLeaders) {
  struct Case {
    const char* name;
    bool circle;
    std::vector<const wchar_t*> labels;
    bool leader;
  };
  const Case cases[] = {
      {"circle", true, {}, false},
      {"rectangle", false, {}, false},
      {"circle and two rows", true, {L"AB", L"CDEFG"}, false},
      {"circle, a row and a far leader", true, {L"AB"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described(c.labels, c.circle);
    if (c.leader) d->addLeader(Leader(AcDbObjectId::kNull, AcGePoint3d(500.0, -300.0, 0.0)));
    d->layout(d->layout(), true);
    AcDbExtents extents;
    ASSERT_EQ(d->getGeomExtents(extents), Acad::eOk);
    AcDbExtents expected;
    const AcGePoint3dArray points = grips(*d);
    if (c.circle) {
      const double r = d->bubbleRadius();
      expected.addPoint(AcGePoint3d(10.0 - r, 20.0 - r, 0.0));
      expected.addPoint(AcGePoint3d(10.0 + r, 20.0 + r, 0.0));
    } else {
      for (int i = 0; i < 4; ++i) expected.addPoint(points[i]);
    }
    for (int i = 0; i < static_cast<int>(c.labels.size()); ++i) {
      const AcGePoint2d size = d->textStyle().extents(c.labels[i], Adesk::kTrue, -1, Adesk::kFalse);
      const AcGePoint3d corner = d->layout().positionAt(1 + i);
      expected.addPoint(corner);
      expected.addPoint(corner + AcGeVector3d(size.x, size.y, 0.0));
    }
    ExpectPoint(extents.minPoint(), expected.minPoint());
    ExpectPoint(extents.maxPoint(), expected.maxPoint());
  }
}

// Where a line from a point towards the centre meets the bubble's circle, and where a node's
// leaders start: on the outline without base lines, at the end of the node's base segment with
// them (the point itself for a node without one).
TEST_F(DescriptionGrips, BubbleIntersectionAndLeaderStart) {
  auto d = described({L"AB"});
  d->layout(d->layout(), true);
  const double r = d->bubbleRadius();
  struct Case {
    const char* name;
    AcGePoint3d point;
    AcGePoint3d intersection;
  };
  const Case cases[] = {
      {"from the right", AcGePoint3d(40.0, 20.0, 0.0), AcGePoint3d(10.0 + r, 20.0, 0.0)},
      {"from below", AcGePoint3d(10.0, -5.0, 0.0), AcGePoint3d(10.0, 20.0 - r, 0.0)},
      {"inside", AcGePoint3d(10.5, 20.0, 0.0), AcGePoint3d(10.0 + r, 20.0, 0.0)},
      {"the centre", AcGePoint3d(10.0, 20.0, 0.0), AcGePoint3d(10.0, 20.0, 0.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGePoint3d out;
    d->bubbleIntersection(c.point, out);
    ExpectPoint(out, c.intersection);
    d->setBaseLines(false);
    d->leaderStartPoint(c.point, out, 0);
    // The segment from an inner point to the centre does not reach the outline.
    const bool inside = c.point.distanceTo(d->position()) < r;
    ExpectPoint(out, inside ? c.point : c.intersection);
  }
  d->setBaseLines(true);
  d->layout(d->layout(), true);
  AcGePoint3d out;
  d->leaderStartPoint(AcGePoint3d(40.0, 20.0, 0.0), out, 1);
  ExpectPoint(out, d->layout().geometryAt(1)->endPoint());
  d->leaderStartPoint(AcGePoint3d(40.0, 20.0, 0.0), out, 2);
  ExpectPoint(out, AcGePoint3d(40.0, 20.0, 0.0));
}

// placeAt centres the layout's width on the point: the bubble left of it with the labels on
// the near side, right of it when they go to the far side.
TEST_F(DescriptionGrips, PlaceAtOnBothSides) {
  struct Case {
    const char* name;
    bool circle;
    AcGePoint3d leaderEnd;  // of the first leader, relative to the point
    bool farSide;
  };
  const Case cases[] = {
      {"circle, near side", true, AcGePoint3d(-60.0, 0.0, 0.0), false},
      {"circle, far side", true, AcGePoint3d(60.0, 0.0, 0.0), true},
      {"rectangle, near side", false, AcGePoint3d(-60.0, 0.0, 0.0), false},
  };
  const AcGePoint3d point(100.0, 50.0, 0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = described({L"ABCDEF"}, c.circle);
    made->addLeader(Leader(AcDbObjectId::kNull, point + c.leaderEnd.asVector()));
    made->setStateFlag(true);
    made->setBaseLines(true);
    const AcDbObjectId id = appendToModelSpace(made.release());
    OpenedObject<MoShBarDescription> d(id, AcDb::kForWrite);
    ASSERT_TRUE(d);
    double width = 0.0, height = 0.0;
    d->layoutSize(width, height);
    const double half = c.circle ? d->bubbleRadius() : d->rectHalfWidth();
    d->placeAt(point);
    EXPECT_EQ(d->labelsOnLeft(), c.farSide);
    const double x = c.farSide ? point.x + (width / 2.0 - half) : point.x - (width / 2.0 - half);
    ExpectPoint(d->position(), AcGePoint3d(x, point.y, 0.0));
  }
}

}  // namespace description_grips_test
