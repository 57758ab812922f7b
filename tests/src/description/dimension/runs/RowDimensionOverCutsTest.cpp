// A bar-row dimension over the cuts a cut view made of a bar row and of placed bars, updated
// and drawn as a regeneration draws it: its texts, the dimension line along the bars, the marks
// on it and the extension lines down to the bars, with the view at its own scale and at half
// of it (the texts still measure the bars, not the drawing); the explode into entities on the
// dimension's layer followed by the pieces of its line descriptions, and the arc of a
// dimension laid along an arc row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbLayerTable.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbSolid.h"
#include "db/entities/AcDbText.h"
#include "description/entities/MoShBarLineDescription.h"
#include "display/RecordingDraw.h"
#include "ge/AcGeCircArc3d.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "src/description/dimension/DimensionTestSupport.h"

namespace row_dimension_over_cuts_test {

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;
using dimension_test::DimensionRecord;
using dimension_test::DimensionTest;

// The colours the dimension is given: texts, line, marks, extension lines.
constexpr Adesk::UInt16 kTextColour = 1;
constexpr Adesk::UInt16 kLineColour = 2;
constexpr Adesk::UInt16 kMarkColour = 3;
constexpr Adesk::UInt16 kExtLineColour = 4;

AcGePoint3d Flat(AcGePoint3d point) {
  point.z = 0.0;
  return point;
}

std::vector<const RecordedPrimitive*> Of(const std::vector<RecordedPrimitive>& primitives, PrimitiveKind kind,
                                         Adesk::UInt16 colour) {
  std::vector<const RecordedPrimitive*> found;
  for (const RecordedPrimitive& primitive : primitives) {
    if (primitive.kind == kind && primitive.traits.color == colour) found.push_back(&primitive);
  }
  return found;
}

std::vector<std::wstring> TextsOf(const std::vector<RecordedPrimitive>& primitives) {
  std::vector<std::wstring> texts;
  for (const RecordedPrimitive* text : Of(primitives, PrimitiveKind::kStyledText, kTextColour)) {
    texts.push_back(text->text);
  }
  return texts;
}

// A drawing with a formwork cut standing across X at x = 500 (its X axis along world Y, its Y
// axis along world Z) and a cut view of the formwork whose cut plane lies there; straight bars
// along X from x = 0 to 1000 cross it. The view places its cuts about (1000, 2000), world Y
// along its X axis and world Z along its Y axis.
class RowDimensionOverCutsTest : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    // Lengths printed as drawn, three decimals.
    settings_.setUnits(1.0, 1.0, 1.0, 3);
    formwork_ = addFormwork();
    auto* section = new MoRcFormworkCut();
    section->setFormworkId(formwork_);
    section->setCoordinateSystem(AcGePoint3d(500, 0, 0), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                 AcGeVector3d::kXAxis);
    section_ = appendToModelSpace(section);
    {
      OpenedObject<MoRcFormwork> formwork(formwork_, AcDb::kForWrite);
      ASSERT_TRUE(formwork);
      ASSERT_EQ(formwork->addCutById(section_, /*hidden=*/false), Acad::eOk);
    }
    view_ = addCutView(formwork_);
    definition_ = addDefinition(21, 10.0);
    withDefinition(definition_, [](MoRcBarDefinition& d) { return d.refreshGeometry(Adesk::kFalse, Adesk::kTrue); });
    // The row's points are read through the current document's transactions.
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(db_.get());
  }
  void TearDown() override {
    document_.reset();
    DimensionTest::TearDown();
  }

  // The view cuts the bars and places its cuts at `scale`; its cuts.
  AcDbObjectIdArray cutTheBars(double scale) {
    OpenedObject<MoRcCutView> view(view_, AcDb::kForWrite);
    EXPECT_TRUE(view);
    AcDbObjectIdArray cuts;
    if (!view) return cuts;
    EXPECT_EQ(view->setCutPlane(AcGePlane(AcGePoint3d(500, 0, 0), AcGeVector3d::kXAxis), AcGeVector3d::kXAxis * 20.0,
                                /*keepOrder=*/false),
              Acad::eOk);
    view->setViewSystem(AcGePoint3d(1000, 2000, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    EXPECT_EQ(view->setScale(scale), Acad::eOk);
    EXPECT_EQ(view->placeBarCuts(), Acad::eOk);
    view->barCutIds(cuts);
    return cuts;
  }

  // The row cut the view made of a new row of `bars` bars standing unturned 100 apart along a
  // path upwards (world Z, the bars' own Z axis: the direction in which such a row advances),
  // straight or bulging in the YZ plane; the view shows the positions along its Y axis.
  AcDbObjectId rowCut(int bars, double scale, double bulge = 0.0) {
    auto* row = new MoRcBarRowReference(definition_, section_);
    AcGeDoubleArray subRow;
    subRow.append(static_cast<double>(bars - 1));  // intervals
    subRow.append(100.0);
    row->appendSubRowValues(subRow);
    AcGePoint3dArray path;
    path.append(AcGePoint3d::kOrigin);
    path.append(AcGePoint3d(0.0, 0.0, 100.0 * bars));
    AcGeDoubleArray bulges;
    bulges.append(bulge);
    bulges.append(0.0);
    EXPECT_EQ(row->setPathFromPoints(path, bulges, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis), Acad::eOk);
    row->setPlacement(MoRcBarRowReference::kUnturned, AcGePoint3d::kOrigin);
    row_ = appendToModelSpace(row);
    {
      OpenedObject<MoRcFormworkCut> section(section_, AcDb::kForWrite);
      EXPECT_TRUE(section);
      if (section) {
        EXPECT_EQ(section->appendBarReference(row_), Acad::eOk);
      }
    }
    for (const AcDbObjectId& id : cutTheBars(scale)) {
      OpenedObject<MoRcBarRowCut> cut(id, AcDb::kForRead);
      if (cut && cut->barReferenceId() == row_) return id;
    }
    ADD_FAILURE() << "the view made no row cut";
    return AcDbObjectId::kNull;
  }

  // The cuts the view made of new placed bars at the heights (world z), in that order.
  AcDbObjectIdArray barCuts(const std::vector<double>& zs, double scale) {
    std::vector<AcDbObjectId> bars;
    for (const double z : zs) {
      bars.push_back(addPlacedBar(definition_, section_));
      OpenedObject<MoRcBarReference> bar(bars.back(), AcDb::kForWrite);
      EXPECT_TRUE(bar);
      if (bar) bar->setPosition(AcGePoint3d(0.0, 0.0, z));
    }
    const AcDbObjectIdArray made = cutTheBars(scale);
    AcDbObjectIdArray cuts;
    for (const AcDbObjectId& bar : bars) {
      for (const AcDbObjectId& id : made) {
        OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
        if (cut && cut->barReferenceId() == bar) cuts.append(id);
      }
    }
    EXPECT_EQ(cuts.length(), static_cast<int>(zs.size())) << "one cut per bar";
    return cuts;
  }

  // Where the cut shows each position: a row's systems, or a separate cut's own, carried into
  // the view.
  static std::vector<AcGePoint3d> drawnPositions(const AcDbObjectIdArray& cuts) {
    std::vector<AcGePoint3d> points;
    for (const AcDbObjectId& id : cuts) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      EXPECT_TRUE(cut);
      if (!cut) continue;
      if (const MoRcBarRowCut* row = MoRcBarRowCut::cast(cut.get())) {
        AcArray<AcGeMatrix3d*> systems;
        row->positionSystems(systems);
        for (const AcGeMatrix3d* system : systems) {
          if (system != nullptr) points.push_back(Flat((row->viewTransform() * *system) * AcGePoint3d::kOrigin));
        }
      } else {
        points.push_back(Flat(cut->totalTransform() * AcGePoint3d::kOrigin));
      }
    }
    return points;
  }

  // A dimension over the cuts' positions 0..last, its record as the row-description creator
  // and its jig leave it (update after the settings, the line placed), in row style 0 without
  // row-end shifts, with filled arrows at the run ends, open dots inside, marks 10 long and
  // colours 1 to 4; added to the drawing and updated.
  AcDbObjectId addDimension(bool isRow, const AcDbObjectIdArray& cuts, int last, int textMode, bool everyBar,
                            AcDbObjectId layer = AcDbObjectId::kNull) {
    auto* dimension = new DimensionRecord({.isRow = isRow, .uniformBars = isRow, .cutIds = cuts, .first = 0, .last = last});
    StyleOf(*dimension).textMode = textMode;
    StyleOf(*dimension).everyBar = everyBar;
    StyleOf(*dimension).rowStyle = 0;
    StyleOf(*dimension).rowOptionA = false;
    StyleOf(*dimension).rowOptionB = false;
    StyleOf(*dimension).allExtLinesShort = false;
    // Where the jig leaves the line: 200 across the row (the view's X axis); extension lines
    // from 20 off the bars to 30 beyond the line.
    LineOf(*dimension).offsetDirection = AcGeVector3d::kXAxis;
    LineOf(*dimension).offsetDistance = 200.0;
    StyleOf(*dimension).extLineGap = 20.0;
    StyleOf(*dimension).extLineBeyond = 30.0;
    StyleOf(*dimension).extLineBelow = 0.0;
    StyleOf(*dimension).endMarkKind = 3;
    StyleOf(*dimension).innerMarkKind = 4;
    StyleOf(*dimension).markSize = 10.0;
    StyleOf(*dimension).textAbove = true;
    StyleOf(*dimension).colours.texts = kTextColour;
    StyleOf(*dimension).colours.line = kLineColour;
    StyleOf(*dimension).colours.marks = kMarkColour;
    StyleOf(*dimension).colours.extLines = kExtLineColour;
    if (!layer.isNull()) {
      EXPECT_EQ(dimension->setLayer(layer), Acad::eOk);
    }
    const AcDbObjectId id = appendToModelSpace(dimension);
    OpenedObject<MoShBarRowDimension> opened(id, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) {
      EXPECT_TRUE(opened->update(false));
    }
    return id;
  }

  // What a regeneration draws of the entity.
  static std::vector<RecordedPrimitive> draw(AcDbObjectId id) {
    cadhost::gi::RecordingDraw recording;
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
    EXPECT_TRUE(entity);
    if (!entity) return {};
    recording.beginEntity(entity.get());
    entity->worldDraw(recording.worldDraw());
    return recording.primitives();
  }

  AcDbObjectId formwork_;
  AcDbObjectId section_;
  AcDbObjectId view_;
  AcDbObjectId definition_;
  AcDbObjectId row_;
  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
};

