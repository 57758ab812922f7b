// MoShLine: its records, snaps, grips, audit and the intersection core of the family.
#include <gtest/gtest.h>

#include <vector>

#include "GeometryTestSupport.h"
#include "concrete/geometry/GeometryFamily.h"
#include "concrete/geometry/MoShArc.h"
#include "concrete/geometry/MoShCircle.h"
#include "concrete/geometry/MoShEllipse.h"
#include "concrete/geometry/MoShLine.h"
#include "db/AcDbAuditInfo.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbEllipse.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGePlane.h"
#include "rx/AcRxClass.h"

namespace {

using geometry_test::GeometryEntities;

// Builds lines with small whole-number coordinates, runs one operation on each and compares the
// outcome with values worked out by hand. The record tests write a line to a memory filer, inspect
// or patch what was written, and read it into a fresh line; a filer filled pair by pair is rewound
// before the read. Snaps, grips, group orders and intersections are table driven: a struct holds
// one case, a fixture derived from GeometryEntities receives it, and the table after the test body
// supplies the rows. The intersection tests begin with plain segments and end with the projected
// form, which depends on exploding both operands.
class MoShLineTest : public GeometryEntities {};

// The normal is set separately because the two-point constructor does not take one. The ends
// differ in x and y and share z = 3, so a swapped point or coordinate shows up in the record
// tests.
std::unique_ptr<MoShLine> sampleLine() {
  auto line = std::make_unique<MoShLine>(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 3));
  line->setNormal(AcGeVector3d(0, 0, 1));
  return line;
}

// Looks only at the last nine items, so whatever the platform classes write before them does not
// matter. Those nine are six UInt32 values followed by the start point, the end point and the
// normal.
TEST_F(MoShLineTest, DwgRecordCarriesBothBaseLevelsThenItsOwnFields) {
  const auto owned = sampleLine();
  const MoShLine& line = *owned;
  DwgMemoryFiler filer(AcDb::kFileFiler);
  ASSERT_EQ(line.dwgOutFields(&filer), Acad::eOk);
  const std::vector<DwgItem> items = geometry_test::lastItems(filer, 9);
  using K = DwgItemKind;
  EXPECT_EQ(geometry_test::kindsOf(items), (std::vector<DwgItemKind>{K::UInt32, K::UInt32, K::UInt32, K::UInt32,
                                                                     K::UInt32, K::UInt32, K::Point3d, K::Point3d,
                                                                     K::Vector3d}));
  // The last value, 1, is the line's own class version; withVersion patches that same item.
  const std::vector<Adesk::UInt32> header = {23, 1, 23, 0, 23, 1};
  for (std::size_t i = 0; i < header.size(); ++i) {
    EXPECT_EQ(geometry_test::valueAt<Adesk::UInt32>(filer, items[i]), header[i]) << "item " << i;
  }
  // Reading a double at a point's item gives its first coordinate, so these two checks tell the
  // start (x = 1) from the end (x = 4).
  EXPECT_EQ(geometry_test::valueAt<double>(filer, items[6]), 1.0);
  EXPECT_EQ(geometry_test::valueAt<double>(filer, items[7]), 4.0);

  // Starts as a value other than eOk, so the check below passes only if the round trip really
  // reports success.
  Acad::ErrorStatus status = Acad::eNotApplicable;
  const auto copy = geometry_test::dwgRoundTrip(line, status);
  EXPECT_EQ(status, Acad::eOk);
  EXPECT_EQ(copy->startPoint(), line.startPoint());
  EXPECT_EQ(copy->endPoint(), line.endPoint());
  EXPECT_EQ(copy->normal(), line.normal());
}

// The version field is the sixth UInt32 from the end of the header.
std::vector<std::uint8_t> withVersion(const MoShLine& line, Adesk::UInt32 version) {
  DwgMemoryFiler filer(AcDb::kFileFiler);
  line.dwgOutFields(&filer);
  std::vector<std::uint8_t> bytes = filer.bytes();
  // The last four items are the version, the two points and the normal, so index 0 of them is the
  // version.
  const DwgItem versionItem = geometry_test::lastItems(filer, 4)[0];
  // Overwrites the four bytes in place. The length and all other bytes stay as written, which lets
  // the caller compare whole records.
  std::memcpy(bytes.data() + versionItem.offset, &version, sizeof version);
  return bytes;
}

