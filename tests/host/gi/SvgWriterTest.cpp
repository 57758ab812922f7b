// The SVG screen: one element per display item of the right kind, y flipped, a viewBox with
// margin, fixed number format and identical bytes for the same list.
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "GiTestSupport.h"
#include "display/RecordingDraw.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbLine.h"
#include "display/SvgWriter.h"

using cadhost::gi::DisplayItem;
using cadhost::gi::DisplayList;

namespace {

size_t countOf(const std::string& text, const std::string& what) {
  size_t count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

std::string svgOf(const DisplayList& list) {
  std::ostringstream out;
  cadhost::gi::writeSvg(list, out);
  return out.str();
}

class SvgWriterTest : public GiTest {
 protected:
  // A small drawing: a line, a polygon, a circle, an arc, a bulged pline-like polyline, a text.
  DisplayList drawing() {
    cadhost::gi::RecordingDraw recording(db_.get());
    AcGiWorldDraw* draw = recording.worldDraw();
    AcGiWorldGeometry& g = draw->geometry();
    const AcGePoint3d line[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)};
    g.polyline(2, line);
    draw->subEntityTraits().setColor(1);
    const AcGePoint3d triangle[3] = {AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(0, 3, 0)};
    draw->subEntityTraits().setFillType(kAcGiFillAlways);
    g.polygon(3, triangle);
    draw->subEntityTraits().setFillType(kAcGiFillNever);
    draw->subEntityTraits().setLineWeight(AcDb::kLnWt050);
    g.circle(AcGePoint3d(5, 5, 0), 2.5, AcGeVector3d::kZAxis);
    g.circularArc(AcGePoint3d(5, 5, 0), 1.0, AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 3.141592653589793);
    g.text(AcGePoint3d(1, 8, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 1.0, 1.0, 0.0, L"A<B");
    DisplayList list;
    cadhost::gi::appendDisplayItems(recording.primitives(), db_.get(), list);
    return list;
  }
};

TEST_F(SvgWriterTest, OneElementPerItemWithFlippedCoordinates) {
  const std::string svg = svgOf(drawing());
  EXPECT_EQ(countOf(svg, "<polyline "), 1u);
  EXPECT_EQ(countOf(svg, "<polygon "), 1u);
  EXPECT_EQ(countOf(svg, "<circle "), 1u);
  EXPECT_EQ(countOf(svg, "<path "), 1u);
  EXPECT_EQ(countOf(svg, "<text "), 1u);
  EXPECT_NE(svg.find("points=\"0,0 10,0\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("points=\"0,0 4,0 0,-3\""), std::string::npos) << svg;  // y flipped
  EXPECT_NE(svg.find("<circle cx=\"5\" cy=\"-5\" r=\"2.5\""), std::string::npos) << svg;
  // The upper half arc from (6,5) to (4,5): counter-clockwise in the world, sweep flag 0.
  EXPECT_NE(svg.find("d=\"M 6,-5 A 1 1 0 0 0 4,-5\""), std::string::npos) << svg;
  EXPECT_NE(svg.find(">A&lt;B</text>"), std::string::npos) << svg;
  // Colour 1 is red; the polygon is filled with it; white (7, by layer "0") draws black.
  EXPECT_NE(svg.find("stroke=\"#FF0000\" stroke-width=\"1\" vector-effect=\"non-scaling-stroke\" fill=\"#FF0000\""),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("stroke=\"#000000\""), std::string::npos);
  EXPECT_NE(svg.find("stroke-width=\"2\""), std::string::npos);  // lineweight 0.50 mm
  EXPECT_NE(svg.find("data-layer=\"0\""), std::string::npos);
}

TEST_F(SvgWriterTest, ViewBoxIsTheExtentsWithAMargin) {
  DisplayList list;
  DisplayItem& line = list.items.emplace_back();
  line.points = {AcGePoint3d(-10, -5, 0), AcGePoint3d(30, 15, 0)};
  const std::string svg = svgOf(list);
  // Extents 40 x 20, margin 5% of 40 = 2; the top edge is -(15 + 2).
  EXPECT_NE(svg.find("viewBox=\"-12 -17 44 24\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("width=\"800\" height=\"436.3636\""), std::string::npos) << svg;
}

TEST_F(SvgWriterTest, BulgedPolylineBecomesAPathWithArcs) {
  DisplayList list;
  DisplayItem& pline = list.items.emplace_back();
  pline.points = {AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(2, 2, 0)};
  pline.bulges = {0.0, -1.0, 0.0};  // a straight segment, then a clockwise half circle
  pline.width = 0.25;
  const std::string svg = svgOf(list);
  EXPECT_NE(svg.find("d=\"M 0,0 L 2,0 A 1 1 0 0 1 2,-2\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("stroke-width=\"0.25\""), std::string::npos) << svg;
}

TEST_F(SvgWriterTest, SameListGivesTheSameBytesAndDotDecimals) {
  DisplayList list = drawing();
  list.items[0].points[1].x = 1.0 / 3.0;
  const std::string first = svgOf(list);
  EXPECT_EQ(first, svgOf(list));
  EXPECT_NE(first.find("0.3333"), std::string::npos);
  EXPECT_EQ(first.find("0.33333"), std::string::npos);
  EXPECT_EQ(first.rfind("</svg>\n"), first.size() - 7);
}

// A list the picture could only clamp or leave out writes nothing and names what keeps it
// from being pictured.
TEST_F(SvgWriterTest, AnItemThatCannotBePicturedFailsTheWriteNamingItsEntity) {
  const AcDbObjectId line = addEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId circle = addEntity(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1.0));
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void(DisplayList&)> spoil;
    std::wstring failure;  // empty: pictured
  };
  const std::wstring lineName = L"LINE " + line.handle().text();
  const std::wstring circleName = L"CIRCLE " + circle.handle().text();
  const Case cases[] = {
      {"every number finite", [](DisplayList&) {}, L""},
      {"a point not a number", [](DisplayList& l) { l.items[0].points[1].y = std::nan(""); },
       lineName + L" draws a number that is not finite"},
      {"an infinite radius", [&](DisplayList& l) { l.items[1].radius = inf; },
       circleName + L" draws a number that is not finite"},
      {"a circle of the largest radius, pictured in a box kept finite", [](DisplayList& l) { l.items[1].radius = 1e308; },
       L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DisplayList list;
    DisplayItem& drawnLine = list.items.emplace_back();
    drawnLine.points = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};
    drawnLine.entity = line;
    DisplayItem& drawnCircle = list.items.emplace_back();
    drawnCircle.kind = DisplayItem::Kind::kCircle;
    drawnCircle.radius = 1.0;
    drawnCircle.entity = circle;
    c.spoil(list);
    std::ostringstream out;
    std::wstring failure;
    EXPECT_EQ(cadhost::gi::writeSvg(list, out, &failure), c.failure.empty());
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(out.str().empty(), !c.failure.empty()) << "a picture is written whole or not at all";
  }
}

TEST(AcCmEntityColorTest, IndexAndRgbForms) {
  EXPECT_EQ(AcCmEntityColor::lookUpRGB(1), 0xFF0000u);
  EXPECT_EQ(AcCmEntityColor::lookUpRGB(5), 0x0000FFu);
  EXPECT_EQ(AcCmEntityColor::lookUpRGB(7), 0xFFFFFFu);
  EXPECT_EQ(AcCmEntityColor::lookUpRGB(10), 0xFF0000u);  // first hue block, full shade
  EXPECT_EQ(AcCmEntityColor::lookUpACI(0, 0, 255), 5);
  AcCmEntityColor color;
  EXPECT_TRUE(color.isByLayer());
  EXPECT_EQ(color.colorIndex(), 256);
  color.setColorIndex(0);
  EXPECT_TRUE(color.isByBlock());
  color.setColorIndex(3);
  EXPECT_TRUE(color.isByACI());
  EXPECT_EQ(color.green(), 255);
  EXPECT_NE(color, AcCmEntityColor(Adesk::UInt16{4}));
}

}  // namespace
