// Offsets of bar paths through a point: the side chosen by the first segment, copies for a
// point on the path, lifted offsets, the strict vertex count, and ends brought onto the
// source's end perpendiculars.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>
#include <vector>

#include "PolylineFixtures.h"
#include "src/concrete/bar/shapes/ShapesDrawing.h"
#include "concrete/bar/polylines/PolylineOffsets.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "db/entities/AcDbPolyline.h"
#include "rx/CreateRefusal.h"
#include "win/WinHost.h"

namespace {

using shapes_test::makePolyline;
using shapes_test::verticesOf;
using shapes_test::Vertex;

using Vertices = std::vector<Vertex>;

// Equal within the offset tolerance of 0.01 in every coordinate and bulge.
void expectNear(const AcDbPolyline& polyline, const Vertices& expected, const char* name) {
  const Vertices actual = verticesOf(polyline);
  // A fatal assertion leaves only this helper, which is enough to keep the loop from indexing past
  // the shorter list. The calling test goes on with its next check.
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 0.01) << name << ", vertex " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 0.01) << name << ", vertex " << i;
    EXPECT_NEAR(actual[i].bulge, expected[i].bulge, 0.01) << name << ", vertex " << i;
  }
}

// Outcome of one offset call. The result is held here whatever the status, because a strict
// refusal returns an error together with a polyline that must still be freed.
struct Offset {
  Acad::ErrorStatus status;
  std::unique_ptr<AcDbPolyline> result;
  double length;
};

// No path has a negative length, so finding this value after a call means that the length was
// never written.
constexpr double kNoLength = -1.0;

// Runs the offset with a fresh null result and the marker length, then takes ownership of the raw
// pointer. The call stands in its own statement, so that the result and the length are read after
// it has filled them.
Offset offsetThrough(const AcDbPolyline* source, const AcGePoint3d& reference, const AcGePoint3d& through,
                     bool strict = false) {
  AcDbPolyline* result = nullptr;
  double length = kNoLength;
  const Acad::ErrorStatus status = OffsetPolylineThroughPoint(source, reference, through, result, &length, strict);
  return {status, std::unique_ptr<AcDbPolyline>(result), length};
}

// The distance is that from the reference to the through point, and the side is the one the
// through point lies on. For the half circle, going from (5, −5) to (5, −8) is 3 outwards, so the
// radius grows from 5 to 8, the ends move to x = −3 and 13, and the length is 8π. Going 3 inwards
// leaves radius 2 and ends at 3 and 7. On the corner path an offset of 5 to the left shortens both
// legs to 5, which makes 10 in all.
TEST(OffsetPolylineThroughPoint, TakesTheSideOfTheThroughPoint) {
  struct Case {
    const char* name;
    Vertices source;
    AcGePoint3d reference;
    AcGePoint3d through;
    Vertices expected;
    double length;
  };
  const Vertices straight = {{0, 0, 0}, {10, 0, 0}};
  // A half circle below the chord from (0, 0) to (10, 0), centre (5, 0), radius 5.
  const Vertices halfCircle = {{0, 0, 1}, {10, 0, 0}};
  const Case cases[] = {
      {"left of the first vertex", straight, {0, 0, 0}, {0, 5, 0}, {{0, 5, 0}, {10, 5, 0}}, 10},
      {"right of the first vertex", straight, {0, 0, 0}, {0, -5, 0}, {{0, -5, 0}, {10, -5, 0}}, 10},
      {"left of an inner point", straight, {3, 0, 0}, {3, 5, 0}, {{0, 5, 0}, {10, 5, 0}}, 10},
      {"a corner path", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {0, 0, 0}, {0, 5, 0},
       {{0, 5, 0}, {5, 5, 0}, {5, 10, 0}}, 10},
      {"outside a half circle", halfCircle, {5, -5, 0}, {5, -8, 0}, {{-3, 0, 1}, {13, 0, 0}},
       8 * std::numbers::pi},
      {"inside a half circle", halfCircle, {5, -5, 0}, {5, -2, 0}, {{3, 0, 1}, {7, 0, 0}}, 2 * std::numbers::pi},
  };
  for (const Case& c : cases) {
    const auto source = makePolyline(c.source);
    const Offset offset = offsetThrough(source.get(), c.reference, c.through);
    // Status and pointer are fatal checks, since the lines below dereference the result.
    ASSERT_EQ(offset.status, Acad::eOk) << c.name;
    ASSERT_NE(offset.result, nullptr) << c.name;
    expectNear(*offset.result, c.expected, c.name);
    EXPECT_FALSE(offset.result->isClosed()) << c.name;
    EXPECT_NEAR(offset.length, c.length, 0.01) << c.name;
    EXPECT_EQ(source->numVerts(), c.source.size()) << c.name << ": the source stays";
  }
}

