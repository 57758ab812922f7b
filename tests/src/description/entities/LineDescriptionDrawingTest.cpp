// The line description's drawing, grips and snaps: the end marks, the five parts of the
// dimension picture with their markers, colours and layers, the distance text at its anchor and
// its grip, the bubble moved to the middle of the line for row styles 6 and 7, the bubble grip
// held by the row style unless the description is selected alone, the line dragged by its
// grips, the centre snap, and the boxes shown without a main object or on an exception.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "VariantTestSupport.h"
#include "common/units/SettingsAccess.h"
#include "db/AcDbLayerTable.h"
#include "db/entities/AcDbText.h"
#include "description/entities/MoShBarLineDescription.h"
#include "ed/EdHost.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "win/WinHost.h"

namespace line_description_drawing_test {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;
using description_test::DescriptionTest;
using variant_test::ExpectPoint;
using variant_test::GripsOf;
using variant_test::MoveGrip;
using variant_test::SetDimension;

const double kTan15 = std::tan(15.0 * 3.141592653589793 / 180.0);

class LineDrawing : public DescriptionTest {
 protected:
  void SetUp() override {
    DescriptionTest::SetUp();
    FQDataItemingBar* bar = CurrentDataItemingBar();
    ASSERT_NE(bar, nullptr);
    bar->bubbleSizeMode = FQDataItemingBar::kFixedBubbleDiameter;
    bar->bubbleDiameter = 1.0;
    cadhost::win::clearRecordedMessageBoxes();
  }
  // A dimension of the row style in model space; `text` its distance text.
  AcDbObjectId addDimension(Adesk::Int32 style, const wchar_t* text = L"2 x 150 = 300", bool throws = false) {
    auto* dimension = new SetDimension();
    dimension->style = style;
    dimension->text = text;
    dimension->throws = throws;
    return appendToModelSpace(dimension);
  }
  // The run from (0, 0) along (10, 0), the line 2 above it, the bubble at (1, 3) of radius 0.5,
  // open arrows of size 1, the run's dimension `main`.
  static std::unique_ptr<MoShBarLineDescription> Line(AcDbObjectId main, bool showDistance = true) {
    auto d = std::make_unique<MoShBarLineDescription>(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(10.0, 0.0, 0.0),
                                                      AcGeVector3d(0.0, 1.0, 0.0), 2.0, AcGeVector3d(1.0, 3.0, 0.0),
                                                      showDistance);
    d->setMainObjectId(main);
    EXPECT_EQ(d->setMarkKind(2), Acad::eOk);
    EXPECT_EQ(d->setMarkSize(1.0), Acad::eOk);
    return d;
  }
  AcDbObjectId addLayer(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }
  static const RecordedPrimitive* WithMarker(const std::vector<RecordedPrimitive>& drawn, Adesk::GsMarker marker) {
    for (const RecordedPrimitive& p : drawn) {
      if (p.traits.selectionMarker == marker) return &p;
    }
    return nullptr;
  }
  static int Count(const std::vector<RecordedPrimitive>& drawn, PrimitiveKind kind) {
    int count = 0;
    for (const RecordedPrimitive& p : drawn) count += p.kind == kind ? 1 : 0;
    return count;
  }
  static int BoxesSaying(const wchar_t* text) {
    int count = 0;
    for (const auto& box : cadhost::win::recordedMessageBoxes()) {
      count += box.text.find(text) != std::wstring::npos ? 1 : 0;
    }
    return count;
  }
};

// Each end mark at the tip (0, 0) pointing along +X with size 1; the filled ones restore the
// fill type afterwards.
TEST_F(LineDrawing, EndMarks) {
  const AcGePoint3d upper(-1.0, kTan15, 0.0);
  const AcGePoint3d lower(-1.0, -kTan15, 0.0);
  const AcGePoint3d tip(0.0, 0.0, 0.0);
  struct Case {
    Adesk::Int32 kind;
    std::vector<PrimitiveKind> kinds;
    std::vector<AcGePoint3d> points;  // of the one polyline or polygon
    double radius;                    // of the one circle
    bool filled;
  };
  const Case cases[] = {
      {0, {}, {}, 0.0, false},
      {1, {PrimitiveKind::kPolyline}, {tip, upper}, 0.0, false},
      {2, {PrimitiveKind::kPolyline}, {upper, tip, lower}, 0.0, false},
      {3, {PrimitiveKind::kPolygon}, {upper, tip, lower}, 0.0, true},
      {4, {PrimitiveKind::kCircle}, {}, 0.5, false},
      {5, {PrimitiveKind::kCircle}, {}, 0.5, true},
      {6, {PrimitiveKind::kPolyline}, {{-0.5, -0.5, 0.0}, {0.5, 0.5, 0.0}}, 0.0, false},
      {7, {}, {}, 0.0, false},
  };
  MoShBarLineDescription d;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    cadhost::gi::RecordingDraw recording;
    d.drawEndMark(recording.worldDraw(), tip, AcGeVector3d(2.0, 0.0, 0.0), c.kind, 1.0);
    const std::vector<RecordedPrimitive>& drawn = recording.primitives();
    ASSERT_EQ(drawn.size(), c.kinds.size());
    EXPECT_EQ(recording.worldDraw()->subEntityTraits().fillType(), kAcGiFillNever);
    if (drawn.empty()) continue;
    EXPECT_EQ(drawn[0].kind, c.kinds[0]);
    EXPECT_EQ(drawn[0].traits.fillType, c.filled ? kAcGiFillAlways : kAcGiFillNever);
    ASSERT_EQ(drawn[0].points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) ExpectPoint(drawn[0].points[i], c.points[i]);
    if (c.kinds[0] == PrimitiveKind::kCircle) {
      ExpectPoint(drawn[0].center, tip);
      EXPECT_DOUBLE_EQ(drawn[0].radius, c.radius);
    }
  }
}

