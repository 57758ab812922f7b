// MoShArc: angle normalisation (non-finite and huge angles refused or bounded), records,
// construction from and conversion to the platform arc, drawing, snaps, grips, transform and
// audit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "GeometryTestSupport.h"
#include "concrete/geometry/GeometryFamily.h"
#include "concrete/geometry/MoShArc.h"
#include "db/AcDbAuditInfo.h"
#include "db/entities/AcDbArc.h"
#include "display/RecordingDraw.h"
#include "rx/AcRxClass.h"
#include "rx/CreateRefusal.h"

namespace {

using formwork_geometry::kFullTurn;
using geometry_test::GeometryEntities;

// Checks how MoShArc stores, reads, draws, edits, transforms and repairs an arc. Most tests build
// one with arcWithAngles, act on it once and compare the fields. The record tests send the arc
// through a memory filer into a fresh MoShArc, whose zero radius and zero start angle then show
// whether a refused read stored anything. The angle rules are tables of cases run by parameterised
// fixtures, while the other behaviour is tested one case at a time. Values that should only be
// copied are compared exactly, computed ones mostly within a tolerance. The shared base fixture
// loads the applications before the first test of each suite.
class MoShArcTest : public GeometryEntities {};

// Centre (1, 2, 0), normal Z, reference X and radius 2 are fixed, so only the angles vary. The
// angle tests need set() to pass the angles on unchecked: that is how non-finite values reach a
// record for the reader to judge.
std::unique_ptr<MoShArc> arcWithAngles(double start, double end) {
  auto arc = std::make_unique<MoShArc>();
  arc->set(AcGePoint3d(1, 2, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 2.0, start, end);
  return arc;
}

struct AngleCase {
  const char* name;
  double start;
  double end;
  // Compared with EXPECT_EQ, so the expected values must come from the same double arithmetic as
  // the reader's, such as 7.0 - kFullTurn. A rounded literal would fail.
  double expectedStart;
  double expectedEnd;
};

class MoShArcAngles : public GeometryEntities, public ::testing::WithParamInterface<AngleCase> {};

TEST_P(MoShArcAngles, ReadingNormalisesTheAngles) {
  const auto arc = arcWithAngles(GetParam().start, GetParam().end);
  Acad::ErrorStatus status = Acad::eNotApplicable;
  const auto read = geometry_test::dwgRoundTrip(*arc, status, AcDb::kCopyFiler);
  ASSERT_EQ(status, Acad::eOk);
  EXPECT_EQ(read->startAngle(), GetParam().expectedStart);
  EXPECT_EQ(read->endAngle(), GetParam().expectedEnd);
}

// With a turn of about 6.2832, the pair 7 and 8 drops to 0.7168 and 1.7168, and -2 and -1 rise to
// 4.2832 and 5.2832. When the start lies above the end, the start goes down by a turn (1.0 to
// -5.2832), so a negative start is a valid result. When the sweep exceeds a turn, only the end
// moves.
INSTANTIATE_TEST_SUITE_P(
    Ordinary, MoShArcAngles,
    ::testing::Values(AngleCase{"BothAboveATurn", 7.0, 8.0, 7.0 - kFullTurn, 8.0 - kFullTurn},
                      AngleCase{"StartAboveEnd", 1.0, 0.5, 1.0 - kFullTurn, 0.5},
                      AngleCase{"Canonical", 0.5, 2.0, 0.5, 2.0},
                      AngleCase{"BothNegative", -2.0, -1.0, -2.0 + kFullTurn, -1.0 + kFullTurn},
                      AngleCase{"SweepAboveATurn", 0.0, 7.0, 0.0, 7.0 - kFullTurn}),
    [](const auto& info) { return std::string(info.param.name); });

struct HugeCase {
  const char* name;
  double start;
  double end;
};

class MoShArcHugeAngles : public GeometryEntities, public ::testing::WithParamInterface<HugeCase> {};

// At 1e300 neighbouring doubles lie much further apart than a turn, so subtracting one turn leaves
// the value unchanged and a loop that does so would never finish. No exact angle is meaningful
// after that, so only the bounds are checked: ordered angles, a sweep of at most a turn, an end
// not below zero and a start not above a turn.
TEST_P(MoShArcHugeAngles, HugeAnglesEndCanonicalAfterBoundedWork) {
  const auto arc = arcWithAngles(GetParam().start, GetParam().end);
  Acad::ErrorStatus status = Acad::eNotApplicable;
  const auto read = geometry_test::dwgRoundTrip(*arc, status, AcDb::kCopyFiler);
  ASSERT_EQ(status, Acad::eOk);
  EXPECT_LE(read->startAngle(), read->endAngle());
  EXPECT_LE(read->endAngle() - read->startAngle(), kFullTurn);
  EXPECT_GE(read->endAngle(), 0.0);
  EXPECT_LE(read->startAngle(), kFullTurn);
}

// In LargestDoubles even the difference of the angles overflows to minus infinity, although both
// are finite.
INSTANTIATE_TEST_SUITE_P(Huge, MoShArcHugeAngles,
                         ::testing::Values(HugeCase{"HugeStart", 1e300, 1.0}, HugeCase{"HugeEnd", 0.0, 1e300},
                                           HugeCase{"HugeNegative", -1e300, -1e299},
                                           HugeCase{"LargestDoubles", std::numeric_limits<double>::max(),
                                                    -std::numeric_limits<double>::max()}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NonFiniteCase {
  const char* name;
  double start;
  double end;
};

class MoShArcNonFiniteAngles : public GeometryEntities, public ::testing::WithParamInterface<NonFiniteCase> {};

// The source has radius 2, so a radius of 0.0 after the read shows that the refusal leaves no
// half-read arc. The DWG reader must answer eInvalidInput; for DXF any status but eOk passes.
TEST_P(MoShArcNonFiniteAngles, BothReadersRefuseThemAndKeepTheEntity) {
  const auto source = arcWithAngles(GetParam().start, GetParam().end);
  Acad::ErrorStatus status = Acad::eOk;
  const auto read = geometry_test::dwgRoundTrip(*source, status, AcDb::kCopyFiler);
  EXPECT_EQ(status, Acad::eInvalidInput);
  EXPECT_EQ(read->startAngle(), 0.0);
  EXPECT_EQ(read->radius(), 0.0);

  // Written out by hand because dxfRoundTrip has no parameter for the filer type.
  DxfMemoryFiler dxf(AcDb::kCopyFiler);
  source->dxfOutFields(&dxf);
  dxf.rewindFiler();
  MoShArc fromDxf;
  EXPECT_NE(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(fromDxf.startAngle(), 0.0);
  EXPECT_EQ(fromDxf.radius(), 0.0);
}

// NaN needs its own case: every ordered comparison with it is false, so a range test that looks
// only for values too large or too small lets it through.
INSTANTIATE_TEST_SUITE_P(
    NonFinite, MoShArcNonFiniteAngles,
    ::testing::Values(NonFiniteCase{"InfiniteStart", std::numeric_limits<double>::infinity(), 1.0},
                      NonFiniteCase{"NegativeInfiniteEnd", 0.0, -std::numeric_limits<double>::infinity()},
                      NonFiniteCase{"NaNStart", std::numeric_limits<double>::quiet_NaN(), 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MoShArcTest, DwgRecordRoundTripsAndANewerVersionIsLeftUnread) {
  const auto arc = arcWithAngles(0.5, 2.0);
  DwgMemoryFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(arc->dwgOutFields(&filer), Acad::eOk);
  using K = DwgItemKind;
  // The arc's own fields are the last eight items; what the platform entity wrote comes before
  // them and is not pinned here.
  const auto items = geometry_test::lastItems(filer, 8);
  EXPECT_EQ(geometry_test::kindsOf(items),
            (std::vector<DwgItemKind>{K::UInt32, K::UInt32, K::Point3d, K::Vector3d, K::Vector3d, K::Double, K::Double,
                                      K::Double}));
  EXPECT_EQ(geometry_test::valueAt<Adesk::UInt32>(filer, items[0]), 23u);
  EXPECT_EQ(geometry_test::valueAt<Adesk::UInt32>(filer, items[1]), 1u);

  // Only the version, items[1], is changed from 1 to 2; the rest of the record stays valid. The
  // eMakeMeProxy answer therefore comes from the version alone, and the radius of 0.0 shows that
  // the geometry behind it was not taken over.
  std::vector<std::uint8_t> bytes = filer.bytes();
  const Adesk::UInt32 two = 2;
  std::memcpy(bytes.data() + items[1].offset, &two, sizeof two);
  DwgMemoryFiler newer(AcDb::kFileFiler);
  newer.assignBytes(bytes.data(), bytes.size());
  MoShArc proxy;
  EXPECT_EQ(proxy.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(proxy.radius(), 0.0);
}

TEST_F(MoShArcTest, DxfRoundTripsAndEightOwnGroupsAnswer51) {
  const auto arc = arcWithAngles(0.5, 2.0);
  Acad::ErrorStatus status = Acad::eNotApplicable;
  const auto read = geometry_test::dxfRoundTrip(*arc, status);
  EXPECT_EQ(status, Acad::eOk);
  EXPECT_EQ(read->center(), arc->center());
  EXPECT_EQ(read->radius(), 2.0);
  EXPECT_EQ(read->endAngle(), 2.0);

  DxfMemoryFiler filer;
  // The reader goes through the platform entity's groups first, so they must precede the arc's
  // subclass marker, group 100.
  geometry_test::fillWithPlatformPart<MoShArc>(filer);
  filer.appendPair({100, std::wstring(L"MoShArc")});
  // Six different codes, then 140 and 141 again, make eight groups. Codes below 100 carry a point
  // here and the others a real, so the value types are not what the reader refuses.
  for (const int code : {10, 11, 12, 140, 141, 142, 140, 141}) {
    if (code < 100) {
      filer.appendPair({code, AcGePoint3d(0, 0, 1)});
    } else {
      filer.appendPair({code, 1.0});
    }
  }
  filer.rewindFiler();
  MoShArc full;
  EXPECT_EQ(full.dxfInFields(&filer), Acad::eInvalidDxfCode);
}

// The platform arc runs from 1.0 to 2.5, and MoShArc keeps the sweep of 1.5 but counts it from
// zero. The start point can stay in place only because the unit reference vector is turned to
// point at it.
TEST_F(MoShArcTest, ConstructionFromThePlatformArcStartsAtAngleZero) {
  const AcDbArc platform(AcGePoint3d(1, 1, 0), 2.0, 1.0, 2.5);
  const MoShArc arc(platform);
  EXPECT_EQ(arc.startAngle(), 0.0);
  EXPECT_NEAR(arc.endAngle(), 1.5, 1e-12);
  EXPECT_NEAR(arc.referenceVector().length(), 1.0, 1e-12);
  AcGePoint3d start;
  platform.getStartPoint(start);
  EXPECT_TRUE(arc.startPoint().isEqualTo(start));
}

TEST_F(MoShArcTest, ConversionToThePlatformArcKeepsCentreRadiusEndsAndNormal) {
  MoShArc arc;
  // A tilted normal, still perpendicular to the X reference, makes the conversion go through a
  // plane other than XY, where a mistake in the axes would show.
  const AcGeVector3d normal = AcGeVector3d(0, 1, 1).normal();
  arc.set(AcGePoint3d(3, -2, 5), normal, AcGeVector3d(1, 0, 0), 4.0, 0.3, 2.2);
  const std::unique_ptr<AcDbArc> platform(arc.toAcDbArc());
  ASSERT_NE(platform, nullptr);
  EXPECT_TRUE(platform->center().isEqualTo(arc.center()));
  EXPECT_NEAR(platform->radius(), 4.0, 1e-9);
  EXPECT_TRUE(platform->normal().isEqualTo(normal));
  AcGePoint3d start, end;
  platform->getStartPoint(start);
  platform->getEndPoint(end);
  EXPECT_TRUE(start.isEqualTo(arc.startPoint()));
  EXPECT_TRUE(end.isEqualTo(arc.endPoint()));
  // A point on the curve is its own closest point. Eleven samples, 0.19 apart from 0.3 to 2.2,
  // check the run between the ends as well as the ends.
  for (int i = 0; i <= 10; ++i) {
    const AcGePoint3d onArc = arc.pointAtAngle(0.3 + i * (2.2 - 0.3) / 10.0);
    AcGePoint3d closest;
    platform->getClosestPointTo(onArc, closest);
    EXPECT_TRUE(closest.isEqualTo(onArc)) << i;
  }
}

// Both ends give one primitive with a sweep of zero: a whole turn is not drawn as a circle here.
// The second part uses a drawable arc, so that the empty recording can come only from the
// regeneration abort, which worldDraw still answers with true.
TEST_F(MoShArcTest, ASweepOfAWholeTurnAndEqualAnglesDrawNothing) {
  for (const double end : {1.0, 1.0 + kFullTurn}) {
    const auto arc = arcWithAngles(1.0, end);
    cadhost::gi::RecordingDraw recording;
    arc->worldDraw(recording.worldDraw());
    ASSERT_EQ(recording.primitives().size(), 1u);
    EXPECT_EQ(recording.primitives()[0].sweepAngle, 0.0) << end;
  }
  const auto arc = arcWithAngles(0.0, 1.5);
  cadhost::gi::RecordingDraw recording;
  recording.setRegenAbort(true);
  EXPECT_TRUE(arc->worldDraw(recording.worldDraw()));
  EXPECT_TRUE(recording.primitives().empty());
}

// The arc is a half circle about (1, 2, 0) with its ends at x = 3 and x = -1. The pick point (1,
// 0, 0) lies about 2.83 from both, and the start is the answer.
TEST_F(MoShArcTest, EndSnapAtEqualDistanceAnswersTheStart) {
  const auto arc = arcWithAngles(0.0, 3.14159265358979);
  AcGePoint3dArray points;
  AcDbIntArray ids;
  ASSERT_EQ(arc->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(1, 0, 0), AcGePoint3d(), AcGeMatrix3d(), points, ids),
            Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points[0].isEqualTo(arc->startPoint()));
}

// Grip 1 is the middle one, and the arc is rebuilt through the two fixed ends and the moved
// middle. Here the middle goes from (1, 4, 0) to (1, 5, 0), which puts the centre at about (1,
// 2.833, 0) with radius 2.167. The target must be computed before the move, since midPoint()
// changes with it.
TEST_F(MoShArcTest, MovingTheMiddleGripKeepsBothEnds) {
  const auto arc = arcWithAngles(0.0, 3.14159265358979);
  const AcGePoint3d start = arc->startPoint();
  const AcGePoint3d end = arc->endPoint();
  const AcGePoint3d middle = arc->midPoint() + AcGeVector3d(0, 1, 0);
  AcDbIntArray indices;
  indices.append(1);
  ASSERT_EQ(arc->moveGripPointsAt(indices, AcGeVector3d(0, 1, 0)), Acad::eOk);
  EXPECT_TRUE(arc->startPoint().isEqualTo(start));
  EXPECT_TRUE(arc->endPoint().isEqualTo(end));
  EXPECT_NEAR(arc->center().distanceTo(middle), arc->radius(), 1e-9);
}

// Even a plain translation rewrites the stored form: angles 0.5 and 2.0 become 0 and 1.5, and the
// reference takes the length of the radius. Code that holds on to the old angles across
// transformBy would be wrong; the three grips, compared before and after, show that the shape only
// moved.
TEST_F(MoShArcTest, TransformLeavesStartZeroAndAReferenceOfRadiusLength) {
  const auto arc = arcWithAngles(0.5, 2.0);
  AcGePoint3dArray before;
  arc->getGripPointsOfArc(before);
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0));
  ASSERT_EQ(arc->transformBy(move), Acad::eOk);
  EXPECT_EQ(arc->startAngle(), 0.0);
  EXPECT_NEAR(arc->endAngle(), 1.5, 1e-9);
  EXPECT_NEAR(arc->referenceVector().length(), 2.0, 1e-9);
  AcGePoint3dArray after;
  arc->getGripPointsOfArc(after);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(after[i].isEqualTo(before[i] + AcGeVector3d(5, 0, 0))) << i;
}

// A finite transform that takes the arc's points beyond the doubles gives no arc: it is refused
// and the arc keeps what it held, so that it never holds a value a drawing file may not.
TEST_F(MoShArcTest, ATransformBeyondTheDoublesIsRefusedAndLeavesTheArc) {
  MoShArc arc;
  // 1.5e308 + 0.5e308 exceeds the largest double, about 1.8e308, though both terms are finite.
  // Checking the matrix or the arc alone would not find this, only checking the result does.
  arc.set(AcGePoint3d(1.5e308, 70, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 100.0, 0.0, 3.0);
  EXPECT_EQ(arc.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0.5e308, 0, 0))), Acad::eInvalidInput);
  EXPECT_EQ(arc.center(), AcGePoint3d(1.5e308, 70, 0));
  EXPECT_EQ(arc.referenceVector(), AcGeVector3d(1, 0, 0));
  EXPECT_EQ(arc.radius(), 100.0);
  EXPECT_EQ(arc.endAngle(), 3.0);
}

TEST_F(MoShArcTest, TransformedCopyIsIndependentAndFailsWhenNoObjectCanBeMade) {
  const auto arc = arcWithAngles(0.5, 2.0);
  AcDbEntity* copy = nullptr;
  ASSERT_EQ(arc->getTransformedCopy(AcGeMatrix3d::translation(AcGeVector3d(0, 3, 0)), copy), Acad::eOk);
  // The caller owns the copy, so it goes into a unique_ptr before any further check.
  std::unique_ptr<AcDbEntity> owned(copy);
  EXPECT_TRUE(MoShArc::cast(copy)->center().isEqualTo(AcGePoint3d(1, 5, 0)));
  EXPECT_EQ(arc->center(), AcGePoint3d(1, 2, 0));
  // Set up only after the first copy, which needs object creation to work. The refused call must
  // leave the output pointer null.
  cadhost::rx::ScopedCreateRefusal refusal(MoShArc::desc());
  AcDbEntity* refused = nullptr;
  EXPECT_EQ(arc->getTransformedCopy(AcGeMatrix3d(), refused), Acad::eNotImplementedYet);
  EXPECT_EQ(refused, nullptr);
}

// The reference has to be perpendicular to the normal, so the normal is repaired first, to Z, and
// a unit reference is then found in its plane. The report-only pass comes first on the same arc
// and must leave both faults for the second pass to count again.
TEST_F(MoShArcTest, AuditFixesANullNormalThenTheNullReference) {
  MoShArc arc;
  arc.set(AcGePoint3d(), AcGeVector3d(), AcGeVector3d(), 2.0, 0.0, 1.0);
  AcDbAuditInfo reporting(/*fixErrors=*/false);
  EXPECT_EQ(arc.audit(&reporting), Acad::eLeftErrorsUnfixed);
  EXPECT_EQ(reporting.numErrors(), 2);
  EXPECT_EQ(arc.normal(), AcGeVector3d());
  AcDbAuditInfo fixing(/*fixErrors=*/true);
  EXPECT_EQ(arc.audit(&fixing), Acad::eFixedAllErrors);
  EXPECT_EQ(fixing.numFixes(), 2);
  EXPECT_EQ(arc.normal(), AcGeVector3d(0, 0, 1));
  EXPECT_NEAR(arc.referenceVector().length(), 1.0, 1e-12);
  EXPECT_NEAR(arc.referenceVector().dotProduct(arc.normal()), 0.0, 1e-12);
  ASSERT_EQ(fixing.messages().size(), 2u);
  EXPECT_EQ(fixing.messages()[0].defaultValue, L"normál. vektor = (0.000, 0.000, 1.000)");
}

}  // namespace
