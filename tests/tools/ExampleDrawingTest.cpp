// The example drawing the main job opens: written by the fixture program through the system's
// classes, opened by the host, its SVG shows the formwork's box and both cuts' outlines.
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

}  // namespace
