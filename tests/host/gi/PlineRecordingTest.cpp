// Forwarded lightweight polylines: the recording copies the requested segments with their
// own markers (segment index + 1), and the marker override replaces every one of them.
#include "GiTestSupport.h"
#include "db/entities/AcDbPolyline.h"
#include "display/DisplayList.h"
#include "display/RecordingDraw.h"

using cadhost::gi::PrimitiveKind;

namespace {

class PlineRecordingTest : public GiTest {
 protected:
  // (0,0) - (4,0) straight, then a counter-clockwise half circle to (4,4), then to (0,4).
  static void build(AcDbPolyline& polyline) {
    polyline.addVertexAt(0, AcGePoint2d(0, 0));
    polyline.addVertexAt(1, AcGePoint2d(4, 0), 1.0);
    polyline.addVertexAt(2, AcGePoint2d(4, 4));
    polyline.addVertexAt(3, AcGePoint2d(0, 4));
    polyline.setConstantWidth(0.5);
  }
};

TEST_F(PlineRecordingTest, SegmentsCarryTheirOwnMarkersOrTheOverride) {
  AcDbPolyline polyline;
  build(polyline);
  cadhost::gi::RecordingDraw recording(db_.get());
  AcGiWorldDraw* draw = recording.worldDraw();
  draw->geometry().pline(polyline);
  draw->geometry().pline(polyline, 1, 1);
  {
    cadhost::gi::MarkerOverrideGuard guard(draw, 900);
    draw->geometry().pline(polyline, 1, 0);  // from segment 1 to the end
  }
  draw->geometry().pline(polyline, 5, 1);  // past the end: nothing drawn

  const auto& primitives = recording.primitives();
  ASSERT_EQ(primitives.size(), 4u);
  for (const auto& p : primitives) EXPECT_EQ(p.kind, PrimitiveKind::kPline);
  EXPECT_EQ(primitives[0].segmentMarkers, (std::vector<Adesk::GsMarker>{1, 2, 3}));
  EXPECT_EQ(primitives[1].segmentMarkers, (std::vector<Adesk::GsMarker>{2}));
  EXPECT_EQ(primitives[2].segmentMarkers, (std::vector<Adesk::GsMarker>{900, 900}));
  EXPECT_TRUE(primitives[2].markerOverridden);
  EXPECT_TRUE(primitives[3].segmentMarkers.empty());
  ASSERT_TRUE(primitives[0].pline.has_value());
  EXPECT_EQ(primitives[0].pline->vertices.size(), 4u);
  EXPECT_EQ(primitives[0].pline->vertices[1].bulge, 1.0);
}

TEST_F(PlineRecordingTest, DisplayItemKeepsBulgesWidthAndMarkers) {
  AcDbPolyline polyline;
  build(polyline);
  cadhost::gi::RecordingDraw recording(db_.get());
  {
    cadhost::gi::MarkerOverrideGuard guard(recording.worldDraw(), 31);
    recording.worldDraw()->geometry().pline(polyline);
  }
  cadhost::gi::DisplayList list;
  cadhost::gi::appendDisplayItems(recording.primitives(), db_.get(), list);
  ASSERT_EQ(list.items.size(), 1u);
  const cadhost::gi::DisplayItem& item = list.items[0];
  EXPECT_EQ(item.points.size(), 4u);
  EXPECT_EQ(item.bulges, (std::vector<double>{0.0, 1.0, 0.0, 0.0}));
  EXPECT_EQ(item.width, 0.5);
  EXPECT_EQ(item.marker, 31);
  AcGePoint3d minPoint, maxPoint;
  ASSERT_TRUE(list.extents(minPoint, maxPoint));
  EXPECT_DOUBLE_EQ(maxPoint.x, 6.25);  // the half circle reaches x = 6, plus half the width
}

}  // namespace
