// The drawing the mask tests of this folder share: the concrete drawing's companions and the
// description application loaded (its classes registered, so that dimensions and descriptions
// are known by their classes), drawing units of millimetres (unit factor 1000), unit kind 0
// and decimals base 3, no running command. The applications are unloaded after the suite, as
// the application's own load tests expect to start without them.
#pragma once
#include <gtest/gtest.h>

#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"
#include "src/common/units/SettingsStandIn.h"
#include "support/ConcreteDrawing.h"
#include "win/WinHost.h"

namespace mask_test_support {

class MaskDrawing : public concrete_test::ConcreteDrawing {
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
    cadhost::win::resetScriptsAndRecords();
    ASSERT_TRUE(settings_.loaded());
    settings_.reset();
    settings_.setUnits(1000.0, 1.0, 1.0, 3);
    cadhost::ed::setCommandNames(L"");
  }
  void TearDown() override {
    cadhost::ed::setCommandNames(L"");
    cadhost::win::resetScriptsAndRecords();
    settings_.reset();
    ConcreteDrawing::TearDown();
  }

  units_testing::SettingsStandIn settings_;
};

}  // namespace mask_test_support
