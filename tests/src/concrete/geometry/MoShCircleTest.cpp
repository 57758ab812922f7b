// MoShCircle: construction from the platform circle, grips, quadrant snap, records, audit
// and conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GeometryTestSupport.h"
#include "concrete/geometry/MoShCircle.h"
#include "db/AcDbAuditInfo.h"
#include "db/entities/AcDbCircle.h"

namespace {

using geometry_test::GeometryEntities;

// Checks MoShCircle, whose size and direction are both held in one radius vector. Tests build a
// circle with circleOf or from a platform circle, then move its grips, snap to it, audit it or
// pass it through a filer. A recurring check is that the radius vector stays perpendicular to the
// normal, since the circle's plane depends on both. Grip moves and audit repairs run as tables of
// cases; the rest are single tests on the shared fixture.
class MoShCircleTest : public GeometryEntities {};

// The radius is the length of radiusVector and is not passed separately. The audit cases hand null
// vectors through here, so set() has to accept them.
std::unique_ptr<MoShCircle> circleOf(const AcGeVector3d& normal, const AcGeVector3d& radiusVector) {
  auto circle = std::make_unique<MoShCircle>();
  circle->set(AcGePoint3d(1, 2, 3), normal, radiusVector);
  return circle;
}

// For a normal along Z the radius vector is simply X times 4. With the normal along X that vector
// would stick out of the plane, so the second circle checks the length and the right angle and
// leaves the direction in the plane open.
TEST_F(MoShCircleTest, ConstructionPutsTheRadiusVectorIntoThePlane) {
  const MoShCircle flat(AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1), 4.0));
  EXPECT_TRUE(flat.radiusVector().isEqualTo(AcGeVector3d(4, 0, 0)));

  const MoShCircle upright(AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d(1, 0, 0), 4.0));
  EXPECT_NEAR(upright.radius(), 4.0, 1e-12);
  EXPECT_NEAR(upright.radiusVector().dotProduct(AcGeVector3d(1, 0, 0)), 0.0, 1e-12);
  // The plane matrix turns the normal onto Z: first by π about X, then about Y.
  const AcGeVector3d turned = AcGeVector3d(1, 0, 0).transformBy(upright.ecsMatrix());
  EXPECT_TRUE(turned.isEqualTo(AcGeVector3d(0, 0, 1)));
}

struct CircleGripCase {
  const char* name;
  // Grips 0 to 3 lie on the circle and 4 is the centre.
  int index;
  AcGeVector3d offset;
  double radius;
  AcGePoint3d center;
};

class MoShCircleGrip : public GeometryEntities, public ::testing::WithParamInterface<CircleGripCase> {};

TEST_P(MoShCircleGrip, ResizesAlongTheGripsAxisOrMovesTheCentre) {
  const auto circle = circleOf(AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0));
  AcDbIntArray indices;
  indices.append(GetParam().index);
  ASSERT_EQ(circle->moveGripPointsAt(indices, GetParam().offset), Acad::eOk);
  EXPECT_NEAR(circle->radius(), GetParam().radius, 1e-12);
  EXPECT_TRUE(circle->center().isEqualTo(GetParam().center));
  EXPECT_NEAR(circle->radiusVector().y, 0.0, 1e-12);  // the direction is kept
}

