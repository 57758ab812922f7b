// The drawing of a bar-row dimension: it erases itself when its first cut is gone (not while
// the drawing is saved for a proxy); it gathers identical cuts except under COPY, MIRROR and
// ARRAY without folded schemes; a dimension being dragged draws though its update fails; the
// dimension line broken around texts centred on it, or one polyline beside them; a
// staggered text on the other side; the explode into entities on the dimension's layer
// followed by its descriptions' pieces; the listing; the box of an exception.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/description/dimension/RowDimensionTestSupport.h"
#include "common/database/OpenedObject.h"
#include "ed/EdHost.h"
#include "win/WinHost.h"

namespace row_dimension_drawing_test {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;
using row_dimension_testing::RowDimensionTest;
using row_dimension_testing::TestRowDimension;

class RowDimensionDrawingTest : public RowDimensionTest {
 protected:
  void SetUp() override {
    RowDimensionTest::SetUp();
    cadhost::win::resetScriptsAndRecords();
  }

  // Appends the dimension to model space; its id.
  AcDbObjectId append(std::unique_ptr<TestRowDimension> dimension) { return appendToModelSpace(dimension.release()); }

  // Draws the dimension as a regeneration does: opened for read, drawn, closed.
  void draw(AcDbObjectId id, AcGiRegenType regenType = kAcGiStandardDisplay, bool dragging = false) {
    recording_.clear();
    recording_.setRegenType(regenType);
    recording_.setDragging(dragging);
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
    ASSERT_TRUE(entity);
    recording_.beginEntity(entity.get());
    entity->worldDraw(recording_.worldDraw());
  }
  bool erased(AcDbObjectId id) {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead, /*openErased=*/true);
    return entity && entity->isErased();
  }
  std::vector<const RecordedPrimitive*> ofKind(PrimitiveKind kind) const {
    std::vector<const RecordedPrimitive*> found;
    for (const RecordedPrimitive& primitive : recording_.primitives()) {
      if (primitive.kind == kind) found.push_back(&primitive);
    }
    return found;
  }

  cadhost::gi::RecordingDraw recording_;
};

