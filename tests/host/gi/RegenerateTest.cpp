// Regeneration: each model-space entity draws once; its viewport draw is asked for only
// when its world draw answers false; colours by layer, layer names and lineweights are
// resolved into the display list.
#include <sstream>
#include <stdexcept>
#include <string>

#include "GiTestSupport.h"
#include "display/DisplayList.h"
#include "display/SvgWriter.h"

using cadhost::gi::DisplayItem;

namespace {

// These tests fill model space with scripted entities, whose drawing is a lambda set by the test,
// and run `regenerate` over the database. It draws the entities in turn and turns their primitives
// into display items in the same order, so the tests find items by index. The results are read
// from the list, from the statistics and from the call counters on the entities. Those entities
// are still read through their raw pointers after they have been added, and even after an erase.
class RegenerateTest : public GiTest {};

TEST_F(RegenerateTest, ViewportDrawOnlyWhenWorldDrawAnswersFalse) {
  auto* done = new ScriptedEntity();
  // `worldAnswer` is left alone here, and the check on `viewportCalls` relies on its default being
  // true.
  done->world = [](AcGiWorldDraw* draw) {
    draw->geometry().circle(AcGePoint3d(1, 1, 0), 1.0, AcGeVector3d::kZAxis);
  };
  auto* needsViewport = new ScriptedEntity();
  needsViewport->worldAnswer = false;
  needsViewport->viewport = [](AcGiViewportDraw* draw) {
    AcGePoint3d camera;
    draw->viewport().getCameraLocation(camera);
    // The end point takes its x from the camera, so the finished item tells which camera the
    // viewport draw was given: x = 3 from the options below.
    const AcGePoint3d points[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(camera.x, 5, 0)};
    draw->geometry().polyline(2, points);
  };
  addEntity(done);
  addEntity(needsViewport);

  cadhost::gi::RegenOptions options;
  options.cameraLocation = AcGePoint3d(3, 0, 10);
  cadhost::gi::RegenStatistics statistics;
  const cadhost::gi::DisplayList list = cadhost::gi::regenerate(db_.get(), options, &statistics);
  EXPECT_EQ(done->worldCalls, 1);
  EXPECT_EQ(done->viewportCalls, 0);
  EXPECT_EQ(needsViewport->worldCalls, 1);
  EXPECT_EQ(needsViewport->viewportCalls, 1);
  EXPECT_EQ(statistics.entities, 2);
  // Both entities count as drawn, but only the one that answered false adds a viewport draw.
  EXPECT_EQ(statistics.viewportDraws, 1);
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].kind, DisplayItem::Kind::kCircle);
  EXPECT_EQ(list.items[1].points[1], AcGePoint3d(3, 5, 0));  // drawn with the given camera
}

TEST_F(RegenerateTest, ColoursLayersAndLineweightsAreResolved) {
  const AcDbObjectId red = addLayer(L"Red", 1);
  auto* byLayer = new ScriptedEntity();
  byLayer->setLayer(red);
  // Three circles with trait changes between them: each item must show the traits at its own call,
  // not those left at the end.
  byLayer->world = [](AcGiWorldDraw* draw) {
    draw->geometry().circle(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis);
    draw->subEntityTraits().setColor(5);
    draw->subEntityTraits().setLineWeight(AcDb::kLnWt050);
    draw->subEntityTraits().setSelectionMarker(12);
    draw->geometry().circle(AcGePoint3d::kOrigin, 2.0, AcGeVector3d::kZAxis);
    draw->subEntityTraits().setTrueColor(AcCmEntityColor(10, 20, 30));
    draw->geometry().circle(AcGePoint3d::kOrigin, 3.0, AcGeVector3d::kZAxis);
  };
  const AcDbObjectId id = addEntity(byLayer);

  const cadhost::gi::DisplayList list = cadhost::gi::regenerate(db_.get());
  ASSERT_EQ(list.items.size(), 3u);
  // The entity has no colour of its own, so by layer is resolved to the layer's index 1 and its
  // RGB value.
  EXPECT_EQ(list.items[0].colorIndex, 1);
  EXPECT_EQ(list.items[0].rgb, 0xFF0000u);
  EXPECT_EQ(list.items[0].layer, L"Red");
  // Neither the entity nor the layer was given a lineweight, so the result is the default rather
  // than a by-layer code.
  EXPECT_EQ(list.items[0].lineWeight, cadhost::gi::kDefaultLineWeight);
  EXPECT_EQ(list.items[0].marker, -1);
  EXPECT_EQ(list.items[0].entity, id);
  EXPECT_EQ(list.items[1].colorIndex, 5);
  EXPECT_EQ(list.items[1].rgb, 0x0000FFu);
  // Lineweights are in hundredths of a millimetre, so 50 stands for 0.50 mm.
  EXPECT_EQ(list.items[1].lineWeight, 50);
  EXPECT_EQ(list.items[1].marker, 12);
  // The channels 10, 20 and 30 are 0A, 14 and 1E in hexadecimal.
  EXPECT_EQ(list.items[2].rgb, 0x0A141Eu);
}

