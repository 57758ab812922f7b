// Shape analysis of bar definitions: which segments of typical shapes are oblique to the
// reference segment and which axis each is measured against, the per-variant components, the
// excluded classes, the nearest point of the first segment and the vertex clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

#include "concrete/bar/definition/ShapeAnalysis.h"
#include "src/concrete/bar/definition/fitting/FittingFixture.h"

namespace {

using fitting_test::MarkedVertices;
using fitting_test::SecondPointsFromPoints;
using fitting_test::UnitFactorTest;

// Owns the items an analysis appends.
struct Items {
  // The array holds plain pointers, so the destructor below has to delete each item. Whatever a
  // test appends here by hand is released the same way and must come from new.
  AcArray<ShapeAnalysisItem*> list;
  Items() = default;
  // A copy would hold the same pointers, and both destructors would delete them.
  Items(const Items&) = delete;
  Items& operator=(const Items&) = delete;
  ~Items() {
    for (int i = 0; i < list.length(); ++i) delete list[i];
  }
  int size() const { return list.length(); }
  const ShapeAnalysisItem& operator[](int i) const { return *list[i]; }
};

class ShapeAnalysis : public UnitFactorTest {
 protected:
  // A shape through the points; vertices listed in `arcStarts` start arcs.
  std::unique_ptr<bardef_test::OpenBarDefinition> shape(const std::vector<AcGePoint3d>& points,
                                                         std::initializer_list<int> arcStarts = {}) {
    bardef_test::BarRecipe recipe;
    for (const AcGePoint3d& point : points) recipe.vertices.append(fitting_test::FitVertex(point, false));
    // The marks are set on the recipe, so the definition is constructed with them. Tests that set
    // arcStart through vertices() change the finished definition instead.
    for (int i : arcStarts) recipe.vertices.at(i)->arcStart = Adesk::kTrue;
    return recipe.make();
  }
};

// What one item should be: oblique or not, and then its direction.
struct ExpectedItem {
  bool oblique;
  // This is compared for items that are not oblique too, so those must state the direction an
  // untouched item carries.
  AcGeVector3d direction;
};
// An untouched item points along +X, as AppendDefaultAnalysisItems leaves it.
const ExpectedItem kDefault{false, AcGeVector3d::kXAxis};

void ExpectItems(const Items& items, const std::vector<ExpectedItem>& expected) {
  // The fatal check stops the loop below from indexing past the shorter list. It leaves only this
  // function, so the calling test goes on with its next case.
  ASSERT_EQ(items.size(), static_cast<int>(expected.size()));
  for (int i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "item " << i);
    EXPECT_EQ(items[i].isOblique(), expected[static_cast<std::size_t>(i)].oblique);
    EXPECT_TRUE(items[i].direction.isEqualTo(expected[static_cast<std::size_t>(i)].direction))
        << items[i].direction.x << ", " << items[i].direction.y << ", " << items[i].direction.z;
    EXPECT_TRUE(items[i].alongComponents.isEmpty()) << "a plain definition has no components";
  }
}

struct ShapeCase {
  const char* name;
  std::vector<AcGePoint3d> points;
  std::vector<int> arcStarts;
  std::vector<ExpectedItem> items;
  // Cases that leave this out are analysed with +X. The two cranks name it because their result
  // depends on it.
  AcGeVector3d side = AcGeVector3d::kXAxis;  // the vector d of the analysis
};

