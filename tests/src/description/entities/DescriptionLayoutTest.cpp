// The layout of a bar description: the text direction turned back at the half turn for good,
// the mask rows about the bubble centre, the bubble fitted to them, the label rows on the near
// or far side and their heights for one and two rows, the base segments' side, a label that
// expands to nothing, the row limits, clearRows keeping the mask texts, and layoutSize.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "db/AcDbExtents.h"
#include "db/entities/AcDbText.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "interfaces/settings/FQDataItemingNet.h"

namespace description_layout_test {

using description_test::DescriptionTest;
using description_test::Leader;

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr double kTolerance = 1e-9;

// The direction at `degrees` about Z.
AcGeVector3d Direction(double degrees) {
  return AcGeVector3d::kXAxis.rotatedBy(degrees * kDegree, AcGeVector3d::kZAxis);
}

double DegreesOf(const AcGeVector3d& direction) {
  double angle = std::atan2(direction.y, direction.x) / kDegree;
  return angle < 0.0 ? angle + 360.0 : angle;
}

// How far apart two angles in degrees are, the full turn folded out.
double DegreesApart(double a, double b) {
  const double apart = std::fmod(std::fabs(a - b), 360.0);
  return std::min(apart, 360.0 - apart);
}

AcGePoint3d Turned(const AcGePoint3d& point, double degrees, const AcGePoint3d& about) {
  AcGePoint3d turned = point;
  return turned.rotateBy(degrees * kDegree, AcGeVector3d::kZAxis, about);
}

void ExpectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class DescriptionLayout : public DescriptionTest {
 protected:
  // Round sizes in drawing units: a mask height of 2 and a bubble of factor 1.5 (radius 1.5), a
  // label height of 1, a gap of 0.5 and base segments of 3.
  static void applySizes(MoShBarDescription& d) {
    FQDataItemingBar bar;
    bar.numberTextHeight = 2.0;
    bar.bubbleFactor = 1.5;
    bar.textHeight = 1.0;
    bar.labelGap = 0.5;
    bar.baseLineLength = 3.0;
    d.applyItemingSettings(&bar, nullptr);
    d.updateTextStyle();
  }
  // A circle description at `centre` with a mask row "&I" (a literal text when there is no
  // object) and the label masks given (literal texts), without leaders.
  std::unique_ptr<MoShBarDescription> described(const AcGePoint3d& centre, const std::vector<const wchar_t*>& labels) {
    auto d = std::make_unique<MoShBarDescription>();
    applySizes(*d);
    d->addMaskRow(L"&I");
    for (const wchar_t* label : labels) d->addLabelRow(label);
    d->setPosition(centre);
    return d;
  }
  static double widthOf(const MoShBarDescription& d, const wchar_t* text) {
    return d.textStyle().extents(text, Adesk::kTrue, -1, Adesk::kFalse).x;
  }
};

// A direction at or past the half turn is turned back at the next layout and stays turned.
TEST_F(DescriptionLayout, TextDirectionAtOrPastTheHalfTurnIsTurnedBackForGood) {
  struct Case {
    double degrees;
    double after;
  };
  const Case cases[] = {{200.0, 20.0}, {180.0, 0.0}, {179.0, 179.0}, {150.0, 150.0}, {359.0, 179.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    auto d = described(AcGePoint3d(), {L"AB"});
    ASSERT_EQ(d->setTextDirection(Direction(c.degrees)), Acad::eOk);
    d->layout(d->layout(), true);
    EXPECT_NEAR(DegreesApart(DegreesOf(d->textDirection()), c.after), 0.0, 1e-9);
    d->layout(d->layout(), true);
    EXPECT_NEAR(DegreesApart(DegreesOf(d->textDirection()), c.after), 0.0, 1e-9);
  }
}

// The layout writes the entity open only for read: a drawn description keeps its turned
// direction when it is opened again.
TEST_F(DescriptionLayout, TheLayoutWritesTheEntityOpenForRead) {
  auto made = described(AcGePoint3d(4.0, 5.0, 0.0), {L"AB"});
  ASSERT_EQ(made->setTextDirection(Direction(200.0)), Acad::eOk);
  const AcDbObjectId id = appendToModelSpace(made.release());
  {
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->relayout());
  }
  OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
  ASSERT_TRUE(d);
  EXPECT_NEAR(DegreesOf(d->textDirection()), 20.0, 1e-9);
  EXPECT_EQ(d->layout().stringCount(), 2);
}

// Label rows on the near side at 30 degrees and, turned over, at 150 degrees, for one and
// two rows: before the turn the first row starts at O.x + r + gap (+ W when turned over), and
// the rows' baselines lie as the table says, in label heights above the centre.
TEST_F(DescriptionLayout, LabelRowsNearSideForOneAndTwoRows) {
  struct Case {
    const char* name;
    double degrees;
    std::vector<const wchar_t*> labels;
    std::vector<double> heights;  // of each row's baseline above the centre, before the turn
    bool widthAdded;
  };
  const Case cases[] = {
      {"30 degrees, one row", 30.0, {L"AB"}, {-0.5}, false},
      {"30 degrees, two rows", 30.0, {L"AB", L"CDE"}, {0.5, -1.0}, false},
      {"150 degrees, one row", 150.0, {L"AB"}, {0.5}, true},
      {"150 degrees, two rows", 150.0, {L"AB", L"CDE"}, {1.5, -1.0}, true},
  };
  const AcGePoint3d centre(10.0, 20.0, 0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described(centre, c.labels);
    ASSERT_EQ(d->setTextDirection(Direction(c.degrees)), Acad::eOk);
    d->layout(d->layout(), true);
    EXPECT_FALSE(d->labelsOnLeft());
    const StoreGeomAndText& store = d->layout();
    ASSERT_EQ(store.stringCount(), 1 + static_cast<int>(c.labels.size()));
    const double size = d->textStyle().textSize();
    ASSERT_DOUBLE_EQ(size, 1.0);
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(*store.stringAt(1 + static_cast<int>(i)), c.labels[i]);
      const double x = centre.x + d->bubbleRadius() + d->labelGap() + (c.widthAdded ? widthOf(*d, c.labels[i]) : 0.0);
      ExpectPoint(store.positionAt(1 + static_cast<int>(i)),
                  Turned(AcGePoint3d(x, centre.y + c.heights[i] * size, 0.0), c.degrees, centre));
    }
  }
}

