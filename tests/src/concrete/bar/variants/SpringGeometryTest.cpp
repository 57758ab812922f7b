// Spring definitions: the helix part after part in 10-degree steps, its length, the
// construction points, and the lists of pitches and heights with their guarded accessors.
#include "src/concrete/bar/variants/VariantsFixture.h"

namespace variants_test {
namespace {

// A height of 100 at a pitch of 50 makes two turns, or 720 degrees. In 10-degree steps that is 72
// steps and, with the starting vertex, 73 vertices.
TEST_F(VariantsTest, OnePartWindsTwoTurnsUpToItsHeight) {
  auto spring = MakeSpring({{50.0, 100.0}});
  ASSERT_EQ(spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse), Acad::eOk);
  ASSERT_EQ(spring->vertexCount(), 73);
  for (int i = 0; i < 73; ++i) {
    const AcGePoint3d& p = spring->vertices()->at(i)->point;
    // The climb is even: each step rises 100 / 72, while the distance from the axis stays at half
    // the spring diameter of 200.
    EXPECT_NEAR(p.z, 100.0 * i / 72.0, 1e-9) << "vertex " << i;
    EXPECT_NEAR(std::hypot(p.x, p.y), 100.0, 1e-9);
  }
  EXPECT_TRUE(spring->vertices()->at(72)->point.isEqualTo(AcGePoint3d(100, 0, 100)));
  // The length is that of the true helix. One turn unrolls to a right triangle with the
  // circumference 200 pi and the pitch 50 as its sides. The sum of the chords between vertices
  // would be shorter and miss the tolerance.
  EXPECT_NEAR(spring->length(Adesk::kFalse, Adesk::kTrue, Adesk::kFalse, 0),
              2.0 * std::sqrt(std::pow(200.0 * kPi, 2) + 50.0 * 50.0), 1e-9);
}

TEST_F(VariantsTest, TheSecondPartGoesOnWhereTheFirstEnded) {
  auto spring = MakeSpring({{50.0, 25.0}, {100.0, 100.0}});
  ASSERT_EQ(spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse), Acad::eOk);
  // Half a turn (19 vertices), then a turn from 180 degrees (36 more: the seam is not doubled).
  ASSERT_EQ(spring->vertexCount(), 19 + 36);
  // 25 / 50 is half a turn, so 18 steps from index 0 end at 180 degrees and height 25.
  const AcGePoint3d& seam = spring->vertices()->at(18)->point;
  EXPECT_TRUE(seam.isEqualTo(AcGePoint3d(-100, 0, 25)));
  // The second part goes on from the angle reached, one step past the seam, and rises by its own
  // pitch: 100 / 36 for each step.
  EXPECT_NEAR(AngleOf(*spring->vertices()->at(19)), 190.0, 1e-9);
  EXPECT_NEAR(spring->vertices()->at(19)->point.z, 25.0 + 100.0 / 36.0, 1e-9);
  // A seam vertex written by both parts would show up here as two neighbours at distance zero.
  for (int i = 1; i < spring->vertexCount(); ++i) {
    EXPECT_GT(spring->vertices()->at(i)->point.distanceTo(spring->vertices()->at(i - 1)->point), 1e-10);
  }
  // Index 18 + 36 = 54. The full second turn comes back to 180 degrees, at height 25 + 100 = 125.
  EXPECT_TRUE(spring->vertices()->at(54)->point.isEqualTo(AcGePoint3d(-100, 0, 125)));
}

TEST_F(VariantsTest, PartsWithoutPitchOrHeightAddNothing) {
  auto alone = MakeSpring({{50.0, 100.0}});
  // The number of turns is height over pitch, which has no value for a pitch of 0 and is zero for
  // a height of 0. Such parts are placed before and after the real one to show that neither place
  // matters.
  auto withEmptyParts = MakeSpring({{0.0, 40.0}, {50.0, 100.0}, {30.0, 0.0}});
  alone->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  withEmptyParts->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  EXPECT_EQ(withEmptyParts->vertexCount(), alone->vertexCount());
  EXPECT_NEAR(withEmptyParts->length(Adesk::kFalse, Adesk::kFalse, Adesk::kFalse, 0),
              alone->length(Adesk::kFalse, Adesk::kFalse, Adesk::kFalse, 0), 1e-9);
}

// Having no parts is a valid state: the recompute succeeds even with the length check asked for,
// and leaves nothing behind.
TEST_F(VariantsTest, SpringWithoutPartsHasNoLengthAndNoVertices) {
  auto spring = MakeSpring({});
  EXPECT_EQ(spring->refreshGeometry(Adesk::kTrue, Adesk::kFalse), Acad::eOk);
  EXPECT_EQ(spring->vertexCount(), 0);
  EXPECT_EQ(spring->length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0), 0.0);
}