TEST_F(ShapeAnalysis, TypicalShapesGetTheirObliqueSegmentsAndAxes) {
  // There is one expected item per straight segment, in bar order. In the hooked shape the bottom
  // from (0, 0) to (1000, 0) is the reference, and the two legs are square to it and keep default
  // items. The first hook runs along (-1, -1) and is measured against -X, the last along (-1, 1)
  // and is measured against +Y; both lie 45 degrees from their axis. In the shape ending in an
  // arc, vertices 2 to 4 form the arc, which leaves two straight segments and so two items.
  const ShapeCase cases[] = {
      {"straight", {{0, 0, 0}, {1000, 0, 0}}, {}, {kDefault}},
      {"L", {{0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}}, {}, {kDefault, kDefault}},
      {"U", {{0, 500, 0}, {0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}}, {}, {kDefault, kDefault, kDefault}},
      {"stirrup",
       {{0, 0, 0}, {400, 0, 0}, {400, 300, 0}, {0, 300, 0}, {0, 0, 0}},
       {},
       {kDefault, kDefault, kDefault, kDefault}},
      // Two straight segments, the second turning left by 45 degrees: measured against X.
      {"bent by 45 degrees", {{0, 0, 0}, {1000, 0, 0}, {1500, 500, 0}}, {}, {kDefault, {true, {1, 0, 0}}}},
      // A U with hooks bent inwards at 45 degrees: the bottom is the reference.
      {"hooked ends",
       {{100, 600, 0}, {0, 500, 0}, {0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}, {900, 600, 0}},
       {},
       {{true, {-1, 0, 0}}, kDefault, kDefault, kDefault, {true, {0, 1, 0}}}},
      // An arc after the last straight segment gets no item.
      {"ending in an arc",
       {{0, 0, 0}, {1000, 0, 0}, {1500, 500, 0}, {1600, 600, 0}, {1500, 700, 0}},
       {2},
       {kDefault, {true, {1, 0, 0}}}},
      // A crank: the neighbours of the oblique segment leave to opposite sides, so d decides.
      {"crank measured with d along +X",
       {{0, 0, 0}, {1000, 0, 0}, {1500, 500, 0}, {2500, 500, 0}},
       {},
       {kDefault, {true, {1, 0, 0}}, kDefault},
       AcGeVector3d::kXAxis},
      {"crank measured with d along -X",
       {{0, 0, 0}, {1000, 0, 0}, {1500, 500, 0}, {2500, 500, 0}},
       {},
       {kDefault, {true, {0, 1, 0}}, kDefault},
       -AcGeVector3d::kXAxis},
      // Every pair oblique; the level first segment is the reference. The steep middle segment
      // turns back on the same side: measured against Y; the last against -X.
      {"all oblique after a level start",
       {{0, 0, 0}, {2000, 0, 0}, {2500, 1000, 0}, {2100, 400, 0}},
       {},
       {kDefault, {true, {0, 1, 0}}, {true, {-1, 0, 0}}}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto definition = shape(c.points);
    for (int i : c.arcStarts) definition->vertices()->at(i)->arcStart = Adesk::kTrue;
    Items items;
    // The return value 0 means that the shape was analysed; the excluded classes return 2.
    EXPECT_EQ(definition->analyseShape(c.side, Adesk::kFalse, Adesk::kFalse, items.list), 0);
    ExpectItems(items, c.items);
  }
}

TEST_F(ShapeAnalysis, TheShapeIsSeenInItsCoordinateSystem) {
  // The 45-degree bend turned by 90 degrees about Z: segment 0 runs along +Y (square to X),
  // segment 1 along (-1, 1) and is measured against +Y instead of +X.
  bardef_test::BarRecipe recipe;
  // These are the points of the "bent by 45 degrees" case, so the turned coordinate system is the
  // only difference between the two results.
  recipe.vertices = MarkedVertices({{0, 0, 0}, {1000, 0, 0}, {1500, 500, 0}});
  const AcGeMatrix3d quarterTurn = AcGeMatrix3d::rotation(std::numbers::pi / 2.0, AcGeVector3d::kZAxis);
  // The constructor is called directly because BarRecipe::make always passes the identity as
  // coordinate system.
  auto turned = std::make_unique<bardef_test::OpenBarDefinition>(
      &recipe.vertices, quarterTurn, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), nullptr, nullptr, 0.0, 0.0,
      10.0, L"10 505,S220", 0.001, 5.0, 5.0, L"1", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"L;1", 4.0, 7.0);
  Items items;
  ASSERT_EQ(turned->analyseShape(AcGeVector3d::kXAxis, Adesk::kFalse, Adesk::kFalse, items.list), 0);
  // Unturned, the same bend is measured against (1, 0, 0). The quarter turn carries that axis to
  // (0, 1, 0), although the side vector passed in is still +X.
  ExpectItems(items, {kDefault, {true, {0, 1, 0}}});
}

