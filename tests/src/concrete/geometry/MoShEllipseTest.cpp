// MoShEllipse: records of both versions, drawing (segment counts, the sweep, bounded work for
// file-borne axes), grips of the full ellipse and of an elliptical arc, snaps, audit and
// conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "GeometryTestSupport.h"
#include "concrete/geometry/GeometryFamily.h"
#include "concrete/geometry/MoShEllipse.h"
#include "db/AcDbAuditInfo.h"
#include "db/entities/AcDbEllipse.h"
#include "display/RecordingDraw.h"

namespace {

using formwork_geometry::kFullTurn;
using geometry_test::GeometryEntities;

// Checks MoShEllipse, which is held as a centre, a normal, two semi-axis vectors and a pair of
// angles, where equal angles mean the full ellipse. Tests build one with ellipseOf and then read
// it back from records, draw it into a recording, drag its grips or convert it. Full ellipses and
// elliptical arcs react differently to grips, so each has its own tests. Axes can come from a file
// with any value, so the segment count is tested directly as well as through the drawing.
class MoShEllipseTest : public GeometryEntities {};

// Leaving out the angles gives a full ellipse. The axes are not checked, which lets tests pass in
// null or infinite ones.
std::unique_ptr<MoShEllipse> ellipseOf(const AcGeVector3d& first, const AcGeVector3d& second, double start = 0.0,
                                       double end = 0.0) {
  auto ellipse = std::make_unique<MoShEllipse>();
  ellipse->set(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1), first, second, start, end);
  return ellipse;
}

