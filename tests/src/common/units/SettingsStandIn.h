// Test-side access to the settings-module stand-in MoFqBase18.dbx: its test-only exports
// (the log of calls, reset, current formwork and standard) and its current units record, and
// a fixture that starts every test from the module's defaults with clean host records.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

#include "base/AcDbObjectId.h"
#include "interfaces/SettingsModule.h"
#include "interfaces/UnitSettings.h"
#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace units_testing {

class SettingsStandIn {
 public:
  SettingsStandIn() : module_(settings_module::kFileName) {}

  bool loaded() const { return static_cast<bool>(module_); }
  void reset() const { call<void()>("StandInReset"); }
  void clearCalls() const { call<void()>("StandInClearCalls"); }
  std::vector<std::wstring> calls() const {
    std::vector<std::wstring> entries;
    const int count = call<int()>("StandInCallCount");
    for (int i = 0; i < count; ++i) entries.emplace_back(call<const wchar_t*(int)>("StandInCall", i));
    return entries;
  }
  // The module's current units record (its own unless a test made another current); the
  // call that fetches it is taken off the log.
  UnitSettings* units() const {
    UnitSettings* record = call<UnitSettings*()>("GetSettingPtr");
    clearCalls();
    return record;
  }
  void setUnits(double unitFactor, double drawingScale, double unitScale, std::int32_t decimalPlaces) const {
    UnitSettings* record = units();
    record->unitFactor = unitFactor;
    record->drawingScale = drawingScale;
    record->unitScale = unitScale;
    record->decimalPlaces = decimalPlaces;
  }
  void setActualFormwork(AcDbObjectId id) const { call<void(AcDbObjectId)>("StandInSetActualFormwork", id); }
  void setConcreteStandard(std::int32_t code) const { call<void(std::int32_t)>("StandInSetConcreteStandard", code); }

  template <class Function, class... Arguments>
  std::invoke_result_t<Function*, Arguments...> call(const char* name, Arguments... arguments) const {
    Function* function = module_.procedure<Function>(name);
    if (function == nullptr) {
      ADD_FAILURE() << "the settings module lacks " << name;
      std::abort();
    }
    return function(arguments...);
  }

 private:
  testing_support::LoadedModule module_;
};

// Every test starts with the stand-in at its defaults, no injections and no recorded boxes.
class SettingsModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::win::resetScriptsAndRecords();
    ASSERT_TRUE(standIn.loaded());
    standIn.reset();
  }
  void TearDown() override {
    cadhost::win::resetScriptsAndRecords();
    standIn.reset();
  }

  SettingsStandIn standIn;
};

// Prints the failures of the running test to the error stream; answers the exit code of a
// child process: 0 without failures, 1 with.
inline int reportChildFailures() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < result->total_part_count(); ++i) {
    const ::testing::TestPartResult& part = result->GetTestPartResult(i);
    if (part.failed()) std::fprintf(stderr, "%s:%d: %s\n", part.file_name(), part.line_number(), part.summary());
  }
  return ::testing::Test::HasFailure() ? 1 : 0;
}

// Runs `statement` in a process started afresh for this test, whose module cache has not
// yet loaded the settings module, so that hiding the module takes effect. The child runs the
// test from its start, so this must come first in the test. The child's failures are printed
// to its error stream, which the parent shows, and end it with code 1.
#define EXPECT_IN_FRESH_PROCESS(statement)                                                    \
  do {                                                                                        \
    GTEST_FLAG_SET(death_test_style, "threadsafe");                                           \
    EXPECT_EXIT(                                                                              \
        {                                                                                     \
          statement;                                                                          \
          std::exit(units_testing::reportChildFailures());                                    \
        },                                                                                    \
        ::testing::ExitedWithCode(0), "");                                                    \
  } while (false)

}  // namespace units_testing