// The line, the mark at each end (pointing outward), and the two extension lines, each under
// its own marker: the line and the marks on the line layer, the extension lines on the leader
// layer, each part in its colour; the traits are given back as they were.
TEST_F(LineDrawing, DimensionPictureInFiveParts) {
  const AcDbObjectId lineLayer = addLayer(L"LINE");
  const AcDbObjectId leaderLayer = addLayer(L"EXT");
  const AcDbObjectId before = addLayer(L"BEFORE");
  auto d = Line(addDimension(0), /*showDistance=*/false);
  d->setLayersWithLineLayer(nullptr, &leaderLayer, nullptr, nullptr, &lineLayer);
  d->setLineStyle(1, 2, 3, 4);
  const double over = 2.0 + d->extensionOvershoot();
  ASSERT_GT(d->extensionOvershoot(), 0.0);

  cadhost::gi::RecordingDraw recording;
  AcGiSubEntityTraits& traits = recording.worldDraw()->subEntityTraits();
  traits.setLayer(before);
  traits.setColor(7);
  int marker = 1;
  d->drawLeaders(recording.worldDraw(), marker);
  EXPECT_EQ(marker, 6);
  EXPECT_EQ(traits.layerId(), before);
  EXPECT_EQ(traits.color(), 7);

  struct Part {
    const char* name;
    PrimitiveKind kind;
    std::vector<AcGePoint3d> points;
    Adesk::UInt16 colour;
    AcDbObjectId layer;
  };
  const Part parts[] = {
      {"line", PrimitiveKind::kPolyline, {{0, 2, 0}, {10, 2, 0}}, 2, lineLayer},
      {"start mark", PrimitiveKind::kPolyline, {{1, 2 - kTan15, 0}, {0, 2, 0}, {1, 2 + kTan15, 0}}, 3, lineLayer},
      {"end mark", PrimitiveKind::kPolyline, {{9, 2 + kTan15, 0}, {10, 2, 0}, {9, 2 - kTan15, 0}}, 3, lineLayer},
      {"first extension", PrimitiveKind::kPolyline, {{0, 0, 0}, {0, over, 0}}, 4, leaderLayer},
      {"second extension", PrimitiveKind::kPolyline, {{10, 0, 0}, {10, over, 0}}, 4, leaderLayer},
  };
  const std::vector<RecordedPrimitive>& drawn = recording.primitives();
  ASSERT_EQ(drawn.size(), 5u);
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(parts[i].name);
    EXPECT_EQ(drawn[i].traits.selectionMarker, static_cast<Adesk::GsMarker>(i + 2));
    EXPECT_EQ(drawn[i].kind, parts[i].kind);
    EXPECT_EQ(drawn[i].traits.color, parts[i].colour);
    EXPECT_EQ(drawn[i].traits.layer, parts[i].layer);
    ASSERT_EQ(drawn[i].points.size(), parts[i].points.size());
    for (std::size_t j = 0; j < drawn[i].points.size(); ++j) ExpectPoint(drawn[i].points[j], parts[i].points[j]);
  }
}