// The drawn positions 0..10 of an eleven-bar row run along the view's Y axis, 100 × scale
// apart. Measured by runs in text mode 3: one text with the real spacing and length; the line
// from above the first bar to above the last, a filled arrow at each end pointing at the other,
// an extension line from each end bar across the row.
TEST_F(RowDimensionOverCutsTest, ARowMeasuredByRunsAtTheViewsScale) {
  for (const double scale : {1.0, 0.5}) {
    SCOPED_TRACE(testing::Message() << "view scale " << scale);
    AcDbObjectIdArray cuts;
    cuts.append(rowCut(11, scale));
    const std::vector<AcGePoint3d> bars = drawnPositions(cuts);
    ASSERT_EQ(bars.size(), 11u);
    const AcGeVector3d along = bars[10] - bars[0];
    ASSERT_TRUE(along.isEqualTo(AcGeVector3d(0.0, 1000.0 * scale, 0.0))) << along.x << ", " << along.y;
    const AcGeVector3d row = along.normal();

    const AcDbObjectId id = addDimension(/*isRow=*/true, cuts, 10, /*textMode=*/3, /*everyBar=*/false);
    const std::vector<RecordedPrimitive> drawn = draw(id);
    EXPECT_EQ(TextsOf(drawn), std::vector<std::wstring>{L"10x100=1000"});

    const std::vector<const RecordedPrimitive*> lines = Of(drawn, PrimitiveKind::kPolyline, kLineColour);
    ASSERT_EQ(lines.size(), 1u);
    const AcGePoint3d first = Flat(lines[0]->points.front());
    const AcGePoint3d last = Flat(lines[0]->points.back());
    EXPECT_TRUE((last - first).isEqualTo(along)) << "the line spans the row";
    EXPECT_NEAR((first - bars[0]).dotProduct(row), 0.0, 1e-9) << "the line starts level with the first bar";
    EXPECT_GT((first - bars[0]).length(), 1.0) << "the line lies beside the bars";

    const std::vector<const RecordedPrimitive*> arrows = Of(drawn, PrimitiveKind::kPolygon, kMarkColour);
    ASSERT_EQ(arrows.size(), 2u);
    for (const RecordedPrimitive* arrow : arrows) EXPECT_EQ(arrow->traits.fillType, kAcGiFillAlways);
    EXPECT_TRUE(Flat(arrows[0]->points[1]).isEqualTo(first)) << "tip on the first dimension point";
    EXPECT_TRUE(Flat(arrows[1]->points[1]).isEqualTo(last)) << "tip on the last dimension point";
    EXPECT_GT((arrows[0]->points[0] - arrows[0]->points[1]).dotProduct(row), 0.0) << "the first points back";
    EXPECT_LT((arrows[1]->points[0] - arrows[1]->points[1]).dotProduct(row), 0.0) << "the last points back";

    const std::vector<const RecordedPrimitive*> extLines = Of(drawn, PrimitiveKind::kPolyline, kExtLineColour);
    ASSERT_EQ(extLines.size(), 2u);
    const AcGePoint3d* ends[] = {&bars[0], &bars[10]};
    for (std::size_t k = 0; k < 2; ++k) {
      const AcGePoint3d from = Flat(extLines[k]->points.front());
      const AcGePoint3d to = Flat(extLines[k]->points.back());
      EXPECT_NEAR((from - *ends[k]).dotProduct(row), 0.0, 1e-9) << "extension line " << k << " starts at its bar";
      EXPECT_NEAR((to - from).dotProduct(row), 0.0, 1e-9) << "extension line " << k << " runs across the row";
      EXPECT_GT((to - *ends[k]).length(), (first - bars[0]).length()) << "extension line " << k << " passes the line";
    }
  }
}