// The side of the label rows follows the leader angle (from the first leader's end towards the
// nearer base-segment end, or the nearer crossing of the bubble without base lines) only while
// the state flag is set: a leader from the right (the text direction's side) sends them to the
// left. Without nodes, or with the flag off, the rows stay on the near side. The far-side pass then puts the base segment of node 0
// on the side away from the labels.
TEST_F(DescriptionLayout, LabelsGoToTheFarSideOnlyForALeaderThatComesFromThere) {
  struct Case {
    const char* name;
    bool leader;
    AcGePoint3d end;
    bool stateFlag;
    bool baseLines;
    bool onLeft;
  };
  const Case cases[] = {
      {"leader from the left", true, AcGePoint3d(-40.0, 20.0, 0.0), true, true, false},
      {"leader from the right", true, AcGePoint3d(40.0, 20.0, 0.0), true, true, true},
      {"leader from the right, no base lines", true, AcGePoint3d(40.0, 22.0, 0.0), true, false, true},
      {"leader from the right, state flag off", true, AcGePoint3d(40.0, 20.0, 0.0), false, true, false},
      {"no nodes", false, AcGePoint3d(), true, true, false},
  };
  const AcGePoint3d centre(10.0, 20.0, 0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described(centre, {L"AB"});
    if (c.leader) d->addLeader(Leader(AcDbObjectId::kNull, c.end));
    d->setStateFlag(c.stateFlag);
    d->setBaseLines(c.baseLines);
    d->layout(d->layout(), true);
    EXPECT_EQ(d->labelsOnLeft(), c.onLeft);
    const double width = widthOf(*d, L"AB");
    const double near = centre.x + d->bubbleRadius() + d->labelGap();
    const double far = centre.x - d->bubbleRadius() - d->labelGap() - width;
    EXPECT_NEAR(d->layout().positionAt(1).x, c.onLeft ? far : near, kTolerance);
    // The far-side pass: node 0's base segment starts on the side away from the labels.
    ASSERT_EQ(d->layout().geometryCount(), 2);
    const double start = d->layout().geometryAt(0)->startPoint().x;
    EXPECT_NEAR(start, c.onLeft ? centre.x + d->bubbleRadius() : centre.x - d->bubbleRadius(), kTolerance);
    EXPECT_EQ(d->baseSide(), !c.onLeft);
  }
}

