// The drawing of a bar description: what it draws for a circle and a rectangle bubble with its
// rows, under which selection markers (read back by MarkerMeaning), in the colours of its
// layers; a bubble-only description; nothing while COPY drags only the labelled cuts; the
// explode on the entity's own layer; an exception shown in an alert; the proxy graphics.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "db/AcDbLayerTable.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbText.h"
#include "description/entities/DescriptionMarkers.h"
#include "display/RecordingDraw.h"
#include "interfaces/settings/FQDataItemingBar.h"

namespace description_drawing_test {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;
using description_test::DescriptionTest;
using Kind = DescriptionMarker::Kind;

// One drawn primitive as the tests compare it.
struct Drawn {
  PrimitiveKind kind;
  Adesk::GsMarker marker;
  std::wstring text;  // of a text
  bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& drawn) {
  return out << cadhost::gi::primitiveKindName(drawn.kind) << " marker " << drawn.marker << " \""
             << std::string(drawn.text.begin(), drawn.text.end()) << "\"";
}

class DescriptionDrawing : public DescriptionTest {
 protected:
  // A layer of the colour; its id.
  AcDbObjectId addLayer(const wchar_t* name, Adesk::Int16 color) {
    AcDbLayerTable* layers = nullptr;
    EXPECT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    static_cast<void>(layer->setColorIndex(color));
    AcDbObjectId id;
    EXPECT_EQ(layers->add(id, layer), Acad::eOk);
    layer->close();
    layers->close();
    return id;
  }
  // A description at (10, 20) with the mask row "&I" (shown as it is without an object) and
  // literal label rows; sizes round: mask height 2, radius 1.5, label height 1.
  static std::unique_ptr<MoShBarDescription> described(const std::vector<const wchar_t*>& labels, bool circle = true) {
    auto d = std::make_unique<MoShBarDescription>();
    d->setCircleBubble(circle);
    FQDataItemingBar bar;
    bar.numberTextHeight = 2.0;
    bar.bubbleFactor = 1.5;
    bar.textHeight = 1.0;
    bar.labelGap = 0.5;
    bar.baseLineLength = 3.0;
    d->applyItemingSettings(&bar, nullptr);
    d->addMaskRow(L"&I");
    for (const wchar_t* label : labels) d->addLabelRow(label);
    d->setPosition(AcGePoint3d(10.0, 20.0, 0.0));
    return d;
  }
  static std::vector<RecordedPrimitive> draw(MoShBarDescription& d, bool dragging = false) {
    cadhost::gi::RecordingDraw recording;
    recording.setDragging(dragging);
    recording.beginEntity(&d);
    d.worldDraw(recording.worldDraw());
    return recording.primitives();
  }
  static std::vector<Drawn> drawnOf(const std::vector<RecordedPrimitive>& primitives) {
    std::vector<Drawn> out;
    for (const RecordedPrimitive& p : primitives) out.push_back({p.kind, p.traits.selectionMarker, p.text});
    return out;
  }
};

// The bubble (a circle, or a closed polygon through the rectangle's corners), the mask row as
// its text entity draws it, the label rows as styled texts, each under the next marker.
TEST_F(DescriptionDrawing, BubbleAndRowsEachUnderTheNextMarker) {
  struct Case {
    const char* name;
    bool circle;
    std::vector<const wchar_t*> labels;
    std::vector<Drawn> drawn;
  };
  const Case cases[] = {
      {"circle, two label rows",
       true,
       {L"AB", L"CD"},
       {{PrimitiveKind::kCircle, 1, L""},
        {PrimitiveKind::kStyledText, 2, L"&I"},
        {PrimitiveKind::kStyledText, 3, L"AB"},
        {PrimitiveKind::kStyledText, 4, L"CD"}}},
      {"rectangle, one label row",
       false,
       {L"AB"},
       {{PrimitiveKind::kPolygon, 1, L""},
        {PrimitiveKind::kStyledText, 2, L"&I"},
        {PrimitiveKind::kStyledText, 3, L"AB"}}},
      {"label row without text", true, {nullptr, L"CD"},
       {{PrimitiveKind::kCircle, 1, L""},
        {PrimitiveKind::kStyledText, 2, L"&I"},
        {PrimitiveKind::kStyledText, 3, L"CD"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described(c.labels, c.circle);
    if (!c.circle) {
      ASSERT_EQ(d->setTextDirection(AcGeVector3d(0.0, 1.0, 0.0)), Acad::eOk);
    }
    const std::vector<RecordedPrimitive> primitives = draw(*d);
    EXPECT_EQ(drawnOf(primitives), c.drawn);
    ASSERT_FALSE(primitives.empty());
    const RecordedPrimitive& bubble = primitives.front();
    if (c.circle) {
      EXPECT_EQ(bubble.center, d->position());
      EXPECT_DOUBLE_EQ(bubble.radius, d->bubbleRadius());
    } else {
      // Half width along the text direction (here +Y), the radius across it.
      const double w = d->rectHalfWidth(), r = d->bubbleRadius();
      const std::vector<AcGePoint3d> corners = {
          AcGePoint3d(10.0 + r, 20.0 - w, 0.0), AcGePoint3d(10.0 + r, 20.0 + w, 0.0),
          AcGePoint3d(10.0 - r, 20.0 + w, 0.0), AcGePoint3d(10.0 - r, 20.0 - w, 0.0)};
      ASSERT_EQ(bubble.points.size(), 4u);
      for (int i = 0; i < 4; ++i) EXPECT_TRUE(bubble.points[i].isEqualTo(corners[i])) << "corner " << i;
    }
    // Each marker reads back as what was drawn under it.
    for (const RecordedPrimitive& p : primitives) {
      const DescriptionMarker meaning = MarkerMeaning(*d, static_cast<Adesk::Int32>(p.traits.selectionMarker));
      const Kind expected = p.traits.selectionMarker == 1 ? Kind::kBubble
                            : p.traits.selectionMarker == 2 ? Kind::kMaskRow
                                                            : Kind::kLabelRow;
      EXPECT_EQ(meaning.kind, expected) << "marker " << p.traits.selectionMarker;
      // The description's own query reads the drawn marker alike: 1 bubble, 2 mask row, 3 label row.
      const int kind = expected == Kind::kBubble ? 1 : expected == Kind::kMaskRow ? 2 : 3;
      EXPECT_EQ(d->rowKind(static_cast<Adesk::Int32>(p.traits.selectionMarker)), kind);
    }
    // Label rows stand where the layout put them, turned with the readable text angle.
    for (std::size_t k = 2; k < primitives.size(); ++k) {
      EXPECT_EQ(primitives[k].center, d->layout().positionAt(static_cast<int>(k) - 1));
      EXPECT_TRUE(primitives[k].direction.isCodirectionalTo(d->textDirection()));
    }
  }
}

// Two leader nodes: after the bubble and the rows, node 0's base segment (with base lines),
// its leaders (each line with its open arrow under one marker), then node 1's; markers read
// back as the base segment of their node or the leader of their running index.
TEST_F(DescriptionDrawing, TwoNodesNumberTheirBaseSegmentsAndLeaders) {
  struct Expected {
    PrimitiveKind kind;
    Adesk::GsMarker marker;
    Kind meaning;
    int index;  // node of a base segment, running index of a leader
  };
  using P = PrimitiveKind;
  struct Case {
    const char* name;
    bool baseLines;
    std::vector<Expected> drawn;  // after the bubble (1) and the rows (2, 3)
  };
  const Case cases[] = {
      {"base lines",
       true,
       {{P::kPolyline, 4, Kind::kBaseSegment, 0},
        {P::kPolyline, 5, Kind::kLeader, 0},
        {P::kPolyline, 5, Kind::kLeader, 0},
        {P::kPolyline, 6, Kind::kLeader, 1},
        {P::kPolyline, 6, Kind::kLeader, 1},
        {P::kPolyline, 7, Kind::kBaseSegment, 1},
        {P::kPolyline, 8, Kind::kLeader, 2},
        {P::kPolyline, 8, Kind::kLeader, 2}}},
      {"no base lines",
       false,
       {{P::kPolyline, 4, Kind::kLeader, 0},
        {P::kPolyline, 4, Kind::kLeader, 0},
        {P::kPolyline, 5, Kind::kLeader, 1},
        {P::kPolyline, 5, Kind::kLeader, 1},
        {P::kPolyline, 6, Kind::kLeader, 2},
        {P::kPolyline, 6, Kind::kLeader, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = described({L"AB"});
    auto node0 = std::make_unique<MoShRefLineNode>();
    node0->appendLeader(description_test::Leader(AcDbObjectId::kNull, AcGePoint3d(40.0, 30.0, 0.0)));
    node0->appendLeader(description_test::Leader(AcDbObjectId::kNull, AcGePoint3d(40.0, 10.0, 0.0)));
    auto node1 = std::make_unique<MoShRefLineNode>();
    node1->appendLeader(description_test::Leader(AcDbObjectId::kNull, AcGePoint3d(-30.0, 20.0, 0.0)));
    d->appendNode(std::move(node0));
    d->appendNode(std::move(node1));
    ASSERT_EQ(d->setMarkKind(2), Acad::eOk);
    ASSERT_EQ(d->setMarkSize(0.5), Acad::eOk);
    d->setBaseLines(c.baseLines);
    const std::vector<RecordedPrimitive> primitives = draw(*d);
    ASSERT_EQ(primitives.size(), 3 + c.drawn.size());
    for (std::size_t k = 0; k < c.drawn.size(); ++k) {
      SCOPED_TRACE(k);
      const RecordedPrimitive& p = primitives[3 + k];
      EXPECT_EQ(p.kind, c.drawn[k].kind);
      EXPECT_EQ(p.traits.selectionMarker, c.drawn[k].marker);
      const DescriptionMarker meaning = MarkerMeaning(*d, static_cast<Adesk::Int32>(p.traits.selectionMarker));
      EXPECT_EQ(meaning.kind, c.drawn[k].meaning);
      EXPECT_EQ(meaning.index, c.drawn[k].index);
      // The description's own queries read the drawn marker alike: anything past the rows is kind
      // 4, and only a leader's marker gives its running index.
      const auto marker = static_cast<Adesk::Int32>(p.traits.selectionMarker);
      EXPECT_EQ(d->rowKind(marker), 4);
      Adesk::Int32 leader = -1;
      EXPECT_EQ(d->markerToLeaderIndex(marker, leader), c.drawn[k].meaning == Kind::kLeader);
      if (c.drawn[k].meaning == Kind::kLeader) {
        EXPECT_EQ(leader, c.drawn[k].index);
      }
    }
    // A base segment is the layout's; node 0's leaders start at its end.
    if (c.baseLines) {
      const AcGeLineSeg3d* base = d->layout().geometryAt(0);
      EXPECT_EQ(primitives[3].points, (std::vector<AcGePoint3d>{base->startPoint(), base->endPoint()}));
      EXPECT_EQ(primitives[4].points.front(), base->endPoint());
    } else {
      AcGePoint3d start;
      d->bubbleIntersection(AcGePoint3d(40.0, 30.0, 0.0), start);
      EXPECT_TRUE(primitives[3].points.front().isEqualTo(start));
    }
    EXPECT_EQ(MarkerMeaning(*d, static_cast<Adesk::Int32>(primitives.back().traits.selectionMarker) + 1).kind,
              Kind::kNone);
  }
}

// Colour by layer: the mask rows take the mask-text layer's colour, the label rows the
// label-text layer's, the bubble its layer's; a set colour is every primitive's.
TEST_F(DescriptionDrawing, ColoursFollowTheLayers) {
  const AcDbObjectId bubbleLayer = addLayer(L"Bubbles", 3);
  const AcDbObjectId maskLayer = addLayer(L"Numbers", 1);
  const AcDbObjectId labelLayer = addLayer(L"Labels", 5);
  struct Case {
    const char* name;
    Adesk::UInt16 entityColor;
    bool layersSet;
    std::vector<Adesk::UInt16> colors;  // bubble, mask row, label row
  };
  const Case cases[] = {
      {"by layer", 256, true, {3, 1, 5}},
      {"by layer, no row layers", 256, false, {3, 3, 3}},
      {"colour 6", 6, true, {6, 6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = described({L"AB"});
    const AcDbObjectId none;
    made->setLayers(&bubbleLayer, &none, c.layersSet ? &maskLayer : &none, c.layersSet ? &labelLayer : &none);
    ASSERT_EQ(made->setColorIndex(c.entityColor), Acad::eOk);
    const AcDbObjectId id = appendToModelSpace(made.release());
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    const std::vector<RecordedPrimitive> primitives = draw(*d);
    ASSERT_EQ(primitives.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(primitives[i].traits.color, c.colors[i]) << "primitive " << i;
      EXPECT_EQ(primitives[i].traits.layer, bubbleLayer) << "primitive " << i;
    }
  }
}

// A bubble-only description numbers its label rows but draws none of them, nor any leader.
TEST_F(DescriptionDrawing, BubbleOnlyKeepsTheRowMarkersAndDrawsNoLabels) {
  auto d = described({L"AB", L"CD"});
  d->addLeader(description_test::Leader(AcDbObjectId::kNull, AcGePoint3d(40.0, 20.0, 0.0)));
  d->setBaseLines(true);
  d->setBubbleOnly(true);
  const std::vector<Drawn> expected = {{PrimitiveKind::kCircle, 1, L""}, {PrimitiveKind::kStyledText, 2, L"&I"}};
  EXPECT_EQ(drawnOf(draw(*d)), expected);
  EXPECT_EQ(MarkerMeaning(*d, 4).kind, Kind::kLabelRow);
  EXPECT_EQ(MarkerMeaning(*d, 5).kind, Kind::kNone);
}

// While COPY, MIRROR or ARRAY drags a selection without a description, the description is not
// drawn; with a description in the selection, outside a drag, or under another command it is.
TEST_F(DescriptionDrawing, CopyDraggingOnlyCutsLeavesTheDescriptionOut) {
  const concrete_test::SmallDrawing drawing = buildSmallDrawing();
  const AcDbObjectId id = appendToModelSpace(described({L"AB"}).release());
  const AcDbObjectId other = appendToModelSpace(described({L"CD"}).release());
  struct Case {
    const wchar_t* command;
    std::vector<AcDbObjectId> selection;
    bool dragging;
    bool drawn;
  };
  const Case cases[] = {
      {L"COPY", {drawing.barCuts[0]}, true, false},
      {L"MIRROR", {drawing.barCuts[0], drawing.rowCut}, true, false},
      {L"ARRAY", {drawing.barCuts[0]}, true, false},
      {L"COPY", {drawing.barCuts[0], other}, true, true},
      {L"COPY", {drawing.barCuts[0]}, false, true},
      {L"COPY", {}, true, true},
      {L"MOVE", {drawing.barCuts[0]}, true, true},
      {L"_COPY", {drawing.barCuts[0]}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command, c.command + std::wcslen(c.command)) + " " + std::to_string(c.selection.size()) +
                 (c.dragging ? " dragging" : ""));
    AcDbObjectIdArray selection;
    for (const AcDbObjectId& selected : c.selection) selection.append(selected);
    const cadhost::ed::CommandScope command(c.command, selection);
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    EXPECT_EQ(draw(*d, c.dragging).empty(), !c.drawn);
  }
}

// Exploding draws into entities on the description's own layer, whatever its bubble layer.
TEST_F(DescriptionDrawing, ExplodeMakesEntitiesOnTheOwnLayer) {
  const AcDbObjectId bubbleLayer = addLayer(L"Bubbles", 3);
  const AcDbObjectId ownLayer = addLayer(L"Own", 4);
  auto d = described({L"AB"});
  d->setLayers(&bubbleLayer, nullptr, nullptr, nullptr);
  ASSERT_EQ(d->setLayer(ownLayer), Acad::eOk);
  AcDbVoidPtrArray entities;
  ASSERT_EQ(d->explode(entities), Acad::eOk);
  ASSERT_EQ(entities.length(), 3);
  std::vector<std::wstring> texts;
  int circles = 0;
  for (int i = 0; i < entities.length(); ++i) {
    std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(entities[i]));
    EXPECT_EQ(entity->layerId(), ownLayer) << "entity " << i;
    if (AcDbCircle::cast(entity.get()) != nullptr) ++circles;
    if (const AcDbText* text = AcDbText::cast(entity.get())) texts.emplace_back(text->textStringConst());
  }
  EXPECT_EQ(circles, 1);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"&I", L"AB"}));
}

// A step of the drawing that throws ends the drawing; the alert says so and the entity keeps
// what it had.
class ThrowingDescription : public MoShBarDescription {
 public:
  void drawStrings(AcGiWorldDraw*, int&) override { throw std::runtime_error("no strings"); }
};

TEST_F(DescriptionDrawing, AnExceptionIsShownInAnAlert) {
  cadhost::ed::clearAlerts();
  ThrowingDescription d;
  d.addMaskRow(L"&I");
  d.setPosition(AcGePoint3d(1.0, 2.0, 0.0));
  const std::vector<Drawn> drawn = drawnOf(draw(d));
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].kind, PrimitiveKind::kCircle);
  EXPECT_EQ(cadhost::ed::alerts(), (std::vector<std::wstring>{L"Unhandled exception in MoShBarDescription::worldDraw"}));
  EXPECT_EQ(d.position(), AcGePoint3d(1.0, 2.0, 0.0));
}

// The proxy graphics are what the display shows.
TEST_F(DescriptionDrawing, SaveAsRecordsWhatTheWorldDrawDraws) {
  const AcDbObjectId id = appendToModelSpace(described({L"AB", L"CD"}, false).release());
  OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
  ASSERT_TRUE(d);
  cadhost::gi::RecordingDraw shown;
  shown.beginEntity(d.get());
  d->worldDraw(shown.worldDraw());
  cadhost::gi::RecordingDraw saved;
  saved.setRegenType(kAcGiSaveWorldDrawForProxy);
  saved.beginEntity(d.get());
  d->saveAs(saved.worldDraw(), AcDb::kR13Save);
  ASSERT_EQ(saved.primitives().size(), shown.primitives().size());
  for (std::size_t i = 0; i < saved.primitives().size(); ++i) {
    EXPECT_EQ(cadhost::gi::describe(saved.primitives()[i]), cadhost::gi::describe(shown.primitives()[i]));
  }
  EXPECT_EQ(saved.primitives().size(), 4u);
}

}  // namespace description_drawing_test