// Through points less than 0.01 from the reference in the plane, such as 0.005 or 0.009, count as
// lying on it. The path is then copied unshifted, with its bulges, and the source's own first
// point is used rather than the through point.
TEST(OffsetPolylineThroughPoint, AThroughPointOnTheReferenceGivesAnOpenCopy) {
  struct Case {
    const char* name;
    Vertices source;
    bool closed;
    AcGePoint3d through;
    Vertices expected;
  };
  const Vertices square = {{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {0, 10, 0}};
  // The open form of the square: the first vertex is repeated at the end, so that the closing side
  // survives without the closed flag. A source that already ends on its first point gets no second
  // repeat.
  const Vertices repeated = {{0, 0, 0}, {10, 0, 0.5}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  const Case cases[] = {
      {"an open path", {{0, 0, 0}, {10, 0, 0}}, false, {0.005, 0, 0}, {{0, 0, 0}, {10, 0, 0}}},
      {"a closed path repeats its first point", square, true, {0, 0.009, 0}, repeated},
      {"a closed path that repeats it already, once", repeated, true, {0, 0, 0}, repeated},
      {"straight above the reference: not lifted", {{0, 0, 0}, {10, 0, 0}}, false, {0, 0, 3},
       {{0, 0, 0}, {10, 0, 0}}},
  };
  for (const Case& c : cases) {
    const auto source = makePolyline(c.source, c.closed);
    const Offset offset = offsetThrough(source.get(), AcGePoint3d::kOrigin, c.through);
    ASSERT_EQ(offset.status, Acad::eOk) << c.name;
    ASSERT_NE(offset.result, nullptr) << c.name;
    shapes_test::expectVertices(*offset.result, c.expected);
    EXPECT_FALSE(offset.result->isClosed()) << c.name;
    EXPECT_EQ(offset.result->elevation(), 0.0) << c.name;
    // The copy branch succeeds without writing the length, so a caller that needs it must measure
    // the copy itself.
    EXPECT_EQ(offset.length, kNoLength) << c.name << ": a copy measures nothing";
    EXPECT_TRUE(source->isClosed() == c.closed) << c.name << ": the source stays";
  }
}

TEST(OffsetPolylineThroughPoint, AThroughPointAboveThePlaneLiftsTheOffset) {
  const auto source = makePolyline({{0, 0, 0}, {10, 0, 0}});
  // The step from the origin to (0, 2, 5) is split in two: 2 in the plane gives the offset to the
  // left, and the height of 5 gives the lift.
  const Offset offset = offsetThrough(source.get(), AcGePoint3d::kOrigin, AcGePoint3d(0, 2, 5));
  ASSERT_EQ(offset.status, Acad::eOk);
  ASSERT_NE(offset.result, nullptr);
  // Fatal, because both vertices are read by index below.
  ASSERT_EQ(offset.result->numVerts(), 2u);
  AcGePoint3d first;
  AcGePoint3d last;
  offset.result->getPointAt(0, first);
  offset.result->getPointAt(1, last);
  const AcGeTol within(0.01, 0.01);
  EXPECT_TRUE(first.isEqualTo(AcGePoint3d(0, 2, 5), within)) << first.x << ", " << first.y << ", " << first.z;
  EXPECT_TRUE(last.isEqualTo(AcGePoint3d(10, 2, 5), within)) << last.x << ", " << last.y << ", " << last.z;
  EXPECT_NEAR(offset.length, 10.0, 1e-9);
}

// A closed path whose last vertex lies on a straight run back to the first: the offset is
// opened and repeats its first vertex, so it has one vertex more than the source.
TEST(OffsetPolylineThroughPoint, TheStrictFlagRefusesAnotherVertexCountButHandsTheResultBack) {
  // The fifth vertex (0, 5) lies on the left side, so the last stored segment runs down from (0,
  // 10) to (0, 5) and the closing run goes on along the same line.
  const auto source = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 5, 0}}, /*closed=*/true);
  // Offset outwards by 5, the left side lies on x = −5. The start is brought to x = 0, the
  // perpendicular at the source's first vertex, and the end to y = 5, the perpendicular at its
  // last one. The end thus falls onto the fifth vertex, and (−5, 5) stands twice.
  const Vertices expected = {{0, -5, 0}, {15, -5, 0}, {15, 15, 0}, {-5, 15, 0}, {-5, 5, 0}, {-5, 5, 0}};

  // Six vertices against the source's five make the strict call fail. The caller still receives
  // the polyline and has to free it, but neither the lift of 3 nor the length has been applied.
  const Offset strict = offsetThrough(source.get(), AcGePoint3d(5, 0, 0), AcGePoint3d(5, -5, 3), /*strict=*/true);
  EXPECT_EQ(strict.status, Acad::eInvalidInput);
  ASSERT_NE(strict.result, nullptr);
  expectNear(*strict.result, expected, "strict");
  EXPECT_EQ(strict.result->elevation(), 0.0) << "a refused result is not lifted";
  EXPECT_EQ(strict.length, kNoLength);

  // Without the flag the same geometry is accepted and lifted by the height of the through point.
  const Offset loose = offsetThrough(source.get(), AcGePoint3d(5, 0, 0), AcGePoint3d(5, -5, 3));
  EXPECT_EQ(loose.status, Acad::eOk);
  ASSERT_NE(loose.result, nullptr);
  expectNear(*loose.result, expected, "not strict");
  EXPECT_NEAR(loose.result->elevation(), 3.0, 1e-9);
}

