// MoShPolyline: file and copy records with the converted flag, midpoint grips, the whole
// stretch and the segment markers of its drawing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GeometryTestSupport.h"
#include "concrete/geometry/MoShPolyline.h"
#include "display/RecordingDraw.h"

namespace {

using geometry_test::GeometryEntities;

// Builds small polylines from vertex lists and checks what MoShPolyline adds to the platform
// polyline: a trailing grip count in copy records, extra grips at the middle of straight segments,
// and one marker per drawn segment. Grip indices depend on the platform grip count, so the tests
// call getGripPoints before they read that count or drag a midpoint. The fill and vertex helpers
// supply the input and read back the positions.
class MoShPolylineTest : public GeometryEntities {};

// The bulge belongs to the segment that starts at this vertex: 0 is straight, any other value an
// arc.
struct Vertex {
  double x, y, bulge;
};

// Inserting at numVerts() always appends, so in an empty polyline vertex i is entry i of the list.
void fill(AcDbPolyline& polyline, const std::vector<Vertex>& vertices, bool closed = false) {
  for (const Vertex& v : vertices) polyline.addVertexAt(polyline.numVerts(), AcGePoint2d(v.x, v.y), v.bulge);
  polyline.setClosed(closed);
}

// The index must be below numVerts(), as the status of getPointAt is not passed on.
AcGePoint2d vertex(const AcDbPolyline& polyline, unsigned int index) {
  AcGePoint2d point;
  polyline.getPointAt(index, point);
  return point;
}

// A file record drops the count, so the polyline read from it answers -1, while a copy record
// restores it.
TEST_F(MoShPolylineTest, CopyRecordsCarryTheGripCountAndFileRecordsDoNot) {
  MoShPolyline polyline;
  fill(polyline, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}});
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  // Has to run before the records are written, so that there is a real count to carry: 3, one grip
  // per vertex.
  polyline.getGripPoints(grips, modes, ids);
  const int platformGrips = polyline.platformGripCount();
  EXPECT_EQ(platformGrips, 3);

  DwgMemoryFiler file(AcDb::kFileFiler);
  DwgMemoryFiler copy(AcDb::kCopyFiler);
  polyline.dwgOutFields(&file);
  polyline.dwgOutFields(&copy);
  // The four extra bytes are the single Int32 checked next, the last item of the copy record.
  EXPECT_EQ(copy.bytes().size(), file.bytes().size() + 4);
  EXPECT_EQ(geometry_test::valueAt<Adesk::Int32>(copy, copy.items().back()), platformGrips);

  Acad::ErrorStatus status = Acad::eNotApplicable;
  EXPECT_EQ(geometry_test::dwgRoundTrip(polyline, status, AcDb::kFileFiler)->platformGripCount(), -1);
  EXPECT_EQ(status, Acad::eOk);
  EXPECT_EQ(geometry_test::dwgRoundTrip(polyline, status, AcDb::kCopyFiler)->platformGripCount(), platformGrips);
}

// A platform copy record has no grip count at its end. The converted flag lets the first read do
// without it, and that read clears the flag, so the same object expects the count in the next
// record.
TEST_F(MoShPolylineTest, ConvertedPolylineReadsAPlatformCopyRecordThenClearsTheFlag) {
  AcDbPolyline platform;
  fill(platform, {{0, 0, 0}, {4, 0, 0.5}, {8, 0, 0}});
  DwgMemoryFiler filer(AcDb::kCopyFiler);
  platform.dwgOutFields(&filer);
  filer.rewind();
  MoShPolyline converted(/*converted=*/true);
  ASSERT_EQ(converted.dwgInFields(&filer), Acad::eOk);
  EXPECT_FALSE(converted.isConverted());
  EXPECT_EQ(converted.numVerts(), 3u);
  // The whole record was consumed and nothing beyond it was requested.
  EXPECT_EQ(filer.tell(), static_cast<Adesk::Int64>(filer.bytes().size()));

  MoShPolyline source;
  fill(source, {{1, 1, 0}, {2, 2, 0}});
  DwgMemoryFiler next(AcDb::kCopyFiler);
  source.dwgOutFields(&next);
  next.rewind();
  ASSERT_EQ(converted.dwgInFields(&next), Acad::eOk);
  EXPECT_EQ(next.tell(), static_cast<Adesk::Int64>(next.bytes().size()));  // the grip count was read too
}

// A shape, the number of midpoint grips it must offer, the one to drag, counted from 0 among the
// midpoints, and the vertices that must follow.
struct MidpointCase {
  const char* name;
  std::vector<Vertex> vertices;
  bool closed;
  int midpointGrips;
  int midpoint;                       // which midpoint grip is dragged
  std::vector<unsigned int> movedVertices;
};

class MoShPolylineMidpoint : public GeometryEntities, public ::testing::WithParamInterface<MidpointCase> {};