TEST_F(ShapeAnalysis, TheFirstAndLastItemsCanBeCleared) {
  // Both end segments of this shape are oblique when nothing is cleared, so each switch has a
  // visible effect.
  const std::vector<AcGePoint3d> hooked = {{100, 600, 0}, {0, 500, 0}, {0, 0, 0},
                                           {1000, 0, 0},  {1000, 500, 0}, {900, 600, 0}};
  struct Case {
    bool clearFirst;
    bool clearLast;
    bool firstOblique;
    bool lastOblique;
  } cases[] = {{false, false, true, true}, {true, false, false, true}, {false, true, true, false},
               {true, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "clear first " << c.clearFirst << ", last " << c.clearLast);
    auto definition = shape(hooked);
    Items items;
    ASSERT_EQ(definition->analyseShape(AcGeVector3d::kXAxis, c.clearFirst ? Adesk::kTrue : Adesk::kFalse,
                                       c.clearLast ? Adesk::kTrue : Adesk::kFalse, items.list),
              0);
    // Clearing resets an item but does not remove it, so all five segments keep their place in the
    // list.
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].isOblique(), c.firstOblique);
    EXPECT_EQ(items[4].isOblique(), c.lastOblique);
  }
}

TEST_F(ShapeAnalysis, ItemsAlreadyInTheListAreLeftAsTheyWere) {
  auto definition = shape({{100, 600, 0}, {0, 500, 0}, {0, 0, 0}, {1000, 0, 0}, {1000, 500, 0}, {900, 600, 0}});
  Items items;
  auto* earlier = new ShapeAnalysisItem();
  earlier->flags = ShapeAnalysisItem::kOblique;
  // From here on the list owns the earlier item, and the destructor of Items deletes it.
  items.list.append(earlier);
  ASSERT_EQ(definition->analyseShape(AcGeVector3d::kXAxis, Adesk::kTrue, Adesk::kTrue, items.list), 0);
  // One earlier item and five new ones. The new ones sit at indices 1 to 5, so the cleared ends
  // are 1 and 5 and not 0 and 4.
  ASSERT_EQ(items.size(), 6);
  EXPECT_TRUE(items[0].isOblique()) << "clearing starts at this call's first item";
  EXPECT_FALSE(items[1].isOblique());
  EXPECT_FALSE(items[5].isOblique());
}

TEST_F(ShapeAnalysis, EachVariantSplitsTheObliqueSegmentsAlongAndAcross) {
  // The 45-degree bend; variant i moves the end by i x 250 along X.
  auto definition = shape({{0, 0, 0}, {1000, 0, 0}, {1500, 500, 0}});
  definition->variable_ = 1;
  // Only the last vertex gets an offset: 0, 250 and 500 along X for the three variants. The first
  // segment is therefore the same in each of them.
  definition->giveVariants(3, 250.0);
  Items items;
  ASSERT_EQ(definition->analyseShape(AcGeVector3d::kXAxis, Adesk::kFalse, Adesk::kFalse, items.list), 0);
  ASSERT_EQ(items.size(), 2);
  // Components are filled in for oblique segments only; the level first segment stays without any,
  // even with variants present.
  EXPECT_TRUE(items[0].alongComponents.isEmpty());
  EXPECT_TRUE(items[0].acrossComponents.isEmpty());
  ASSERT_EQ(items[1].alongComponents.length(), 3);
  ASSERT_EQ(items[1].acrossComponents.length(), 3);
  for (int variant = 0; variant < 3; ++variant) {
    SCOPED_TRACE(testing::Message() << "variant " << variant);
    // The segment runs by (500 + 250 i, 500); its stored length is rounded to the step of 5.
    const double dx = 500.0 + 250.0 * variant;
    const double along = items[1].alongComponents[variant];
    const double across = items[1].acrossComponents[variant];
    // The two components are the legs of a right triangle over the segment, so their hypotenuse is
    // its length. Variant 1 runs by (750, 500), about 901.4 long. The tolerance of 5 covers the
    // rounding of the stored length.
    EXPECT_NEAR(std::hypot(along, across), std::hypot(dx, 500.0), 5.0);
    // A common length factor cancels in the quotient, so the slope can be checked more tightly
    // than the length: 1, about 0.667 and 0.5 for the three variants.
    EXPECT_NEAR(across / along, 500.0 / dx, 0.01);
  }
}

