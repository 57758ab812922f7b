// Outline distances of a placed bar: the two hit tests, the four queries against the straight
// outline of the owner formwork cut, the measuring of the covers, and the shape and polyline
// point lists they are built on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlacedBarTestSupport.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/OutlineHitTests.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/geometry/MoShArc.h"
#include "concrete/geometry/MoShCircle.h"
#include "concrete/geometry/MoShLine.h"
#include "concrete/geometry/MoShPolyline.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbCircle.h"
#include "support/ConcreteDrawing.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace concrete_test {
namespace {

using PlacedBarOutline = ConcreteDrawing;

// Answer of both hit tests for a miss, and of the two checking queries when no straight side lies
// at the asked distance. The nearest queries answer kNotFound instead, so the two values must not
// be swapped in the tables.
constexpr Acad::ErrorStatus kNoHit = static_cast<Acad::ErrorStatus>(3);
// Answer of the nearest queries when no straight side ahead lies within the limit. The limit
// passed in then keeps its value.
constexpr Acad::ErrorStatus kNotFound = static_cast<Acad::ErrorStatus>(20092);
// Direction of every query here, at right angles to the segment from (0,0) to (100,0). An outline
// with positive y is therefore ahead and one with negative y is behind.
const AcGeVector3d kUp(0.0, 1.0, 0.0);

// ---- the hit tests ----

TEST(OutlineHitTests, MeetTheOutlineAheadOnlyAndMeasureParallelSidesOnEitherSide) {
  struct Case {
    const char* name;
    bool segment;  // OutlineSegmentHit from (0,0) and (100,0), else OutlineRayHit from the origin
    AcGePoint3d outlineStart, outlineEnd;
    OutlineHitMode mode;
    double distance;  // the distance to check; measuring starts from -1
    Acad::ErrorStatus expected;
    double expectedDistance;  // after the call
  };
  // Checking compares the outline with the distance passed in and leaves that number alone, so
  // each check row expects its own input back.
  const OutlineHitMode check = OutlineHitMode::kCheck;
  // Measuring writes the distance on a hit only. The rows start from -1, which no hit can produce,
  // so a write on a miss would show.
  const OutlineHitMode measure = OutlineHitMode::kMeasure;
  // The slanted ray row runs from (-50,0) to (50,100) and crosses x = 0 at y = 50. An outline
  // through the point itself, at distance 0, is a miss. The segment rows look along two lines, x =
  // 0 and x = 100: the outline from (-50,20) to (150,30) meets them at 22.5 and 27.5, so it is not
  // parallel and misses even when 22.5 is checked. An outline from x = 50 to 300 crosses only the
  // second line and still counts. Behind the segment, measuring hits and checking does not.
  const Case cases[] = {
      {"ray: ahead, checked", false, {-50, 25, 0}, {50, 25, 0}, check, 25.0, Acad::eOk, 25.0},
      {"ray: ahead, another distance", false, {-50, 25, 0}, {50, 25, 0}, check, 24.0, kNoHit, 24.0},
      {"ray: ahead, measured", false, {-50, 25, 0}, {50, 25, 0}, measure, -1.0, Acad::eOk, 25.0},
      {"ray: slanted outline", false, {-50, 0, 0}, {50, 100, 0}, measure, -1.0, Acad::eOk, 50.0},
      {"ray: behind, checked", false, {-50, -25, 0}, {50, -25, 0}, check, 25.0, kNoHit, 25.0},
      {"ray: behind, measured", false, {-50, -25, 0}, {50, -25, 0}, measure, -1.0, kNoHit, -1.0},
      {"ray: at the point", false, {-50, 0, 0}, {50, 0, 0}, measure, -1.0, kNoHit, -1.0},
      {"ray: outline along the ray", false, {0, 10, 0}, {0, 50, 0}, measure, -1.0, kNoHit, -1.0},
      {"ray: outline beside the ray", false, {10, 25, 0}, {50, 25, 0}, measure, -1.0, kNoHit, -1.0},
      {"ray: outline ending on the ray", false, {0, 25, 0}, {50, 25, 0}, measure, -1.0, Acad::eOk, 25.0},
      {"segment: parallel ahead, checked", true, {-50, 25, 0}, {150, 25, 0}, check, 25.0, Acad::eOk, 25.0},
      {"segment: parallel ahead, another distance", true, {-50, 25, 0}, {150, 25, 0}, check, 25.5, kNoHit, 25.5},
      {"segment: parallel ahead, measured", true, {-50, 25, 0}, {150, 25, 0}, measure, -1.0, Acad::eOk, 25.0},
      {"segment: parallel behind, checked", true, {-50, -25, 0}, {150, -25, 0}, check, 25.0, kNoHit, 25.0},
      {"segment: parallel behind, measured (either side)", true, {-50, -25, 0}, {150, -25, 0}, measure, -1.0,
       Acad::eOk, 25.0},
      {"segment: not parallel, measured", true, {-50, 20, 0}, {150, 30, 0}, measure, -1.0, kNoHit, -1.0},
      {"segment: not parallel, checked at the first distance", true, {-50, 20, 0}, {150, 30, 0}, check, 22.5, kNoHit,
       22.5},
      {"segment: outline reaching one line only", true, {50, 25, 0}, {300, 25, 0}, measure, -1.0, Acad::eOk, 25.0},
      {"segment: outline reaching neither line", true, {200, 25, 0}, {300, 25, 0}, measure, -1.0, kNoHit, -1.0},
      {"segment: outline along the lines", true, {10, -50, 0}, {10, 50, 0}, measure, -1.0, kNoHit, -1.0},
  };
  for (const Case& c : cases) {
    // The hit tests write through this argument and the table is const, so each row works on its
    // own copy.
    double distance = c.distance;
    const Acad::ErrorStatus status =
        c.segment ? OutlineSegmentHit(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), kUp, c.outlineStart, c.outlineEnd,
                                      distance, c.mode)
                  : OutlineRayHit(AcGePoint3d(0, 0, 0), kUp, c.outlineStart, c.outlineEnd, distance, c.mode);
    EXPECT_EQ(status, c.expected) << c.name;
    EXPECT_NEAR(distance, c.expectedDistance, 1e-9) << c.name;
  }
}