// Vertical base segments take no far-side pass: with the state flag off the side stays as it
// was; horizontal ones, with a first label row of text, take the side away from the labels.
TEST_F(DescriptionLayout, StateFlagOffLeavesTheSideToTheFarSidePass) {
  struct Case {
    const char* name;
    bool vertical;
    const wchar_t* label;
    bool baseSide;
  };
  const Case cases[] = {
      {"horizontal", false, L"AB", true},
      {"vertical", true, L"AB", false},
      {"horizontal, empty label", false, L"", false},
  };
  const AcGePoint3d centre(10.0, 20.0, 0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described(centre, {c.label});
    d->addLeader(Leader(AcDbObjectId::kNull, AcGePoint3d(-40.0, 20.0, 0.0)));
    d->setStateFlag(false);
    d->setVerticalBaseLines(c.vertical);
    d->layout(d->layout(), true);
    EXPECT_FALSE(d->labelsOnLeft());
    EXPECT_EQ(d->baseSide(), c.baseSide);
    const AcGeLineSeg3d* first = d->layout().geometryAt(0);
    const AcGePoint3d start =
        c.vertical ? AcGePoint3d(centre.x, centre.y + d->bubbleRadius(), 0.0)
                   : AcGePoint3d(centre.x + (c.baseSide ? -1.0 : 1.0) * d->bubbleRadius(), centre.y, 0.0);
    ExpectPoint(first->startPoint(), start);
    EXPECT_NEAR(first->length(), d->baseSegmentLength(), kTolerance);
  }
}

// One mask row is centred on the bubble centre; of two, the first lies 0.5 H above and the
// second H below (H both rows' heights), turned with the text and 0.5 H lower in the other
// order when the text reads the other way.
TEST_F(DescriptionLayout, MaskRowsAboutTheBubbleCentre) {
  struct Case {
    const char* name;
    double degrees;
    int rows;
    std::vector<double> heights;  // in H above the centre, before the turn
  };
  const Case cases[] = {
      {"one row", 40.0, 1, {0.0}},
      {"two rows", 40.0, 2, {0.5, -1.0}},
      {"two rows turned over", 130.0, 2, {1.5, -1.0}},
  };
  const AcGePoint3d centre(-3.0, 7.0, 0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described(centre, {});
    if (c.rows == 2) d->addMaskRow(L"X");
    ASSERT_EQ(d->setTextDirection(Direction(c.degrees)), Acad::eOk);
    d->layout(d->layout(), true);
    ASSERT_EQ(d->layout().stringCount(), c.rows);
    double height = 0.0;
    for (int i = 0; i < c.rows; ++i) {
      height += d->maskTextStyle().extents(d->layout().stringAt(i)->c_str(), Adesk::kTrue, -1, Adesk::kFalse).y;
    }
    for (int i = 0; i < c.rows; ++i) {
      SCOPED_TRACE(i);
      const AcGePoint3d expected = Turned(AcGePoint3d(centre.x, centre.y + c.heights[i] * height, 0.0), c.degrees, centre);
      ExpectPoint(d->layout().positionAt(i), expected);
      EXPECT_EQ(d->maskTextAt(i)->alignmentPoint(), d->layout().positionAt(i));
      EXPECT_STREQ(d->maskTextAt(i)->textStringConst(), d->layout().stringAt(i)->c_str());
    }
  }
}