// Every bar measured: a mark and an extension line at each of the eleven positions (arrows at
// the ends, one dot at each inner position), one text per spacing.
TEST_F(RowDimensionOverCutsTest, ARowWithEveryBar) {
  AcDbObjectIdArray cuts;
  cuts.append(rowCut(11, 1.0));
  const std::vector<AcGePoint3d> bars = drawnPositions(cuts);
  ASSERT_EQ(bars.size(), 11u);
  const AcDbObjectId id = addDimension(/*isRow=*/true, cuts, 10, /*textMode=*/2, /*everyBar=*/true);
  const std::vector<RecordedPrimitive> drawn = draw(id);
  EXPECT_EQ(TextsOf(drawn).size(), 10u);
  EXPECT_EQ(Of(drawn, PrimitiveKind::kPolygon, kMarkColour).size(), 2u);
  const std::vector<const RecordedPrimitive*> dots = Of(drawn, PrimitiveKind::kCircle, kMarkColour);
  ASSERT_EQ(dots.size(), 9u);
  const std::vector<const RecordedPrimitive*> extLines = Of(drawn, PrimitiveKind::kPolyline, kExtLineColour);
  ASSERT_EQ(extLines.size(), 11u);
  const AcGeVector3d row = (bars[10] - bars[0]).normal();
  for (std::size_t i = 0; i < extLines.size(); ++i) {
    EXPECT_NEAR((Flat(extLines[i]->points.front()) - bars[i]).dotProduct(row), 0.0, 1e-9) << "position " << i;
  }
  for (std::size_t i = 0; i < dots.size(); ++i) {
    EXPECT_NEAR((Flat(dots[i]->center) - bars[i + 1]).dotProduct(row), 0.0, 1e-9) << "position " << i + 1;
    EXPECT_DOUBLE_EQ(dots[i]->radius, 5.0);
  }
}

