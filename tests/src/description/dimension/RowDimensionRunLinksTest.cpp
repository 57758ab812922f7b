// What a row description placed along a run asks of its bar-row dimension through the links:
// the row style, the arc of a curved dimension and the distance text of a run by text mode, with
// the text offset by which a line description draws it off its line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/base/BarRowDimensionLinks.h"
#include "common/status/Status.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarLineDescription.h"
#include "display/RecordingDraw.h"
#include "src/description/dimension/DimensionTestSupport.h"

namespace row_dimension_run_links_test {

using PositionRun = MoShBarRowDimension::PositionRun;

class RowDimensionRunLinksTest : public dimension_test::DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    settings_.setUnits(1.0, 1.0, 1.0, 3);
  }

  // A dimension of positions 2..6 at x = 0, 150, 300, 450, 600, with two runs 2..4 and 4..6
  // and a linked description per run.
  static std::unique_ptr<dimension_test::DimensionRecord> Dimension(AcDbObjectId first, AcDbObjectId second) {
    auto dimension = std::make_unique<dimension_test::DimensionRecord>();
    dimension->firstIndex_ = 2;
    dimension->lastIndex_ = 6;
    for (int i = 0; i < 5; ++i) dimension->positionPoints_.append(AcGePoint3d(150.0 * i, 0.0, 0.0));
    AcArray<PositionRun> runs;
    runs.append({2, 4, 150.0});
    runs.append({4, 6, 150.0});
    dimension->setPositionRuns(runs);
    dimension->descriptionIds_.append(first);
    dimension->descriptionIndices_.append(0);
    dimension->descriptionIds_.append(second);
    dimension->descriptionIndices_.append(1);
    dimension->textHeight_ = 25.0;
    dimension->textOffset_ = 7.5;
    dimension->widthFactor_ = 1.0;
    return dimension;
  }

  // Ids of objects of the drawing that stand for descriptions: only compared.
  AcDbObjectId FakeId() { return addFormwork(); }
};

