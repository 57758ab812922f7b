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

// The record's parts of any bar-row dimension (one the platform made too), open to the tests:
// the class the dimension names as its tests' access.
class RowDimensionTestAccess {
 public:
  static row_dimension::Style& style(MoShBarRowDimension& d) { return d.style_; }
  static row_dimension::Runs& runs(MoShBarRowDimension& d) { return d.runs_; }
  static row_dimension::TextLayout& textLayout(MoShBarRowDimension& d) { return d.textLayout_; }
  static row_dimension::LinkedIds& links(MoShBarRowDimension& d) { return d.links_; }
  static row_dimension::LineGeometry& lineGeometry(MoShBarRowDimension& d) { return d.lineGeometry_; }
  static row_dimension::Caches& caches(MoShBarRowDimension& d) { return d.caches_; }
  static row_dimension::KeptUnused& keptUnused(MoShBarRowDimension& d) { return d.keptUnused_; }
};

// A part of a dimension's record: StyleOf(dimension).rowStyle = 6.
inline row_dimension::Style& StyleOf(MoShBarRowDimension& d) { return RowDimensionTestAccess::style(d); }
inline row_dimension::Runs& RunsOf(MoShBarRowDimension& d) { return RowDimensionTestAccess::runs(d); }
inline row_dimension::TextLayout& TextLayoutOf(MoShBarRowDimension& d) { return RowDimensionTestAccess::textLayout(d); }
inline row_dimension::LinkedIds& LinksOf(MoShBarRowDimension& d) { return RowDimensionTestAccess::links(d); }
inline row_dimension::LineGeometry& LineOf(MoShBarRowDimension& d) { return RowDimensionTestAccess::lineGeometry(d); }
inline row_dimension::Caches& CachesOf(MoShBarRowDimension& d) { return RowDimensionTestAccess::caches(d); }
inline row_dimension::KeptUnused& KeptUnusedOf(MoShBarRowDimension& d) { return RowDimensionTestAccess::keptUnused(d); }
// The same of a dimension opened for read.
inline const row_dimension::Style& StyleOf(const MoShBarRowDimension& d) {
  return StyleOf(const_cast<MoShBarRowDimension&>(d));
}
inline const row_dimension::Runs& RunsOf(const MoShBarRowDimension& d) {
  return RunsOf(const_cast<MoShBarRowDimension&>(d));
}
inline const row_dimension::TextLayout& TextLayoutOf(const MoShBarRowDimension& d) {
  return TextLayoutOf(const_cast<MoShBarRowDimension&>(d));
}
inline const row_dimension::LinkedIds& LinksOf(const MoShBarRowDimension& d) {
  return LinksOf(const_cast<MoShBarRowDimension&>(d));
}
inline const row_dimension::LineGeometry& LineOf(const MoShBarRowDimension& d) {
  return LineOf(const_cast<MoShBarRowDimension&>(d));
}
inline const row_dimension::Caches& CachesOf(const MoShBarRowDimension& d) {
  return CachesOf(const_cast<MoShBarRowDimension&>(d));
}
inline const row_dimension::KeptUnused& KeptUnusedOf(const MoShBarRowDimension& d) {
  return KeptUnusedOf(const_cast<MoShBarRowDimension&>(d));
}

namespace dimension_test {

// A bar-row dimension a test makes; its record through StyleOf, RunsOf, ... above.
class DimensionRecord : public MoShBarRowDimension {
 public:
  using MoShBarRowDimension::MoShBarRowDimension;
};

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
