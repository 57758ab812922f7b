// The tracks along which chosen segments of a row's bars cross a boundary: one point per bar,
// reaching the planes of the bars at the path's two ends.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "concrete/bar/polylines/PolylineVertices.h"
#include "db/entities/AcDb3dPolyline.h"
#include "src/concrete/bar/row/straight/RowStraightFixture.h"

namespace rowredefine_test {
namespace segment_tracks_test {

using rowstraight_test::Row;

class RowSegmentTracks : public rowstraight_test::RowStraight {
 protected:
  // A row of L-shaped bars (1000 along X, then 500 along the bar's Y axis) standing upright
  // across a path that runs up the Y axis: the bar's Y axis is the world's Z, its Z axis the
  // world's -Y. The bars stand at y = 50, 150, 250 and 350 of a path 400 long.
  std::unique_ptr<Row> newUprightRow() {
    const std::unique_ptr<MoRcBarDefinition> shape = concrete_test::NewBarDefinition(
        {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 500, 0)});
    const AcDbObjectId definition = fileDefinition(new MoRcBarDefinition(*shape, L"1"));
    auto row = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 400, 0)}, {3.0, 100.0});
    row->setOffsets(50.0, 0.0);
    row->setPlacement(Row::kUnturned, AcGePoint3d::kOrigin);
    row->setAxes(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, -AcGeVector3d::kYAxis, 1);
    return row;
  }
  // A boundary that crosses the first leg of every bar at x = 400.
  static void makeBoundary(AcDbPolyline& boundary) {
    boundary.addVertexAt(0, AcGePoint2d(400, -100));
    boundary.addVertexAt(1, AcGePoint2d(400, 1000));
  }
};

TEST_F(RowSegmentTracks, ASegmentTrackRunsFromBarToBarAndReachesThePathEnds) {
  auto row = newUprightRow();
  AcDbPolyline boundary;
  makeBoundary(boundary);
  AcArray<Adesk::Int32> codes;
  codes.append(0);
  codes.append(-1);
  int placeholder = 0;  // overwritten: the second leg gets no track
  AcDbVoidPtrArray tracks;
  tracks.append(nullptr);
  tracks.append(&placeholder);

  ASSERT_EQ(row->segmentTracks(boundary, codes, tracks), Acad::eOk);
  EXPECT_EQ(tracks[1], nullptr);
  std::unique_ptr<AcDb3dPolyline> track(static_cast<AcDb3dPolyline*>(tracks[0]));
  ASSERT_NE(track, nullptr);
  AcGePoint3dArray points;
  Get3dPolylineVertices(track.get(), points);
  const std::vector<AcGePoint3d> expected = {AcGePoint3d(400, 0, 0),   AcGePoint3d(400, 50, 0),
                                             AcGePoint3d(400, 150, 0), AcGePoint3d(400, 250, 0),
                                             AcGePoint3d(400, 350, 0), AcGePoint3d(400, 400, 0)};
  ASSERT_EQ(points.length(), static_cast<int>(expected.size()));
  for (int i = 0; i < points.length(); ++i) {
    EXPECT_TRUE(points[i].isEqualTo(expected[i])) << i << ": " << points[i].x << " " << points[i].y << " "
                                                  << points[i].z;
  }
}

// A code list longer than the shape's segments ends at the first code without a segment; the
// tracks made before it are the caller's.
TEST_F(RowSegmentTracks, ACodeWithoutASegmentEndsTheWalk) {
  auto row = newUprightRow();
  AcDbPolyline boundary;
  makeBoundary(boundary);
  AcArray<Adesk::Int32> codes;
  AcDbVoidPtrArray tracks;
  for (const Adesk::Int32 code : {0, -1, 0}) {
    codes.append(code);
    tracks.append(nullptr);
  }
  EXPECT_EQ(row->segmentTracks(boundary, codes, tracks), Acad::eInvalidInput);
  std::unique_ptr<AcDb3dPolyline> first(static_cast<AcDb3dPolyline*>(tracks[0]));
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(tracks[2], nullptr);
}

TEST_F(RowSegmentTracks, SegmentTracksWithoutAShapeShowTheWarningBox) {
  auto row = newRow(AcDbObjectId::kNull, {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 400, 0)}, {3.0, 100.0});
  AcDbPolyline boundary;
  makeBoundary(boundary);
  AcArray<Adesk::Int32> codes;
  codes.append(0);
  AcDbVoidPtrArray tracks;
  tracks.append(nullptr);
  EXPECT_NE(row->segmentTracks(boundary, codes, tracks), Acad::eOk);
  EXPECT_EQ(tracks[0], nullptr);
  EXPECT_EQ(boxesShown().size(), 1u);
}

}  // namespace segment_tracks_test
}  // namespace rowredefine_test
