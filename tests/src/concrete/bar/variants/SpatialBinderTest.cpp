// Spatial and binder definitions: their list entries, the spatial recompute and 3-D drawing,
// and the branches of the plain definition code that now meet them: copies made variable keep
// their kind, the plane-band test of a spatial shape, and a ring cut at a line into two rings.
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/BarPlaneBand.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "display/RecordingDraw.h"
#include "src/concrete/bar/variants/VariantsFixture.h"
#include "support/BarListEntry.h"

namespace variants_test {
namespace {

using bar_detail::OpenedObject;
using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;

// A spatial definition whose end state the tests may set.
class OpenSpatial : public MoRcBarDefinitionSpatial {
 public:
  using MoRcBarDefinitionSpatial::MoRcBarDefinitionSpatial;
  using MoRcBarDefinition::auxShapeCode_;
};

// Builds a plain definition from the points, makes the spatial one from it under key 4, and
// recomputes it with neither the length check nor kept ends, so callers get a shape that is ready
// to draw.
std::unique_ptr<OpenSpatial> Spatial(std::initializer_list<AcGePoint3d> points, bool firstStartsArc = false) {
  bardef_test::BarRecipe recipe;
  recipe.vertices = bardef_test::Vertices(points);
  // The flag is set on the recipe's vertex before make(), so both the plain definition and the
  // spatial one made from it start with the arc. At least one point must be given, because at(0)
  // is read.
  if (firstStartsArc) recipe.vertices.at(0)->arcStart = Adesk::kTrue;
  auto plain = recipe.make();
  auto spatial = std::make_unique<OpenSpatial>(*plain, L"4");
  spatial->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  return spatial;
}

class SpatialDrawTest : public VariantsTest {
 protected:
  void SetUp() override {
    VariantsTest::SetUp();
    // Pinned for each test of this fixture, so the expected primitive counts do not hang on the
    // setting a new drawing starts with.
    ASSERT_EQ(db_->setIsolines(4), Acad::eOk);
  }
  // With points left at 0, primitives of the kind count whatever their size; otherwise the size
  // must match exactly. The tests tell polylines apart this way: 2 points for a straight
  // generator, 9 for a ring.
  int count(PrimitiveKind kind, std::size_t points = 0) const {
    int found = 0;
    for (const RecordedPrimitive& primitive : recording_.primitives()) {
      if (primitive.kind == kind && (points == 0 || primitive.points.size() == points)) ++found;
    }
    return found;
  }
  // Only neighbouring repeats are folded together, so the order of drawing stays visible: 7, 7, 8
  // gives 7, 8, while 7, 8, 7 keeps all three entries.
  std::vector<Adesk::GsMarker> markers() const {
    std::vector<Adesk::GsMarker> found;
    for (const RecordedPrimitive& primitive : recording_.primitives()) {
      if (found.empty() || found.back() != primitive.traits.selectionMarker) {
        found.push_back(primitive.traits.selectionMarker);
      }
    }
    return found;
  }
  // counter_ is handed over by address and moves on with each drawing, so a test that checks it
  // must know its value beforehand.
  bool draw(OpenSpatial& spatial, const AcGeMatrix3d& placement = AcGeMatrix3d::kIdentity) {
    return spatial.draw3d(recording_.worldDraw(), placement, 0, 0, &counter_);
  }
  cadhost::gi::RecordingDraw recording_;
  int counter_ = 1;
};

// endState is written to auxShapeCode_; circles and rings are the numbers of primitives expected
// from it.
struct EndCase {
  const char* name;
  Adesk::Int32 endState;
  int circles;
  int rings;
};

TEST_F(SpatialDrawTest, TwoVerticesDrawTheirEndsByTheEndState) {
  const EndCase cases[] = {
      {"free ends: a circle at each", -2, 2, 0},
      {"closing end: a ring at the last vertex", 0, 0, 1},
      {"plain ends: nothing", -1, 0, 0},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder and the counter outlive a pass of the loop. Without this reset the second case
    // would also count the primitives of the first.
    recording_.clear();
    counter_ = 1;
    auto spatial = Spatial({{0, 0, 0}, {100, 0, 0}});
    spatial->auxShapeCode_ = c.endState;
    EXPECT_TRUE(draw(*spatial));
    // One segment gives one two-point generator for each side of the ring, whatever the end state
    // is.
    EXPECT_EQ(count(PrimitiveKind::kPolyline, 2), spatial->ringSideCount());
    EXPECT_EQ(count(PrimitiveKind::kCircle), c.circles);
    EXPECT_EQ(count(PrimitiveKind::kPolyline, 9), c.rings);
    EXPECT_EQ(counter_, 3);  // the segment and the last vertex
    for (const RecordedPrimitive& primitive : recording_.primitives()) {
      if (primitive.kind == PrimitiveKind::kCircle) {
        // Half the recipe's bar diameter of 10.
        EXPECT_DOUBLE_EQ(primitive.radius, 5.0);
      }
    }
  }
}

TEST_F(SpatialDrawTest, AnArcDrawsArcGeneratorsAndACircleAtItsMiddle) {
  // The three points lie on a half circle of radius 50 about (50, 0, 0). The arc flag on the first
  // vertex makes them one arc segment instead of two straight ones.
  auto spatial = Spatial({{0, 0, 0}, {50, 50, 0}, {100, 0, 0}}, /*firstStartsArc=*/true);
  // Plain ends draw nothing, so the single circle counted below can only come from the middle of
  // the arc.
  spatial->auxShapeCode_ = -1;
  counter_ = 7;
  // The shift by 10 along Z shows that the placement reaches the drawing: the middle vertex (50,
  // 50, 0) must appear at (50, 50, 10).
  EXPECT_TRUE(draw(*spatial, AcGeMatrix3d::translation(AcGeVector3d(0, 0, 10))));
  EXPECT_EQ(count(PrimitiveKind::kCircularArcThreePoints), spatial->ringSideCount());
  // The arc's vertices must not be joined by straight generators as well.
  EXPECT_EQ(count(PrimitiveKind::kPolyline, 2), 0);
  ASSERT_EQ(count(PrimitiveKind::kCircle), 1);
  for (const RecordedPrimitive& primitive : recording_.primitives()) {
    if (primitive.kind == PrimitiveKind::kCircle) {
      EXPECT_TRUE(primitive.center.isEqualTo(AcGePoint3d(50, 50, 10)));
    }
  }
  EXPECT_EQ(counter_, 9);  // one marker for the arc, one for the last vertex
  // The first primitive carries the value the counter had on entry, so a marker is used before the
  // counter moves past it.
  EXPECT_EQ(markers().front(), 7);
}

TEST_F(SpatialDrawTest, AJointWhoseIncomingDirectionLiesInItsPlaneHasNoRing) {
  auto bent = Spatial({{0, 0, 0}, {100, 0, 0}, {100, 0, 80}});
  // With plain ends there is no ring at either end, so a nine-point polyline can only be the ring
  // at the joint.
  bent->auxShapeCode_ = -1;
  draw(*bent);
  EXPECT_EQ(count(PrimitiveKind::kPolyline, 9), 1);
  // Started at 1: two segments and the last vertex take three markers.
  EXPECT_EQ(counter_, 4);

  recording_.clear();
  // Changed after the recompute, and no further recompute follows, so the second drawing meets the
  // vector exactly as set here.
  bent->vertices()->at(1)->workVector1 = AcGeVector3d(0, 1, 0);  // the joint plane holds +X
  draw(*bent);
  EXPECT_EQ(count(PrimitiveKind::kPolyline, 9), 0);
  // Only the ring is dropped. Both segments keep their full set of generators.
  EXPECT_EQ(count(PrimitiveKind::kPolyline, 2), 2 * bent->ringSideCount());
}

TEST_F(VariantsTest, SpatialRecomputeGivesOneLengthPerSegment) {
  // Each segment runs along one axis (X, then Z, then Y), so the expected lengths are plain
  // coordinate differences: 100, 80 and 60.
  auto spatial = Spatial({{0, 0, 0}, {100, 0, 0}, {100, 0, 80}, {100, 60, 80}});
  ASSERT_EQ(spatial->segmentLengths().length(), 3);
  EXPECT_DOUBLE_EQ(spatial->segmentLengths().at(0), 100.0);
  EXPECT_DOUBLE_EQ(spatial->segmentLengths().at(1), 80.0);
  EXPECT_DOUBLE_EQ(spatial->segmentLengths().at(2), 60.0);
  // After the recompute the second point of each vertex coincides with its point.
  for (int i = 0; i < spatial->vertexCount(); ++i) {
    EXPECT_TRUE(spatial->vertices()->at(i)->secondPoint.isEqualTo(spatial->vertices()->at(i)->point));
  }
  // No vertices were given to this one, so the recompute must answer with an error status.
  MoRcBarDefinitionSpatial single;
  EXPECT_EQ(single.recalcBends(Adesk::kFalse), status::kTooFewVertices);
}

// item and type are the texts expected in the printed entry. A variable definition shows its key
// with .X added and a longer type name.
struct ListEntryCase {
  const char* name;
  bool spatial;
  bool variable;
  std::wstring item;
  std::wstring type;
};

TEST_F(VariantsTest, ListEntriesNameTheirKind) {
  const ListEntryCase cases[] = {
      {"spatial", true, false, L"4", L"Spatial Bar"},
      {"variable spatial", true, true, L"4.X", L"Spatial Bar - Variable Length"},
      {"binder", false, false, L"4", L"Binder Bar"},
      {"variable binder", false, true, L"4.X", L"Binder Bar - Variable Length"},
  };
  for (const ListEntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Printed text piles up from case to case, and the comparison below takes the whole of it.
    cadhost::ed::clearPrintedText();
    bardef_test::BarRecipe recipe;
    recipe.vertices = bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}});
    auto plain = recipe.make();
    std::unique_ptr<MoRcBarDefinition> definition;
    if (c.spatial) {
      definition = std::make_unique<MoRcBarDefinitionSpatial>(*plain, L"4");
    } else {
      definition = std::make_unique<MoRcBarDefinitionBinder>(*plain, L"4");
    }
    if (c.variable) definition->setVariable();
    definition->list();
    const std::wstring margin(14, L' ');
    wchar_t numbers[100];
    // The length is asked of the definition itself, so this checks the layout and the four
    // decimals, not the length calculation.
    std::swprintf(numbers, 100, L"%.4f     Length : %.4f", 10.0,
                  definition->length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0));
    EXPECT_TRUE(ListsEntryThenMillimetres(cadhost::ed::printedText(), L"\n" + margin + L" Item : " + c.item +
                                                                           L"     Type : " + c.type + L"     Name : L;1\n" +
                                                                           margin + L" Diameter : " + numbers + L"\n"))
        << cadhost::ed::printedText();
  }
}

