// The section mark: its construction (ends swapped so that the line runs to the right), the
// text positions for the orientations on horizontal, vertical and oblique lines, its records in
// both forms and their versions, the linetypes resolved from the names, its long texts and the
// undo of every property setter.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "CutViewLabelsSupport.h"
#include "db/AcDbLayerTable.h"
#include "db/undo/UndoController.h"
#include "gi/AcCmEntityColor.h"

namespace cut_view_mark_test {
namespace {

using cut_view_labels::CutViewLabels;

// Height 2, width factor 1 and arrow size 4: a character of "A" is 1.2 wide and 2.5 high.
MoRcCutViewMark::Settings Marked(const AcGePoint3d& start, const AcGePoint3d& end, Adesk::Int32 orientation,
                                 const AcGeVector3d& viewDirection, const wchar_t* text = L"A",
                                 Adesk::Int32 arrowKind = 0) {
  MoRcCutViewMark::Settings settings;
  settings.startPoint = start;
  settings.endPoint = end;
  settings.endPieceLength = 3.0;
  settings.lineWidth = 0.5;
  settings.viewDirection = viewDirection;
  settings.linetypeName = L"DASHED";
  settings.arrowKind = arrowKind;
  settings.arrowSize = 4.0;
  settings.text = text;
  settings.textStyleName = L"Standard";
  settings.textHeight = 2.0;
  settings.textWidthFactor = 1.0;
  settings.textOrientation = orientation;
  return settings;
}

void ExpectNear(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

TEST_F(CutViewLabels, ConstructorSwapsEndsOfALineRunningLeft) {
  struct Case {
    const char* name;
    AcGePoint3d start, end;
    AcGePoint3d expectedStart, expectedEnd;
  };
  const Case cases[] = {
      {"right to left", {10, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 0, 0}},
      {"up and left", {5, 5, 0}, {0, 10, 0}, {0, 10, 0}, {5, 5, 0}},
      {"down and left", {0, 0, 0}, {-1, -10, 0}, {-1, -10, 0}, {0, 0, 0}},
      {"straight up", {0, 0, 0}, {0, 10, 0}, {0, 0, 0}, {0, 10, 0}},
      {"straight down", {0, 10, 0}, {0, 0, 0}, {0, 10, 0}, {0, 0, 0}},
      {"down and right", {0, 0, 0}, {10, -10, 0}, {0, 0, 0}, {10, -10, 0}},
      {"raised ends", {1, 2, 3}, {4, 5, 6}, {1, 2, 0}, {4, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MoRcCutViewMark mark(Marked(c.start, c.end, 0, AcGeVector3d(0, -5, 0)));
    AcGePoint3d start, end;
    mark.getPoints(start, end);
    EXPECT_EQ(start, c.expectedStart);
    EXPECT_EQ(end, c.expectedEnd);
    EXPECT_EQ(mark.lineDirection(), c.expectedEnd - c.expectedStart);
    EXPECT_FALSE(mark.displayFlags());
  }
}

// The layer standard's layer of kind 14 for the name given.
TEST_F(CutViewLabels, MarkLiesOnTheLayerOfSectionMarks) {
  MoRcCutViewMark::Settings settings = Marked({0, 0, 0}, {10, 0, 0}, 0, {0, -5, 0});
  settings.layerName = L"REZ";
  const MoRcCutViewMark mark(settings);
  const std::unique_ptr<ACHAR[]> layer(mark.layer());
  ASSERT_NE(layer, nullptr);
  EXPECT_STREQ(layer.get(), L"RC_ZNACKA_REZU");
}

// Hand-computed: the text "A" (1.2 wide, 2.5 high) at height 2 with arrows of 4, so along the
// line each text keeps half an arrow and one or two character boxes from its end, and across
// it 0.3 heights (0.6) on the side its letters stand on, or 1.3 heights (2.6) on the other.
TEST_F(CutViewLabels, TextPositionsFollowOrientationLineAndViewDirection) {
  struct Case {
    const char* name;
    AcGePoint3d start, end;
    Adesk::Int32 orientation;
    AcGeVector3d viewDirection;
    const wchar_t* text;
    Adesk::Int32 arrowKind;
    AcGeVector3d textDirection;
    AcGePoint3d startText, endText;
  };
  const Case cases[] = {
      // Along X on a horizontal line: the view looks down, the texts hang below the line.
      {"0, horizontal, looking down", {0, 0, 0}, {10, 0, 0}, 0, {0, -5, 0}, L"A", 0, {1, 0, 0},
       {3.2, -2.6, 0}, {5.6, -2.6, 0}},
      {"0, horizontal, looking up", {0, 0, 0}, {10, 0, 0}, 0, {0, 5, 0}, L"A", 0, {1, 0, 0}, {3.2, 0.6, 0},
       {5.6, 0.6, 0}},
      // Arrow kind 2 puts the texts on the other side.
      {"0, horizontal, looking up, arrows 2", {0, 0, 0}, {10, 0, 0}, 0, {0, 5, 0}, L"A", 2, {1, 0, 0},
       {3.2, -2.6, 0}, {5.6, -2.6, 0}},
      {"0, horizontal, looking down, arrows 7", {0, 0, 0}, {10, 0, 0}, 0, {0, -5, 0}, L"A", 7, {1, 0, 0},
       {3.2, 0.6, 0}, {5.6, 0.6, 0}},
      // An empty text has no character box: only half an arrow from each end.
      {"0, horizontal, empty text", {0, 0, 0}, {10, 0, 0}, 0, {0, -5, 0}, L"", 0, {1, 0, 0}, {2, -2.6, 0},
       {8, -2.6, 0}},
      // Along X on a vertical line: the letters stand along the line, the gap is the height.
      {"0, vertical", {0, 0, 0}, {0, 40, 0}, 0, {5, 0, 0}, L"A", 0, {1, 0, 0}, {0.6, 4.5, 0}, {0.6, 33, 0}},
      // Along Y on a vertical line: the gap is the character width.
      {"1, vertical", {0, 0, 0}, {0, 10, 0}, 1, {5, 0, 0}, L"A", 0, {0, 1, 0}, {2.6, 3.8, 0}, {2.6, 6.2, 0}},
      {"1, horizontal", {0, 0, 0}, {20, 0, 0}, 1, {0, -5, 0}, L"A", 0, {0, 1, 0}, {5.75, -2.6, 0},
       {14.25, -2.6, 0}},
      // Along X on an oblique line (3, 4): the side from the perpendicular, 1.3 heights on
      // either side.
      {"0, oblique, looking right", {0, 0, 0}, {30, 40, 0}, 0, {4, -3, 0}, L"A", 0, {1, 0, 0},
       {4.78, 2.04, 0}, {27.88, 32.84, 0}},
      {"0, oblique, looking left", {0, 0, 0}, {30, 40, 0}, 0, {-4, 3, 0}, L"A", 0, {1, 0, 0},
       {0.62, 5.16, 0}, {23.72, 35.96, 0}},
      // Along the line: its reading direction.
      {"2, oblique", {0, 0, 0}, {30, 40, 0}, 2, {4, -3, 0}, L"AB", 0, {30, 40, 0}, {4, 1, 0},
       {29.44, 34.92, 0}},
      // A line drawn downwards reads upwards: the end text moves back by a character.
      {"2, vertical downwards", {0, 40, 0}, {0, 0, 0}, 2, {5, 0, 0}, L"A", 0, {0, 40, 0}, {2.6, 35.6, 0},
       {2.6, 3.2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MoRcCutViewMark mark(Marked(c.start, c.end, c.orientation, c.viewDirection, c.text, c.arrowKind));
    EXPECT_TRUE(mark.textDirection().isCodirectionalTo(c.textDirection));
    ExpectNear(mark.startTextPosition(), c.startText);
    ExpectNear(mark.endTextPosition(), c.endText);
  }
}

TEST_F(CutViewLabels, TextsLongerThanTheMarkKeepsAreCut) {
  const std::wstring longText(1500, L'x');
  MoRcCutViewMark mark(Marked({0, 0, 0}, {10, 0, 0}, 0, {0, -5, 0}, longText.c_str()));
  EXPECT_EQ(mark.text().size(), MoRcCutViewMark::kMaxTextLength);
  mark.setText(longText.c_str());
  EXPECT_EQ(mark.text(), std::wstring(MoRcCutViewMark::kMaxTextLength, L'x'));

  // From a record: a text of 1500 characters written by hand reads as its first 999.
  const std::vector<DxfPair> pairs = cut_view_labels::DxfRecord(mark, db_.get());
  std::vector<DxfPair> longPairs = pairs;
  for (DxfPair& pair : longPairs) {
    if (pair.code == 1 && std::get<std::wstring>(pair.value) == mark.text()) pair.value = longText;
  }
  MoRcCutViewMark read;
  EXPECT_EQ(cut_view_labels::ReadDxf(read, longPairs, db_.get()), Acad::eOk);
  EXPECT_EQ(read.text(), mark.text());
}

// Every field the records file, compared with the mark written.
void ExpectSameRecord(const MoRcCutViewMark& read, const MoRcCutViewMark& written) {
  AcGePoint3d readStart, readEnd, start, end;
  read.getPoints(readStart, readEnd);
  written.getPoints(start, end);
  EXPECT_EQ(readStart, start);
  EXPECT_EQ(readEnd, end);
  EXPECT_EQ(read.hostViewId(), written.hostViewId());
  EXPECT_EQ(read.cutViewId(), written.cutViewId());
  bool readArrows = false, readTexts = false, arrows = false, texts = false;
  EXPECT_EQ(read.displayFlags(&readArrows, &readTexts), written.displayFlags(&arrows, &texts));
  EXPECT_EQ(readArrows, arrows);
  EXPECT_EQ(readTexts, texts);
  EXPECT_EQ(read.startTextPosition(), written.startTextPosition());
  EXPECT_EQ(read.endTextPosition(), written.endTextPosition());
  EXPECT_EQ(read.lineWidth(), written.lineWidth());
  EXPECT_EQ(read.endPieceLength(), written.endPieceLength());
  EXPECT_EQ(read.linetypeName(), written.linetypeName());
  EXPECT_EQ(read.lineDirection(), written.lineDirection());
  EXPECT_EQ(read.markLinetypeId(), written.markLinetypeId());
  EXPECT_EQ(read.wholeLine(), written.wholeLine());
  EXPECT_EQ(read.arrowKind(), written.arrowKind());
  EXPECT_EQ(read.arrowSize(), written.arrowSize());
  EXPECT_EQ(read.text(), written.text());
  EXPECT_EQ(read.textStyleName(), written.textStyleName());
  EXPECT_EQ(read.textDirection(), written.textDirection());
  EXPECT_EQ(read.textHeight(), written.textHeight());
  EXPECT_EQ(read.textWidthFactor(), written.textWidthFactor());
  EXPECT_EQ(read.textOrientation(), written.textOrientation());
  EXPECT_EQ(read.viewDirection(), written.viewDirection());
  EXPECT_EQ(read.markLinetypeScale(), written.markLinetypeScale());
}

class MarkRecords : public CutViewLabels {
 protected:
  void SetUp() override {
    CutViewLabels::SetUp();
    mark_ = std::make_unique<MoRcCutViewMark>(Marked({0, 0, 0}, {30, 40, 0}, 2, {4, -3, 0}, L"B", 5));
    mark_->setDisplayFlags(true, false, true);
    ASSERT_EQ(mark_->markLinetypeId(), dashedId_);
    ASSERT_EQ(mark_->setLinetypeScale(2.5), Acad::eOk);
  }
  std::unique_ptr<MoRcCutViewMark> mark_;
};

TEST_F(MarkRecords, DwgVersionsZeroAndOneReadAndTwoAsksForAProxy) {
  const std::size_t base = cut_view_labels::BaseItems<MoRcEntity>(*mark_, db_.get());
  struct Case {
    const char* name;
    Adesk::UInt32 version;
    bool dropScale;
    Acad::ErrorStatus status;
    double linetypeScale;  // read into a new mark (1.0)
  };
  const Case cases[] = {
      {"version 1", 1, false, Acad::eOk, 2.5},
      // A record of version 0 has no linetype scale: the new mark keeps its 1.0.
      {"version 0", 0, true, Acad::eOk, 1.0},
      {"version 2", 2, false, Acad::eMakeMeProxy, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> record =
        cut_view_labels::DwgRecordOfVersion(*mark_, base, c.version, c.dropScale, db_.get());
    MoRcCutViewMark read;
    EXPECT_EQ(cut_view_labels::ReadDwg(read, record, AcDb::kFileFiler, db_.get()), c.status);
    EXPECT_EQ(read.markLinetypeScale(), c.linetypeScale);
    if (c.status != Acad::eOk) continue;
    EXPECT_EQ(read.text(), L"B");
    EXPECT_EQ(read.arrowKind(), 5);
    // Written again, the record is of version 1.
    const std::vector<std::uint8_t> again = cut_view_labels::DwgRecord(read, AcDb::kFileFiler, db_.get());
    MoRcCutViewMark reread;
    EXPECT_EQ(cut_view_labels::ReadDwg(reread, again, AcDb::kFileFiler, db_.get()), Acad::eOk);
    EXPECT_EQ(reread.classVersion(), 1u);
  }
  const std::vector<std::uint8_t> whole = cut_view_labels::DwgRecord(*mark_, AcDb::kFileFiler, db_.get());
  MoRcCutViewMark read;
  ASSERT_EQ(cut_view_labels::ReadDwg(read, whole, AcDb::kFileFiler, db_.get()), Acad::eOk);
  ExpectSameRecord(read, *mark_);
}

// The linetype ids follow the names after a read from a file, and stay as filed after an undo
// or copy record; a name the drawing lacks leaves the id as it was (137).
TEST_F(MarkRecords, LinetypesResolvedAgainOnlyAfterAFileRead) {
  ASSERT_EQ(mark_->setLinetype(continuousId_), Acad::eOk);  // the id changes, the name stays "DASHED"
  ASSERT_EQ(mark_->linetypeName(), L"DASHED");
  struct Case {
    const char* name;
    AcDb::FilerType type;
    AcDbObjectId linetype;
  };
  const Case cases[] = {
      {"file", AcDb::kFileFiler, dashedId_},
      {"undo", AcDb::kUndoFiler, continuousId_},
      {"copy", AcDb::kCopyFiler, continuousId_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoRcCutViewMark read;
    ASSERT_EQ(cut_view_labels::ReadDwg(read, cut_view_labels::DwgRecord(*mark_, c.type, db_.get()), c.type, db_.get()),
              Acad::eOk);
    EXPECT_EQ(read.markLinetypeId(), c.linetype);
    EXPECT_EQ(read.continuousLinetypeId(), c.type == AcDb::kFileFiler ? continuousId_ : AcDbObjectId::kNull);
  }

  MoRcCutViewMark missing(Marked({0, 0, 0}, {10, 0, 0}, 0, {0, -5, 0}));
  ASSERT_EQ(missing.markLinetypeId(), dashedId_);
  missing.setLinetype(L"NOSUCHTYPE");
  EXPECT_EQ(missing.linetypeName(), L"NOSUCHTYPE");
  EXPECT_EQ(missing.resolveLinetypes(), status::kEntryMissing);
  EXPECT_EQ(missing.markLinetypeId(), dashedId_);
  EXPECT_EQ(missing.continuousLinetypeId(), continuousId_);
}

TEST_F(MarkRecords, DxfRoundTripOfTheTwentyEightItems) {
  const std::vector<DxfPair> pairs = cut_view_labels::DxfRecord(*mark_, db_.get());
  const auto marker = std::find(pairs.begin(), pairs.end(), DxfPair{100, std::wstring(L"MoRcCutViewMark")});
  ASSERT_NE(marker, pairs.end());
  EXPECT_EQ(pairs.end() - marker, 28);
  EXPECT_EQ(*(marker + 1), (DxfPair{70, std::int64_t{23}}));
  EXPECT_EQ(*(marker + 2), (DxfPair{70, std::int64_t{1}}));
  EXPECT_EQ(pairs.back(), (DxfPair{40, 2.5}));
  MoRcCutViewMark read;
  ASSERT_EQ(cut_view_labels::ReadDxf(read, pairs, db_.get()), Acad::eOk);
  ExpectSameRecord(read, *mark_);
  EXPECT_EQ(read.continuousLinetypeId(), continuousId_);
}

// A missing middle item loses only its value; a record of version 0 leaves the linetype scale;
// a group no later item takes ends the read with 52, pushed back.
TEST_F(MarkRecords, DxfRecordMissingItemsOrHoldingAForeignGroup) {
  const std::vector<DxfPair> pairs = cut_view_labels::DxfRecord(*mark_, db_.get());
  const std::size_t marker = static_cast<std::size_t>(
      std::find(pairs.begin(), pairs.end(), DxfPair{100, std::wstring(L"MoRcCutViewMark")}) - pairs.begin());
  // Item 17 (the second 70 after the line's points, the arrow kind) missing.
  std::vector<DxfPair> noArrowKind = pairs;
  noArrowKind.erase(noArrowKind.begin() + static_cast<std::ptrdiff_t>(marker + 16));
  MoRcCutViewMark read;
  ASSERT_EQ(cut_view_labels::ReadDxf(read, noArrowKind, db_.get()), Acad::eOk);
  EXPECT_EQ(read.arrowKind(), 0);
  EXPECT_EQ(read.arrowSize(), mark_->arrowSize());
  EXPECT_EQ(read.text(), mark_->text());
  EXPECT_EQ(read.viewDirection(), mark_->viewDirection());
  EXPECT_EQ(read.markLinetypeScale(), 2.5);

  std::vector<DxfPair> versionZero = pairs;
  versionZero[marker + 2] = DxfPair{70, std::int64_t{0}};
  versionZero.pop_back();
  MoRcCutViewMark old;
  ASSERT_EQ(cut_view_labels::ReadDxf(old, versionZero, db_.get()), Acad::eOk);
  EXPECT_EQ(old.classVersion(), 0u);
  EXPECT_EQ(old.markLinetypeScale(), 1.0);
  EXPECT_EQ(old.viewDirection(), mark_->viewDirection());

  std::vector<DxfPair> foreign = pairs;
  foreign.insert(foreign.begin() + static_cast<std::ptrdiff_t>(marker + 19), DxfPair{71, std::int64_t{7}});
  MoRcCutViewMark refused;
  std::size_t position = 0;
  EXPECT_EQ(cut_view_labels::ReadDxf(refused, foreign, db_.get(), &position), Acad::eBadDxfSequence);
  EXPECT_EQ(position, marker + 19);
}

TEST_F(CutViewLabels, EveryPropertySetterRecordsUndo) {
  const AcDbObjectId mark = appendToModelSpace(new MoRcCutViewMark(Marked({0, 0, 0}, {10, 0, 0}, 0, {0, -5, 0})));
  AcDbObjectId otherLayer;
  {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"Marks");
    ASSERT_EQ(layers->add(otherLayer, layer), Acad::eOk);
    layer->close();
    layers->close();
  }
  struct Case {
    const char* name;
    std::function<void(MoRcCutViewMark&)> set;
    std::function<bool(const MoRcCutViewMark&)> changed;
  };
  const AcDbObjectId continuous = continuousId_;
  const Case cases[] = {
      {"colour index", [](MoRcCutViewMark& m) { m.setColorIndex(3); },
       [](const MoRcCutViewMark& m) { return m.colorIndex() == 3; }},
      {"colour", [](MoRcCutViewMark& m) { m.setColor(AcCmEntityColor(Adesk::UInt16{5})); },
       [](const MoRcCutViewMark& m) { return m.colorIndex() == 5; }},
      {"layer id", [otherLayer](MoRcCutViewMark& m) { m.setLayerId(otherLayer); },
       [otherLayer](const MoRcCutViewMark& m) { return m.layerId() == otherLayer; }},
      {"layer name", [](MoRcCutViewMark& m) { m.setLayerName(L"Marks"); },
       [otherLayer](const MoRcCutViewMark& m) { return m.layerId() == otherLayer; }},
      {"linetype by id", [continuous](MoRcCutViewMark& m) { m.setLinetype(continuous); },
       [continuous](const MoRcCutViewMark& m) { return m.markLinetypeId() == continuous; }},
      {"linetype by name", [](MoRcCutViewMark& m) { m.setLinetype(L"CONTINUOUS"); },
       [](const MoRcCutViewMark& m) { return m.linetypeName() == L"CONTINUOUS"; }},
      {"linetype scale", [](MoRcCutViewMark& m) { m.setLinetypeScale(4.0); },
       [](const MoRcCutViewMark& m) { return m.markLinetypeScale() == 4.0; }},
      {"properties from another", [otherLayer](MoRcCutViewMark& m) {
         MoRcCutViewMark source;
         source.setLayerId(otherLayer);
         m.setPropertiesFromChecked(&source);
       },
       [otherLayer](const MoRcCutViewMark& m) { return m.layerId() == otherLayer; }},
      {"cut view", [mark](MoRcCutViewMark& m) { m.setCutViewId(mark); },
       [mark](const MoRcCutViewMark& m) { return m.cutViewId() == mark; }},
      {"text", [](MoRcCutViewMark& m) { m.setText(L"C"); }, [](const MoRcCutViewMark& m) { return m.text() == L"C"; }},
  };
  cadhost::db::UndoController& undo = db_->undoController();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    undo.beginGroup();
    {
      OpenedObject<MoRcCutViewMark> opened(mark, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      c.set(*opened);
      EXPECT_TRUE(c.changed(*opened));
    }
    undo.endGroup();
    ASSERT_EQ(undo.undoGroups(1), 1);
    OpenedObject<MoRcCutViewMark> undone(mark, AcDb::kForRead);
    ASSERT_TRUE(undone);
    EXPECT_FALSE(c.changed(*undone));
  }
}

}  // namespace
}  // namespace cut_view_mark_test