TEST_F(MoShEllipseTest, VersionOneRecordIsWrittenBackWithSixFieldsAndKeepsTheAngles) {
  const auto source = ellipseOf(AcGeVector3d(5, 0, 0), AcGeVector3d(0, 2, 0), 0.5, 1.5);
  DwgMemoryFiler filer(AcDb::kFileFiler);
  source->dwgOutFields(&filer);
  const auto items = geometry_test::lastItems(filer, 9);
  using K = DwgItemKind;
  EXPECT_EQ(geometry_test::kindsOf(items),
            (std::vector<DwgItemKind>{K::UInt32, K::UInt32, K::Point3d, K::Vector3d, K::Vector3d, K::Vector3d,
                                      K::Double, K::Double, K::Double}));
  // The same record at version 1: the three trailing values are not part of it.
  std::vector<std::uint8_t> bytes(filer.bytes().begin(), filer.bytes().begin() + items[6].offset);
  const Adesk::UInt32 one = 1;
  std::memcpy(bytes.data() + items[1].offset, &one, sizeof one);
  DwgMemoryFiler reader(AcDb::kFileFiler);
  reader.assignBytes(bytes.data(), bytes.size());
  // The angles 0.25 and 0.75 differ from the source's 0.5 and 1.5, so finding 0.25 after the read
  // proves that the reader left the angle alone.
  const auto old = ellipseOf(AcGeVector3d(), AcGeVector3d(), 0.25, 0.75);
  ASSERT_EQ(old->dwgInFields(&reader), Acad::eOk);
  EXPECT_EQ(old->classVersion(), 1u);
  EXPECT_EQ(old->firstAxis(), AcGeVector3d(5, 0, 0));
  double start = 0.0;
  old->startAngle(start);
  EXPECT_EQ(start, 0.25);
  // The entity remembers the version it was read with and writes that one again. Writing version 2
  // here would add three doubles, and the bytes would differ.
  EXPECT_EQ(geometry_test::dwgBytes(*old), bytes);

  const Adesk::UInt32 three = 3;
  std::memcpy(bytes.data() + items[1].offset, &three, sizeof three);
  DwgMemoryFiler newer(AcDb::kFileFiler);
  newer.assignBytes(bytes.data(), bytes.size());
  MoShEllipse proxy;
  EXPECT_EQ(proxy.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(proxy.firstAxis(), AcGeVector3d());
}

TEST_F(MoShEllipseTest, DxfRecordCarriesTheAxesAndLeavesTheAngles) {
  const auto source = ellipseOf(AcGeVector3d(5, 0, 0), AcGeVector3d(0, 2, 0), 0.5, 1.5);
  Acad::ErrorStatus status = Acad::eNotApplicable;
  const auto read = geometry_test::dxfRoundTrip(*source, status);
  EXPECT_EQ(status, Acad::eOk);
  EXPECT_EQ(read->center(), source->center());
  EXPECT_EQ(read->secondAxis(), source->secondAxis());
  // Preset to 1.0 so that the zeros below must have been written by the getters.
  double start = 1.0, end = 1.0;
  read->startAngle(start);
  read->endAngle(end);
  EXPECT_EQ(start, 0.0);  // a whole ellipse: the record has no angles
  EXPECT_EQ(end, 0.0);
  EXPECT_TRUE(read->isFullEllipse());
}

struct CountCase {
  const char* name;
  double density;
  double axis;
  bool dragging;
  int regenType;
  int segments;
};

class MoShEllipseSegments : public GeometryEntities, public ::testing::WithParamInterface<CountCase> {};

// The count is a function of its four arguments, so it can be tested without a drawing. Zero means
// there is nothing to draw.
TEST_P(MoShEllipseSegments, FollowTheSizeOnScreen) {
  EXPECT_EQ(MoShEllipse::viewportSegmentCount(GetParam().density, GetParam().axis, GetParam().dragging,
                                              GetParam().regenType),
            GetParam().segments);
}

// Dragging uses fewer segments than standard display (15 against 63), and even a zero axis keeps a
// minimum of 11, or 10 while dragging. An axis of 1e200 is finite but would ask for more segments
// than an int can hold, and converting such a double to int is undefined, hence the cap. Infinity
// and NaN cannot be capped sensibly and give 0.
INSTANTIATE_TEST_SUITE_P(
    Counts, MoShEllipseSegments,
    ::testing::Values(CountCase{"Standard", 1.0, 100.0, false, kAcGiStandardDisplay, 63},
                      CountCase{"Dragging", 1.0, 100.0, true, kAcGiStandardDisplay, 15},
                      CountCase{"SmallestStandard", 1.0, 0.0, false, kAcGiStandardDisplay, 11},
                      CountCase{"SmallestDragging", 1.0, 0.0, true, kAcGiStandardDisplay, 10},
                      CountCase{"ProxyRegeneration", 1.0, 100.0, false, kAcGiSaveWorldDrawForProxy, 63},
                      CountCase{"InvalidRegeneration", 1.0, 100.0, false, eAcGiRegenTypeInvalid, 0},
                      CountCase{"HugeAxisIsCapped", 1.0, 1e200, false, kAcGiStandardDisplay,
                                MoShEllipse::kMaxViewportSegments},
                      CountCase{"InfiniteAxis", 1.0, std::numeric_limits<double>::infinity(), false,
                                kAcGiStandardDisplay, 0},
                      CountCase{"NaNAxis", 1.0, std::numeric_limits<double>::quiet_NaN(), true,
                                kAcGiStandardDisplay, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Null unless exactly one primitive was recorded. The pointer refers into the recording, so it is
// valid only while that lives and records nothing more.
const cadhost::gi::RecordedPrimitive* onlyPolyline(const cadhost::gi::RecordingDraw& recording) {
  return recording.primitives().size() == 1 ? &recording.primitives()[0] : nullptr;
}

// The end, 0.5, lies below the start, 1.0, so the sweep passes through zero: 0.5 - 1.0 plus a turn
// is about 5.783, and 63 segments give a step of about 0.0918. drawingStep() is read after
// viewportDraw because the drawing sets it.
TEST_F(MoShEllipseTest, ViewportDrawingCoversTheSweepAndStoresItsStep) {
  const auto arc = ellipseOf(AcGeVector3d(100, 0, 0), AcGeVector3d(0, 50, 0), 1.0, 0.5);
  cadhost::gi::RecordingDraw recording;
  arc->viewportDraw(recording.viewportDraw());
  const auto* polyline = onlyPolyline(recording);
  ASSERT_NE(polyline, nullptr);
  EXPECT_DOUBLE_EQ(arc->drawingStep(), (kFullTurn - 0.5) / 63.0);
  AcGePoint3d end;
  arc->endPoint(end);
  EXPECT_TRUE(polyline->points.back().isEqualTo(end));
  EXPECT_FALSE(polyline->hasNormal);
}

// Sixty-three segments need 64 points, the last falling on the first to close the curve. MoShArc
// treats the same angles the other way and draws a sweep of zero.
TEST_F(MoShEllipseTest, EqualAnglesAndAWholeTurnAreDrawnAsTheFullEllipse) {
  for (const double end : {0.0, 6.283185307179586}) {
    const auto ellipse = ellipseOf(AcGeVector3d(100, 0, 0), AcGeVector3d(0, 50, 0), 0.0, end);
    cadhost::gi::RecordingDraw recording;
    ellipse->viewportDraw(recording.viewportDraw());
    const auto* polyline = onlyPolyline(recording);
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->points.size(), 64u) << end;
    EXPECT_TRUE(polyline->points.front().isEqualTo(polyline->points.back()));
  }
}

// An infinite axis gives a segment count of 0, and the drawing then has to leave out the polyline
// altogether.
TEST_F(MoShEllipseTest, FileBorneAxesThatAreNoNumberDrawNothing) {
  const auto ellipse = ellipseOf(AcGeVector3d(std::numeric_limits<double>::infinity(), 0, 0), AcGeVector3d(0, 1, 0));
  cadhost::gi::RecordingDraw recording;
  ellipse->viewportDraw(recording.viewportDraw());
  EXPECT_TRUE(recording.primitives().empty());
}

struct FullGripCase {
  const char* name;
  AcGeVector3d first;
  int index;
  AcGeVector3d offset;
  AcGeVector3d expectedFirst;
};

class MoShEllipseFullGrip : public GeometryEntities, public ::testing::WithParamInterface<FullGripCase> {};

TEST_P(MoShEllipseFullGrip, ResizesTheFirstSemiAxisKeepingItUp) {
  const auto ellipse = ellipseOf(GetParam().first, AcGeVector3d(0, 0, 2));
  AcDbIntArray indices;
  indices.append(GetParam().index);
  ASSERT_EQ(ellipse->moveGripPointsAt(indices, GetParam().offset), Acad::eOk);
  EXPECT_TRUE(ellipse->firstAxis().isEqualTo(GetParam().expectedFirst));
}

// Grip 3 sits at the tip of the first axis and grip 2 at the opposite tip, so the same offset (1,
// 0, 0) lengthens 5 to 6 at one and shortens it to 4 at the other. In Grip3Reversed the tip passes
// the centre, 5 - 7 = -2, and the axis is turned round to (0, 2, 0) instead of pointing down.
INSTANTIATE_TEST_SUITE_P(Grips, MoShEllipseFullGrip,
                         ::testing::Values(FullGripCase{"Grip3AlongX", {5, 0, 0}, 3, {1, 0, 0}, {6, 0, 0}},
                                           FullGripCase{"Grip3Reversed", {0, 5, 0}, 3, {0, -7, 0}, {0, 2, 0}},
                                           FullGripCase{"Grip2", {5, 0, 0}, 2, {1, 0, 0}, {4, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoShEllipseTest, ArcGripsMoveOneAngleOrTheCentreOnce) {
  const auto arc = ellipseOf(AcGeVector3d(4, 0, 0), AcGeVector3d(0, 2, 0), 0.0, 1.5);
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  arc->getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 3);
  EXPECT_TRUE(grips[0].isEqualTo(AcGePoint3d(5, 2, 0)));

  AcDbIntArray start;
  start.append(0);
  // The start grip goes from (5, 2, 0) to (5, 6, 0), which is (4, 4) from the centre. The new
  // angle is the plain direction of that point, atan2(4, 4), about 0.785; scaling by the semi-axes
  // 4 and 2 would give atan2(2, 1), about 1.107.
  ASSERT_EQ(arc->moveGripPointsAt(start, AcGeVector3d(0, 4, 0)), Acad::eOk);
  double startAngle = 0.0, endAngle = 0.0;
  arc->startAngle(startAngle);
  arc->endAngle(endAngle);
  EXPECT_NEAR(startAngle, std::atan2(4.0, 4.0), 1e-12);
  EXPECT_EQ(endAngle, 1.5);
  EXPECT_EQ(arc->center(), AcGePoint3d(1, 2, 0));

  // Two grips together move the whole arc. The offset must be applied once for the call and not
  // once per index, which would put the centre at (3, 4, 0).
  AcDbIntArray both;
  both.append(0);
  both.append(1);
  ASSERT_EQ(arc->moveGripPointsAt(both, AcGeVector3d(1, 1, 0)), Acad::eOk);
  EXPECT_EQ(arc->center(), AcGePoint3d(2, 3, 0));
}

TEST_F(MoShEllipseTest, EndSnapAtEqualDistanceAnswersTheEndPoint) {
  // Equal semi-axes and a half turn put the ends at x = 5 and x = -3, both about 8.94 from the
  // pick point (1, 10, 0). The ellipse answers with the end, whereas MoShArc answers with the
  // start.
  const auto arc = ellipseOf(AcGeVector3d(4, 0, 0), AcGeVector3d(0, 4, 0), 0.0, 3.14159265358979);
  AcGePoint3dArray points;
  AcDbIntArray ids;
  ASSERT_EQ(arc->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(1, 10, 0), AcGePoint3d(), AcGeMatrix3d(), points, ids),
            Acad::eOk);
  AcGePoint3d end;
  arc->endPoint(end);
  ASSERT_EQ(points.length(), 1);
  EXPECT_EQ(points[0], end);
}

// The repaired axis is perpendicular to both the normal and the second axis and twice as long as
// the latter: 2 * 3 = 6 along X. The report-only pass before it must leave the axis null.
TEST_F(MoShEllipseTest, AuditMakesANullFirstSemiAxisTwiceTheSecond) {
  const auto ellipse = ellipseOf(AcGeVector3d(), AcGeVector3d(0, 3, 0));
  AcDbAuditInfo reporting(/*fixErrors=*/false);
  EXPECT_EQ(ellipse->audit(&reporting), Acad::eLeftErrorsUnfixed);
  EXPECT_EQ(ellipse->firstAxis(), AcGeVector3d());
  AcDbAuditInfo fixing(/*fixErrors=*/true);
  EXPECT_EQ(ellipse->audit(&fixing), Acad::eFixedAllErrors);
  EXPECT_TRUE(ellipse->firstAxis().isEqualTo(AcGeVector3d(6, 0, 0)));
  EXPECT_EQ(fixing.numErrors(), 1);
  EXPECT_EQ(fixing.numFixes(), 1);
}

// The second axis is derived: half the major length of 6, at a right angle to it in the plane,
// gives (0, 3, 0). The angles are compared with what the platform object returns, not with the
// constructor arguments, so its own handling of them does not matter.
TEST_F(MoShEllipseTest, ConstructionFromThePlatformEllipseKeepsAxesAndAngles) {
  const AcDbEllipse platform(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 1), AcGeVector3d(6, 0, 0), 0.5, 0.25, 2.0);
  const MoShEllipse ellipse(platform);
  EXPECT_EQ(ellipse.center(), AcGePoint3d(1, 2, 3));
  EXPECT_TRUE(ellipse.firstAxis().isEqualTo(AcGeVector3d(6, 0, 0)));
  EXPECT_TRUE(ellipse.secondAxis().isEqualTo(AcGeVector3d(0, 3, 0)));
  EXPECT_EQ(ellipse.classVersion(), 2u);
  double start = 0.0, end = 0.0;
  ellipse.startAngle(start);
  ellipse.endAngle(end);
  EXPECT_NEAR(start, platform.startAngle(), 1e-12);
  EXPECT_NEAR(end, platform.endAngle(), 1e-12);
}

// The second axis, 5, is longer than the first, 2, so it has to become the platform's major axis
// with ratio 2 / 5 = 0.4; the platform does not take a ratio above 1.
TEST_F(MoShEllipseTest, ConversionToThePlatformEllipseKeepsTheCurve) {
  const auto arc = ellipseOf(AcGeVector3d(0, 2, 0), AcGeVector3d(-5, 0, 0), 0.2, 2.5);
  const std::unique_ptr<AcDbEllipse> platform(arc->toAcDbEllipse());
  ASSERT_NE(platform, nullptr);
  EXPECT_TRUE(platform->majorAxis().isEqualTo(AcGeVector3d(-5, 0, 0)));
  EXPECT_NEAR(platform->radiusRatio(), 0.4, 1e-12);
  for (int i = 0; i <= 12; ++i) {
    AcGePoint3d onEllipse;
    arc->pointAtAngle(i * kFullTurn / 12.0, onEllipse);
    AcGePoint3d closest;
    // The converted object covers only the arc's sweep, 0.2 to 2.5, and samples outside it would
    // snap to its ends. A full ellipse with the same axes lets every 30 degree sample be compared.
    const std::unique_ptr<AcDbEllipse> full(
        new AcDbEllipse(platform->center(), platform->normal(), platform->majorAxis(), platform->radiusRatio()));
    full->getClosestPointTo(onEllipse, closest);
    EXPECT_TRUE(closest.isEqualTo(onEllipse)) << i;
  }
}

}  // namespace