TEST_F(VariantsTest, CopiesMadeVariableKeepTheirKind) {
  for (const bool isSpatial : {true, false}) {
    SCOPED_TRACE(isSpatial ? "spatial" : "binder");
    bardef_test::BarRecipe recipe;
    // Shapes of their own: an equal filed shape would be found instead of posting.
    recipe.vertices = bardef_test::Vertices({{0, 0, 0}, {100, 0, 0}, {100, 0, isSpatial ? 80.0 : 90.0}});
    // Each kind gets a key of its own, and the copy's key adds a zero: 11 becomes 110 and 12
    // becomes 120.
    const std::wstring key = isSpatial ? L"11" : L"12";
    auto plain = recipe.make();
    std::unique_ptr<MoRcBarDefinition> source;
    if (isSpatial) {
      source = std::make_unique<MoRcBarDefinitionSpatial>(*plain, key.c_str());
    } else {
      source = std::make_unique<MoRcBarDefinitionBinder>(*plain, key.c_str());
    }
    // Taken now because the source pointer is given up below. The class descriptor does not belong
    // to the object, so it stays usable.
    const AcRxClass* kind = source->isA();
    ASSERT_EQ(source->postToDictionary(nullptr, nullptr, nullptr, nullptr, Adesk::kTrue), Acad::eOk);
    const AcDbObjectId sourceId = source->objectId();
    ASSERT_FALSE(sourceId.isNull());
    // Once posted, the object belongs to the database. It must be closed, not deleted, so the
    // unique_ptr lets go of it first.
    source.release()->close();

    AcDbObjectId copyId;
    {
      OpenedObject<MoRcBarDefinition> opened(sourceId, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      const std::wstring newKey = key + L"0";
      // The answer must say that a new definition was made, and copyId then names it.
      EXPECT_EQ(opened->makeVariable(3, 0, newKey.c_str(), &copyId, /*keepCopyVariable=*/Adesk::kTrue),
                status::kNewDefinitionMade);
    }
    OpenedObject<MoRcBarDefinition> copy(copyId, AcDb::kForRead);
    ASSERT_TRUE(copy);
    // A copy built as the plain base class would fail here, although its shape and key could be
    // right.
    EXPECT_EQ(copy->isA(), kind);
    EXPECT_TRUE(copy->variableFlag());
  }
}

TEST_F(VariantsTest, PlaneBandOfASpatialShapeFallsBackOnItsFirstPoint) {
  // A bar of no extent inside the band x = 0 ... 10: no segment crosses or lies between the
  // planes, so only a spatial definition asks where its first point is.
  bardef_test::BarRecipe recipe;
  // The test scales the shape by the drawing-unit factor: the point lies at x = 5 in drawing units.
  const AcGePoint3d inside(5.0 / UnitsAndInputs().unitFactor(), 0, 0);
  recipe.vertices = bardef_test::Vertices({inside});
  recipe.diameter = 0.0;
  auto plain = recipe.make();
  // The second vertex repeats the first, which gives one segment of length zero.
  plain->vertices()->append(bardef_test::PlainVertex(inside));
  // No recompute runs in this test, so the second points are set by hand. This must come before
  // the spatial definition is made, so that both start from the same shape.
  for (int i = 0; i < 2; ++i) plain->vertices()->at(i)->secondPoint = plain->vertices()->at(i)->point;
  MoRcBarDefinitionSpatial spatial(*plain, L"4");
  const AcGePlane first(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis);
  const AcGePlane second(AcGePoint3d(10, 0, 0), AcGeVector3d::kXAxis);
  EXPECT_EQ(ShapeMeetsPlaneBand(*plain, first, second, AcGeVector3d::kXAxis), 0);
  EXPECT_EQ(ShapeMeetsPlaneBand(spatial, first, second, AcGeVector3d::kXAxis), 1);
  // The same point at x = 5 lies outside the band 20 to 30. The fallback must therefore test the
  // position and not just answer 1 for a spatial shape.
  const AcGePlane farFirst(AcGePoint3d(20, 0, 0), AcGeVector3d::kXAxis);
  const AcGePlane farSecond(AcGePoint3d(30, 0, 0), AcGeVector3d::kXAxis);
  EXPECT_EQ(ShapeMeetsPlaneBand(spatial, farFirst, farSecond, AcGeVector3d::kXAxis), 0);
}

struct CutCase {
  const char* name;
  double lineDegrees;
  Acad::ErrorStatus status;
};

TEST_F(VariantsTest, ARingCutAtALineBecomesTwoRings) {
  const CutCase cases[] = {
      {"a quarter and three quarters", 90.0, Acad::eOk},
      {"a second piece too short to be a ring", 359.9, Acad::eInvalidInput},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto ring = RingRecipe().make();
    ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    const double angle = Degrees(c.lineDegrees);
    // The line runs along Z through a point on the ring itself: 500 is half the default ring
    // diameter.
    const AcGePoint3d linePoint(500.0 * std::cos(angle), 500.0 * std::sin(angle), 0.0);
    AcDbObjectId firstId, secondId;
    Adesk::Int32 firstStatus = 0, secondStatus = 0;
    Adesk::UInt8 firstReversed = 0, secondReversed = 0;
    ASSERT_EQ(ring->splitAtLine(linePoint, AcGeVector3d::kZAxis, firstId, firstStatus, firstReversed, secondId,
                                secondStatus, secondReversed),
              c.status);
    // The refusal was already checked above. It must leave the first id null, and there are no
    // pieces to open.
    if (c.status != Acad::eOk) {
      EXPECT_TRUE(firstId.isNull());
      continue;
    }
    OpenedObject<MoRcBarDefinitionRing> first(firstId, AcDb::kForRead);
    OpenedObject<MoRcBarDefinitionRing> second(secondId, AcDb::kForRead);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // value5 is the sweep and value4 the starting rotation. The first piece sweeps 90 degrees, and
    // the second starts there and sweeps the other 270.
    EXPECT_NEAR(first->value5(), kPi / 2.0, 1e-9);
    EXPECT_NEAR(second->value5(), 1.5 * kPi, 1e-9);
    EXPECT_NEAR(second->value4(), kPi / 2.0, 1e-9);
    // Steps of 10 degrees plus the starting vertex: 90 / 10 + 1 = 10 and 270 / 10 + 1 = 28. The
    // cut point belongs to both pieces, so the sum is one more than the 37 of the whole ring.
    EXPECT_EQ(first->vertexCount(), 10);
    EXPECT_EQ(second->vertexCount(), 28);
  }
}

}  // namespace
}  // namespace variants_test
