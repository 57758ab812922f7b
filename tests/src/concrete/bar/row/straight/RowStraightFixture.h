// RowStraightFixture: the row model's drawing in a drawing of unit factor 1 (lengths and
// diameters alike in drawing units), with bar-spacing limits set in the current bar settings and
// the host's message boxes recorded and answered by script.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/errors/ResourceStrings.h"
#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "interfaces/UnitSettings.h"
#include "interfaces/settings/FQDataBar.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"
#include "win/WinHost.h"

namespace rowstraight_test {

using Row = MoRcBarRowReference;

// The limits every test runs with: spacings below max(60, 2.5 × diameter) are too small, above
// 400 too large.
constexpr double kMinimalSpacing = 60.0;
constexpr double kMinimalDiameterFactor = 2.5;
constexpr double kMaximalSpacing = 400.0;

class RowStraight : public rowmodel_test::RowModel {
 protected:
  void SetUp() override {
    RowModel::SetUp();
    cadhost::win::resetScriptsAndRecords();
    useUnitFactor(1.0);
    bar_ = CurrentDataBar();
    ASSERT_NE(bar_, nullptr);
    saved_ = {bar_->minBarLength, bar_->minLengthFactor, bar_->maxBarLength};
    bar_->minBarLength = kMinimalSpacing;
    bar_->minLengthFactor = kMinimalDiameterFactor;
    bar_->maxBarLength = kMaximalSpacing;
  }
  void TearDown() override {
    if (bar_ != nullptr) {
      bar_->minBarLength = saved_[0];
      bar_->minLengthFactor = saved_[1];
      bar_->maxBarLength = saved_[2];
    }
    cadhost::win::resetScriptsAndRecords();
    RowModel::TearDown();
  }

  // The boxes shown since the last reset, as (text, type) pairs.
  static std::vector<std::pair<std::wstring, UINT>> boxesShown() {
    std::vector<std::pair<std::wstring, UINT>> boxes;
    for (const cadhost::win::MessageBoxRecord& box : cadhost::win::recordedMessageBoxes()) {
      boxes.emplace_back(box.text, box.type);
    }
    return boxes;
  }
  // Text `id` of the concrete resource library.
  static std::wstring libraryText(int id) {
    const wchar_t* text = LoadResourceString(id, 0);
    return text != nullptr ? std::wstring(text) : std::wstring();
  }

  FQDataBar* bar_ = nullptr;
  std::array<double, 3> saved_{};  // the limits the settings had before
};

}  // namespace rowstraight_test