// ---- outline curves of an owner cut ----

using Outline = std::vector<std::unique_ptr<AcDbEntity>>;

// Both ends get the same z, so a nonzero value lifts the whole line out of the bar plane without
// tilting it.
std::unique_ptr<AcDbEntity> Line(double x1, double y1, double x2, double y2, double z = 0.0) {
  return std::make_unique<MoShLine>(AcGePoint3d(x1, y1, z), AcGePoint3d(x2, y2, z));
}

// The bulge belongs to the side that starts at this vertex, and 0 makes that side straight. On the
// last vertex it shapes the closing side and matters only for a closed polyline.
struct PolylineVertex {
  double x, y, bulge;
};

// Each vertex is inserted at the current count, which appends it and keeps the order of the list.
// Closing adds a side from the last vertex back to the first without adding a vertex.
std::unique_ptr<AcDbEntity> Polyline(const std::vector<PolylineVertex>& vertices, bool closed) {
  auto polyline = std::make_unique<MoShPolyline>();
  for (const PolylineVertex& v : vertices) polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(v.x, v.y), v.bulge);
  polyline->setClosed(closed ? Adesk::kTrue : Adesk::kFalse);
  return polyline;
}

// An initializer list could only copy its elements, and these pointers can only be moved. The fold
// therefore pushes them one at a time, from left to right, and lets line, arc, circle and polyline
// pointers convert to the common entity pointer.
template <class... Entities>
Outline OutlineOf(Entities... entities) {
  Outline outline;
  (outline.push_back(std::move(entities)), ...);
  return outline;
}

// A formwork cut in model space whose outline curves are `outline`.
AcDbObjectId CutWithOutline(AcDbObjectId cut, Outline outline) {
  // Opened for write because the loop below adds entities to the cut.
  OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
  EXPECT_TRUE(opened) << "formwork cut does not open: " << opened.status();
  // The fatal gtest assertions need a void function. This helper returns an id, so it records the
  // failure above and leaves before using a cut that is not open.
  if (!opened) return cut;
  // Each entity is moved out of the list, which was taken by value, so a list can serve one cut
  // only.
  for (std::unique_ptr<AcDbEntity>& entity : outline) opened->appendPrivateEntity(std::move(entity));
  return cut;
}