// The bubble is fitted unless its size is fixed; a rectangle of automatic width gets its width
// from the widest mask text even with a fixed size.
TEST_F(DescriptionLayout, TheBubbleIsFittedToTheMaskRows) {
  struct Case {
    const char* name;
    bool circle;
    bool fixed;
    bool autoWidth;
    double radius;  // NaN: as before
    bool widthFitted;
  };
  const double before = std::nan("");
  const Case cases[] = {
      {"circle", true, false, false, 0.00375, false},
      {"fixed circle", true, true, false, before, false},
      {"rectangle of automatic width, fixed", false, true, true, before, true},
      {"rectangle of automatic width", false, false, true, 0.00375, true},
      {"rectangle of fixed width", false, false, false, 0.00375, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShBarDescription d;
    d.setCircleBubble(c.circle);
    FQDataItemingBar bar;
    bar.numberTextHeight = 0.005;
    bar.bubbleFactor = 1.5;
    bar.bubbleSizeMode = c.circle && c.fixed ? FQDataItemingBar::kFixedBubbleDiameter : 0;
    bar.bubbleDiameter = 0.02;
    FQDataItemingNet net;
    net.autoBoxWidth = c.autoWidth;
    net.sizeByFactor = !c.fixed;
    net.bubbleFactor = 1.5;
    net.boxHeight = 0.02;
    net.boxWidth = 0.03;
    d.applyItemingSettings(&bar, &net);
    d.updateTextStyle();
    ASSERT_DOUBLE_EQ(d.numberSizeVector().length(), 0.005);
    ASSERT_EQ(d.fixedBubbleSize(), c.fixed);
    d.addMaskRow(L"AB");
    d.addMaskRow(L"ABCD");
    const double radiusBefore = d.bubbleRadius();
    const double halfWidthBefore = d.rectHalfWidth();
    d.layout(d.layout(), true);
    EXPECT_DOUBLE_EQ(d.bubbleRadius(), std::isnan(c.radius) ? radiusBefore : c.radius);
    const double widest = d.maskTextStyle().extents(L"ABCD", Adesk::kTrue, -1, Adesk::kFalse).x;
    EXPECT_DOUBLE_EQ(d.rectHalfWidth(), c.widthFitted ? widest * 1.1 / 2.0 : halfWidthBefore);
  }
}

// A label row without text leaves no entry: the store holds fewer strings than rows, and the
// row after it takes the next place.
TEST_F(DescriptionLayout, ALabelThatExpandsToNothingLeavesNoEntry) {
  auto d = described(AcGePoint3d(), {nullptr, L"CD"});
  d->layout(d->layout(), true);
  EXPECT_EQ(d->rowCount(), 3);
  ASSERT_EQ(d->layout().stringCount(), 2);
  EXPECT_EQ(*d->layout().stringAt(1), L"CD");
  EXPECT_EQ(d->layout().positionCount(), 2);
}

// A third mask row or label row is refused and changes nothing; clearRows keeps the mask text
// entities, and a mask row added afterwards is served by the first of them again.
TEST_F(DescriptionLayout, RowLimitsAndClearRows) {
  auto d = described(AcGePoint3d(), {L"A", L"B"});
  ASSERT_TRUE(d->addMaskRow(L"M"));
  EXPECT_FALSE(d->addMaskRow(L"N"));
  EXPECT_FALSE(d->addLabelRow(L"C"));
  EXPECT_EQ(d->rowCount(), 4);
  EXPECT_EQ(d->maskRowCount(), 2);
  EXPECT_EQ(d->maskTextCount(), 2);

  d->clearRows();
  EXPECT_EQ(d->rowCount(), 0);
  EXPECT_EQ(d->maskRowCount(), 0);
  EXPECT_EQ(d->maskTextCount(), 2);
  ASSERT_TRUE(d->addMaskRow(L"Q"));
  EXPECT_EQ(d->maskTextCount(), 3);
  d->layout(d->layout(), true);
  EXPECT_STREQ(d->maskTextAt(0)->textStringConst(), L"Q");
}

// layoutSize: the box of the bubble and of each label row from its point to its width and the
// probe text's height.
TEST_F(DescriptionLayout, LayoutSizeSpansTheBubbleAndTheLabelRows) {
  struct Case {
    const char* name;
    std::vector<const wchar_t*> labels;
  };
  const Case cases[] = {{"bubble only", {}}, {"one row", {L"ABCDEFGH"}}, {"two rows", {L"AB", L"ABCDEFGHIJ"}}};
  const AcGePoint3d centre(2.0, 3.0, 0.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = described(centre, c.labels);
    const AcDbObjectId id = appendToModelSpace(made.release());
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    double width = 0.0, height = 0.0;
    d->layoutSize(width, height);
    const double r = d->bubbleRadius();
    const double probe = d->textStyle().extents(L"ABCDjqgp", Adesk::kTrue, -1, Adesk::kFalse).y;
    double right = centre.x + r, top = centre.y + r, bottom = centre.y - r;
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      const AcGePoint3d at = d->layout().positionAt(1 + static_cast<int>(i));
      right = std::max(right, at.x + widthOf(*d, c.labels[i]));
      top = std::max(top, at.y + probe);
      bottom = std::min(bottom, at.y);
    }
    EXPECT_NEAR(width, right - (centre.x - r), kTolerance);
    EXPECT_NEAR(height, top - bottom, kTolerance);
    if (!c.labels.empty()) {
      EXPECT_GT(width, 2.0 * r + d->labelGap());
    }
  }
}

}  // namespace description_layout_test
