// The SVG screen: one element per display item of the right kind, y flipped, a viewBox with
// margin, fixed number format and identical bytes for the same list.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "GiTestSupport.h"
#include "display/DisplayList.h"
#include "display/RecordingDraw.h"
#include "db/entities/AcDbCircle.h"
#include "db/AcDbLayerTable.h"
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

// The contrast of a colour against the white sheet, as screens measure it: (1 + 0.05) over
// the colour's relative luminance + 0.05.
double contrastOnWhite(unsigned rgb) {
  const auto linear = [](unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance =
      0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) + 0.0722 * linear(rgb & 0xFF);
  return 1.05 / (luminance + 0.05);
}

// The stroke colour the sheet gives a line of the colour.
unsigned strokeOf(unsigned rgb) {
  DisplayList list;
  DisplayItem& line = list.items.emplace_back();
  line.points = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};
  line.rgb = rgb;
  const std::string svg = svgOf(list);
  const std::size_t at = svg.find("stroke=\"#");
  EXPECT_NE(at, std::string::npos) << svg;
  return at == std::string::npos ? 0u : static_cast<unsigned>(std::stoul(svg.substr(at + 9, 6), nullptr, 16));
}

// Every colour of the palette reads on the white sheet (at least 3:1, as a line or a large text
// needs): white is drawn black, a colour that reads already is drawn as it is, and a light one
// (yellow, green, cyan, the light greys, the pale shades) is darkened with its hue kept, no
// darker than it needs.
TEST(SvgColours, EveryPaletteColourReadsOnTheWhiteSheetWithItsHue) {
  struct Case {
    int index;
    const char* what;
    unsigned drawn;  // 0 with `darkened`: any colour that reads with the hue kept
    bool darkened;
  };
  const Case named[] = {
      {1, "red reads as it is", 0xFF0000, false},     {5, "blue reads as it is", 0x0000FF, false},
      {6, "magenta reads as it is", 0xFF00FF, false}, {7, "white is drawn black", 0x000000, false},
      {8, "grey 128 reads as it is", 0x808080, false}, {2, "yellow is darkened", 0, true},
      {3, "green is darkened", 0, true},               {4, "cyan is darkened", 0, true},
      {9, "grey 192 is darkened", 0, true},
  };
  for (const Case& c : named) {
    SCOPED_TRACE(c.what);
    const unsigned drawn = strokeOf(AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(c.index)));
    if (c.darkened) {
      EXPECT_NE(drawn, AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(c.index)));
    } else {
      EXPECT_EQ(drawn, c.drawn);
    }
  }
  for (int index = 1; index <= 255; ++index) {
    SCOPED_TRACE("colour " + std::to_string(index));
    const unsigned original = AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(index));
    const unsigned drawn = strokeOf(original);
    EXPECT_GE(contrastOnWhite(drawn), 3.0);
    if (original == 0xFFFFFF) continue;
    if (contrastOnWhite(original) >= 3.0) {
      EXPECT_EQ(drawn, original) << "a colour that reads is drawn as it is";
      continue;
    }
    // The hue kept: every channel scaled by one factor (to the rounding of a channel).
    const unsigned brightest = std::max({(original >> 16) & 0xFF, (original >> 8) & 0xFF, original & 0xFF});
    const double factor = static_cast<double>(std::max({(drawn >> 16) & 0xFF, (drawn >> 8) & 0xFF, drawn & 0xFF})) /
                          static_cast<double>(brightest);
    for (const int shift : {16, 8, 0}) {
      EXPECT_NEAR(static_cast<double>((drawn >> shift) & 0xFF), factor * ((original >> shift) & 0xFF), 1.0) << shift;
    }
    // No darker than it needs: one step lighter would not read.
    EXPECT_LT(contrastOnWhite(drawn), 3.1) << std::hex << drawn;
  }
}

// What a plot leaves out is left out of the sheet, and the sheet's box is that of what it
// shows: lines on layers that are not plotted, off or frozen are not drawn; the list keeps them.
TEST_F(SvgWriterTest, WhatAPlotLeavesOutIsLeftOutOfTheSheet) {
  struct Case {
    const char* layer;
    std::function<void(AcDbLayerTableRecord&)> set;
  };
  const Case cases[] = {
      {"NotPlotted", [](AcDbLayerTableRecord& l) { l.setIsPlottable(false); }},
      {"Off", [](AcDbLayerTableRecord& l) { l.setIsOff(true); }},
      {"Frozen", [](AcDbLayerTableRecord& l) { l.setIsFrozen(true); }},
  };
  auto* shown = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  addEntity(shown);
  double far = 100.0;
  for (const Case& c : cases) {
    const std::wstring name(c.layer, c.layer + std::strlen(c.layer));
    const AcDbObjectId layer = addLayer(name.c_str(), 1);
    AcDbLayerTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, layer, AcDb::kForWrite), Acad::eOk);
    c.set(*record);
    record->close();
    auto* hidden = new AcDbLine(AcGePoint3d(far, far, 0), AcGePoint3d(far + 1, far, 0));
    hidden->setLayer(layer);
    addEntity(hidden);
    far += 100.0;
  }
  const DisplayList list = cadhost::gi::regenerate(db_.get());
  EXPECT_EQ(list.items.size(), 4u) << "the list keeps every line, for picks";
  const std::string svg = svgOf(list);
  EXPECT_EQ(countOf(svg, "<polyline "), 1u) << svg;
  for (const Case& c : cases) EXPECT_EQ(svg.find(std::string("data-layer=\"") + c.layer), std::string::npos) << c.layer;
  // The box of the one line shown: 10 wide, a margin of 0.5 (at least 1) round it.
  EXPECT_NE(svg.find("viewBox=\"-1 -1 12 2\""), std::string::npos) << svg;
}

// A text drawn twice at one place (an entity drawing itself in both its world and its viewport
// drawing) is written once; the same text elsewhere, or another text at that place, is written.
TEST_F(SvgWriterTest, ATextDrawnTwiceAtOnePlaceIsWrittenOnce) {
  struct Case {
    const char* what;
    AcGePoint3d second;
    const wchar_t* secondText;
    size_t written;
  };
  const Case cases[] = {
      {"the same text at the same place", AcGePoint3d(2, 3, 0), L"Scale 1:20", 1u},
      {"the same text elsewhere", AcGePoint3d(2, 8, 0), L"Scale 1:20", 2u},
      {"another text at the same place", AcGePoint3d(2, 3, 0), L"Scale 1:50", 2u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cadhost::gi::RecordingDraw recording(db_.get());
    AcGiWorldGeometry& g = recording.worldDraw()->geometry();
    g.text(AcGePoint3d(2, 3, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 1.0, 1.0, 0.0, L"Scale 1:20");
    g.text(c.second, AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 1.0, 1.0, 0.0, c.secondText);
    DisplayList list;
    cadhost::gi::appendDisplayItems(recording.primitives(), db_.get(), list);
    ASSERT_EQ(list.count(DisplayItem::Kind::kText), 2u);
    EXPECT_EQ(countOf(svgOf(list), "<text "), c.written);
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