TEST_F(RowDimensionDrawingTest, ErasesItselfWhenItsFirstCutIsGoneButNotForAProxy) {
  const struct {
    const char* name;
    bool eraseCut;
    AcGiRegenType regenType;
    bool erased;
  } cases[] = {
      {"its cut erased", true, kAcGiStandardDisplay, true},
      {"its cut erased, saved for a proxy", true, kAcGiSaveWorldDrawForProxy, false},
      {"its cut there", false, kAcGiStandardDisplay, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addRowCut(view_, row_, kBars);
    auto dimension = rowDimension({0, 10});
    RunsOf(*dimension).cutIds[0] = cut;
    const AcDbObjectId id = append(std::move(dimension));
    if (c.eraseCut) {
      OpenedObject<AcDbEntity> opened(cut, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      ASSERT_EQ(opened->erase(), Acad::eOk);
    }
    draw(id, c.regenType);
    EXPECT_EQ(erased(id), c.erased);
    if (c.erased) {
      EXPECT_TRUE(recording_.primitives().empty());
    }
  }
  // A dimension without cuts and in no drawing draws nothing and stays as it is.
  TestRowDimension loose;
  recording_.clear();
  recording_.beginEntity(&loose);
  loose.worldDraw(recording_.worldDraw());
  EXPECT_FALSE(loose.isErased());
}

TEST_F(RowDimensionDrawingTest, IdenticalCutsAreGatheredExceptWhileCopiesAreMade) {
  const struct {
    const wchar_t* command;
    bool scheme;
    bool gathers;
  } cases[] = {
      {L"COPY", false, false},   {L"MIRROR", false, false}, {L"ARRAY", false, false},
      {L"COPY", true, true},     {L"COPY'ZOOM", false, true}, {L"copy", false, true},
      {L"MOVE", false, true},    {L"", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "CMDNAMES \"" << std::string(c.command, c.command + wcslen(c.command))
                                    << "\", scheme " << c.scheme);
    auto dimension = rowDimension({0, 10});
    dimension->updateAnswer = true;
    if (c.scheme) LinksOf(*dimension).schemeIds.append(addSummary());
    const AcDbObjectId id = append(std::move(dimension));
    cadhost::ed::setCommandNames(c.command);
    draw(id);
    cadhost::ed::setCommandNames(L"");
    OpenedObject<MoShBarRowDimension> drawn(id, AcDb::kForRead);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->identicalCutsUpdates(), c.gathers ? 1 : 0);
  }
}

TEST_F(RowDimensionDrawingTest, ADraggedDimensionDrawsThoughItsUpdateFails) {
  // Whether the draw went on past its readiness shows in the identical cuts it gathers.
  const struct {
    const char* name;
    bool dragging;
    bool updates;
    bool segments;
    int gathered;
  } cases[] = {
      {"dragged, the update failing", true, false, true, 1},
      {"not dragged, the update failing", false, false, true, 0},
      {"not dragged, the update succeeding", false, true, true, 1},
      {"dragged without segments", true, true, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto dimension = rowDimension({0, 10});
    dimension->updateAnswer = c.updates;
    if (!c.segments) LineOf(*dimension).segmentVectors.setLogicalLength(0);
    const AcDbObjectId id = append(std::move(dimension));
    draw(id, kAcGiStandardDisplay, c.dragging);
    OpenedObject<MoShBarRowDimension> drawn(id, AcDb::kForRead);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->identicalCutsUpdates(), c.gathered);
  }
}

TEST_F(RowDimensionDrawingTest, LineBrokenAroundCentredTextsOrWholeBesideThem) {
  // Runs 0..4 and 4..10: two pieces, 0..600 and 600..1500, 100 above the bars. Texts centred
  // on the line cut gaps out of them; texts beside the line leave one polyline.
  struct Piece {
    double from, to;
  };
  const struct {
    const char* name;
    bool above;
    std::vector<std::pair<double, double>> texts;  // start and width along the line
    std::vector<Piece> pieces;
  } cases[] = {
      {"texts off the line", false, {{-300, 100}, {1600, 100}}, {{0, 600}, {600, 1500}}},
      {"a text across each piece", false, {{200, 100}, {1000, 200}}, {{0, 200}, {300, 600}, {600, 1000}, {1200, 1500}}},
      {"a text covering the first piece", false, {{-10, 700}}, {{690, 1500}}},
      {"overlapping texts", false, {{700, 300}, {900, 200}}, {{0, 600}, {600, 700}, {1100, 1500}}},
      {"texts beside the line", true, {{200, 100}}, {{0, 1500}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dimension = rowDimension({0, 4, 10});
    StyleOf(*dimension).textAbove = c.above;
    StyleOf(*dimension).colours.line = 2;
    for (const auto& [start, width] : c.texts) {
      TextLayoutOf(*dimension).positions.append(AcGeVector3d(start, 0.0, 0.0));
      TextLayoutOf(*dimension).alongLine.append(AcGeVector3d(width, 0.0, 0.0));
    }
    AcGePoint3dArray starts;
    AcGeVector3dArray toLines;
    AcGeVector3dArray toEnds;
    AcArray<bool> shown;
    lineGeometry(0, 10, starts, toLines, toEnds, shown);
    recording_.clear();
    dimension->drawDimensionLine(recording_.worldDraw(), starts, toLines);
    std::vector<Piece> pieces;
    for (const RecordedPrimitive* line : ofKind(PrimitiveKind::kPolyline)) {
      EXPECT_EQ(line->traits.color, 2);
      EXPECT_EQ(line->points.front().y, 100.0);
      pieces.push_back({line->points.front().x, line->points.back().x});
      if (c.above) {
        // One polyline through the segment ends.
        EXPECT_EQ(line->points.size(), 3u);
      }
    }
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(pieces[i].from, c.pieces[i].from, 1e-9);
      EXPECT_NEAR(pieces[i].to, c.pieces[i].to, 1e-9);
    }
  }
}

TEST_F(RowDimensionDrawingTest, AStaggeredTextStandsOnTheOtherSide) {
  // Two texts beside the line (offset 10 above it, text height 25): the second, staggered,
  // below it at offset + height; the user shift is added to both.
  const auto dimension = rowDimension({0, 4, 10});
  StyleOf(*dimension).colours.texts = 1;
  TextLayoutOf(*dimension).rows.append(DescString(L"4x150", 0));
  TextLayoutOf(*dimension).rows.append(DescString(L"6x150", 0));
  TextLayoutOf(*dimension).positions.append(AcGeVector3d(300.0, 0.0, 0.0));
  TextLayoutOf(*dimension).positions.append(AcGeVector3d(1000.0, 0.0, 0.0));
  TextLayoutOf(*dimension).extraOffsets.append(AcGeVector3d(0.0, 0.0, 0.0));
  TextLayoutOf(*dimension).extraOffsets.append(AcGeVector3d(5.0, 0.0, 0.0));
  TextLayoutOf(*dimension).sides.append(0);
  TextLayoutOf(*dimension).sides.append(1);
  StyleOf(*dimension).textMode = 2;
  AcGePoint3dArray starts;
  AcGeVector3dArray toLines;
  AcGeVector3dArray toEnds;
  AcArray<bool> shown;
  lineGeometry(0, 10, starts, toLines, toEnds, shown);
  dimension->drawTexts(recording_.worldDraw(), starts, toLines);
  const std::vector<const RecordedPrimitive*> texts = ofKind(PrimitiveKind::kStyledText);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text, L"4x150");
  EXPECT_TRUE(texts[0]->center.isEqualTo(AcGePoint3d(300.0, 110.0, 0.0))) << texts[0]->center.y;
  EXPECT_TRUE(texts[1]->center.isEqualTo(AcGePoint3d(1005.0, 100.0 - 35.0, 0.0))) << texts[1]->center.y;
  EXPECT_EQ(texts[0]->traits.color, 1);
  // Centred on the line: half a text height below it, without the user shift.
  StyleOf(*dimension).textAbove = false;
  recording_.clear();
  dimension->drawTexts(recording_.worldDraw(), starts, toLines);
  const std::vector<const RecordedPrimitive*> centred = ofKind(PrimitiveKind::kStyledText);
  ASSERT_EQ(centred.size(), 2u);
  EXPECT_TRUE(centred[1]->center.isEqualTo(AcGePoint3d(1000.0, 100.0 - 12.5, 0.0))) << centred[1]->center.y;
}

// The platform's listing first, then what a user reads of the dimension: its cuts by handle,
// its runs and each run's text as the line shows it.
TEST_F(RowDimensionDrawingTest, ListsThePlatformsListingThenItsCutsAndRuns) {
  auto dimension = rowDimension({0, 10});
  StyleOf(*dimension).textMode = 3;
  const TestRowDimension* held = dimension.get();
  const AcDbObjectId id = append(std::move(dimension));
  OpenedObject<MoShBarRowDimension> opened(id, AcDb::kForRead);
  ASSERT_TRUE(opened);
  AcDbObjectIdArray cuts;
  opened->barCutIds(cuts);
  ASSERT_EQ(cuts.length(), 1);
  cadhost::ed::clearPrintedText();
  opened->list();
  const std::wstring listed = cadhost::ed::printedText();
  cadhost::ed::clearPrintedText();
  held->platformList();
  const std::wstring indent(15, L' ');
  EXPECT_EQ(listed, cadhost::ed::printedText() + L"\n" + indent + L"Cuts : #" + cuts[0].handle().text() + L"\n" +
                        indent + L"Runs : 0\n");
}

TEST_F(RowDimensionDrawingTest, AnExceptionWhileDrawingIsShownInABox) {
  auto dimension = rowDimension({0, 10});
  dimension->updateAnswer = true;
  dimension->layoutThrows = true;
  const AcDbObjectId id = append(std::move(dimension));
  draw(id);
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"Exception in MoShBarRowDimension::commonDraw");
  // The explode shows the same box and still succeeds.
  OpenedObject<AcDbEntity> opened(id, AcDb::kForRead);
  ASSERT_TRUE(opened);
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(opened->explode(pieces), Acad::eOk);
  EXPECT_EQ(cadhost::win::recordedMessageBoxes().size(), 2u);
  for (void* piece : pieces) delete static_cast<AcDbEntity*>(piece);
}

}  // namespace row_dimension_drawing_test