TEST_F(ShapeAnalysis, TheRingSpringBaseAndSpatialClassesAreNotAnalysed) {
  bardef_test::BarRecipe recipe;
  recipe.vertices = MarkedVertices({{0, 0, 0}, {1000, 0, 0}, {1500, 500, 0}});
  std::vector<std::unique_ptr<MoRcBarDefinition>> excluded;
  excluded.push_back(fitting_test::MakeStandIn<fitting_test::kRingClass>(recipe));
  excluded.push_back(fitting_test::MakeStandIn<fitting_test::kSpringClass>(recipe));
  excluded.push_back(fitting_test::MakeStandIn<fitting_test::kBaseClass>(recipe));
  excluded.push_back(fitting_test::MakeStandIn<fitting_test::kSpatialClass>(recipe));
  for (const auto& definition : excluded) {
    SCOPED_TRACE(testing::Message() << definition->isA()->name());
    Items items;
    // The list starts with one item, so a size of 1 after the call shows that nothing was added
    // and nothing taken away, even with both clear switches on.
    items.list.append(new ShapeAnalysisItem());
    EXPECT_EQ(definition->analyseShape(AcGeVector3d::kXAxis, Adesk::kTrue, Adesk::kTrue, items.list), 2);
    EXPECT_EQ(items.size(), 1);
  }
  // A yard definition is analysed like a plain one.
  auto yard = fitting_test::MakeStandIn<fitting_test::kYardClass>(recipe);
  Items items;
  EXPECT_EQ(yard->analyseShape(AcGeVector3d::kXAxis, Adesk::kFalse, Adesk::kFalse, items.list), 0);
  // The same three vertices that the excluded classes reject give two items here, one per segment.
  EXPECT_EQ(items.size(), 2);
}

// ---- the level end segment ----

