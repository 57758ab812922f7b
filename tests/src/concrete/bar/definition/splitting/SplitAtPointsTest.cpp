// Splitting a registered bar definition at one point and at two points: every piece asked for
// is a valid definition posted under its number, the pieces' lengths add up to the source's,
// and a definition whose own number a refused piece was to take comes back.
#include <cmath>
#include <string>
#include <vector>

#include "BarShapeFixture.h"

namespace barshape_test {
namespace {

constexpr double kRoot2 = 0.70710678118654752;

// A quarter circle of radius 1 about (1, 1) from (1, 0) to (2, 1), between straight legs.
const std::vector<Corner> kHookedBar = {{0, 0}, {1, 0, true}, {1 + kRoot2, 1 - kRoot2}, {2, 1}, {2, 2}};
// A closed rectangle 2 x 1 (first point = last point).
const std::vector<Corner> kRectangle = {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}};
// A closed stirrup whose lower right corner is a quarter circle of radius 0.5 about (1.5, 0.5).
const std::vector<Corner> kRoundedStirrup = {
    {0, 0}, {1.5, 0, true}, {1.5 + 0.5 * kRoot2, 0.5 - 0.5 * kRoot2}, {2, 0.5}, {2, 1}, {0, 1}, {0, 0}};

bool IsClosed(AcDbObjectId id) {
  OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForRead);
  const MoRcBarVertexArray* vertices = definition ? definition->vertices() : nullptr;
  return vertices != nullptr && vertices->length() > 2 &&
         vertices->at(0)->point.isEqualTo(vertices->at(vertices->length() - 1)->point);
}

class SplitAtPointTest : public BarShapeTest {};

struct PointCase {
  const char* name;
  std::vector<Corner> shape;
  AcGePoint3d pick;  // off the shape: the nearest point of the shape is cut
  double firstLength;
};

class SplitAtOnePoint : public SplitAtPointTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(SplitAtOnePoint, GivesTwoPostedPiecesWhoseLengthsAddUp) {
  const PointCase& c = GetParam();
  const AcDbObjectId source = post(c.shape, L"5");
  const double whole = lengthOf(source);
  AcDbObjectId one;
  AcDbObjectId two;
  AcGeMatrix3d t1;
  AcGeMatrix3d t2;
  const Adesk::Int32 bits = withDefinition(source, [&](MoRcBarDefinition& d) {
    return d.splitAtPoint(c.pick, 7, 8, &t1, &t2, &one, &two, Adesk::kFalse, -1);
  });
  ASSERT_EQ(bits, 0) << "both pieces posted as new definitions";
  EXPECT_EQ(filedUnder(L"7"), one);
  EXPECT_EQ(filedUnder(L"8"), two);
  EXPECT_NEAR(lengthOf(one), c.firstLength, 1e-9);
  EXPECT_NEAR(lengthOf(one) + lengthOf(two), whole, 1e-9);
  EXPECT_FALSE(isErased(source)) << "another number leaves the source in place";
  expectNumbersInStep();
}