TEST_F(PlacedBarOutline, QueriesFindTheStraightOutlineAheadWithinTheLimit) {
  // The first two search for the nearest side and use the distance as a limit that they overwrite
  // on success. The last two only ask whether a side lies at exactly the given distance.
  enum Query { kAlong, kBetween, kCheckAlong, kCheckBetween };
  struct Case {
    const char* name;
    // A function instead of a finished list: the rows are const and the entities can only be
    // moved, so each row builds its outline when its turn comes.
    std::function<Outline()> outline;
    Query query;
    // Applied to the outline and not to the query point: a line at y = 10 moved up by 15 is found
    // at 25.
    AcGeMatrix3d transform;
    double distance;  // checked, or the limit of a nearest form
    Acad::ErrorStatus expected;
    // Not compared for the two checking forms, whose rows carry 0 here.
    double expectedDistance;  // the limit after a nearest form
  };
  const AcGeMatrix3d identity = AcGeMatrix3d::kIdentity;
  const AcGeMatrix3d up15 = AcGeMatrix3d::translation(AcGeVector3d(0, 15, 0));
  // The limit itself is included: a side at 25 is found with limit 25 and missed with 24.999. The
  // closed polyline runs from (50,25) round to (-50,25), so only its closing side lies at y = 25;
  // left open, the nearest side ahead is the one at y = 80. The line at z = 40 still measures 25,
  // because the height does not count.
  const Case cases[] = {
      {"ahead", [] { return OutlineOf(Line(-50, 25, 50, 25)); }, kAlong, identity, 100.0, Acad::eOk, 25.0},
      {"behind", [] { return OutlineOf(Line(-50, -25, 50, -25)); }, kAlong, identity, 100.0, kNotFound, 100.0},
      {"at the point", [] { return OutlineOf(Line(-50, 0, 50, 0)); }, kAlong, identity, 100.0, kNotFound, 100.0},
      {"the nearest of two", [] { return OutlineOf(Line(-50, 40, 50, 40), Line(-50, 25, 50, 25)); }, kAlong, identity,
       100.0, Acad::eOk, 25.0},
      {"exactly at the limit", [] { return OutlineOf(Line(-50, 25, 50, 25)); }, kAlong, identity, 25.0, Acad::eOk,
       25.0},
      {"just beyond the limit", [] { return OutlineOf(Line(-50, 25, 50, 25)); }, kAlong, identity, 24.999, kNotFound,
       24.999},
      {"arcs, circles and bulged sides skipped",
       [] {
         // All three curves cross the ray within the limit of 100: the arc at 35, the circle at 50
         // and 70, and the bulged side at 5. The polyline's one straight side runs at x = 50,
         // beside the ray. Any hit would thus mean that a curved piece was measured.
         return OutlineOf(std::make_unique<MoShArc>(AcDbArc(AcGePoint3d(0, 25, 0), 10.0, 0.0, 3.14159)),
                          std::make_unique<MoShCircle>(AcDbCircle(AcGePoint3d(0, 60, 0), AcGeVector3d::kZAxis, 10.0)),
                          Polyline({{-50, 30, 0.5}, {50, 30, 0.0}, {50, 90, 0.0}}, false));
       },
       kAlong, identity, 100.0, kNotFound, 100.0},
      {"a closed polyline's closing side",
       [] { return OutlineOf(Polyline({{50, 25, 0}, {50, 80, 0}, {-50, 80, 0}, {-50, 25, 0}}, true)); }, kAlong,
       identity, 100.0, Acad::eOk, 25.0},
      {"the same polyline open",
       [] { return OutlineOf(Polyline({{50, 25, 0}, {50, 80, 0}, {-50, 80, 0}, {-50, 25, 0}}, false)); }, kAlong,
       identity, 100.0, Acad::eOk, 80.0},
      {"the outline moved by the matrix", [] { return OutlineOf(Line(-50, 10, 50, 10)); }, kAlong, up15, 100.0,
       Acad::eOk, 25.0},
      {"an outline above the bar plane projected onto it", [] { return OutlineOf(Line(-50, 25, 50, 25, 40.0)); },
       kAlong, identity, 100.0, Acad::eOk, 25.0},
      {"segment: parallel ahead", [] { return OutlineOf(Line(-50, 25, 150, 25)); }, kBetween, identity, 100.0,
       Acad::eOk, 25.0},
      {"segment: parallel behind", [] { return OutlineOf(Line(-50, -25, 150, -25)); }, kBetween, identity, 100.0,
       Acad::eOk, 25.0},
      {"segment: not parallel", [] { return OutlineOf(Line(-50, 20, 150, 30)); }, kBetween, identity, 100.0,
       kNotFound, 100.0},
      {"segment: exactly at the limit", [] { return OutlineOf(Line(-50, 25, 150, 25)); }, kBetween, identity, 25.0,
       Acad::eOk, 25.0},
      {"segment: the outline moved by the matrix", [] { return OutlineOf(Line(-50, 10, 150, 10)); }, kBetween, up15,
       100.0, Acad::eOk, 25.0},
      {"check: ahead", [] { return OutlineOf(Line(-50, 25, 50, 25)); }, kCheckAlong, identity, 25.0, Acad::eOk, 0.0},
      {"check: ahead at another distance", [] { return OutlineOf(Line(-50, 25, 50, 25)); }, kCheckAlong, identity,
       24.0, kNoHit, 0.0},
      {"check: behind", [] { return OutlineOf(Line(-50, -25, 50, -25)); }, kCheckAlong, identity, 25.0, kNoHit, 0.0},
      {"check: the outline moved by the matrix", [] { return OutlineOf(Line(-50, 10, 50, 10)); }, kCheckAlong, up15,
       25.0, Acad::eOk, 0.0},
      {"check: an arc at the distance", [] {
         // The arc has radius 25 about the query point, so it crosses the ray at exactly the
         // checked distance and still must not count.
         return OutlineOf(std::make_unique<MoShArc>(AcDbArc(AcGePoint3d(0, 0, 0), 25.0, 0.0, 3.14159)));
       },
       kCheckAlong, identity, 25.0, kNoHit, 0.0},
      {"check segment: parallel ahead", [] { return OutlineOf(Line(-50, 25, 150, 25)); }, kCheckBetween, identity,
       25.0, Acad::eOk, 0.0},
      {"check segment: parallel behind", [] { return OutlineOf(Line(-50, -25, 150, -25)); }, kCheckBetween, identity,
       25.0, kNoHit, 0.0},
  };
  // The record of boxes is shared, so it is emptied first; otherwise boxes from an earlier test
  // would fail the check at the end.
  cadhost::win::clearRecordedMessageBoxes();
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId formwork = addFormwork();
  const AcGePoint3d first(0, 0, 0);
  const AcGePoint3d second(100, 0, 0);
  for (const Case& c : cases) {
    // Every row gets a fresh cut under the same formwork. Outlines added to one shared cut would
    // pile up, and a later row could find a side of an earlier one.
    const AcDbObjectId cut = CutWithOutline(addFormworkCut(formwork), c.outline());
    const std::unique_ptr<MoRcBarReference> bar(NewPlacedBar(definition, cut));
    // The nearest forms take this copy as the limit and overwrite it on success.
    double distance = c.distance;
    Acad::ErrorStatus status = Acad::eOk;
    switch (c.query) {
      case kAlong:
        status = bar->nearestOutlineDistanceAlong(first, kUp, c.transform, distance);
        break;
      case kBetween:
        status = bar->nearestOutlineDistanceBetween(first, second, kUp, c.transform, distance);
        break;
      case kCheckAlong:
        // The checking forms get the row's own const distance, since they give back nothing but a
        // status.
        status = bar->isOutlineAtDistance(first, kUp, c.transform, c.distance);
        break;
      case kCheckBetween:
        status = bar->isOutlineAtDistanceBetween(first, second, kUp, c.transform, c.distance);
        break;
    }
    EXPECT_EQ(status, c.expected) << c.name;
    // Only the nearest forms change the distance, so comparing it after a check would test
    // nothing.
    if (c.query == kAlong || c.query == kBetween) {
      EXPECT_NEAR(distance, c.expectedDistance, 1e-9) << c.name;
    }
  }
  // An owner that fails to open shows a box, so an empty record shows that each answer came from a
  // real outline.
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty()) << "every owner cut opened";
}