TEST_F(ShapeAnalysis, ALevelEndSegmentOfAThreeSegmentShapeIsPreferred) {
  struct Case {
    const char* name;
    int segments;
    int straight;
    // One angle in radians per straight segment, so the case with an arc has three segments but
    // two angles.
    std::vector<double> angles;
    bool chosen;
    // Stays at its starting value -1 when no segment is chosen.
    int reference;
  } cases[] = {
      {"level first segment", 3, 3, {0.005, 1.0, 2.0}, true, 0},
      {"first segment running back along -X", 3, 3, {3.14159265358979 - 0.005, 1.0, 2.0}, true, 0},
      {"level third segment", 3, 3, {1.0, 2.0, 6.28318530717958 - 0.005}, true, 2},
      {"no level end", 3, 3, {1.0, 0.0, 2.0}, false, -1},
      {"beyond the level tolerance", 3, 3, {0.02, 1.0, 2.0}, false, -1},
      {"four segments", 4, 4, {0.0, 1.0, 2.0, 0.0}, false, -1},
      {"an arc among three", 3, 2, {0.0, 1.0}, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcGeDoubleArray angles;
    for (double angle : c.angles) angles.append(angle);
    int reference = -1;
    // Level means close to a multiple of pi: 0.005, pi - 0.005 and 2 pi - 0.005 pass, while 0.02
    // is too far off. A level middle segment does not count, and neither does a level end unless
    // the shape has exactly three segments, all of them straight.
    EXPECT_EQ(PreferLevelEndSegment(c.segments, c.straight, angles, reference), c.chosen);
    EXPECT_EQ(reference, c.reference);
  }
}

TEST_F(ShapeAnalysis, DefaultItemsCarryTheirConstructionValues) {
  Items items;
  // The list starts empty, so the returned 3 equals both the number of items added and the new
  // length.
  EXPECT_EQ(AppendDefaultAnalysisItems(3, items.list), 3);
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[2].flags, 0);
  EXPECT_TRUE(items[2].direction.isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_EQ(items[2].intValue1, 0);
  EXPECT_EQ(items[2].intValue2, 0);
  EXPECT_EQ(items[2].alongComponents.growLength(), 8);
}

// ---- nearest point of the first segment ----

TEST_F(ShapeAnalysis, TheNearestPointOfTheFirstSegmentIsFoundInXY) {
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> points;
    bool firstArc;
    AcGePoint3d query;
    // Always has z = 0, whatever the heights going in: the straight case has its points at 5 and
    // its query at 99. In the arc case the circle has its centre at (100, 0) and radius 100, so a
    // query straight above at (100, 300) meets it at (100, 100). In the last case the foot of
    // (100, 0) on the line y = x is (50, 50).
    AcGePoint3d nearest;
  } cases[] = {
      {"a straight first segment", {{0, 0, 5}, {1000, 0, 5}, {1000, 500, 5}}, false, {300, 50, 99}, {300, 0, 0}},
      {"an arc first segment", {{0, 0, 0}, {100, 100, 0}, {200, 0, 0}}, true, {100, 300, 0}, {100, 100, 0}},
      {"an arc mark without a third vertex uses the line", {{0, 0, 0}, {100, 100, 0}}, true, {100, 0, 0}, {50, 50, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto definition = shape(c.points);
    definition->vertices()->at(0)->arcStart = c.firstArc ? Adesk::kTrue : Adesk::kFalse;
    SecondPointsFromPoints(*definition);
    AcGePoint3d nearest;
    AcGeVector3d direction;
    ASSERT_EQ(definition->closestPointOnFirstSegment(c.query, nearest, direction), Acad::eOk);
    EXPECT_TRUE(nearest.isEqualTo(c.nearest, AcGeTol(1e-6, 1e-6))) << nearest.x << ", " << nearest.y << ", " << nearest.z;
    EXPECT_DOUBLE_EQ(direction.z, 0.0);
    // The direction comes back as a unit vector lying in XY, for the arc as well as for the lines.
    EXPECT_NEAR(direction.length(), 1.0, 1e-9);
  }
}

TEST_F(ShapeAnalysis, WithoutTwoVerticesThereIsNoFirstSegment) {
  auto definition = shape({{5, 5, 0}});
  // Values that no computation here would give, so the checks at the end can tell that a failed
  // call leaves both outputs alone.
  AcGePoint3d nearest(1, 2, 3);
  AcGeVector3d direction(4, 5, 6);
  // The status is compared as a plain number, hence the cast.
  EXPECT_EQ(static_cast<int>(definition->closestPointOnFirstSegment(AcGePoint3d::kOrigin, nearest, direction)), 151);
  EXPECT_TRUE(nearest.isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_TRUE(direction.isEqualTo(AcGeVector3d(4, 5, 6)));
}

// ---- removing degenerate vertices ----

TEST_F(ShapeAnalysis, DegenerateVerticesAreRemoved) {
  const AcGePoint3d u(0, 0, 0);
  const AcGePoint3d v(100, 0, 0);
  const AcGePoint3d w(100, 100, 0);
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> in;
    // The survivors in order. Of two vertices closer than 1e-6 the later one stays, as the case
    // with 5e-7 shows. In the fold u, v, u, w the returning u is dropped and v stays, which leaves
    // u, v, w.
    std::vector<AcGePoint3d> out;
  } cases[] = {
      {"nothing to remove", {u, v, w}, {u, v, w}},
      {"a repeated vertex", {u, u, v}, {u, v}},
      {"a repeated last vertex", {u, v, v}, {u, v}},
      {"nearer than 1e-6 counts as repeated", {u, AcGePoint3d(5e-7, 0, 0), v}, {AcGePoint3d(5e-7, 0, 0), v}},
      {"a fold back onto the vertex two before", {u, v, u, w}, {u, v, w}},
      {"a single vertex", {u}, {u}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = std::make_unique<MoRcBarVertexArray>();
    for (const AcGePoint3d& point : c.in) {
      MoRcBarVertex* vertex = fitting_test::FitVertex(point, false);
      // The check below recognises the survivors by secondPoint, so it has to carry the
      // coordinates of the case.
      vertex->secondPoint = point;
      list->append(vertex);
    }
    // The list is handed over by move and is empty-handed afterwards; only the returned array may
    // be used.
    const std::unique_ptr<MoRcBarVertexArray> cleaned = RemoveDegenerateVertices(std::move(list));
    ASSERT_NE(cleaned, nullptr);
    ASSERT_EQ(cleaned->length(), static_cast<int>(c.out.size()));
    for (int i = 0; i < cleaned->length(); ++i) {
      EXPECT_TRUE(cleaned->at(i)->secondPoint.isEqualTo(c.out[static_cast<std::size_t>(i)])) << "vertex " << i;
    }
  }
  // A null list gives an empty array and not null, so the result can be dereferenced at once.
  EXPECT_EQ(RemoveDegenerateVertices(nullptr)->length(), 0);
}

}  // namespace