TEST_F(RegenerateTest, ErasedEntitiesAreNotDrawn) {
  auto* erased = new ScriptedEntity();
  const AcDbObjectId id = addEntity(erased);
  AcDbEntity* entity = nullptr;
  // Erasing needs the entity open for write, and it is closed again before the regeneration opens
  // anything.
  ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
  entity->erase();
  entity->close();
  cadhost::gi::RegenStatistics statistics;
  cadhost::gi::regenerate(db_.get(), {}, &statistics);
  // An erase only marks the object and does not free it, so its counter can still be read.
  EXPECT_EQ(erased->worldCalls, 0);
  EXPECT_EQ(statistics.entities, 0);
}

TEST_F(RegenerateTest, AnEntityThatThrowsIsClosedAnyway) {
  auto* failing = new ScriptedEntity();
  // The exception passes through `regenerate` to the caller while the entity is open, so the close
  // has to happen on the way out.
  failing->world = [](AcGiWorldDraw*) { throw std::runtime_error("drawing failed"); };
  addEntity(failing);
  EXPECT_THROW(cadhost::gi::regenerate(db_.get()), std::runtime_error);
  // TearDown checks that no open is left.
}

// An entity that finds itself unusable while it is drawn (a row whose bars have no finite
// place) upgrades its open and erases itself inside its viewport draw. The regeneration goes
// on with the next entity, closes the erased one (nothing stays open, no violation), keeps
// what it drew before erasing, and the next regeneration and the picture skip it.
TEST_F(RegenerateTest, AnEntityThatErasesItselfWhileDrawnIsClosedAndSkippedAfterwards) {
  auto* selfErasing = new ScriptedEntity();
  selfErasing->worldAnswer = false;
  // Both start with a value other than eOk, so the checks below fail if the lambda never ran.
  Acad::ErrorStatus upgrade = Acad::eNotApplicable, erase = Acad::eNotApplicable;
  // Captures by reference, so these locals have to outlive the regenerations that may run it.
  selfErasing->viewport = [&](AcGiViewportDraw* draw) {
    const AcGePoint3d points[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)};
    draw->geometry().polyline(2, points);
    // The upgrade comes first, because an entity open only for read cannot be erased.
    upgrade = selfErasing->upgradeOpen();
    erase = selfErasing->erase();
  };
  auto* next = new ScriptedEntity();
  next->world = [](AcGiWorldDraw* draw) { draw->geometry().circle(AcGePoint3d(1, 1, 0), 1.0, AcGeVector3d::kZAxis); };
  const AcDbObjectId erasedId = addEntity(selfErasing);
  addEntity(next);

  cadhost::gi::RegenStatistics statistics;
  const cadhost::gi::DisplayList first = cadhost::gi::regenerate(db_.get(), {}, &statistics);
  EXPECT_EQ(upgrade, Acad::eOk);
  EXPECT_EQ(erase, Acad::eOk);
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "the erased entity was closed";
  EXPECT_TRUE(cadhost::db::violations().empty());
  EXPECT_TRUE(erasedId.isErased());
  // The entity was still alive when its turn came, so it is counted although it is erased by the
  // end.
  EXPECT_EQ(statistics.entities, 2);
  ASSERT_EQ(first.items.size(), 2u) << "what was drawn before the erase, then the next entity";
  EXPECT_EQ(first.items[1].kind, DisplayItem::Kind::kCircle);

  const cadhost::gi::DisplayList second = cadhost::gi::regenerate(db_.get(), {}, &statistics);
  EXPECT_EQ(selfErasing->viewportCalls, 1) << "an erased entity is not drawn again";
  EXPECT_EQ(next->worldCalls, 2);
  // The same statistics object is passed again and reads 1, not 2 + 1 = 3: each regeneration
  // starts its counts afresh.
  EXPECT_EQ(statistics.entities, 1);
  ASSERT_EQ(second.items.size(), 1u);
  std::ostringstream svg;
  cadhost::gi::writeSvg(second, svg);
  EXPECT_EQ(svg.str().find("<polyline"), std::string::npos) << "the picture shows only the circle";
  EXPECT_NE(svg.str().find("<circle"), std::string::npos);
}

