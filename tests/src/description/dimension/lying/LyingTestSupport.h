// What the tests of lying-bar dimensions and run highlights share: a dimension whose lying-bar
// records and drawers are open to the test, cut records placed along a line, and the drawing
// of the row-cut tests (lengths one to one, three decimals).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "display/RecordingDraw.h"
#include "src/description/dimension/RowCutTestSupport.h"

namespace lying_testing {

class LyingDimension : public row_cut_testing::Dimension {
 public:
  using MoShBarRowDimension::drawLyingLines;
  using MoShBarRowDimension::drawLyingMarks;
  using MoShBarRowDimension::drawLyingTexts;
};

// A dimension over separate cuts of lying bars (no cuts behind it) whose cut records stand at
// `xs` along `direction` from the origin: cut point and bar point alike, breaks at the ends and
// at `breaks`. Texts beside the line 10 off, 25 high, lengths as drawn.
inline std::unique_ptr<LyingDimension> Lying(const std::vector<double>& xs, const std::vector<int>& breaks = {},
                                            const AcGeVector3d& direction = AcGeVector3d::kXAxis) {
  auto dimension = std::make_unique<LyingDimension>();
  dimension->setRow(/*isRow=*/false, /*uniformBars=*/true, AcDbObjectIdArray(), 0,
                    static_cast<Adesk::Int32>(xs.size()) - 1);
  CachesOf(*dimension).firstCutViewKind = 2;
  LineOf(*dimension).lengthScale = 1.0;
  StyleOf(*dimension).textMode = 1;
  StyleOf(*dimension).everyBar = false;
  StyleOf(*dimension).rowStyle = 0;
  StyleOf(*dimension).textAbove = true;
  StyleOf(*dimension).textOffset = 10.0;
  StyleOf(*dimension).textHeight = 25.0;
  TextLayoutOf(*dimension).drawingStyle.setTextSize(25.0);
  TextLayoutOf(*dimension).drawingStyle.setXScale(1.0);
  CachesOf(*dimension).lyingPath.runDirection = direction.normal();
  CachesOf(*dimension).lyingPath.barAxis = direction.normal();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    MoShBarRowDimension::RowCutInfo info;
    info.index = static_cast<Adesk::Int32>(i);
    info.flags[2] = i == 0 || i + 1 == xs.size();
    for (const int b : breaks) info.flags[2] = info.flags[2] || b == static_cast<int>(i);
    info.cutPoint = AcGePoint3d::kOrigin + direction.normal() * xs[i];
    info.barPoint = info.cutPoint;
    CachesOf(*dimension).lyingPath.cuts.push_back(info);
  }
  return dimension;
}

inline std::vector<std::wstring> TextsOf(const LyingDimension& dimension) {
  std::vector<std::wstring> texts;
  for (const auto& record : CachesOf(dimension).lyingTexts) texts.push_back(record.text.value_or(L"<none>"));
  return texts;
}

using LyingTest = row_cut_testing::RowCutTest;

}  // namespace lying_testing