// The current version is 1, so 0 stands for an older record and 2 for a newer one. An older record
// is read and its version kept in the object; a newer one is refused before the line takes over
// any of its points.
TEST_F(MoShLineTest, OlderVersionIsWrittenBackAsReadAndNewerAnswersMakeMeProxy) {
  const auto owned = sampleLine();
  const MoShLine& line = *owned;
  const std::vector<std::uint8_t> versionZero = withVersion(line, 0);
  DwgMemoryFiler reader(AcDb::kFileFiler);
  reader.assignBytes(versionZero.data(), versionZero.size());
  MoShLine old;
  ASSERT_EQ(old.dwgInFields(&reader), Acad::eOk);
  EXPECT_EQ(old.classVersion(), 0u);
  // Compares the complete record, so the line must write back the version 0 it read and not the
  // current 1, with the geometry unchanged.
  EXPECT_EQ(geometry_test::dwgBytes(old), versionZero);

  const std::vector<std::uint8_t> versionTwo = withVersion(line, 2);
  DwgMemoryFiler newer(AcDb::kFileFiler);
  newer.assignBytes(versionTwo.data(), versionTwo.size());
  MoShLine proxy;
  EXPECT_EQ(proxy.dwgInFields(&newer), Acad::eMakeMeProxy);
  // The points still have their default values, although the record held (1, 2, 3) and (4, 6, 3).
  EXPECT_EQ(proxy.startPoint(), AcGePoint3d());
  EXPECT_EQ(proxy.endPoint(), AcGePoint3d());
}

// One order of the three group codes. The name becomes the suffix of the generated test name, so
// it may hold only characters valid there and must be unique in the table.
struct DxfOrder {
  const char* name;
  std::vector<int> codes;
};

class MoShLineDxfOrder : public GeometryEntities, public ::testing::WithParamInterface<DxfOrder> {};