// The box of an owner cut that does not open: the status text, a line, the bar's source path
// and the class name as caption; the build's date and time are not compared.
void ExpectOwnerBox(const cadhost::win::MessageBoxRecord& box, Acad::ErrorStatus status) {
  // Only the text up to the line number is fixed. The number changes whenever the source is
  // edited, so it is read separately below.
  const std::wstring start = L"Error '" + std::wstring(acadErrorStatusText(status)) + L"' on line ";
  EXPECT_TRUE(box.text.starts_with(start)) << "box text: " << std::string(box.text.begin(), box.text.end());
  // The start position is capped at the text length because substr throws when it lies beyond the
  // end. A wrong, short text then fails the expectations instead of ending the test with an
  // exception.
  const std::wstring rest = box.text.substr(std::min(start.size(), box.text.size()));
  // wcstol gives 0 when no digits follow, so a missing number fails here too.
  EXPECT_GT(std::wcstol(rest.c_str(), nullptr, 10), 0) << "a source line";
  // Searched for, not compared at a fixed place, because the line number before it varies in
  // length and the build time follows it.
  EXPECT_NE(box.text.find(L".\nFile 'Concrete\\Bar\\Arx\\MoRcBarReference'\nCompilation time "), std::wstring::npos);
  EXPECT_EQ(box.caption, L"MoRcBarReference");
  EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONWARNING));
}