TEST_F(VariantsTest, SpringConstructionPointsGiveRadiusAndHeight) {
  auto spring = MakeSpring({{50.0, 25.0}, {100.0, 100.0}});
  spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  const MoRcBarVertexArray& points = *spring->diameterVertices();
  // The three points are the start of the helix at radius 100, the centre, and the top on the axis
  // at the summed height 25 + 100 = 125.
  ASSERT_EQ(points.length(), 3);
  EXPECT_TRUE(points.at(0)->point.isEqualTo(AcGePoint3d(100, 0, 0)));
  EXPECT_TRUE(points.at(1)->point.isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(points.at(2)->point.isEqualTo(AcGePoint3d(0, 0, 125)));
  int segment = 0, vertex = 0;
  EXPECT_EQ(spring->validate(&segment, &vertex), Acad::eOk);
  EXPECT_EQ(spring->shapeCode(), -2);
}

TEST_F(VariantsTest, SpringKeepsItsOwnCoordinateSystem) {
  auto spring = MakeSpring({{50.0, 100.0}});
  const AcGeMatrix3d moved = AcGeMatrix3d::translation(AcGeVector3d(5, 6, 7));
  spring->setCoordSystem(moved);
  // The coordinate system set by the caller must come through this call unchanged.
  spring->normalizeOrientation(nullptr);
  EXPECT_TRUE(spring->coordSystem().isEqualTo(moved));
}

// setAnswer belongs to setPitch, which refuses an index outside the list with -1. putAnswer and
// afterPut belong to putPitch, which appends instead and answers the index of the new entry, so 2
// for a list of two.
struct PartListCase {
  const char* name;
  std::vector<double> start;
  int index;
  double value;
  Adesk::Int32 setAnswer;
  Adesk::Int32 putAnswer;
  std::vector<double> afterPut;
};

TEST_F(VariantsTest, PitchListAccessorsStayInsideTheList) {
  const double nan = std::nan("");
  const PartListCase cases[] = {
      {"empty list", {}, 0, 5.0, -1, -1, {}},
      {"inside", {1, 2}, 1, 5.0, 1, 1, {1, 5}},
      {"past the end appends", {1, 2}, 5, 5.0, -1, 2, {1, 2, 5}},
      {"negative index appends", {1, 2}, -1, 5.0, -1, 2, {1, 2, 5}},
      {"a value that is not finite", {1, 2}, 0, nan, -1, -1, {1, 2}},
  };
  for (const PartListCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<double, double>> parts;
    // The heights are only filler, there because MakeSpring takes pairs.
    for (double pitch : c.start) parts.emplace_back(pitch, 10.0);
    auto spring = MakeSpring(parts);
    EXPECT_EQ(spring->setPitch(c.index, c.value), c.setAnswer);
    // A second spring, so that putPitch starts from the original list and not from one setPitch
    // has already changed.
    auto fresh = MakeSpring(parts);
    EXPECT_EQ(fresh->putPitch(c.index, c.value), c.putAnswer);
    ASSERT_EQ(fresh->pitchCount(), static_cast<int>(c.afterPut.size()));
    for (int i = 0; i < fresh->pitchCount(); ++i) EXPECT_EQ(fresh->pitches().at(i), c.afterPut[i]);
  }
}

TEST_F(VariantsTest, EntriesAreReadOnlyInsideTheList) {
  auto spring = MakeSpring({{50.0, 25.0}, {100.0, 100.0}});
  double value = -1.0;
  EXPECT_EQ(spring->getPitch(1, &value), Acad::eOk);
  EXPECT_EQ(value, 100.0);
  EXPECT_EQ(spring->getPartLength(0, &value), Acad::eOk);
  EXPECT_EQ(value, 25.0);
  // 2 is the first index past the two entries, and the large negative one must be refused just
  // like -1.
  for (int outside : {-1, -2000000000, 2}) {
    value = -1.0;
    EXPECT_EQ(spring->getPitch(outside, &value), status::kRefusedOrUnavailable) << outside;
    EXPECT_EQ(spring->getPartLength(outside, &value), status::kRefusedOrUnavailable) << outside;
    // The output keeps the value set before the calls, so a refused read does not write to it.
    EXPECT_EQ(value, -1.0);
  }
}

TEST_F(VariantsTest, PartLengthsScaleToANewHeight) {
  auto spring = MakeSpring({{50.0, 25.0}, {100.0, 75.0}});
  EXPECT_EQ(spring->totalHeight(), 100.0);
  // The heights add up to 100, so a new height of 200 doubles each part: 25 to 50 and 75 to 150.
  EXPECT_EQ(spring->scalePartLengths(200.0), 2);
  EXPECT_EQ(spring->partLengths().at(0), 50.0);
  EXPECT_EQ(spring->partLengths().at(1), 150.0);

  // A total height of 0 gives no usable ratio. The part must stay at 0 and not turn into something
  // that is not a number.
  auto flat = MakeSpring({{50.0, 0.0}});
  flat->scalePartLengths(200.0);
  EXPECT_EQ(flat->partLengths().at(0), 0.0);
}

TEST_F(VariantsTest, EqualSpringsCompareBothLists) {
  auto spring = MakeSpring({{50.0, 100.0}});
  EXPECT_TRUE(spring->isEqualSpring(*MakeSpring({{50.0, 100.0}})));
  // The first entries agree here, so the comparison must also notice the extra part.
  EXPECT_FALSE(spring->isEqualSpring(*MakeSpring({{50.0, 100.0}, {10.0, 10.0}})));
  EXPECT_FALSE(spring->isEqualSpring(*MakeSpring({{60.0, 100.0}})));
}

}  // namespace
}  // namespace variants_test