// Three placed bars 150 apart upwards, each with its own cut, measured in text mode 2.
TEST_F(RowDimensionOverCutsTest, SeparateCutsOfPlacedBars) {
  for (const double scale : {1.0, 0.5}) {
    SCOPED_TRACE(testing::Message() << "view scale " << scale);
    // Bars of their own for each pass, away from those of the last.
    const double z = scale == 1.0 ? 0.0 : 2000.0;
    const AcDbObjectIdArray cuts = barCuts({z, z + 150.0, z + 300.0}, scale);
    ASSERT_EQ(cuts.length(), 3);
    const std::vector<AcGePoint3d> bars = drawnPositions(cuts);
    ASSERT_TRUE((bars[2] - bars[0]).isEqualTo(AcGeVector3d(0.0, 300.0 * scale, 0.0)));
    const AcDbObjectId id = addDimension(/*isRow=*/false, cuts, 2, /*textMode=*/2, /*everyBar=*/false);
    const std::vector<RecordedPrimitive> drawn = draw(id);
    EXPECT_EQ(TextsOf(drawn), std::vector<std::wstring>{L"2x150"});
    const std::vector<const RecordedPrimitive*> lines = Of(drawn, PrimitiveKind::kPolyline, kLineColour);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE((Flat(lines[0]->points.back()) - Flat(lines[0]->points.front())).isEqualTo(bars[2] - bars[0]));
    EXPECT_EQ(Of(drawn, PrimitiveKind::kPolyline, kExtLineColour).size(), 2u);
  }
}

