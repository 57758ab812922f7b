// The split at a cutting line: two new definitions numbered above the highest number in use,
// with plain ends at the cut, whose lengths add up to the source's; and the end adjustment that
// gives the whole cut segment to one piece when the other would be too short for its bend.
#include "BarShapeFixture.h"

namespace barshape_test {
namespace {

class SplitAtLineTest : public BarShapeTest {
 protected:
  struct Result {
    Acad::ErrorStatus status;
    AcDbObjectId ids[2];
    Adesk::Int32 statuses[2] = {0, 0};
    Adesk::UInt8 reversed[2] = {9, 9};
  };
  static Result split(AcDbObjectId source, const AcGePoint3d& point, const AcGeVector3d& direction) {
    Result r{};
    r.status = withDefinition(source, [&](MoRcBarDefinition& d) {
      return d.splitAtLine(point, direction, r.ids[0], r.statuses[0], r.reversed[0], r.ids[1], r.statuses[1],
                           r.reversed[1]);
    });
    return r;
  }
};

struct LineCase {
  const char* name;
  std::vector<Corner> shape;
  double bendAtCorner;  // the bend value of vertex 1 (it holds half of it)
  double cutX;          // the cutting line runs along Y through this X
  double firstLength;
};

class SplitAtLine : public SplitAtLineTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(SplitAtLine, NumbersAboveTheHighestAndLengthsAddUp) {
  const LineCase& c = GetParam();
  auto bar = BarThrough(c.shape, L"5");
  if (c.shape.size() > 2) bar->vertices()->at(1)->halfBend = c.bendAtCorner / 2.0;
  const AcDbObjectId source = post(std::move(bar));
  const double whole = lengthOf(source);

  const Result r = split(source, AcGePoint3d(c.cutX, -1.0, 0.0), AcGeVector3d::kYAxis);
  ASSERT_EQ(r.status, Acad::eOk);
  EXPECT_EQ(r.statuses[0], 1);
  EXPECT_EQ(r.statuses[1], 1);
  EXPECT_EQ(r.reversed[0], 0);
  EXPECT_EQ(r.reversed[1], 0);
  EXPECT_EQ(keyOf(r.ids[0]), L"7") << "the first piece takes the highest number + 2";
  EXPECT_EQ(keyOf(r.ids[1]), L"6");
  EXPECT_NEAR(lengthOf(r.ids[0]), c.firstLength, 1e-9);
  EXPECT_NEAR(lengthOf(r.ids[0]) + lengthOf(r.ids[1]), whole, 1e-9);
  for (const AcDbObjectId piece : r.ids) {
    OpenedObject<MoRcBarDefinition> definition(piece, AcDb::kForRead);
    ASSERT_TRUE(definition);
    EXPECT_EQ(definition->end(0).type, 0);
    EXPECT_EQ(definition->end(1).type, 0);
  }
  EXPECT_FALSE(isErased(source)) << "the source is not changed";
  expectNumbersInStep();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SplitAtLine,
    ::testing::Values(LineCase{"Straight", {{0, 0}, {2, 0}}, 0.0, 0.8, 0.8},
                      LineCase{"LFarFromTheBend", {{0, 0}, {1, 0}, {1, 1.5}}, 0.1, 0.5, 0.5},
                      // 2 cm before a bend of setback 5 cm: the cut moves to the bend.
                      LineCase{"LNearTheBend", {{0, 0}, {1, 0}, {1, 1.5}}, 0.1, 0.98, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplitAtLineTest, WithoutVerticesNoCut) {
  auto bar = BarThrough({{0, 0}}, L"5");
  AcDbObjectId ids[2];
  Adesk::Int32 statuses[2] = {-7, -7};
  Adesk::UInt8 reversed[2] = {9, 9};
  EXPECT_EQ(bar->splitAtLine(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, ids[0], statuses[0], reversed[0], ids[1],
                             statuses[1], reversed[1]),
            static_cast<Acad::ErrorStatus>(3));
  EXPECT_EQ(statuses[0], -7) << "outputs are not written";
}

// The end adjustment check: a 90-degree bend of half bend 0.05 sets 5 cm back on both legs.
struct CheckCase {
  const char* name;
  std::vector<Corner> shape;
  Adesk::Int32 mask;
  Acad::ErrorStatus status;
  int vertex;
  int segment;
};

class EndAdjustmentCheck : public BarShapeTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(EndAdjustmentCheck, FindsSegmentsTooShortForTheirBends) {
  const CheckCase& c = GetParam();
  auto bar = BarThrough(c.shape, L"1");
  bar->vertices()->at(1)->halfBend = 0.05;
  bar->warningMask_ = c.mask;
  int vertex = -1;
  int segment = -1;
  EXPECT_EQ(bar->checkSegmentLengths(Adesk::kFalse, &vertex, &segment), c.status);
  EXPECT_EQ(vertex, c.vertex);
  EXPECT_EQ(segment, c.segment);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, EndAdjustmentCheck,
    ::testing::Values(CheckCase{"ShortFirstLeg", {{0, 0}, {0.04, 0}, {0.04, 1}}, kAllWarnings,
                                status::kSegmentTooShortForBends, 1, 0},
                      CheckCase{"ShortLastLeg", {{0, 0}, {1, 0}, {1, 0.04}}, kAllWarnings,
                                status::kSegmentTooShortForBends, 2, 1},
                      CheckCase{"WarningSwitchedOff", {{0, 0}, {0.04, 0}, {0.04, 1}}, kWarnTooLong, Acad::eOk, -1, -1},
                      CheckCase{"LongLegs", {{0, 0}, {1, 0}, {1, 1}}, kAllWarnings, Acad::eOk, -1, -1},
                      // A U-turn (the legs fold back) sets nothing back.
                      CheckCase{"UTurn", {{0, 0}, {0.04, 0}, {0.02, 0}}, kAllWarnings, Acad::eOk, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarShapeTest, StartDirectionPointsOutOfAStartingArc) {
  AcGeVector3d out;
  BarThrough({{0, 0}, {0, 1}}, L"1")->startDirection(out, -1);
  EXPECT_TRUE(out.isEqualTo(AcGeVector3d::kXAxis)) << "no arc at the start: the X axis";

  // A half circle from (0,0) through (1,1) to (2,0): it leaves its start upwards.
  auto hook = BarThrough({{0, 0, true}, {1, 1}, {2, 0}}, L"1");
  for (int i = 0; i < 3; ++i) hook->vertices()->at(i)->secondPoint = hook->vertices()->at(i)->point;
  hook->startDirection(out, -1);
  EXPECT_TRUE(out.isEqualTo(-AcGeVector3d::kYAxis, AcGeTol(1e-9, 1e-9))) << "pointing out of the bar";
}

}  // namespace
}  // namespace barshape_test
