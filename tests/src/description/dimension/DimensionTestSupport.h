// The dimension tests' drawing: a fresh working drawing with the concrete applications and the
// description application loaded and the settings stand-in at its defaults, and a dimension
// whose record members a test may read and set.
#pragma once
#include <gtest/gtest.h>

#include "description/dimension/MoShBarRowDimension.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"
#include "src/common/units/SettingsStandIn.h"
#include "support/ConcreteDrawing.h"
#include "win/WinHost.h"

namespace dimension_test {

// A bar-row dimension with its record members open to the test.
class DimensionRecord : public MoShBarRowDimension {
 public:
  using MoShBarRowDimension::MoShBarRowDimension;
  using MoShBarRowDimension::addedPositions_;
  using MoShBarRowDimension::aligned_;
  using MoShBarRowDimension::auxVector_;
  using MoShBarRowDimension::axisSource_;
  using MoShBarRowDimension::barAxis_;
  using MoShBarRowDimension::barPoints_;
  using MoShBarRowDimension::concreteOption_;
  using MoShBarRowDimension::curved_;
  using MoShBarRowDimension::cutIds_;
  using MoShBarRowDimension::descriptionIds_;
  using MoShBarRowDimension::descriptionIndices_;
  using MoShBarRowDimension::distanceKind_;
  using MoShBarRowDimension::endMarkKind_;
  using MoShBarRowDimension::endShift_;
  using MoShBarRowDimension::everyBar_;
  using MoShBarRowDimension::extLineBelow_;
  using MoShBarRowDimension::extLineBeyond_;
  using MoShBarRowDimension::extLineGap_;
  using MoShBarRowDimension::firstIndex_;
  using MoShBarRowDimension::innerMarkKind_;
  using MoShBarRowDimension::isRow_;
  using MoShBarRowDimension::lastIndex_;
  using MoShBarRowDimension::lengthScale_;
  using MoShBarRowDimension::lineDescValue1_;
  using MoShBarRowDimension::lineDescValue2_;
  using MoShBarRowDimension::lineDescValue3_;
  using MoShBarRowDimension::lineDescValue4_;
  using MoShBarRowDimension::markedPositions_;
  using MoShBarRowDimension::markSize_;
  using MoShBarRowDimension::offsetDirection_;
  using MoShBarRowDimension::offsetDistance_;
  using MoShBarRowDimension::pointOffsets_;
  using MoShBarRowDimension::positionFlags_;
  using MoShBarRowDimension::positionMarks_;
  using MoShBarRowDimension::positionPoints_;
  using MoShBarRowDimension::rangeBroken_;
  using MoShBarRowDimension::reservedFlag1_;
  using MoShBarRowDimension::reservedFlag2_;
  using MoShBarRowDimension::rowDrawFlag1_;
  using MoShBarRowDimension::rowDrawFlag2_;
  using MoShBarRowDimension::rowStyle_;
  using MoShBarRowDimension::runtimeFlag_;
  using MoShBarRowDimension::schemeIds_;
  using MoShBarRowDimension::scratch2_;
  using MoShBarRowDimension::segmentVectors_;
  using MoShBarRowDimension::singleRun_;
  using MoShBarRowDimension::spareVectors_;
  using MoShBarRowDimension::startShift_;
  using MoShBarRowDimension::suppressFirstExtLine_;
  using MoShBarRowDimension::suppressLastExtLine_;
  using MoShBarRowDimension::textAbove_;
  using MoShBarRowDimension::textAngle_;
  using MoShBarRowDimension::textFollowsLine_;
  using MoShBarRowDimension::textHeight_;
  using MoShBarRowDimension::textMode_;
  using MoShBarRowDimension::textOffset_;
  using MoShBarRowDimension::textOffsets_;
  using MoShBarRowDimension::texts_;
  using MoShBarRowDimension::textStyle_;
  using MoShBarRowDimension::textStyleId_;
  using MoShBarRowDimension::textVectors_;
  using MoShBarRowDimension::uniformBars_;
  using MoShBarRowDimension::widthFactor_;
};

// A record member of any bar-row dimension (one the platform made too), named through
// DimensionRecord: Member(dimension, &DimensionRecord::cutIds_).
template <class T>
T& Member(MoShBarRowDimension& dimension, T MoShBarRowDimension::*member) {
  return dimension.*member;
}

class DimensionTest : public concrete_test::ConcreteDrawing {
 protected:
  static void SetUpTestSuite() {
    ConcreteDrawing::SetUpTestSuite();
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoShDescription")) {
      ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/false));
    }
  }
  static void TearDownTestSuite() { cadhost::rx::unloadAllApps(); }
  void SetUp() override {
    ConcreteDrawing::SetUp();
    ASSERT_TRUE(settings_.loaded());
    settings_.reset();
    // Millimetres at 1:50: a paper size of the settings is 50 000 times as long in the drawing.
    settings_.setUnits(1000.0, 50.0, 1.0, 0);
  }
  void TearDown() override {
    cadhost::win::resetInjections();
    cadhost::win::resetScriptsAndRecords();
    settings_.reset();
    ConcreteDrawing::TearDown();
  }

  units_testing::SettingsStandIn settings_;
};

}  // namespace dimension_test
