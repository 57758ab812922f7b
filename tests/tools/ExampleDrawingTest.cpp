// The example drawing the main job opens: written by the fixture program through the system's
// classes, opened by the host, its SVG shows the formwork's box, both cuts' outlines and the
// section cut across the wall.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "support/ProcessTempFolder.h"

namespace {

std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(ExampleDrawing, TheSvgShowsTheBoxEdgesAndBothOutlines) {
  const std::filesystem::path folder = rebar_test::processTempFolder("example_drawing");
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "formwork.dxf";
  const std::filesystem::path picture = folder / "formwork.svg";
  std::wstring report;
  ASSERT_TRUE(example_drawing::WriteExampleDrawing(drawing.wstring(), report)) << std::string(report.begin(), report.end());
  EXPECT_EQ(report.rfind(L"formwork ", 0), 0u);

  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open(drawing.string(), error)) << error;
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  const std::string svg = TextOf(picture);
  // The box seen from above: its top and bottom faces over the rectangle 300..500 x 20..170
  // (the SVG's y is the world's negated).
  EXPECT_EQ(Occurrences(svg, "points=\"500,-170 500,-20 300,-20 300,-170\""), 2u) << svg;
  // Each cut's outline: three lines and the half circle of radius 100 over them.
  EXPECT_EQ(Occurrences(svg, "points=\"300,-20 500,-20\""), 2u);
  EXPECT_EQ(Occurrences(svg, "points=\"500,-20 500,-70\""), 2u);
  EXPECT_EQ(Occurrences(svg, "points=\"300,-70 300,-20\""), 2u);
  EXPECT_EQ(Occurrences(svg, "M 500,-70 A 100 100 0 0 0 300,-70"), 2u);
  std::filesystem::remove_all(folder);
}

// The section the fixture program cuts across the wall at the view of the first cut
// (makeCutAtView, whole section through the box along y = 45): its outline stands in the plane
// y = 45, so from above its two long sides lie on the line from x 300 to 500 beside the cuts.
TEST(ExampleDrawing, TheSvgShowsTheSectionCutAcrossTheWall) {
  const std::filesystem::path folder = rebar_test::processTempFolder("example_drawing_section");
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "formwork.dxf";
  const std::filesystem::path picture = folder / "formwork.svg";
  std::wstring report;
  ASSERT_TRUE(example_drawing::WriteExampleDrawing(drawing.wstring(), report))
      << std::string(report.begin(), report.end());
  EXPECT_NE(report.find(L"\nsection "), std::wstring::npos);

  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open(drawing.string(), error)) << error;
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  const std::string svg = TextOf(picture);
  EXPECT_EQ(Occurrences(svg, "points=\"300,-45 500,-45\""), 1u) << svg;
  EXPECT_EQ(Occurrences(svg, "points=\"500,-45 300,-45\""), 1u);
  // Its short sides, upright, are seen as points at the box's side faces.
  EXPECT_EQ(Occurrences(svg, "points=\"500,-45 500,-45\""), 1u);
  EXPECT_EQ(Occurrences(svg, "points=\"300,-45 300,-45\""), 1u);
  std::filesystem::remove_all(folder);
}

}  // namespace