// Exploded, the dimension becomes what it draws, as entities on its layer (lines for the line
// and the extension lines, solids for the arrows, circles for the dots, texts), followed by the
// pieces of each linked line description in the order they are linked.
TEST_F(RowDimensionOverCutsTest, ExplodesIntoItsOwnPiecesThenItsDescriptions) {
  AcDbObjectId layer;
  {
    OpenedObject<AcDbLayerTable> layers(db_->layerTableId(), AcDb::kForWrite);
    ASSERT_TRUE(layers);
    auto* record = new AcDbLayerTableRecord();
    record->setName(L"Dimensions");
    ASSERT_EQ(layers->add(layer, record), Acad::eOk);
    record->close();
  }
  AcDbObjectIdArray cuts;
  cuts.append(rowCut(11, 1.0));
  const AcDbObjectId id = addDimension(/*isRow=*/true, cuts, 10, /*textMode=*/2, /*everyBar=*/true, layer);
  std::vector<AcDbObjectId> descriptions;
  for (const wchar_t* label : {L"first", L"second"}) {
    auto* description = new MoShBarLineDescription();
    FQDataItemingBar settings;
    settings.numberTextHeight = 20.0;
    settings.bubbleFactor = 1.5;
    settings.textHeight = 10.0;
    settings.labelGap = 5.0;
    settings.baseLineLength = 30.0;
    description->applyItemingSettings(&settings, nullptr);
    description->addMaskRow(L"&I");
    description->addLabelRow(label);
    description->setPosition(AcGePoint3d(100.0, 100.0 * static_cast<double>(descriptions.size()), 0.0));
    descriptions.push_back(appendToModelSpace(description));
  }
  {
    OpenedObject<MoShBarRowDimension> dimension(id, AcDb::kForWrite);
    ASSERT_TRUE(dimension);
    for (std::size_t k = 0; k < descriptions.size(); ++k) {
      dimension->addDescription(descriptions[k], static_cast<Adesk::Int32>(k));
    }
  }
  const std::vector<RecordedPrimitive> drawn = draw(id);

  // What each piece is, as a name and its text.
  const auto nameOf = [](const AcDbEntity* entity) {
    std::wstring name = entity->isA()->name();
    if (const AcDbText* text = AcDbText::cast(entity)) name += std::wstring(L" ") + text->textStringConst();
    return name;
  };
  std::vector<std::wstring> expected;
  for (const RecordedPrimitive& primitive : drawn) {
    switch (primitive.kind) {
      case PrimitiveKind::kPolyline:
        expected.emplace_back(L"AcDbLine");
        break;
      case PrimitiveKind::kPolygon:
        expected.emplace_back(L"AcDbSolid");
        break;
      case PrimitiveKind::kCircle:
        expected.emplace_back(L"AcDbCircle");
        break;
      case PrimitiveKind::kStyledText:
        expected.push_back(L"AcDbText " + primitive.text);
        break;
      default:
        ADD_FAILURE() << "drawn: " << cadhost::gi::describe(primitive);
    }
  }
  const std::size_t own = expected.size();
  for (const AcDbObjectId& description : descriptions) {
    OpenedObject<AcDbEntity> opened(description, AcDb::kForRead);
    ASSERT_TRUE(opened);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(opened->explode(pieces), Acad::eOk);
    ASSERT_FALSE(pieces.isEmpty());
    for (void* piece : pieces) {
      const std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(piece));
      expected.push_back(nameOf(entity.get()));
    }
  }

  OpenedObject<AcDbEntity> dimension(id, AcDb::kForRead);
  ASSERT_TRUE(dimension);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(dimension->explode(pieces), Acad::eOk);
  std::vector<std::unique_ptr<AcDbEntity>> entities;
  for (void* piece : pieces) entities.emplace_back(static_cast<AcDbEntity*>(piece));
  std::vector<std::wstring> exploded;
  for (const auto& entity : entities) exploded.push_back(nameOf(entity.get()));
  EXPECT_EQ(exploded, expected);
  ASSERT_GE(entities.size(), own);
  for (std::size_t i = 0; i < own; ++i) {
    EXPECT_EQ(entities[i]->layerId(), layer) << "piece " << i;
  }
  EXPECT_EQ(std::count(exploded.begin(), exploded.begin() + static_cast<std::ptrdiff_t>(own), L"AcDbLine"), 12)
      << "the line and eleven extension lines";
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