// Only the part of the offset along the grip's own axis counts. Grips 3 and 2 lie at plus and
// minus the radius vector (X), grips 0 and 1 at plus and minus the perpendicular axis (Y). So (5,
// 1, 0) on grip 0 adds 1 and gives 4, (0, 1, 0) on grip 1 points inward and gives 2, and a
// sideways pull on grip 3 leaves 3. The centre grip takes the whole offset and keeps the radius.
INSTANTIATE_TEST_SUITE_P(
    Grips, MoShCircleGrip,
    ::testing::Values(CircleGripCase{"Grip3Outward", 3, {2, 0, 0}, 5.0, {1, 2, 3}},
                      CircleGripCase{"Grip3Sideways", 3, {0, 2, 0}, 3.0, {1, 2, 3}},
                      CircleGripCase{"Grip2Outward", 2, {-1, 0, 0}, 4.0, {1, 2, 3}},
                      CircleGripCase{"Grip0AlongW", 0, {5, 1, 0}, 4.0, {1, 2, 3}},
                      CircleGripCase{"Grip1AlongW", 1, {0, 1, 0}, 2.0, {1, 2, 3}},
                      CircleGripCase{"Centre", 4, {1, 1, 1}, 3.0, {2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoShCircleTest, NewerVersionAnswersMakeMeProxyWithTheGeometryUnread) {
  const auto circle = circleOf(AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0));
  DwgMemoryFiler filer(AcDb::kFileFiler);
  circle->dwgOutFields(&filer);
  // Five own items: two integers, then the geometry. Raising items[1], the version, to 2 is the
  // only change to the record, and the null radius vector afterwards shows that the read stopped
  // before the geometry.
  const auto items = geometry_test::lastItems(filer, 5);
  EXPECT_EQ(geometry_test::valueAt<Adesk::UInt32>(filer, items[0]), 23u);
  EXPECT_EQ(geometry_test::valueAt<Adesk::UInt32>(filer, items[1]), 1u);
  std::vector<std::uint8_t> bytes = filer.bytes();
  const Adesk::UInt32 two = 2;
  std::memcpy(bytes.data() + items[1].offset, &two, sizeof two);
  DwgMemoryFiler newer(AcDb::kFileFiler);
  newer.assignBytes(bytes.data(), bytes.size());
  MoShCircle proxy;
  EXPECT_EQ(proxy.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(proxy.radiusVector(), AcGeVector3d());
}

TEST_F(MoShCircleTest, QuadrantSnapAtEqualDistanceAnswersTheLowerGrip) {
  const auto circle = circleOf(AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0));
  AcGePoint3dArray grips;
  circle->getGripPointsOfCircle(grips);
  // Measured from the centre, the grips are at (0, 3) and (3, 0), each about 12.2 from (10, 10).
  // Grip 0 must win, and the exact comparison requires the snap to return the very point the grip
  // list holds.
  const AcGePoint3d between = circle->center() + AcGeVector3d(10, 10, 0);  // as far from grip 0 as from grip 3
  AcGePoint3dArray points;
  AcDbIntArray ids;
  ASSERT_EQ(circle->getOsnapPoints(AcDb::kOsModeQuad, 0, between, AcGePoint3d(), AcGeMatrix3d(), points, ids),
            Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_EQ(points[0], grips[0]);
}

TEST_F(MoShCircleTest, RecordsRoundTripAndDxfGroupsComeInAnyOrder) {
  const auto circle = circleOf(AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0));
  Acad::ErrorStatus status = Acad::eNotApplicable;
  const auto viaDwg = geometry_test::dwgRoundTrip(*circle, status);
  EXPECT_EQ(status, Acad::eOk);
  EXPECT_EQ(viaDwg->radiusVector(), circle->radiusVector());
  // Writing the copy again must give the same bytes, which also covers the fields that have no
  // check of their own here.
  EXPECT_EQ(geometry_test::dwgBytes(*viaDwg), geometry_test::dwgBytes(*circle));

  DxfMemoryFiler filer;
  geometry_test::fillWithPlatformPart<MoShCircle>(filer);
  filer.appendPair({100, std::wstring(L"MoShCircle")});
  // Group 12, the radius vector, comes before group 11, the normal, so the reader cannot count on
  // knowing the normal when it meets the radius vector.
  filer.appendPair({12, AcGePoint3d(0, 2, 0)});
  filer.appendPair({10, AcGePoint3d(5, 6, 7)});
  filer.appendPair({11, AcGePoint3d(1, 0, 0)});
  filer.rewindFiler();
  MoShCircle read;
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(read.center(), AcGePoint3d(5, 6, 7));
  EXPECT_EQ(read.normal(), AcGeVector3d(1, 0, 0));
  EXPECT_EQ(read.radiusVector(), AcGeVector3d(0, 2, 0));
}

struct CircleAuditCase {
  const char* name;
  AcGeVector3d normal;
  AcGeVector3d radiusVector;
  int errors;
  AcGeVector3d fixedNormal;
  AcGeVector3d fixedRadius;  // null: any unit vector perpendicular to the normal
};

class MoShCircleAudit : public GeometryEntities, public ::testing::WithParamInterface<CircleAuditCase> {};

// Both passes work on the same circle. The first must report and change nothing, or the second
// would find fewer faults than the table states. Whatever length the radius vector had, a repaired
// one has length 1.
TEST_P(MoShCircleAudit, ReportsWithoutFixingAndFixesWhenAsked) {
  const auto circle = circleOf(GetParam().normal, GetParam().radiusVector);
  AcDbAuditInfo reporting(/*fixErrors=*/false);
  EXPECT_EQ(circle->audit(&reporting), Acad::eLeftErrorsUnfixed);
  EXPECT_EQ(reporting.numErrors(), GetParam().errors);
  EXPECT_EQ(circle->radiusVector(), GetParam().radiusVector);

  AcDbAuditInfo fixing(/*fixErrors=*/true);
  EXPECT_EQ(circle->audit(&fixing), Acad::eFixedAllErrors);
  EXPECT_EQ(fixing.numFixes(), GetParam().errors);
  EXPECT_TRUE(circle->normal().isEqualTo(GetParam().fixedNormal));
  if (GetParam().fixedRadius.length() > 0.0) {
    EXPECT_TRUE(circle->radiusVector().isEqualTo(GetParam().fixedRadius));
  }
  EXPECT_NEAR(circle->radius(), 1.0, 1e-12);
  EXPECT_NEAR(circle->radiusVector().dotProduct(circle->normal()), 0.0, 1e-12);
}

// A null normal counts as two errors: the radius vector is replaced too, although (0, 5, 0) is not
// null. For a null radius vector, normal (1, 2, 3) gives (2, -1, 0) over the root of 5, and normal
// (0, 1, 1) gives (0, 1, -1) over the root of 2; both have a zero dot product with their normal.
// The normal itself is kept as it is, not scaled to unit length.
INSTANTIATE_TEST_SUITE_P(
    Faults, MoShCircleAudit,
    ::testing::Values(
        CircleAuditCase{"NullNormal", {0, 0, 0}, {0, 5, 0}, 2, {0, 0, 1}, {1, 0, 0}},
        CircleAuditCase{"NullRadiusRuleOne", {1, 2, 3}, {0, 0, 0}, 1, {1, 2, 3},
                        {2.0 / std::sqrt(5.0), -1.0 / std::sqrt(5.0), 0}},
        CircleAuditCase{"NullRadiusRuleTwo", {0, 1, 1}, {0, 0, 0}, 1, {0, 1, 1},
                        {0, 1.0 / std::sqrt(2.0), -1.0 / std::sqrt(2.0)}},
        CircleAuditCase{"NullRadiusNormalAlongZ", {0, 0, 1}, {0, 0, 0}, 1, {0, 0, 1}, {0, 0, 0}},
        CircleAuditCase{"NullRadiusNormalAlongX", {1, 0, 0}, {0, 0, 0}, 1, {1, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoShCircleTest, ConversionToThePlatformCircleKeepsEveryPoint) {
  const auto circle = circleOf(AcGeVector3d(0, 1, 1).normal(), AcGeVector3d(2, 0, 0));
  const std::unique_ptr<AcDbCircle> platform(circle->toAcDbCircle());
  ASSERT_NE(platform, nullptr);
  AcGePoint3dArray grips;
  circle->getGripPointsOfCircle(grips);
  // The four grips lie a quarter turn apart, so a wrong centre, radius or plane moves at least one
  // of them off the platform circle.
  for (int i = 0; i < 4; ++i) {
    AcGePoint3d closest;
    platform->getClosestPointTo(grips[i], closest);
    EXPECT_TRUE(closest.isEqualTo(grips[i])) << i;
  }
}

}  // namespace