// The reader has to pick the field by group code and not by position. Each code carries a value of
// its own, so a mix-up between fields fails in at least one of the comparisons.
TEST_P(MoShLineDxfOrder, ThreeGroupsInAnyOrderSetAllFields) {
  DxfMemoryFiler filer;
  geometry_test::fillWithPlatformPart<MoShLine>(filer);
  filer.appendPair({100, std::wstring(L"MoShLine")});
  for (const int code : GetParam().codes) {
    // Code 10 gives the start and 11 the end; the remaining code, 210, gives the normal, which
    // travels as a point because the filer stores it in the same form.
    const AcGePoint3d value = code == 10 ? AcGePoint3d(1, 2, 3) : code == 11 ? AcGePoint3d(4, 5, 6) : AcGePoint3d(0, 1, 0);
    filer.appendPair({code, value});
  }
  filer.rewindFiler();
  MoShLine line;
  ASSERT_EQ(line.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(line.startPoint(), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(line.endPoint(), AcGePoint3d(4, 5, 6));
  EXPECT_EQ(line.normal(), AcGeVector3d(0, 1, 0));
}

INSTANTIATE_TEST_SUITE_P(Orders, MoShLineDxfOrder,
                         ::testing::Values(DxfOrder{"StartEndNormal", {10, 11, 210}},
                                           DxfOrder{"NormalStartEnd", {210, 10, 11}},
                                           DxfOrder{"EndNormalStart", {11, 210, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reader takes three groups after its marker, whatever their codes. Here 10, 40 and 11 use up
// the three, so 40 is skipped without an error and 210 is never reached.
TEST_F(MoShLineTest, DxfReaderConsumesAForeignGroupAndNeedsItsMarker) {
  DxfMemoryFiler filer;
  geometry_test::fillWithPlatformPart<MoShLine>(filer);
  filer.appendPair({100, std::wstring(L"MoShLine")});
  filer.appendPair({10, AcGePoint3d(1, 2, 3)});
  filer.appendPair({40, 7.5});
  filer.appendPair({11, AcGePoint3d(4, 5, 6)});
  filer.appendPair({210, AcGePoint3d(0, 0, 1)});
  filer.rewindFiler();
  MoShLine line;
  ASSERT_EQ(line.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(line.endPoint(), AcGePoint3d(4, 5, 6));
  EXPECT_EQ(line.normal(), AcGeVector3d(0, 0, 0));  // the fourth group is left unread
  // The unread 210 group must still be waiting in the filer, which shows that the reader stopped
  // by count and did not run to the end.
  ASSERT_FALSE(filer.atEOF());

  DxfMemoryFiler unmarked;
  // The same platform part, but followed directly by a data group: without the 100 marker the read
  // fails with eBadDxfSequence.
  geometry_test::fillWithPlatformPart<MoShLine>(unmarked);
  unmarked.appendPair({10, AcGePoint3d(1, 2, 3)});
  unmarked.rewindFiler();
  MoShLine other;
  EXPECT_EQ(other.dxfInFields(&unmarked), Acad::eBadDxfSequence);
}

TEST_F(MoShLineTest, DxfRecordRoundTrips) {
  const auto owned = sampleLine();
  const MoShLine& line = *owned;
  Acad::ErrorStatus status = Acad::eNotApplicable;
  const auto copy = geometry_test::dxfRoundTrip(line, status);
  EXPECT_EQ(status, Acad::eOk);
  EXPECT_EQ(copy->startPoint(), line.startPoint());
  EXPECT_EQ(copy->endPoint(), line.endPoint());
  EXPECT_EQ(copy->normal(), line.normal());
}

// One snap request and its answer. The tables fill in pick for the nearest mode and last for the
// perpendicular mode; a point left as {} is the origin.
struct SnapCase {
  const char* name;
  AcDb::OsnapMode mode;
  AcGePoint3d pick;
  AcGePoint3d last;
  Acad::ErrorStatus status;
  std::vector<AcGePoint3d> points;
};

class MoShLineSnap : public GeometryEntities, public ::testing::WithParamInterface<SnapCase> {};

// The segment lies on the x axis from 0 to 10, so a perpendicular foot or nearest point is found
// by dropping y and z. The view transform is the identity and the marker is 0.
TEST_P(MoShLineSnap, AnswersThePointsOfTheMode) {
  const MoShLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcGePoint3dArray points;
  AcDbIntArray ids;
  EXPECT_EQ(line.getOsnapPoints(GetParam().mode, 0, GetParam().pick, GetParam().last, AcGeMatrix3d(), points, ids),
            GetParam().status);
  // Must stop the test on a mismatch, because the loop below indexes the expected points by the
  // length of the answer.
  ASSERT_EQ(static_cast<std::size_t>(points.length()), GetParam().points.size());
  for (int i = 0; i < points.length(); ++i) EXPECT_TRUE(points[i].isEqualTo(GetParam().points[i])) << i;
}

// End mode gives both ends even when the pick is close to one of them. Perpendicular mode works on
// the unbounded line: from (-2, 7, 0) the foot is (-2, 0, 0), outside the segment. Nearest mode
// stays on the segment: (12, 3, 0) gives (10, 0, 0). From (4, 0, 0), already on the line, there is
// no perpendicular, so the answer is eNotApplicable with no points. Centre mode is refused as
// invalid input.
INSTANTIATE_TEST_SUITE_P(
    Modes, MoShLineSnap,
    ::testing::Values(
        SnapCase{"End", AcDb::kOsModeEnd, {9, 1, 0}, {}, Acad::eOk, {{0, 0, 0}, {10, 0, 0}}},
        SnapCase{"Mid", AcDb::kOsModeMid, {}, {}, Acad::eOk, {{5, 0, 0}}},
        SnapCase{"Perpendicular", AcDb::kOsModePerp, {}, {3, 4, 5}, Acad::eOk, {{3, 0, 0}}},
        SnapCase{"PerpendicularBeyondTheEnd", AcDb::kOsModePerp, {}, {-2, 7, 0}, Acad::eOk, {{-2, 0, 0}}},
        SnapCase{"PerpendicularFromThePointOnTheLine", AcDb::kOsModePerp, {}, {4, 0, 0}, Acad::eNotApplicable, {}},
        SnapCase{"Nearest", AcDb::kOsModeNear, {12, 3, 0}, {}, Acad::eOk, {{10, 0, 0}}},
        SnapCase{"NearestInside", AcDb::kOsModeNear, {4, 3, 0}, {}, Acad::eOk, {{4, 0, 0}}},
        SnapCase{"Centre", AcDb::kOsModeCen, {}, {}, Acad::eInvalidInput, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A set of grip indices to drag and where both ends must be afterwards. Grip 0 is the start, 1 the
// midpoint and 2 the end.
struct GripCase {
  const char* name;
  std::vector<int> indices;
  AcGePoint3d start;
  AcGePoint3d end;
};

class MoShLineGrip : public GeometryEntities, public ::testing::WithParamInterface<GripCase> {};

// Every case drags by (1, 2, 0). The midpoint grip carries both ends along, so index 1 gives the
// same line as indices 0 and 2 together. An unknown index such as 5 moves nothing and still
// answers eOk.
TEST_P(MoShLineGrip, MovesTheNamedPoints) {
  MoShLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  ASSERT_EQ(line.getGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(grips.length(), 3);
  EXPECT_EQ(grips[1], AcGePoint3d(5, 0, 0));
  AcDbIntArray indices;
  for (const int index : GetParam().indices) indices.append(index);
  ASSERT_EQ(line.moveGripPointsAt(indices, AcGeVector3d(1, 2, 0)), Acad::eOk);
  EXPECT_EQ(line.startPoint(), GetParam().start);
  EXPECT_EQ(line.endPoint(), GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(Grips, MoShLineGrip,
                         ::testing::Values(GripCase{"Start", {0}, {1, 2, 0}, {10, 0, 0}},
                                           GripCase{"Middle", {1}, {1, 2, 0}, {11, 2, 0}},
                                           GripCase{"End", {2}, {0, 0, 0}, {11, 2, 0}},
                                           GripCase{"BothEnds", {0, 2}, {1, 2, 0}, {11, 2, 0}},
                                           GripCase{"Unknown", {5}, {0, 0, 0}, {10, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stretch points have their own numbering: index 1 is the end here, whereas among the grips the
// end is index 2.
TEST_F(MoShLineTest, StretchMovesStartOrEndAndTransformLeavesTheNormalUnnormalised) {
  MoShLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  line.setNormal(AcGeVector3d(0, 0, 1));
  AcDbIntArray indices;
  indices.append(1);
  ASSERT_EQ(line.moveStretchPointsAt(indices, AcGeVector3d(0, 5, 0)), Acad::eOk);
  EXPECT_EQ(line.endPoint(), AcGePoint3d(10, 5, 0));
  ASSERT_EQ(line.transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
  EXPECT_EQ(line.endPoint(), AcGePoint3d(20, 10, 0));
  // The matrix is applied to the normal as to the points, so scaling by 2 turns (0, 0, 1) into (0,
  // 0, 2); its length is not brought back to 1.
  EXPECT_EQ(line.normal(), AcGeVector3d(0, 0, 2));
}

// Audits the same line twice. The first pass only counts the error, leaving the end in place and
// the message list empty, so the second pass still finds the fault and can repair it.
TEST_F(MoShLineTest, AuditReportsCoincidentEndsAndFixesThemOnlyWhenAsked) {
  MoShLine line(AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1));
  AcDbAuditInfo reporting(/*fixErrors=*/false);
  EXPECT_EQ(line.audit(&reporting), Acad::eLeftErrorsUnfixed);
  EXPECT_EQ(reporting.numErrors(), 1);
  EXPECT_EQ(line.endPoint(), AcGePoint3d(1, 1, 1));
  EXPECT_TRUE(reporting.messages().empty());

  AcDbAuditInfo fixing(/*fixErrors=*/true);
  EXPECT_EQ(line.audit(&fixing), Acad::eFixedAllErrors);
  // The repair moves the end by 10 along each axis, from (1, 1, 1) to (11, 11, 11), and leaves the
  // two points clearly apart.
  EXPECT_EQ(line.endPoint(), AcGePoint3d(11, 11, 11));
  EXPECT_EQ(fixing.numErrors(), 1);
  EXPECT_EQ(fixing.numFixes(), 1);
  ASSERT_EQ(fixing.messages().size(), 1u);
  EXPECT_EQ(fixing.messages()[0].validation, L"Start point is identical wit end point");
}

// The line is built without a normal. The audit sets it to the Z axis even though fixing is off,
// and reports neither an error nor a status other than eOk.
TEST_F(MoShLineTest, AuditGivesANullNormalZWithoutCountingAnError) {
  MoShLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbAuditInfo reporting(/*fixErrors=*/false);
  EXPECT_EQ(line.audit(&reporting), Acad::eOk);
  EXPECT_EQ(line.normal(), AcGeVector3d(0, 0, 1));
  EXPECT_EQ(reporting.numErrors(), 0);
}

// One argument per row of the intersection core, each crossing the x axis at x = 5 and the
// line y = 0 from (0, 0, 0) to (4, 0, 0) only when extended.
struct IntersectCase {
  const char* name;
  // A factory and not an entity, so the object is created inside the test body, after the fixture
  // is set up, and each run gets a new one.
  AcDbEntity* (*make)();
  int pointsOnBoth;     // type 0
  int pointsExtended;   // type 3
};

// Vertical at x = 5 and ending at y = -1, so it misses the x axis just as the tested segment,
// ending at x = 4, misses x = 5.
AcDbEntity* makeShLine() { return new MoShLine(AcGePoint3d(5, -1, 0), AcGePoint3d(5, -3, 0)); }
AcDbEntity* makeDbLine() { return new AcDbLine(AcGePoint3d(5, -1, 0), AcGePoint3d(5, -3, 0)); }
// Radius 3 around (8, 0, 0) crosses the x axis at x = 5 and x = 11. The tested segment stops one
// unit short of the nearer crossing.
AcDbEntity* makeShCircle() {
  auto* circle = new MoShCircle();
  circle->set(AcGePoint3d(8, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0));
  return circle;
}
AcDbEntity* makeDbCircle() { return new AcDbCircle(AcGePoint3d(8, 0, 0), AcGeVector3d(0, 0, 1), 3.0); }
// Angles 0.5 to 1.5 run roughly from (10.6, 1.4) to (8.2, 3.0), entirely above the x axis. Both
// crossings, at x = 5 and x = 11, therefore lie on the extended part of the arc.
AcDbEntity* makeShArc() {
  auto* arc = new MoShArc();
  arc->set(AcGePoint3d(8, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 3.0, 0.5, 1.5);
  return arc;
}
AcDbEntity* makeDbArc() { return new AcDbArc(AcGePoint3d(8, 0, 0), 3.0, 0.5, 1.5); }
// The half axis of 3 along x puts the crossings at x = 5 and x = 11, as for the circle; the half
// axis along y is 1.
AcDbEntity* makeShEllipse() {
  auto* ellipse = new MoShEllipse();
  ellipse->set(AcGePoint3d(8, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0), AcGeVector3d(0, 1, 0), 0.0, 1.0);
  return ellipse;
}
// The platform class takes a ratio in place of a second axis: 1/3 of the major half axis 3 gives
// the minor half axis 1 of makeShEllipse.
AcDbEntity* makeDbEllipse() {
  return new AcDbEllipse(AcGePoint3d(8, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(3, 0, 0), 1.0 / 3.0, 0.0, 1.0);
}

class MoShLineIntersect : public GeometryEntities, public ::testing::WithParamInterface<IntersectCase> {};

// Runs the same pair twice, first with neither operand extended and then with both, and counts the
// points of each run in its own array.
TEST_P(MoShLineIntersect, FollowsTheIntersectionType) {
  const MoShLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  // The factory hands over a raw pointer, and this owner deletes the entity at the end of the
  // test.
  const std::unique_ptr<AcDbEntity> argument(GetParam().make());
  AcGePoint3dArray onBoth, extended;
  EXPECT_EQ(line.intersectWith(argument.get(), AcDb::kOnBothOperands, onBoth), Acad::eOk);
  EXPECT_EQ(onBoth.length(), GetParam().pointsOnBoth);
  EXPECT_EQ(line.intersectWith(argument.get(), AcDb::kExtendBoth, extended), Acad::eOk);
  EXPECT_EQ(extended.length(), GetParam().pointsExtended);
  // The tested line lies on the x axis, so any true intersection has y = 0, within rounding.
  for (const AcGePoint3d& point : extended) EXPECT_NEAR(point.y, 0.0, 1e-9);
}

// Lines: they meet at (5, 0, 0) only with both extended. Full circles and ellipses: the
// extended line meets them twice, the segment does not reach them. Arcs become full circles
// only when the argument is extended.
INSTANTIATE_TEST_SUITE_P(Rows, MoShLineIntersect,
                         ::testing::Values(IntersectCase{"MoShLine", &makeShLine, 0, 1},
                                           IntersectCase{"AcDbLine", &makeDbLine, 0, 1},
                                           IntersectCase{"MoShCircle", &makeShCircle, 0, 2},
                                           IntersectCase{"AcDbCircle", &makeDbCircle, 0, 2},
                                           IntersectCase{"MoShArc", &makeShArc, 0, 2},
                                           IntersectCase{"AcDbArc", &makeDbArc, 0, 2},
                                           IntersectCase{"MoShEllipse", &makeShEllipse, 0, 2},
                                           IntersectCase{"AcDbEllipse", &makeDbEllipse, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// One intersection type with the number of points expected from the parallel pair and from the
// pair that meets only outside both segments.
struct TypeCase {
  AcDb::Intersect type;
  int parallelPoints;
  int shortSegmentPoints;
};

class MoShLineIntersectType : public GeometryEntities, public ::testing::WithParamInterface<TypeCase> {};

// The crossing point would be (5, 0, 0). The tested line ends at x = 4 and the other at y = -1, so
// extending just one of them still leaves a gap. Finding no point is not an error: the status
// stays eOk.
TEST_P(MoShLineIntersectType, ParallelLinesNeverMeetAndShortSegmentsMeetWhenExtended) {
  const MoShLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  const MoShLine parallel(AcGePoint3d(0, 1, 0), AcGePoint3d(4, 1, 0));
  const MoShLine crossingBeyond(AcGePoint3d(5, -1, 0), AcGePoint3d(5, -3, 0));
  AcGePoint3dArray none, meeting;
  EXPECT_EQ(line.intersectWith(&parallel, GetParam().type, none), Acad::eOk);
  EXPECT_EQ(none.length(), GetParam().parallelPoints);
  EXPECT_EQ(line.intersectWith(&crossingBeyond, GetParam().type, meeting), Acad::eOk);
  EXPECT_EQ(meeting.length(), GetParam().shortSegmentPoints);
}

// Without a name function the cases are numbered by position, so failures appear as 0 to 3 in this
// order.
INSTANTIATE_TEST_SUITE_P(Types, MoShLineIntersectType,
                         ::testing::Values(TypeCase{AcDb::kOnBothOperands, 0, 0}, TypeCase{AcDb::kExtendThis, 0, 0},
                                           TypeCase{AcDb::kExtendArg, 0, 0}, TypeCase{AcDb::kExtendBoth, 0, 1}));

// The polyline is an open frame crossing the x axis at x = 2 and x = 6, with its top at y = 1
// clear of the line. A platform line with the same ends serves as the reference for both status
// and count.
TEST_F(MoShLineTest, AnArgumentOfAnotherClassMeetsATemporaryPlatformLine) {
  const MoShLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcDbPolyline polyline;
  polyline.addVertexAt(0, AcGePoint2d(2, -1));
  polyline.addVertexAt(1, AcGePoint2d(2, 1));
  polyline.addVertexAt(2, AcGePoint2d(6, 1));
  polyline.addVertexAt(3, AcGePoint2d(6, -1));
  AcGePoint3dArray points;
  AcGePoint3dArray expected;
  const AcDbLine twin(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  EXPECT_EQ(line.intersectWith(&polyline, AcDb::kOnBothOperands, points),
            twin.intersectWith(&polyline, AcDb::kOnBothOperands, expected));
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(points.length(), expected.length());
}

// A line whose explosion is empty.
class UnexplodableLine : public MoShLine {
 public:
  using MoShLine::MoShLine;

 protected:
  // Reports success but adds nothing, which separates an empty explosion from a failed one.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray&) const override { return Acad::eOk; }
};

// Intersecting in a plane works on the exploded parts of both operands, so an empty explosion on
// either side gives eNotImplementedYet. Both orders are tried because each operand can be the
// empty one.
TEST_F(MoShLineTest, ProjectedIntersectionAnswersOneWhenAnExplosionIsEmpty) {
  const MoShLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  // This geometry does cross the other line at (5, 0, 0), so the refusal can come only from the
  // empty explosion.
  const UnexplodableLine empty(AcGePoint3d(5, -5, 0), AcGePoint3d(5, 5, 0));
  const AcGePlane plane(AcGePoint3d(), AcGeVector3d(0, 0, 1));
  AcGePoint3dArray points;
  EXPECT_EQ(empty.intersectWith(&line, AcDb::kOnBothOperands, plane, points), Acad::eNotImplementedYet);
  EXPECT_EQ(line.intersectWith(&empty, AcDb::kOnBothOperands, plane, points), Acad::eNotImplementedYet);
  // Lies at z = 3 while the other line is at z = 0, so they never meet in space. Projected onto
  // the plane z = 0 they cross at (5, 0, 0), and the point returned lies in that plane.
  const MoShLine crossing(AcGePoint3d(5, -5, 3), AcGePoint3d(5, 5, 3));
  EXPECT_EQ(line.intersectWith(&crossing, AcDb::kOnBothOperands, plane, points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(5, 0, 0)));
}

TEST_F(MoShLineTest, ExplodesIntoAPlatformLineWithItsNormal) {
  const auto owned = sampleLine();
  MoShLine& line = *owned;
  // An explicit colour, so that the check further down shows the properties being carried over
  // along with the geometry.
  line.setColorIndex(3);
  geometry_test::ExplodedEntities exploded;
  ASSERT_EQ(line.explode(exploded.entities), Acad::eOk);
  ASSERT_EQ(exploded.entities.length(), 1);
  const auto* platform = AcDbLine::cast(static_cast<AcDbEntity*>(exploded.entities[0]));
  // The cast gives null for an entity of another class, so the test must stop here before using
  // the pointer.
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->startPoint(), line.startPoint());
  EXPECT_EQ(platform->colorIndex(), 3);
  EXPECT_EQ(platform->normal(), AcGeVector3d(0, 0, 1));
}

// Registers the class, finds it and removes it again. The null answer before and after shows that
// desc() looks the class up on each call: a remembered result would miss the registration or
// outlive the deletion.
TEST_F(MoShLineTest, NoApplicationRegistersThePointClassSoItsLookupFindsNothingEachTime) {
  EXPECT_EQ(MoShPoint::desc(), nullptr);
  AcRxClass* point = newAcRxClass(L"MoShPoint", L"MoShEntity");
  EXPECT_EQ(MoShPoint::desc(), point);
  // Also leaves the class dictionary as it was, so tests that run later do not see this class.
  deleteAcRxClass(point);
  EXPECT_EQ(MoShPoint::desc(), nullptr);
  EXPECT_EQ(MoShLine::desc(), acrxFindClass(L"MoShLine"));
}

}  // namespace