TEST(OffsetPolylineThroughPoint, Failures) {
  // The last stored side of this square runs along y = 10 to (0, 10), so its end perpendicular is
  // x = 0. The offset's closing side lies on x = −5, parallel to it, and the two never meet. Here
  // the error comes without a polyline, unlike the strict refusal.
  const auto square = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, /*closed=*/true);
  Offset offset = offsetThrough(square.get(), AcGePoint3d(5, 0, 0), AcGePoint3d(5, -5, 0));
  EXPECT_EQ(offset.status, Acad::eInvalidInput) << "the closing corner is no end perpendicular";
  EXPECT_EQ(offset.result, nullptr);

  // The last two vertices coincide, which leaves a segment of no length and no direction to
  // offset. The status is the same as for a null source.
  const auto repeatedEnd = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}});
  offset = offsetThrough(repeatedEnd.get(), AcGePoint3d::kOrigin, AcGePoint3d(0, 5, 0));
  EXPECT_EQ(offset.status, status::kRefusedOrUnavailable) << "a path the platform cannot offset";
  EXPECT_EQ(offset.result, nullptr);

  offset = offsetThrough(nullptr, AcGePoint3d::kOrigin, AcGePoint3d(0, 5, 0));
  EXPECT_EQ(offset.status, status::kRefusedOrUnavailable);
  EXPECT_EQ(offset.result, nullptr);
}

