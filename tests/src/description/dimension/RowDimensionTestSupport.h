// What the tests of a bar-row dimension's texts and drawing share: a drawing with a row of
// bars 150 apart along X and its row cut, a dimension whose record a test sets directly, and
// the recording drawing context.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "src/description/dimension/DimensionTestSupport.h"
#include "display/RecordingDraw.h"
#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"
#include "src/common/units/SettingsStandIn.h"
#include "support/ConcreteDrawing.h"

namespace row_dimension_testing {

// A dimension whose record a test sets: its members (DimensionRecord) and element drawers open
// to the test, and three hooks: an update that answers as told, a text layout left out (the texts stay as
// the test set them) and a text layout that throws.
class TestRowDimension : public dimension_test::DimensionRecord {
 public:
  using MoShBarRowDimension::arcPointAlongOffset;
  using MoShBarRowDimension::drawDimensionLine;
  using MoShBarRowDimension::drawMarksAndExtLines;
  using MoShBarRowDimension::drawTexts;

  bool update(bool reloadDefaults) override {
    return updateAnswer.has_value() ? *updateAnswer : MoShBarRowDimension::update(reloadDefaults);
  }
  bool layoutTexts(const AcArray<Adesk::Int32>& runs, const AcGePoint3dArray& starts, AcGeVector3dArray toLines,
                   AcGeCircArc3d arc) override {
    if (layoutThrows) throw std::runtime_error("layout");
    if (keepTexts) return true;
    return MoShBarRowDimension::layoutTexts(runs, starts, toLines, arc);
  }
  // What the platform lists for any entity.
  void platformList() const { AcDbEntity::subList(); }

  std::optional<bool> updateAnswer;
  bool keepTexts = false;
  bool layoutThrows = false;
};

// The texts of the dimension's rows.
inline std::vector<std::wstring> RowTexts(const MoShBarRowDimension& dimension, const DescStringArray& rows) {
  static_cast<void>(dimension);
  std::vector<std::wstring> texts;
  for (int i = 0; i < rows.count(); ++i) texts.emplace_back(rows.at(i).text() != nullptr ? rows.at(i).text() : L"");
  return texts;
}

// The dimension tests' drawing (DimensionTest) with units of 1 drawing unit per stored unit
// with three decimals, and a row of `kBars` bars whose row cut places them 150 apart
// along +X.
class RowDimensionTest : public dimension_test::DimensionTest {
 protected:
  static constexpr int kBars = 11;
  static constexpr double kSpacing = 150.0;

  void SetUp() override {
    DimensionTest::SetUp();
    settings_.setUnits(1.0, 1.0, 1.0, 3);
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId formworkCut = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    const AcDbObjectId definition = addDefinition(21, 10.0);
    row_ = addBarRow(definition, formworkCut, kBars);
    rowCut_ = addRowCut(view_, row_, kBars);
    OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    std::vector<AcGeMatrix3d> systems;
    for (int i = 0; i < kBars; ++i) systems.push_back(AcGeMatrix3d::translation(AcGeVector3d(kSpacing * i, 0.0, 0.0)));
    AcArray<AcGeMatrix3d*> pointers;
    for (AcGeMatrix3d& system : systems) pointers.append(&system);
    cut->setPositionSystems(pointers);
  }
  void TearDown() override {
    cadhost::ed::setCommandNames(L"");
    DimensionTest::TearDown();
  }

  // A dimension over the row cut's positions first..last, the record as a straight
  // dimension of uniform bars along +X measured by runs would have it: one segment and two
  // end marks per run of `runs`, texts beside the line.
  std::unique_ptr<TestRowDimension> rowDimension(const std::vector<int>& runs) {
    auto dimension = std::make_unique<TestRowDimension>();
    AcDbObjectIdArray cuts;
    cuts.append(rowCut_);
    RunsOf(*dimension).cutIds = cuts;
    RunsOf(*dimension).isRow = true;
    RunsOf(*dimension).uniformBars = true;
    RunsOf(*dimension).firstIndex = runs.front();
    RunsOf(*dimension).lastIndex = runs.back();
    LineOf(*dimension).barAxis = AcGeVector3d::kXAxis;
    LineOf(*dimension).offsetDirection = AcGeVector3d::kYAxis;
    LineOf(*dimension).offsetDistance = 100.0;
    LineOf(*dimension).lengthScale = 1.0;
    StyleOf(*dimension).textHeight = 25.0;
    StyleOf(*dimension).widthFactor = 1.0;
    StyleOf(*dimension).textOffset = 10.0;
    StyleOf(*dimension).textAbove = true;
    StyleOf(*dimension).rowStyle = 0;
    StyleOf(*dimension).everyBar = false;
    StyleOf(*dimension).textFollowsLine = true;
    for (std::size_t k = 0; k < runs.size(); ++k) {
      LineOf(*dimension).positionMarks.push_back({runs[k], true, false});
      RunsOf(*dimension).markedPositions.append(runs[k]);
      if (k > 0) LineOf(*dimension).segmentVectors.append(AcGeVector3d(kSpacing * (runs[k] - runs[k - 1]), 0.0, 0.0));
    }
    setTextHeight(*dimension, 25.0);
    return dimension;
  }

  // The text height of the texts and of the style they are measured with.
  static void setTextHeight(TestRowDimension& dimension, double height) {
    StyleOf(dimension).textHeight = height;
    TextLayoutOf(dimension).drawingStyle.setTextSize(height);
    TextLayoutOf(dimension).drawingStyle.setXScale(1.0);
  }

  // The line geometry of positions first..last: starts on the bars, the line 100 above.
  static void lineGeometry(int first, int last, AcGePoint3dArray& starts, AcGeVector3dArray& toLines,
                           AcGeVector3dArray& toEnds, AcArray<bool>& shown) {
    for (int i = first; i <= last; ++i) {
      starts.append(AcGePoint3d(kSpacing * i, 0.0, 0.0));
      toLines.append(AcGeVector3d(0.0, 100.0, 0.0));
      toEnds.append(AcGeVector3d(0.0, 110.0, 0.0));
      shown.append(true);
    }
  }

  static AcArray<Adesk::Int32> RunList(const std::vector<int>& runs) {
    AcArray<Adesk::Int32> list;
    for (int run : runs) list.append(run);
    return list;
  }

  AcDbObjectId view_;
  AcDbObjectId row_;
  AcDbObjectId rowCut_;
};

}  // namespace row_dimension_testing