// A dimension laid along the arc of its row draws its line as one arc from the first to the
// last dimension point; exploded, that arc is an arc entity on the dimension's layer.
TEST_F(RowDimensionOverCutsTest, AnArcLaidDimensionExplodesItsLineIntoAnArc) {
  AcDbObjectIdArray cuts;
  cuts.append(rowCut(11, 1.0, /*bulge=*/0.4));
  const std::vector<AcGePoint3d> bars = drawnPositions(cuts);
  ASSERT_EQ(bars.size(), 11u);
  const AcGeCircArc3d through(bars[0], bars[5], bars[10]);
  ASSERT_GT(through.radius(), 100.0) << "the view shows the positions on an arc";
  const AcDbObjectId id = addDimension(/*isRow=*/true, cuts, 10, /*textMode=*/3, /*everyBar=*/false);
  {
    OpenedObject<MoShBarRowDimension> dimension(id, AcDb::kForWrite);
    ASSERT_TRUE(dimension);
    dimension->setCurved(true);
    dimension->setAligned(false);
    ASSERT_TRUE(dimension->isArcLayout());
    ASSERT_TRUE(dimension->update(false));
  }
  const std::vector<RecordedPrimitive> drawn = draw(id);
  std::vector<const RecordedPrimitive*> arcs;
  for (const RecordedPrimitive& primitive : drawn) {
    if (primitive.kind == PrimitiveKind::kCircularArcThreePoints) arcs.push_back(&primitive);
  }
  ASSERT_EQ(arcs.size(), 1u);
  // The arc through the bars, moved by the offset.
  const AcGeCircArc3d line(arcs[0]->points[0], arcs[0]->points[1], arcs[0]->points[2]);
  EXPECT_TRUE(line.center().isEqualTo(through.center() + AcGeVector3d(200.0, 0.0, 0.0), AcGeTol(1e-6, 1e-6)));
  EXPECT_NEAR(line.radius(), through.radius(), 1e-6);

  OpenedObject<AcDbEntity> dimension(id, AcDb::kForRead);
  ASSERT_TRUE(dimension);
  const AcDbObjectId layer = dimension->layerId();
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(dimension->explode(pieces), Acad::eOk);
  int arcEntities = 0;
  for (void* piece : pieces) {
    const std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(piece));
    EXPECT_EQ(entity->layerId(), layer);
    if (const AcDbArc* arc = AcDbArc::cast(entity.get())) {
      ++arcEntities;
      EXPECT_NEAR(arc->radius(), line.radius(), 1e-6);
    }
  }
  EXPECT_EQ(arcEntities, 1);
}

}  // namespace row_dimension_over_cuts_test