// Without a line layer and a leader layer every part stays on the layer the drawing had.
TEST_F(LineDrawing, PictureWithoutItsLayersStaysOnTheDrawingsLayer) {
  const AcDbObjectId before = addLayer(L"BEFORE");
  auto d = Line(addDimension(0), false);
  cadhost::gi::RecordingDraw recording;
  recording.worldDraw()->subEntityTraits().setLayer(before);
  int marker = 0;
  d->drawLeaders(recording.worldDraw(), marker);
  ASSERT_EQ(recording.primitives().size(), 5u);
  for (const RecordedPrimitive& p : recording.primitives()) EXPECT_EQ(p.traits.layer, before);
}

// The whole drawing: the bubble (1), the distance text (2) centred under the middle of the
// line, a text height beneath it, on the label text layer in the text colour; then the
// picture. Without the distance text, or when the description stands for the whole run (row
// style 6), the picture follows the bubble directly. Grip 5 stands half the text's height
// lower, moved by the text offset.
TEST_F(LineDrawing, DistanceTextAtItsAnchorAndItsGrip) {
  const AcDbObjectId labels = addLayer(L"LABELS");
  struct Case {
    const char* name;
    Adesk::Int32 style;
    bool show;
    bool text;
  };
  const Case cases[] = {{"shown", 0, true, true}, {"not shown", 0, false, false}, {"whole run", 6, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Line(addDimension(c.style), c.show);
    d->setLayers(nullptr, nullptr, nullptr, &labels);
    d->setLineStyle(5, 2, 3, 4);
    const std::vector<RecordedPrimitive> drawn = variant_test::Drawing(*d);
    ASSERT_EQ(drawn.size(), c.text ? 7u : 6u);
    EXPECT_EQ(drawn[0].kind, PrimitiveKind::kCircle);
    const RecordedPrimitive& second = drawn[1];
    EXPECT_EQ(second.traits.selectionMarker, 2);
    if (!c.text) {
      EXPECT_EQ(second.kind, PrimitiveKind::kPolyline);
      continue;
    }
    ASSERT_EQ(second.kind, PrimitiveKind::kStyledText);
    EXPECT_EQ(second.text, L"2 x 150 = 300");
    // 13 characters of advance 0.6 x height 0.25: 1.95 wide; the box 0.25 above the baseline.
    ExpectPoint(second.center, AcGePoint3d(5.0 - 1.95 / 2.0, 2.0 - 0.25, 0.0));
    EXPECT_TRUE(second.direction.isEqualTo(AcGeVector3d::kXAxis));
    EXPECT_EQ(second.traits.color, 5);
    EXPECT_EQ(second.traits.layer, labels);
    EXPECT_EQ(drawn[2].traits.selectionMarker, 3);
    ExpectPoint(GripsOf(*d)[5], AcGePoint3d(5.0, 2.0 - 0.25 - 0.125, 0.0));
    MoveGrip(*d, 5, AcGeVector3d(1.0, -1.0, 2.0));
    EXPECT_EQ(d->textOffset(), AcGeVector3d(1.0, -1.0, 0.0));
    ExpectPoint(GripsOf(*d)[5], AcGePoint3d(6.0, 2.0 - 0.375 - 1.0, 0.0));
    ExpectPoint(variant_test::Drawing(*d)[1].center, AcGePoint3d(6.0 - 1.95 / 2.0, 0.75, 0.0));
  }
}

// A text that runs along a turned line is turned with it and centred under its middle.
TEST_F(LineDrawing, DistanceTextTurnsWithTheLine) {
  MoShBarLineDescription d(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(0.0, 10.0, 0.0), AcGeVector3d(-1.0, 0.0, 0.0),
                           2.0, AcGeVector3d(-3.0, 1.0, 0.0), true);
  d.setMainObjectId(addDimension(0));
  const std::vector<RecordedPrimitive> drawn = variant_test::Drawing(d);
  ASSERT_GE(drawn.size(), 2u);
  ASSERT_EQ(drawn[1].kind, PrimitiveKind::kStyledText);
  EXPECT_TRUE(drawn[1].direction.isEqualTo(AcGeVector3d::kYAxis));
  ExpectPoint(drawn[1].center, AcGePoint3d(-2.0 + 0.25, 5.0 - 1.95 / 2.0, 0.0));
}

// The distance text is cut to the 60 characters of its buffer.
TEST_F(LineDrawing, DistanceTextIsCutToItsBuffer) {
  const std::wstring longText(80, L'9');
  auto d = Line(addDimension(0, longText.c_str()));
  const std::vector<RecordedPrimitive> drawn = variant_test::Drawing(*d);
  ASSERT_EQ(drawn[1].kind, PrimitiveKind::kStyledText);
  EXPECT_EQ(drawn[1].text, std::wstring(59, L'9'));
}

// Row styles 6 and 7: the bubble, its grips and its mask row at P + L + D/2; other styles, and a
// description without a dimension, at P + L. A rectangle bubble moves alike.
TEST_F(LineDrawing, RowStylesSixAndSevenMoveTheBubbleToTheMiddle) {
  struct Case {
    const char* name;
    Adesk::Int32 style;  // -1: no dimension
    bool circle;
    AcGePoint3d centre;
  };
  const Case cases[] = {{"style 6", 6, true, {6, 3, 0}},      {"style 7 rectangle", 7, false, {6, 3, 0}},
                        {"style 4", 4, true, {1, 3, 0}},      {"style 0 rectangle", 0, false, {1, 3, 0}},
                        {"no dimension", -1, true, {1, 3, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Line(c.style < 0 ? AcDbObjectId() : addDimension(c.style), /*showDistance=*/false);
    d->setCircleBubble(c.circle);
    ASSERT_TRUE(d->addMaskRow(L"7"));
    const std::vector<RecordedPrimitive> drawn = variant_test::Drawing(*d);
    ASSERT_FALSE(drawn.empty());
    if (c.circle) {
      ExpectPoint(drawn[0].center, c.centre);
    } else {
      ASSERT_EQ(drawn[0].kind, PrimitiveKind::kPolygon);
      AcGePoint3d middle(0, 0, 0);
      for (const AcGePoint3d& p : drawn[0].points) middle += p.asVector() / 4.0;
      ExpectPoint(middle, c.centre);
    }
    ExpectPoint(d->maskTextAt(0)->alignmentPoint(), c.centre);
    const AcGePoint3dArray grips = GripsOf(*d);
    ExpectPoint(grips[4], c.centre);
    ExpectPoint(grips[0], c.centre + AcGeVector3d(0.5, 0.0, 0.0));
  }
}

// The bubble grip moves the bubble for a row style above 0 unless the style holds it (4, 6,
// 7); a held bubble moves when the description is the only one selected. Styles up to 0 never
// move it.
TEST_F(LineDrawing, BubbleGripHeldByTheRowStyleUnlessSelectedAlone) {
  struct Case {
    const char* name;
    Adesk::Int32 style;
    bool alone;
    bool moves;
  };
  const Case cases[] = {{"4 alone", 4, true, true},       {"4 among others", 4, false, false},
                        {"7 alone", 7, true, true},       {"3 among others", 3, false, true},
                        {"0 alone", 0, true, false},      {"no dimension", -1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId dimension = addDimension(c.style);
    auto line = Line(c.style < 0 ? AcDbObjectId() : dimension, false);
    const AcDbObjectId id = appendToModelSpace(line.release());
    AcDbObjectIdArray selection;
    selection.append(id);
    if (!c.alone) selection.append(dimension);
    const cadhost::ed::CommandScope grips(L"GRIP_STRETCH", selection);
    OpenedObject<MoShBarLineDescription> d(id, AcDb::kForWrite);
    ASSERT_TRUE(d);
    MoveGrip(*d, 4, AcGeVector3d(2.0, 1.0, 0.0));
    EXPECT_TRUE(d->bubbleOffset().isEqualTo(c.moves ? AcGeVector3d(3.0, 4.0, 0.0) : AcGeVector3d(1.0, 3.0, 0.0)));
  }
}

// Grips 6 to 8 move the line along the offset direction only, the bubble with it; grips 0 to 3
// resize the bubble about its own centre.
TEST_F(LineDrawing, LineAndSizeGrips) {
  struct Case {
    const char* name;
    int grip;
    AcGeVector3d offset;
    double distance;
    AcGeVector3d bubble;
    double radius;
  };
  const Case cases[] = {
      {"middle up", 7, {0, 3, 0}, 5.0, {1, 6, 0}, 0.5},
      {"middle across the run", 7, {0, -7, 0}, -5.0, {1, -4, 0}, 0.5},
      {"start, sideways part dropped", 6, {4, 3, 0}, 5.0, {1, 6, 0}, 0.5},
      {"end", 8, {0, -1, 0}, 1.0, {1, 2, 0}, 0.5},
      {"size grip outward", 0, {1, 0, 0}, 2.0, {1, 3, 0}, 1.5},
      {"size grip sideways", 1, {1, 0, 0}, 2.0, {1, 3, 0}, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = Line(addDimension(0), false);
    const AcGePoint3dArray grips = GripsOf(*d);
    ASSERT_EQ(grips.length(), 9);
    ExpectPoint(grips[6], AcGePoint3d(0, 2, 0));
    ExpectPoint(grips[7], AcGePoint3d(5, 2, 0));
    ExpectPoint(grips[8], AcGePoint3d(10, 2, 0));
    MoveGrip(*d, c.grip, c.offset);
    EXPECT_DOUBLE_EQ(d->lineDistance(), c.distance);
    EXPECT_TRUE(d->bubbleOffset().isEqualTo(c.bubble));
    EXPECT_DOUBLE_EQ(d->bubbleRadius(), c.radius);
  }
}

// With label rows, grip 9 moves them together and 10 and on one each.
TEST_F(LineDrawing, LabelRowGrips) {
  auto d = Line(addDimension(0), false);
  ASSERT_TRUE(d->addMaskRow(L"7"));
  ASSERT_TRUE(d->addLabelRow(L"AB"));
  ASSERT_TRUE(d->addLabelRow(L"CD"));
  ASSERT_EQ(GripsOf(*d).length(), 12);
  MoveGrip(*d, 9, AcGeVector3d(1.0, 0.0, 0.0));
  MoveGrip(*d, 11, AcGeVector3d(0.0, 2.0, 0.0));
  EXPECT_EQ(d->rows().offset(), AcGeVector3d(1.0, 0.0, 0.0));
  EXPECT_EQ(d->rowAt(1).offset(), AcGeVector3d());
  EXPECT_EQ(d->rowAt(2).offset(), AcGeVector3d(0.0, 2.0, 0.0));
}

// The centre snap is P + L (without the row style's shift); a rectangle gives none.
TEST_F(LineDrawing, CentreSnapAtTheBubbleOffset) {
  for (const bool circle : {true, false}) {
    SCOPED_TRACE(circle ? "circle" : "rectangle");
    auto d = Line(addDimension(6), false);
    d->setCircleBubble(circle);
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    ASSERT_EQ(d->getOsnapPoints(AcDb::kOsModeCen, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), circle ? 1 : 0);
    if (circle) ExpectPoint(snaps[0], AcGePoint3d(1, 3, 0));
  }
}

// Without a main object the distance text is asked each time it is needed and shows the box
// each time; the drawing goes on without a text.
TEST_F(LineDrawing, WithoutAMainObjectEachAskShowsTheBox) {
  auto d = Line(AcDbObjectId());
  variant_test::Drawing(*d);
  variant_test::Drawing(*d);
  EXPECT_EQ(BoxesSaying(L"NULL object id"), 2);
  EXPECT_EQ(BoxesSaying(L"605"), 2);
  GripsOf(*d);
  EXPECT_EQ(BoxesSaying(L"NULL object id"), 3);
  // Not shown: not asked.
  auto quiet = Line(AcDbObjectId(), false);
  variant_test::Drawing(*quiet);
  EXPECT_EQ(BoxesSaying(L"NULL object id"), 3);
}

// An exception while the distance text is made shows "Exception in drawStrings"; the picture is
// still drawn.
TEST_F(LineDrawing, AnExceptionInTheStringsIsShownAndDrawingGoesOn) {
  auto d = Line(addDimension(0, L"x", /*throws=*/true));
  const std::vector<RecordedPrimitive> drawn = variant_test::Drawing(*d);
  EXPECT_EQ(BoxesSaying(L"Exception in drawStrings"), 1);
  EXPECT_EQ(Count(drawn, PrimitiveKind::kStyledText), 0);
  EXPECT_EQ(Count(drawn, PrimitiveKind::kPolyline), 5);
}

}  // namespace line_description_drawing_test