// Vertices outside the dragged segment are checked too, so a move that shifts the whole polyline
// fails.
TEST_P(MoShPolylineMidpoint, DraggingAMidpointMovesItsSegment) {
  MoShPolyline polyline;
  fill(polyline, GetParam().vertices, GetParam().closed);
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  polyline.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length() - polyline.platformGripCount(), GetParam().midpointGrips);
  std::vector<AcGePoint2d> before;
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) before.push_back(vertex(polyline, i));
  AcDbIntArray indices;
  // Midpoint grips come after the platform grips. With 3 of those, midpoint 1 has index 4.
  indices.append(polyline.platformGripCount() + GetParam().midpoint);
  ASSERT_EQ(polyline.moveGripPointsAt(indices, AcGeVector3d(0, 3, 0)), Acad::eOk);
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    const bool moved = std::find(GetParam().movedVertices.begin(), GetParam().movedVertices.end(), i) !=
                       GetParam().movedVertices.end();
    const AcGePoint2d expected = moved ? before[i] + AcGeVector2d(0, 3) : before[i];
    EXPECT_TRUE(vertex(polyline, i).isEqualTo(expected)) << "vertex " << i;
  }
}

// Closing the square adds the segment from vertex 3 back to 0. An arc has no midpoint grip, so in
// ArcFirst midpoint 0 belongs to the second segment. A bulge on the last vertex of an open
// polyline starts no segment and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MoShPolylineMidpoint,
    ::testing::Values(
        MidpointCase{"OpenSecondSegment", {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, false, 2, 1, {1, 2}},
        MidpointCase{"ClosedSquareLastSegment", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true, 4, 3, {3, 0}},
        MidpointCase{"ArcFirst", {{0, 0, 0.5}, {10, 0, 0}, {10, 5, 0}}, false, 1, 0, {1, 2}},
        MidpointCase{"LastVertexBulgeOfAnOpenPolyline", {{0, 0, 0}, {10, 0, 0.7}}, false, 1, 0, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// Moving all points by (1, 1) must keep the bulge of 1.0. Moving only vertices 0 and 1 by (0, 5)
// then takes vertex 0 from (1, 1) to (1, 6) and leaves vertex 2 at (21, 1).
TEST_F(MoShPolylineTest, StretchingEveryPointTranslatesAndOneLeftOutStretchesOnlyTheRest) {
  MoShPolyline polyline;
  fill(polyline, {{0, 0, 0}, {10, 0, 1.0}, {20, 0, 0}});
  double bulge = 0.0;
  AcDbIntArray all;
  for (int i = 0; i < 3; ++i) all.append(i);
  ASSERT_EQ(polyline.moveStretchPointsAt(all, AcGeVector3d(1, 1, 0)), Acad::eOk);
  EXPECT_TRUE(vertex(polyline, 0).isEqualTo(AcGePoint2d(1, 1)));
  EXPECT_TRUE(vertex(polyline, 2).isEqualTo(AcGePoint2d(21, 1)));
  polyline.getBulgeAt(1, bulge);
  EXPECT_EQ(bulge, 1.0);

  AcDbIntArray twoOfThree;
  twoOfThree.append(0);
  twoOfThree.append(1);
  ASSERT_EQ(polyline.moveStretchPointsAt(twoOfThree, AcGeVector3d(0, 5, 0)), Acad::eOk);
  EXPECT_TRUE(vertex(polyline, 0).isEqualTo(AcGePoint2d(1, 6)));
  EXPECT_TRUE(vertex(polyline, 2).isEqualTo(AcGePoint2d(21, 1)));
}

// Four vertices of an open polyline give three segments, with markers counted from 1. The bulge at
// vertex 1 makes the second one an arc.
TEST_F(MoShPolylineTest, DrawingGivesEachSegmentItsOwnMarker) {
  MoShPolyline polyline;
  fill(polyline, {{0, 0, 0}, {10, 0, 0.5}, {20, 0, 0}, {30, 5, 0}});
  cadhost::gi::RecordingDraw recording;
  EXPECT_TRUE(polyline.worldDraw(recording.worldDraw()));
  std::vector<Adesk::GsMarker> markers;
  std::vector<cadhost::gi::PrimitiveKind> kinds;
  for (const auto& primitive : recording.primitives()) {
    markers.push_back(primitive.traits.selectionMarker);
    kinds.push_back(primitive.kind);
  }
  EXPECT_EQ(markers, (std::vector<Adesk::GsMarker>{1, 2, 3}));
  using P = cadhost::gi::PrimitiveKind;
  EXPECT_EQ(kinds, (std::vector<P>{P::kPolyline, P::kCircularArcThreePoints, P::kPolyline}));
}

TEST_F(MoShPolylineTest, StartsAtParameterZeroAndHasNoSpline) {
  const MoShPolyline polyline;
  // Starts at 1.0 so that the expected 0.0 must have been written by the call.
  double start = 1.0;
  EXPECT_EQ(polyline.getStartParam(start), Acad::eOk);
  EXPECT_EQ(start, 0.0);
  // Only a non-null starting value, so the check below shows that getSpline itself sets the
  // pointer to null.
  AcDbSpline* spline = reinterpret_cast<AcDbSpline*>(&start);
  EXPECT_EQ(polyline.getSpline(spline), Acad::eNotApplicable);
  EXPECT_EQ(spline, nullptr);
}

}  // namespace