INSTANTIATE_TEST_SUITE_P(Shapes, SplitAtOnePoint,
                         ::testing::Values(PointCase{"Straight", {{0, 0}, {2, 0}}, {0.8, 0.3, 0}, 0.8},
                                           PointCase{"L", {{0, 0}, {1, 0}, {1, 1}}, {1.2, 0.4, 0}, 1.4},
                                           // 30 degrees into the quarter circle.
                                           PointCase{"OnArc", kHookedBar, {1.5, 1 - std::sqrt(0.75), 0},
                                                     1.0 + M_PI / 6.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplitAtPointTest, RefusesEqualOrMissingNumbers) {
  const AcDbObjectId source = post({{0, 0}, {2, 0}}, L"5");
  for (const auto& [one, two] : {std::pair{7, 7}, std::pair{-1, -1}}) {
    const Adesk::Int32 bits = withDefinition(source, [&](MoRcBarDefinition& d) {
      return d.splitAtPoint(AcGePoint3d(1, 0, 0), one, two, nullptr, nullptr, nullptr, nullptr, Adesk::kFalse, -1);
    });
    EXPECT_EQ(bits, -1);
  }
  EXPECT_EQ(listedNumbers(), (std::set<Adesk::Int32>{5}));
}

TEST_F(SplitAtPointTest, OnlyPieceTwoWhenNumberOneIsNegative) {
  const AcDbObjectId source = post({{0, 0}, {2, 0}}, L"5");
  AcDbObjectId two;
  const Adesk::Int32 bits = withDefinition(source, [&](MoRcBarDefinition& d) {
    return d.splitAtPoint(AcGePoint3d(0.5, 0, 0), -1, 7, nullptr, nullptr, nullptr, &two, Adesk::kFalse, -1);
  });
  EXPECT_EQ(bits, 0);
  EXPECT_NEAR(lengthOf(two), 1.5, 1e-9);
  EXPECT_EQ(listedNumbers(), (std::set<Adesk::Int32>{5, 7}));
}

// The definition numbered 12 split into 12 and 13 is erased first; it stays erased when piece 12
// is posted and comes back when piece 12 is refused (cut at its start: one vertex is left).
TEST_F(SplitAtPointTest, OwnNumberErasesTheSourceUnlessThatPieceIsRefused) {
  struct Case {
    AcGePoint3d cut;
    Adesk::Int32 bits;
    bool sourceErased;
  };
  for (const Case& c : {Case{{0.5, 0, 0}, 0, true}, Case{{0, 0, 0}, 0x40, false}}) {
    SCOPED_TRACE(c.bits);
    const AcDbObjectId source = post({{0, 0}, {2, 0}}, L"12");
    AcDbObjectId one;
    const Adesk::Int32 bits = withDefinition(source, [&](MoRcBarDefinition& d) {
      return d.splitAtPoint(c.cut, 12, 13, nullptr, nullptr, &one, nullptr, Adesk::kFalse, -1);
    });
    EXPECT_EQ(bits, c.bits);
    EXPECT_EQ(isErased(source), c.sourceErased);
    EXPECT_EQ(filedUnder(L"12"), c.sourceErased ? one : source);
    expectNumbersInStep();
    // The next row starts from an empty drawing.
    TearDown();
    SetUp();
  }
}

struct TwoPointCase {
  const char* name;
  std::vector<Corner> shape;
  AcGePoint3d first;
  AcGePoint3d second;
  double chord;  // the straight line between the cut points
};

class SplitAtTwoPoints : public SplitAtPointTest,
                         public ::testing::WithParamInterface<std::tuple<TwoPointCase, bool, bool>> {};

// Open pieces are the two parts of the closed shape; closed pieces each hold the straight
// line between the cut points. The order in which the points are given does not matter.
TEST_P(SplitAtTwoPoints, PiecesCoverTheShape) {
  const auto& [c, closedPieces, swapped] = GetParam();
  const AcDbObjectId source = post(c.shape, L"5");
  const double whole = lengthOf(source);
  AcDbObjectId one;
  AcDbObjectId two;
  const AcGePoint3d& p = swapped ? c.second : c.first;
  const AcGePoint3d& q = swapped ? c.first : c.second;
  const Adesk::Int32 bits = withDefinition(source, [&](MoRcBarDefinition& d) {
    return d.splitAtTwoPoints(p, q, 7, 8, nullptr, nullptr, &one, &two, Adesk::kFalse, closedPieces, -1, -1,
                              nullptr, nullptr);
  });
  ASSERT_EQ(bits, 0);
  const double expected = closedPieces ? whole + 2.0 * c.chord : whole;
  EXPECT_NEAR(lengthOf(one) + lengthOf(two), expected, 1e-9);
  EXPECT_EQ(IsClosed(one), closedPieces);
  EXPECT_EQ(IsClosed(two), closedPieces);
  if (!closedPieces) {
    for (const AcDbObjectId piece : {one, two}) {
      OpenedObject<MoRcBarDefinition> definition(piece, AcDb::kForRead);
      ASSERT_TRUE(definition);
      EXPECT_STREQ(definition->name(), L"X");
      EXPECT_EQ(definition->shapeNumber(), 0);
      EXPECT_EQ(definition->end(0).type, 0);
      EXPECT_EQ(definition->end(1).type, 0);
    }
  }
  expectNumbersInStep();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SplitAtTwoPoints,
    ::testing::Combine(::testing::Values(TwoPointCase{"Rectangle", kRectangle, {0.6, -0.2, 0}, {1, 1.3, 0}, std::hypot(0.4, 1.0)},
                                         // One point 30 degrees into the rounded corner.
                                         TwoPointCase{"RoundedCorner", kRoundedStirrup,
                                                      {1.75, 0.5 - 0.5 * std::sqrt(0.75), 0}, {1, 1, 0},
                                                      std::hypot(0.75, 0.5 + 0.5 * std::sqrt(0.75))}),
                       ::testing::Bool(), ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "Closed" : "Open") +
             (std::get<2>(info.param) ? "Swapped" : "");
    });

TEST_F(SplitAtPointTest, TwoPointsOnOneStraightSegmentAreRefused) {
  const AcDbObjectId source = post(kRectangle, L"5");
  const Adesk::Int32 bits = withDefinition(source, [&](MoRcBarDefinition& d) {
    return d.splitAtTwoPoints(AcGePoint3d(0.5, 0, 0), AcGePoint3d(1.5, 0, 0), 7, 8, nullptr, nullptr, nullptr,
                              nullptr, Adesk::kFalse, Adesk::kTrue, -1, -1, nullptr, nullptr);
  });
  EXPECT_EQ(bits, -1);
  EXPECT_EQ(listedNumbers(), (std::set<Adesk::Int32>{5}));
}

}  // namespace
}  // namespace barshape_test