TEST_F(PlacedBarOutline, AnOwnerThatDoesNotOpenShowsTheBoxAndAnswersTheOpenStatus) {
  cadhost::win::clearRecordedMessageBoxes();
  const std::unique_ptr<MoRcBarReference> bar(NewPlacedBar(addDefinition(1), AcDbObjectId::kNull));
  const AcGePoint3d first(0, 0, 0);
  const AcGePoint3d second(100, 0, 0);
  const AcGeMatrix3d identity = AcGeMatrix3d::kIdentity;
  // One variable serves both nearest queries, so a write by either of them would show in the check
  // after them.
  double limit = 100.0;
  EXPECT_EQ(bar->nearestOutlineDistanceAlong(first, kUp, identity, limit), Acad::eNullObjectId);
  EXPECT_EQ(bar->nearestOutlineDistanceBetween(first, second, kUp, identity, limit), Acad::eNullObjectId);
  EXPECT_EQ(limit, 100.0) << "the limit stays";
  EXPECT_EQ(bar->isOutlineAtDistance(first, kUp, identity, 25.0), Acad::eNullObjectId);
  EXPECT_EQ(bar->isOutlineAtDistanceBetween(first, second, kUp, identity, 25.0), Acad::eNullObjectId);
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  // Fatal, because boxes[0] and boxes[3] are read below.
  ASSERT_EQ(boxes.size(), 4u);
  for (const auto& box : boxes) ExpectOwnerBox(box, Acad::eNullObjectId);
  // The text holds the source line number, so equal texts from the first and the last query mean
  // that both reported from the same line.
  EXPECT_EQ(boxes[0].text, boxes[3].text) << "one place reports it";
}

// ---- shapes with covers ----

// The scale from definition units to drawing units in force.
double UnitFactor() {
  // Scaling a point at x = 1 leaves the factor itself in x.
  AcGePoint3d unit(1.0, 0.0, 0.0);
  ScalePointByUnits(unit, /*toDrawingUnits=*/true);
  return unit.x;
}