TEST_F(RowDimensionRunLinksTest, DistanceTextByTextModeAndRun) {
  const AcDbObjectId firstRun = FakeId();
  const AcDbObjectId secondRun = FakeId();
  const struct {
    const char* name;
    int mode;
    AcDbObjectId description;
    int first;
    int last;
    Acad::ErrorStatus status;
    const wchar_t* text;
  } cases[] = {
      {"mode 0 writes nothing", 0, AcDbObjectId::kNull, 2, 6, Acad::eOk, L""},
      {"mode 1 the distance", 1, AcDbObjectId::kNull, 2, 6, Acad::eOk, L"600"},
      {"mode 2 count x spacing", 2, AcDbObjectId::kNull, 2, 5, Acad::eOk, L"3 x 150"},
      {"mode 3 count x spacing = distance", 3, AcDbObjectId::kNull, 3, 5, Acad::eOk, L"2 x 150 = 300"},
      {"the linked description's run replaces the positions", 1, secondRun, 2, 2, Acad::eOk, L"300"},
      {"first run of its description", 3, firstRun, 5, 6, Acad::eOk, L"2 x 150 = 300"},
      {"a run of one position has spacing 0", 2, AcDbObjectId::kNull, 4, 4, Acad::eOk, L"0 x 0"},
      {"a description it does not list", 1, FakeId(), 2, 6, status::kRefusedOrUnavailable, L""},
      {"a position before the first", 1, AcDbObjectId::kNull, 1, 6, status::kRefusedOrUnavailable, L""},
      {"a position past the last", 1, AcDbObjectId::kNull, 2, 7, status::kRefusedOrUnavailable, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto dimension = Dimension(firstRun, secondRun);
    dimension->textMode_ = c.mode;
    BarRowDimensionLinks& links = *dimension;
    AcGiTextStyle style;
    double height = -1.0;
    wchar_t text[60] = L"untouched";
    EXPECT_EQ(links.distanceText(c.description, c.first, c.last, style, AcDbObjectId::kNull, text, 60, height),
              c.status);
    EXPECT_EQ(std::wstring(text), c.text);
    if (c.status == Acad::eOk) {
      // The text in the dimension's style and size, the text offset handed back.
      EXPECT_DOUBLE_EQ(height, 7.5);
      EXPECT_DOUBLE_EQ(style.textSize(), 25.0);
    }
  }
}

TEST_F(RowDimensionRunLinksTest, DistanceTextRunLinkedBeyondTheRunsAndShortBuffers) {
  const AcDbObjectId linked = FakeId();
  auto dimension = Dimension(linked, FakeId());
  dimension->textMode_ = 3;
  dimension->descriptionIndices_[0] = 2;  // a run number past the last run
  AcGiTextStyle style;
  double height = 0.0;
  wchar_t text[60] = L"x";
  EXPECT_EQ(dimension->distanceText(linked, 2, 6, style, AcDbObjectId::kNull, text, 60, height),
            status::kRefusedOrUnavailable);
  EXPECT_EQ(std::wstring(text), L"");
  // A buffer shorter than the text gets its start, closed.
  wchar_t shortText[6] = L"";
  EXPECT_EQ(dimension->distanceText(AcDbObjectId::kNull, 2, 6, style, AcDbObjectId::kNull, shortText, 6, height),
            Acad::eOk);
  EXPECT_EQ(std::wstring(shortText), L"4 x 1");
}

// A line description of the run 2..4 (from (0, 0) along (300, 0), its line 50 above) draws the
// dimension's run text in the dimension's text size, the dimension's text offset beneath its
// line, centred on the line's middle.
TEST_F(RowDimensionRunLinksTest, LineDescriptionDrawsTheRunTextByTheTextOffset) {
  auto dimension = Dimension(FakeId(), FakeId());
  dimension->textMode_ = 1;
  const AcDbObjectId dimensionId = appendToModelSpace(dimension.release());
  for (const double offset : {7.5, 0.0, -4.0}) {
    SCOPED_TRACE(offset);
    {
      OpenedObject<MoShBarRowDimension> opened(dimensionId, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      static_cast<dimension_test::DimensionRecord*>(opened.get())->textOffset_ = offset;
    }
    MoShBarLineDescription line(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(300.0, 0.0, 0.0),
                                AcGeVector3d(0.0, 1.0, 0.0), 50.0, AcGeVector3d(10.0, 80.0, 0.0), true);
    line.setMainObjectId(dimensionId);
    line.setXrecordValues(2, 4);
    cadhost::gi::RecordingDraw recording;
    recording.beginEntity(&line);
    static_cast<void>(line.worldDraw(recording.worldDraw()));
    const cadhost::gi::RecordedPrimitive* text = nullptr;
    for (const auto& p : recording.primitives()) {
      if (p.kind == cadhost::gi::PrimitiveKind::kStyledText) text = &p;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, L"300");
    ASSERT_TRUE(text->textStyle.has_value());
    EXPECT_DOUBLE_EQ(text->textStyle->textSize(), 25.0);
    EXPECT_NEAR(text->center.y, 50.0 - offset, 1e-9);
    AcGePoint2d low, high;
    text->textStyle->extentsBox(L"300", Adesk::kFalse, -1, Adesk::kFalse, low, high);
    EXPECT_NEAR(text->center.x, 150.0 - (low.x + high.x) / 2.0, 1e-9);
  }
}

TEST_F(RowDimensionRunLinksTest, ArcGeometryOnlyOfADimensionDrawnAsAnArc) {
  const struct {
    const char* name;
    bool curved;
    bool aligned;
    bool answers;
  } cases[] = {
      {"straight", false, false, false},
      {"curved", true, false, true},
      {"curved but measured along the bars", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dimension_test::DimensionRecord dimension;
    dimension.curved_ = c.curved;
    dimension.aligned_ = c.aligned;
    dimension.setArcRun({AcGePoint3d(1.0, 2.0, 0.0), AcGePoint3d(11.0, 2.0, 0.0), AcGePoint3d(1.0, 12.0, 0.0),
                         AcGePoint3d(-9.0, 2.0, 0.0), false});
    BarRowDimensionLinks& links = dimension;
    AcGePoint3d centre(-1.0, -1.0, -1.0);
    AcGePoint3d start;
    AcGePoint3d middle;
    AcGePoint3d end;
    bool counterClockwise = true;
    EXPECT_EQ(links.arcRunGeometry(AcGePoint3d(), centre, start, middle, end, counterClockwise), c.answers);
    if (c.answers) {
      EXPECT_EQ(centre, AcGePoint3d(1.0, 2.0, 0.0));
      EXPECT_EQ(middle, AcGePoint3d(1.0, 12.0, 0.0));
      EXPECT_EQ(end, AcGePoint3d(-9.0, 2.0, 0.0));
      EXPECT_FALSE(counterClockwise);
    } else {
      EXPECT_EQ(centre, AcGePoint3d(-1.0, -1.0, -1.0));
    }
  }
}

TEST_F(RowDimensionRunLinksTest, RowStyleThroughTheLinksAndTheLinksOwnAnswers) {
  dimension_test::DimensionRecord dimension;
  dimension.rowStyle_ = 6;
  EXPECT_EQ(static_cast<const BarRowDimensionLinks&>(dimension).rowStyle(), 6);
  // A dimension of another kind: style 0, no arc, no runs.
  struct OtherDimension : BarRowDimensionLinks {
    bool isRow() const override { return true; }
    void cutIds(AcDbObjectIdArray&) const override {}
    void positionFlags(AcArray<Adesk::Int32>&) const override {}
    void setCutIds(AcDbObjectIdArray) override {}
  } other;
  EXPECT_EQ(other.rowStyle(), 0);
  AcGePoint3d point;
  bool sense = false;
  EXPECT_FALSE(other.arcRunGeometry(point, point, point, point, point, sense));
  AcGiTextStyle style;
  double height = 0.0;
  wchar_t text[8] = L"x";
  EXPECT_EQ(other.distanceText(AcDbObjectId::kNull, 0, 1, style, AcDbObjectId::kNull, text, 8, height),
            status::kNoPositionRuns);
  EXPECT_EQ(std::wstring(text), L"");
}

}  // namespace row_dimension_run_links_test