// Reference and through point are equal, which leads into the copy branch, where a new polyline
// has to be created.
TEST(OffsetPolylineThroughPoint, ACopyThatCannotBeCreatedShowsTheBox) {
  const auto source = makePolyline({{0, 0, 0}, {10, 0, 0}});
  // The recorded boxes are shared by the whole test program, so they are emptied first; otherwise
  // the count of one below could include boxes of earlier tests.
  cadhost::win::clearRecordedMessageBoxes();
  // Declared outside the block so that the outcome outlives the refusal, which ends with its scope
  // and must not reach later tests.
  Offset offset{};
  {
    const cadhost::rx::ScopedCreateRefusal refusal(AcDbPolyline::desc());
    offset = offsetThrough(source.get(), AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
  }
  EXPECT_EQ(offset.status, Acad::eOutOfMemory);
  EXPECT_EQ(offset.result, nullptr);
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  // Fatal, because the first box is read by index below.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(L"' on line 545."), std::wstring::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].caption, L"..\\..\\..\\..\\Concrete\\Bar\\Arx\\FQBarLibUtil");
}

// The distance goes in as a size and comes back with the sign that leads to the target. The
// target's distance from the line may differ by a tenth: at y = 5.4 the gap is 0.4 against an
// allowance of 0.5, while at y = 3 the gap is 2 and the call fails. The segment counts as an
// endless line, so (30, 5) is accepted although the segment stops at x = 10.
TEST(OffsetSideFromFirstSegment, ChoosesTheSignThatLeadsThroughTheTarget) {
  struct Case {
    const char* name;
    AcGePoint3d target;
    double distance;
    Acad::ErrorStatus status;
    double chosen;
  };
  // The first segment runs along +X; a positive offset lies to its right (−Y).
  const Case cases[] = {
      {"right: kept", {4, -5, 0}, 5, Acad::eOk, 5},
      {"left: negated", {4, 5, 0}, 5, Acad::eOk, -5},
      {"beyond the segment's end, on its extension", {30, 5, 0}, 5, Acad::eOk, -5},
      {"within a tenth of the distance", {4, 5.4, 0}, 5, Acad::eOk, -5},
      {"on neither side", {4, 3, 0}, 5, Acad::eInvalidInput, -5},
  };
  const auto path = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  for (const Case& c : cases) {
    // A copy, since the call changes its argument. After a failure it stays negated, so a caller
    // must not go on using it as the original distance.
    double distance = c.distance;
    EXPECT_EQ(OffsetSideFromFirstSegment(path.get(), c.target, distance, /*strict=*/false), c.status) << c.name;
    // Compared exactly, as only the sign may change and never the size.
    EXPECT_EQ(distance, c.chosen) << c.name;
  }
}

TEST(OffsetPolyline, TheFirstPolylineAtTheSourcesElevation) {
  auto source = makePolyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  source->setElevation(2.0);
  AcDbPolyline* result = nullptr;
  // Three vertices go in and three come out, so the strict flag does not object. The positive
  // distance shifts the path to the right: the first leg to y = −1 and the second to x = 11, which
  // meet at (11, −1).
  ASSERT_EQ(OffsetPolyline(source.get(), 1.0, result, /*strict=*/true), Acad::eOk);
  const std::unique_ptr<AcDbPolyline> offset(result);
  expectNear(*offset, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}, "right by 1");
  EXPECT_EQ(offset->elevation(), 2.0);

  // Shared by both failing calls and checked once at the end, so neither may leave a polyline
  // behind.
  AcDbPolyline* none = nullptr;
  EXPECT_EQ(OffsetPolyline(nullptr, 1.0, none, false), status::kRefusedOrUnavailable);
  const auto degenerate = makePolyline({{0, 0, 0}, {0, 0, 0}});
  // Any error will do for a path whose two vertices coincide; no particular code is demanded.
  EXPECT_NE(OffsetPolyline(degenerate.get(), 1.0, none, false), Acad::eOk);
  EXPECT_EQ(none, nullptr);
}

// The offset is changed in place. Its first and last segments are lengthened or cut until they end
// on the lines that stand perpendicular to the source at its first and last vertices. For the
// straight source these are x = 0 and x = 10; for the corner path they are x = 0 and y = 10.
TEST(ExtendOffsetToSourceEnds, BringsTheEndsOntoTheSourcesEndPerpendiculars) {
  struct Case {
    const char* name;
    Vertices source;
    Vertices offset;
    Acad::ErrorStatus status;
    Vertices expected;
  };
  const Vertices straight = {{0, 0, 0}, {10, 0, 0}};
  // In the arc case a chord of 6 with bulge −1/3 rises 1, which gives radius 5. At x = 1 the
  // circle is 4 from its centre sideways and so 3 up, at y = 2. The new chord of 8 rises 2, hence
  // the bulge −2/4 = −0.5. In the last case the offset is parallel to both perpendiculars, so
  // nothing can be crossed and the vertices stay as they were.
  const Case cases[] = {
      {"short ends lengthened", straight, {{2, 3, 0}, {7, 3, 0}}, Acad::eOk, {{0, 3, 0}, {10, 3, 0}}},
      {"long ends cut back", straight, {{-4, 3, 0}, {14, 3, 0}}, Acad::eOk, {{0, 3, 0}, {10, 3, 0}}},
      {"a corner path", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {{3, 2, 0}, {8, 2, 0}, {8, 6, 0}}, Acad::eOk,
       {{0, 2, 0}, {8, 2, 0}, {8, 10, 0}}},
      // Centre (5, −1), radius 5: the nearer crossings of x = 1 and x = 9 are at y = 2.
      {"an arc along its circle", {{1, 0, 0}, {9, 0, 0}}, {{2, 3, -1.0 / 3.0}, {8, 3, 0}}, Acad::eOk,
       {{1, 2, -0.5}, {9, 2, 0}}},
      {"an end perpendicular along the offset", straight, {{3, 0, 0}, {3, 5, 0}}, Acad::eInvalidInput,
       {{3, 0, 0}, {3, 5, 0}}},
  };
  for (const Case& c : cases) {
    const auto source = makePolyline(c.source);
    const auto offset = makePolyline(c.offset);
    EXPECT_EQ(ExtendOffsetToSourceEnds(source.get(), offset.get()), c.status) << c.name;
    expectNear(*offset, c.expected, c.name);
  }
}

}  // namespace