// A straight definition 800 drawing units long along X whose covers are asked towards -X at
// the start, -Y along the segment and +X at the end (`endDirection` there); its values in
// drawing units are 50 (start), 30 (segment) and 60 (end); keyed by `number`, not filed.
MoRcBarDefinition* NewCoverDefinition(int number, const AcGeVector3d& endDirection) {
  // Lengths are divided by the factor here and multiplied by it again when the shape is read. The
  // tests can thus expect 800, 50, 30 and 60 whatever unit is in force.
  const double f = UnitFactor();
  MoRcBarVertexArray vertices;
  // The segment's cover and its direction sit on the vertex where the segment starts.
  vertices.append(new MoRcBarVertex(AcGePoint3d(0, 0, 0), AcGeVector3d(0, -1, 0), 30.0 / f, /*arcStart=*/false,
                                    /*secondFlag=*/false, 0.0, 0.0));
  // No segment starts at the last vertex, so its value stays 0; the end cover is passed to the
  // definition separately.
  vertices.append(new MoRcBarVertex(AcGePoint3d(800.0 / f, 0, 0), AcGeVector3d(0, -1, 0), 0.0, /*arcStart=*/false,
                                    /*secondFlag=*/false, 0.0, 0.0));
  const BarEnd plainEnd;
  // Kept in a named variable so that the characters behind c_str() stay valid during the
  // constructor call.
  const std::wstring key = std::to_wstring(number);
  auto* definition = new TestBarDefinition(
      &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(-1, 0, 0), endDirection, &plainEnd,
      &plainEnd, /*firstDirectionValue=*/50.0 / f, /*secondDirectionValue=*/60.0 / f, 10.0, L"10 505,S220",
      /*totalLengthStep=*/0.001, /*endLengthStep=*/5.0, /*segmentLengthStep=*/5.0, key.c_str(), /*shapeNumber=*/0,
      AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1, /*surplusMode=*/0, L"L;1",
      /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  return definition;
}

TEST_F(PlacedBarOutline, MeasuringWritesTheCoversToARectangularOutlineAndKeepsValuesBeyondTheLimit) {
  // The bar stands turned by a quarter: its start (1000,500) and end (1000,1300) are 100 from
  // the bottom and top sides, its segment 40 from the right side, the polyline's closing side.
  cadhost::win::clearRecordedMessageBoxes();
  // End direction +X, so all three covers have a direction and are measured against the owner.
  const AcDbObjectId definition = fileDefinition(NewCoverDefinition(7, AcGeVector3d(1, 0, 0)));
  const AcDbObjectId cut = CutWithOutline(
      addFormworkCut(addFormwork()),
      OutlineOf(Polyline({{1040, 1400, 0}, {900, 1400, 0}, {900, 400, 0}, {1040, 400, 0}}, /*closed=*/true)));
  struct Case {
    const char* name;
    // In the order start, segment, end.
    std::vector<double> before;
    double limit;
    std::vector<double> after;
  };
  // The bar's X axis points along drawing +Y and its Y axis along drawing -X. The start cover,
  // asked towards -X, therefore looks down from y = 500 to 400, the end cover looks up from 1300
  // to 1400, and the segment cover, asked towards -Y, looks right from x = 1000 to 1040. With
  // limit 50 only the segment's 40 is written. In the last row two values do not fit three covers,
  // so 50, 30 and 60 are taken first and then the 30 becomes 40.
  const Case cases[] = {
      {"every cover within the limit", {7, 8, 9}, 150.0, {100, 40, 100}},
      {"the ends beyond the limit keep their values", {7, 8, 9}, 50.0, {7, 40, 9}},
      {"exactly at the limit", {7, 8, 9}, 100.0, {100, 40, 100}},
      {"a list of another length falls back on the definition's values", {5, 6}, 50.0, {50, 40, 60}},
  };
  for (const Case& c : cases) {
    const AcGeDoubleArray before = Values(c.before);
    // The bar is put into the drawing, not just constructed, so that it can be opened through its
    // id and its open mode observed.
    const AcDbObjectId barId = appendToModelSpace(new MoRcBarReference(
        AcGePoint3d(1000, 500, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0), AcGeVector3d::kZAxis, cut, definition,
        &before, 1.0));
    // Opened for read on purpose: measuring has to store new values and must still hand the bar
    // back in read mode, which is checked after the call.
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    ASSERT_TRUE(bar) << c.name;
    EXPECT_EQ(bar->measureSegmentValues(c.limit), Acad::eOk) << c.name;
    EXPECT_FALSE(bar->isWriteEnabled()) << c.name << ": back to read";
    const std::vector<double> after = ValuesOf(*bar);
    // Fatal, because the loop below indexes both lists by the same count.
    ASSERT_EQ(after.size(), c.after.size()) << c.name;
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], c.after[i], 1e-9) << c.name << " " << i;
  }
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(PlacedBarOutline, MeasuringWithoutAnOwnerShowsABoxPerDirectionAndKeepsTheValues) {
  cadhost::win::clearRecordedMessageBoxes();
  // No end direction: the end gets 0 without asking the owner.
  const AcDbObjectId definition = fileDefinition(NewCoverDefinition(7, AcGeVector3d(0, 0, 0)));
  const AcGeDoubleArray before = Values({7, 8, 9});
  MoRcBarReference bar(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                       AcDbObjectId::kNull, definition, &before, 1.0);
  // The answer is eOk although the owner cannot be opened: a cover whose query fails keeps its
  // value and measuring goes on with the next one.
  EXPECT_EQ(bar.measureSegmentValues(1000.0), Acad::eOk);
  // The start and the segment ask the owner in vain and keep 7 and 8. The end has a zero direction
  // and becomes 0.
  EXPECT_EQ(ValuesOf(bar), (std::vector<double>{7, 8, 0}));
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u) << "the start and the segment";
  for (const auto& box : boxes) ExpectOwnerBox(box, Acad::eNullObjectId);
}

