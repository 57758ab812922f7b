// What the arc dimension draws and makes: one text per run by text mode, an added position that
// splits the marks and not the text, texts below and above the centre reading left to right,
// the extension lines of bars crossing the arc, inside it and outside it, the drawn arc and
// texts, the spacing a description shows (bounded by its buffer), the arc description outside
// the arc and the run highlight; a drawing under other current settings keeping the dimension's
// own style.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <utility>
#include <string>
#include <vector>

#include "common/status/Status.h"
#include "common/units/SettingsAccess.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbSolid.h"
#include "description/entities/MoShBarArcDescription.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "src/description/dimension/arc/ArcDimensionTestSupport.h"

namespace arc_dimension_drawing_test {

using arc_dimension_testing::ArcDimensionTest;
using arc_dimension_testing::ArcRecord;
using arc_dimension_testing::Degrees;
using arc_dimension_testing::kPi;
using cadhost::gi::PrimitiveKind;
using row_cut_testing::VectorOf;

const AcGeTol kTight(1e-6, 1e-6);

class ArcDimensionDrawingTest : public ArcDimensionTest {
 protected:
  // Bars `step` degrees apart from `start`, their nearer ends where the arc between two of them
  // is 150 long; the arc at radius 1000, texts 10 off it and 25 high.
  std::unique_ptr<ArcRecord> spacedBy150(double start, double step, int count) {
    inner_ = 150.0 / Degrees(std::fabs(step));
    cut_ = radialCut(Angles(start, step, count), inner_, 100.0);
    auto dimension = ArcOver(cut_, 0, count - 1);
    EXPECT_EQ(dimension->setRadius(1000.0), Acad::eOk);
    StyleOf(*dimension).textOffset = 10.0;
    StyleOf(*dimension).textHeight = 25.0;
    StyleOf(*dimension).distanceKind = 0;
    return dimension;
  }
  double inner_ = 0.0;
  AcDbObjectId cut_;
};

TEST_F(ArcDimensionDrawingTest, OneTextPerRunByTextMode) {
  const struct {
    Adesk::Int32 mode;
    const wchar_t* text;
  } cases[] = {{3, L"12x150=1800"}, {2, L"12x150"}, {1, L"1800.000"}, {0, L"12x150=1800"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto dimension = spacedBy150(0.0, 10.0, 13);
    StyleOf(*dimension).textMode = c.mode;
    ASSERT_TRUE(dimension->update(false));
    EXPECT_EQ(dimension->textList(), std::vector<std::wstring>{c.text});
  }
}

TEST_F(ArcDimensionDrawingTest, AnAddedPositionSplitsTheMarksButNotTheText) {
  auto dimension = spacedBy150(0.0, 10.0, 13);
  StyleOf(*dimension).textMode = 3;
  RunsOf(*dimension).addedPositions.append(6);
  ASSERT_TRUE(dimension->update(false));
  EXPECT_EQ(dimension->textList(), std::vector<std::wstring>{L"12x150=1800"});
  ASSERT_EQ(LineOf(*dimension).positionMarks.size(), 3u);
  double radius = 0.0;
  AcGePoint3dArray lines;
  bool extended = false;
  AcArray<Adesk::Boolean> runStarts;
  AcGeVector3d tangent;
  bool counterClockwise = false;
  ASSERT_TRUE(dimension->buildExtensionLines(radius, lines, extended, runStarts, tangent, counterClockwise));
  ASSERT_EQ(runStarts.length(), 3);
  EXPECT_TRUE(runStarts[0]);
  EXPECT_FALSE(runStarts[1]);
  EXPECT_TRUE(runStarts[2]);
  EXPECT_TRUE(counterClockwise);
  // The tangent at the first bar points towards the others.
  EXPECT_TRUE(tangent.isEqualTo(AcGeVector3d(0.0, 1.0, 0.0), kTight));
}

TEST_F(ArcDimensionDrawingTest, TextsBelowAndAboveTheCentreReadLeftToRightTheLowerMovedOutwards) {
  const struct {
    const char* name;
    double start;
    double step;
    double middle;
    double angle;
    double distance;
  } cases[] = {
      {"below, counter-clockwise", 240.0, 10.0, 270.0, 0.0, 1010.0 + 25.0},
      {"below, clockwise", 300.0, -10.0, 270.0, 0.0, 1010.0 + 25.0},
      {"above", 60.0, 10.0, 90.0, 0.0, 1010.0},
      {"on the right", -30.0, 10.0, 0.0, kPi / 2.0, 1010.0},
      {"at 60 degrees", 30.0, 10.0, 60.0, -kPi / 6.0, 1010.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto dimension = spacedBy150(c.start, c.step, 7);
    StyleOf(*dimension).textMode = 3;
    ASSERT_TRUE(dimension->update(false));
    ASSERT_EQ(TextLayoutOf(*dimension).rows.count(), 1);
    const double angle = TextLayoutOf(*dimension).rows.at(0).angle();
    EXPECT_NEAR(std::remainder(angle - c.angle, 2.0 * kPi), 0.0, 1e-9);
    // The insertion point moved forward by the half width along the text lies on the middle ray.
    AcGePoint2d low;
    AcGePoint2d high;
    const std::wstring text = dimension->textList().front();
    AcGiTextStyle style = TextLayoutOf(*dimension).drawingStyle;
    style.extentsBox(text.c_str(), Adesk::kFalse, -1, Adesk::kFalse, low, high);
    const AcGeVector3d along(std::cos(angle), std::sin(angle), 0.0);
    const AcGeVector3d middle = TextLayoutOf(*dimension).positions[0] + along * (low.x + (high.x - low.x) / 2.0);
    const AcGeVector3d ray(std::cos(Degrees(c.middle)), std::sin(Degrees(c.middle)), 0.0);
    EXPECT_TRUE(middle.isEqualTo(ray * c.distance, AcGeTol(1e-6, 1e-6))) << middle.x << " " << middle.y;
  }
}

TEST_F(ArcDimensionDrawingTest, ExtensionLinesByWhereTheBarsLieAgainstTheArc) {
  // Bars from 100 to 150 from the centre, a gap of 2, 20 before the arc, 5 beyond it.
  const struct {
    const char* name;
    double radius;
    bool extended;
    double from;
    double to;
  } cases[] = {
      {"crossing the arc", 125.0, false, 150.0, 100.0},
      {"within the gap", 151.5, false, 150.0, 100.0},
      {"inside, shortened", 300.0, true, 280.0, 305.0},
      {"inside, short", 160.0, true, 152.0, 165.0},
      {"outside", 60.0, true, 80.0, 55.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cut_ = radialCut(Angles(0.0, 30.0, 4), 100.0, 50.0);
    auto dimension = ArcOver(cut_, 0, 3);
    ASSERT_EQ(dimension->setRadius(c.radius), Acad::eOk);
    StyleOf(*dimension).extLineGap = 2.0;
    StyleOf(*dimension).extLineBelow = 20.0;
    StyleOf(*dimension).extLineBeyond = 5.0;
    double radius = 0.0;
    AcGePoint3dArray lines;
    bool extended = !c.extended;
    AcArray<Adesk::Boolean> runStarts;
    AcGeVector3d tangent;
    bool counterClockwise = false;
    ASSERT_TRUE(dimension->buildExtensionLines(radius, lines, extended, runStarts, tangent, counterClockwise));
    EXPECT_EQ(extended, c.extended);
    ASSERT_EQ(lines.length(), 4);
    // (The definition's bar is 1000.001 long: its far end lies 0.00005 beyond 150.)
    EXPECT_NEAR(lines[0].distanceTo(AcGePoint3d::kOrigin), c.from, 1e-4);
    EXPECT_NEAR(lines[1].distanceTo(AcGePoint3d::kOrigin), c.to, 1e-4);
    // The last boundary's line lies on its own bar's ray.
    EXPECT_NEAR(std::atan2(lines[3].y, lines[3].x), kPi / 2.0, 1e-9);
  }
}

TEST_F(ArcDimensionDrawingTest, TheDrawingShowsMarksTheArcAndTheTextsInTheirColour) {
  auto dimension = spacedBy150(0.0, 10.0, 13);
  settings_.setUnits(1.0, 1.0, 1.0, 3);
  cadhost::gi::RecordingDraw recording;
  dimension->worldDraw(recording.worldDraw());
  std::vector<const cadhost::gi::RecordedPrimitive*> arcs;
  std::vector<const cadhost::gi::RecordedPrimitive*> texts;
  for (const auto& primitive : recording.primitives()) {
    if (primitive.kind == PrimitiveKind::kCircularArc) arcs.push_back(&primitive);
    if (primitive.kind == PrimitiveKind::kStyledText) texts.push_back(&primitive);
  }
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_TRUE(arcs[0]->center.isEqualTo(AcGePoint3d::kOrigin, kTight));
  EXPECT_NEAR(arcs[0]->radius, 1000.0, 1e-9);
  EXPECT_NEAR(arcs[0]->sweepAngle, Degrees(120.0), 1e-9);
  EXPECT_TRUE(arcs[0]->direction.normal().isEqualTo(AcGeVector3d::kXAxis, kTight));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->traits.color, static_cast<Adesk::UInt16>(dimension->lineDescriptionValue1() & 0xFFFF));
  EXPECT_FALSE(texts[0]->text.empty());
}

// The drawing keeps the dimension's own style: drawn while the current settings name another
// row style, text mode and mark kinds (another user's, or a row description's choice), it keeps
// and draws its own, so that a drawing saved after a regeneration holds what it held.
TEST_F(ArcDimensionDrawingTest, ADrawingKeepsTheDimensionsOwnStyleWhateverTheCurrentSettings) {
  auto dimension = spacedBy150(0.0, 10.0, 13);
  StyleOf(*dimension).rowStyle = 0;
  StyleOf(*dimension).textMode = 3;
  StyleOf(*dimension).endMarkKind = 3;
  FQDataBarDraw* barDraw = CurrentDataBarDraw();
  ASSERT_NE(barDraw, nullptr);
  const std::int32_t before[] = {barDraw->rowStyle, barDraw->textMode, barDraw->firstMarkKind};
  barDraw->rowStyle = 2;
  barDraw->textMode = 1;
  barDraw->firstMarkKind = 1;
  cadhost::gi::RecordingDraw recording;
  dimension->worldDraw(recording.worldDraw());
  barDraw->rowStyle = before[0];
  barDraw->textMode = before[1];
  barDraw->firstMarkKind = before[2];
  EXPECT_EQ(StyleOf(*dimension).rowStyle, 0);
  EXPECT_EQ(StyleOf(*dimension).textMode, 3);
  EXPECT_EQ(StyleOf(*dimension).endMarkKind, 3);
  EXPECT_EQ(StyleOf(*dimension).textHeight, 25.0);
  int texts = 0;
  for (const auto& primitive : recording.primitives()) texts += primitive.kind == PrimitiveKind::kStyledText ? 1 : 0;
  EXPECT_EQ(texts, 1) << "one text of the dimension's own mode";
  EXPECT_NE(dimension->textList().front().find(L'='), std::wstring::npos) << "count x spacing = length";
}

TEST_F(ArcDimensionDrawingTest, TheSpacingOfARunGoesIntoTheDescriptionsBuffer) {
  cut_ = radialCut(Angles(0.0, 30.0, 4), 100.0, 50.0);
  auto dimension = ArcOver(cut_, 0, 3);
  const struct {
    Adesk::Int32 kind;
    std::size_t capacity;
    const wchar_t* text;
  } cases[] = {
      {0, 32, L"52.359878"}, {0, 5, L"52.3"}, {0, 1, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capacity);
    StyleOf(*dimension).distanceKind = c.kind;
    std::vector<wchar_t> buffer(c.capacity, L'#');
    wchar_t* text = buffer.data();
    EXPECT_EQ(dimension->spacingRangeText(AcDbObjectId(), 0, 3, &text, c.capacity, false), Acad::eOk);
    EXPECT_EQ(std::wstring(buffer.data()), c.text);
  }
  // Measured at the middles and at the farther ends (the definition's bar is 1000.001 long).
  for (const auto& [kind, radius] : {std::pair{1, 125.0}, std::pair{2, 150.0}}) {
    StyleOf(*dimension).distanceKind = kind;
    wchar_t buffer[32] = {};
    wchar_t* text = buffer;
    ASSERT_EQ(dimension->spacingRangeText(AcDbObjectId(), 0, 3, &text, 32, false), Acad::eOk);
    EXPECT_NEAR(std::wcstod(buffer, nullptr), radius * kPi / 6.0, 1e-4);
  }
  // Bars seen end-on have no line to measure along.
  auto endOn = ArcOver(endOnCut(Angles(0.0, 30.0, 4), 100.0), 0, 3);
  wchar_t buffer[16] = L"old";
  wchar_t* text = buffer;
  EXPECT_EQ(endOn->spacingRangeText(AcDbObjectId(), 0, 3, &text, 16, false), status::kNoPositionRuns);
  EXPECT_EQ(std::wstring(buffer), L"");
}

TEST_F(ArcDimensionDrawingTest, TheArcDescriptionStandsOneAndAHalfHeightsOutsideTheArc) {
  auto made = spacedBy150(0.0, 10.0, 13);
  ArcRecord* dimension = made.get();
  const AcDbObjectId id = appendToModelSpace(made.release());
  OpenedObject<MoShBarArcDimension> opened(id, AcDb::kForWrite);
  ASSERT_TRUE(opened);
  AcDbObjectId described;
  ASSERT_EQ(opened->createDescriptions(0, 12, L"", L"", true, true, described, AcDbObjectId(), AcDbObjectId(),
                                       AcDbObjectId(), AcDbObjectId(), 0, AcGeVector3d(), 0.0, AcGeVector3d(),
                                       AcGeVector3d(), false, AcGePoint3d(), AcGePoint3d()),
            Acad::eOk);
  ASSERT_FALSE(described.isNull());
  AcDbObjectIdArray linked;
  AcArray<Adesk::Int32> runs;
  dimension->descriptionIds(linked, &runs);
  ASSERT_EQ(linked.length(), 1);
  EXPECT_EQ(linked[0], described);
  EXPECT_EQ(VectorOf(runs), (std::vector<Adesk::Int32>{0}));
  opened.close();
  OpenedObject<MoShBarArcDescription> description(described, AcDb::kForRead);
  ASSERT_TRUE(description);
  double width = 0.0;
  double height = 0.0;
  description->layoutSize(width, height);
  const AcGePoint3d expected(std::cos(Degrees(60.0)) * (1000.0 + 1.5 * height),
                             std::sin(Degrees(60.0)) * (1000.0 + 1.5 * height), 0.0);
  EXPECT_TRUE(description->position().isEqualTo(expected, AcGeTol(1e-6, 1e-6)));
  EXPECT_EQ(description->mainObjectId(), id);
}

TEST_F(ArcDimensionDrawingTest, TheRunHighlightIsARedArcBetweenTheNearestBoundaries) {
  const struct {
    const char* name;
    double step;
    Adesk::Int32 first;
    Adesk::Int32 last;
    Acad::ErrorStatus status;
  } cases[] = {
      {"the whole row", 30.0, 0, 4, Acad::eOk},
      {"the whole row, clockwise", -30.0, 0, 4, Acad::eOk},
      {"beyond the last boundary", 30.0, 0, 9, status::kRefusedOrUnavailable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cut_ = radialCut(Angles(0.0, c.step, 5), 100.0, 50.0);
    auto dimension = ArcOver(cut_, 0, 4);
    ASSERT_EQ(dimension->setRadius(200.0), Acad::eOk);
    AcDbObjectIdArray ids;
    EXPECT_EQ(dimension->createRunCurve(true, c.first, c.last, ids), c.status);
    if (c.status != Acad::eOk) {
      EXPECT_TRUE(ids.isEmpty());
      continue;
    }
    // Ids in order: the arc, the arrowhead at the start, the one at the end.
    ASSERT_EQ(ids.length(), 3);
    OpenedObject<AcDbArc> arc(ids[0], AcDb::kForRead);
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->colorIndex(), 1);
    EXPECT_NEAR(arc->radius(), 200.0, 1e-9);
    AcGePoint3d start;
    AcGePoint3d end;
    ASSERT_EQ(arc->getStartPoint(start), Acad::eOk);
    ASSERT_EQ(arc->getEndPoint(end), Acad::eOk);
    // The arc runs from the first bar's ray to the last one's.
    const AcGePoint3d s(200.0, 0.0, 0.0);
    const double last = Degrees(c.step * 4);
    const AcGePoint3d e(200.0 * std::cos(last), 200.0 * std::sin(last), 0.0);
    EXPECT_TRUE(start.isEqualTo(s, kTight));
    EXPECT_TRUE(end.isEqualTo(e, kTight));
    arc.close();
    // Each arrowhead is red, `mMarkSize` long, its tip on the arc's end, pointing outwards along
    // the arc (the tangent away from the run).
    const double sense = c.step > 0.0 ? 1.0 : -1.0;
    const struct {
      AcGePoint3d tip;
      AcGeVector3d outwards;
    } arrows[] = {
        {s, AcGeVector3d(0.0, -sense, 0.0)},
        {e, AcGeVector3d(-std::sin(last), std::cos(last), 0.0) * sense},
    };
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      OpenedObject<AcDbSolid> arrow(ids[k + 1], AcDb::kForRead);
      ASSERT_TRUE(arrow);
      EXPECT_EQ(arrow->colorIndex(), 1);
      AcGePoint3d corner1;
      AcGePoint3d tip;
      AcGePoint3d corner2;
      ASSERT_EQ(arrow->getPointAt(0, corner1), Acad::eOk);
      ASSERT_EQ(arrow->getPointAt(1, tip), Acad::eOk);
      ASSERT_EQ(arrow->getPointAt(2, corner2), Acad::eOk);
      EXPECT_TRUE(tip.isEqualTo(arrows[k].tip, kTight));
      const AcGeVector3d along = tip - (corner1 + (corner2 - corner1) / 2.0);
      EXPECT_NEAR(along.length(), dimension->markSize(), 1e-9);
      EXPECT_TRUE(along.normal().isEqualTo(arrows[k].outwards, kTight))
          << along.normal().x << "," << along.normal().y;
    }
  }
}

}  // namespace arc_dimension_drawing_test