TEST_F(RegenerateTest, PrimitivesBecomeWorldItems) {
  auto* entity = new ScriptedEntity();
  entity->world = [](AcGiWorldDraw* draw) {
    AcGiWorldGeometry& g = draw->geometry();
    g.pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
    // A quarter arc about -Z from +X: clockwise in plan, from -90 to 0 degrees.
    g.circularArc(AcGePoint3d::kOrigin, 2.0, AcGeVector3d(0, 0, -1), AcGeVector3d(1, 0, 0), 1.5707963267948966);
    // Popped here so that the shift by 10 moves only the quarter arc; the items after it keep
    // their coordinates.
    g.popModelTransform();
    // Three-point arc through (1,0), (0,1), (-1,0): the upper half circle.
    g.circularArc(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0));
    draw->subEntityTraits().setFillType(kAcGiFillAlways);
    const AcGePoint3d square[4] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0),
                                   AcGePoint3d(0, 1, 0)};
    g.polygon(4, square);
    // An infinite line gives no display item, so the five calls in this lambda leave four.
    g.xline(AcGePoint3d::kOrigin, AcGePoint3d(1, 1, 0));  // not shown
    g.text(AcGePoint3d(2, 3, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 1, 0), 2.0, 1.0, 0.0, L"A");
  };
  addEntity(entity);
  const cadhost::gi::DisplayList list = cadhost::gi::regenerate(db_.get());
  ASSERT_EQ(list.items.size(), 4u);
  const DisplayItem& quarter = list.items[0];
  ASSERT_EQ(quarter.kind, DisplayItem::Kind::kArc);
  EXPECT_EQ(quarter.center, AcGePoint3d(10, 0, 0));
  // Items hold arcs counter-clockwise in plan. The sweep from 0 to -90 degrees is therefore turned
  // round and starts at -90 and ends at 0.
  EXPECT_NEAR(quarter.startAngle, -1.5707963267948966, 1e-12);
  EXPECT_NEAR(quarter.endAngle, 0.0, 1e-12);
  const DisplayItem& half = list.items[1];
  ASSERT_EQ(half.kind, DisplayItem::Kind::kArc);
  // The circle through the three points has its centre at the origin, hence radius 1.
  EXPECT_NEAR(half.radius, 1.0, 1e-12);
  EXPECT_NEAR(half.startAngle, 0.0, 1e-12);
  EXPECT_NEAR(half.endAngle, 3.141592653589793, 1e-12);
  EXPECT_TRUE(list.items[2].filled);
  EXPECT_TRUE(list.items[2].closed);
  EXPECT_EQ(list.items[3].kind, DisplayItem::Kind::kText);
  // The text direction is +Y, a quarter turn from +X.
  EXPECT_NEAR(list.items[3].rotation, 1.5707963267948966, 1e-12);

  AcGePoint3d minPoint, maxPoint;
  ASSERT_TRUE(list.extents(minPoint, maxPoint));
  // The arc is centred on (10,0) with radius 2, so its ends at -90 and 0 degrees give y = 0 - 2
  // and x = 10 + 2.
  EXPECT_NEAR(minPoint.y, -2.0, 1e-12);  // the bottom of the quarter arc
  EXPECT_NEAR(maxPoint.x, 12.0, 1e-12);
}

}  // namespace