TEST_F(PlacedBarOutline, MeasuringWithoutAShapeAnswersItsStatusAndChangesNothing) {
  // The owner is valid and has an outline, so the null id status below can only come from the
  // missing definition.
  const AcDbObjectId cut = CutWithOutline(addFormworkCut(addFormwork()), OutlineOf(Line(-50, 25, 150, 25)));
  const AcGeDoubleArray before = Values({7, 8, 9});
  MoRcBarReference bar(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, cut,
                       AcDbObjectId::kNull, &before, 1.0);
  EXPECT_EQ(bar.measureSegmentValues(1000.0), Acad::eNullObjectId);
  EXPECT_EQ(ValuesOf(bar), (std::vector<double>{7, 8, 9}));
}

// ---- the lists behind the measuring ----

TEST_F(PlacedBarOutline, ShapePolylineOfAStraightDefinitionIsAppendedInDrawingUnits) {
  const double f = UnitFactor();
  // No owner is given, since the shape comes from the definition alone.
  const std::unique_ptr<MoRcBarReference> bar(NewPlacedBar(addDefinition(1), AcDbObjectId::kNull));
  AcGePoint3dArray points, drawnPoints;
  AcGeDoubleArray values;
  AcGeVector3dArray directions;
  // A start value the definition does not hold, so the check below proves that the call wrote it.
  double firstValue = -1.0;
  ASSERT_EQ(bar->getShapePolyline(points, drawnPoints, values, directions, &firstValue), Acad::eOk);
  EXPECT_EQ(points.length(), 2);
  EXPECT_EQ(drawnPoints.length(), 2);
  // Two vertices make one segment, and the start and the end each add one entry, which gives three
  // values and three directions.
  EXPECT_EQ(values.length(), 3);
  EXPECT_EQ(directions.length(), 3);
  EXPECT_EQ(firstValue, 0.001) << "the definition's total length step";
  EXPECT_EQ(points[1], AcGePoint3d(1000.0 * f, 0, 0)) << "in drawing units";

  // The same lists are passed again, this time without the optional last argument.
  ASSERT_EQ(bar->getShapePolyline(points, drawnPoints, values, directions), Acad::eOk);
  EXPECT_EQ(points.length(), 4) << "appended, not replaced";
  EXPECT_EQ(drawnPoints.length(), 4);
  EXPECT_EQ(values.length(), 6);
  EXPECT_EQ(directions.length(), 6);
  // Index 2 is the first point of the second run, so the shape starts again at its origin behind
  // the two points already there.
  EXPECT_EQ(points[2], AcGePoint3d::kOrigin);
}

TEST_F(PlacedBarOutline, ShapePolylineListsStartVertexAndEndValuesAndDirectionsInOrder) {
  const AcDbObjectId definition = fileDefinition(NewCoverDefinition(7, AcGeVector3d(1, 0, 0)));
  const std::unique_ptr<MoRcBarReference> bar(NewPlacedBar(definition, AcDbObjectId::kNull));
  AcGePoint3dArray points, drawnPoints;
  AcGeDoubleArray values;
  AcGeVector3dArray directions;
  ASSERT_EQ(bar->getShapePolyline(points, drawnPoints, values, directions), Acad::eOk);
  ASSERT_EQ(values.length(), 3);
  EXPECT_NEAR(values[0], 50.0, 1e-9);
  EXPECT_NEAR(values[1], 30.0, 1e-9);
  EXPECT_NEAR(values[2], 60.0, 1e-9);
  ASSERT_EQ(directions.length(), 3);
  EXPECT_TRUE(directions[0].isCodirectionalTo(AcGeVector3d(-1, 0, 0)));
  EXPECT_TRUE(directions[1].isCodirectionalTo(AcGeVector3d(0, -1, 0)));
  EXPECT_TRUE(directions[2].isCodirectionalTo(AcGeVector3d(1, 0, 0)));
  // Compared with a tolerance because 800 was divided by the unit factor and multiplied again,
  // which may not give exactly 800.
  EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(800, 0, 0), AcGeTol(1e-9, 1e-9)));

  const std::unique_ptr<MoRcBarReference> unplaced(NewPlacedBar(AcDbObjectId::kNull, AcDbObjectId::kNull));
  // The lists still hold the first bar's result, so an unchanged length shows that a failed call
  // leaves them alone.
  EXPECT_EQ(unplaced->getShapePolyline(points, drawnPoints, values, directions), Acad::eNullObjectId);
  EXPECT_EQ(points.length(), 2) << "nothing appended";
}

TEST_F(PlacedBarOutline, PolylinePointsRepeatTheFirstPointOfAClosedPolyline) {
  // Neither a definition nor an owner is needed: the points come only from the polyline passed in.
  const std::unique_ptr<MoRcBarReference> bar(NewPlacedBar(AcDbObjectId::kNull, AcDbObjectId::kNull));
  struct Case {
    const char* name;
    bool closed;
    // Includes the entry already in the list before the call, so the polyline's own points start
    // at index 1.
    std::vector<AcGePoint3d> points;
    std::vector<double> bulges;
  };
  // A closed polyline of three vertices gives four points, the first one repeated at the end. The
  // bulge 0.25 of the third vertex shapes the closing side and stays with that vertex, while the
  // repeated point gets 0 because no side starts there.
  const Case cases[] = {
      {"open", false, {{9, 9, 9}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {7, 0, 0.5, 0}},
      {"closed", true, {{9, 9, 9}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}}, {7, 0, 0.5, 0.25, 0}},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<AcDbEntity> made =
        Polyline({{0, 0, 0}, {10, 0, 0.5}, {10, 10, c.closed ? 0.25 : 0.0}}, c.closed);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    points.append(AcGePoint3d(9, 9, 9));  // kept: the lists are appended to
    bulges.append(7.0);
    // The cast gives a plain pointer to the same object; the entity stays owned by `made`, which
    // must outlive the call.
    bar->getPolylinePoints(*AcDbPolyline::cast(made.get()), points, bulges);
    // Fatal for both lists, because the loop indexes the expected values by the actual length.
    ASSERT_EQ(points.length(), static_cast<int>(c.points.size())) << c.name;
    ASSERT_EQ(bulges.length(), static_cast<int>(c.bulges.size())) << c.name;
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_EQ(points[i], c.points[static_cast<std::size_t>(i)]) << c.name << " " << i;
      EXPECT_EQ(bulges[i], c.bulges[static_cast<std::size_t>(i)]) << c.name << " " << i;
    }
  }
}

}  // namespace
}  // namespace concrete_test
