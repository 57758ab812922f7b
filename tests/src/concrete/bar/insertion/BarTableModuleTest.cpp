// The call into the bar-table application: absent, it answers 0 and nothing is loaded; loaded
// by someone else, the application receives both ids in order and its answer comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "src/concrete/bar/shapes/ShapesDrawing.h"
#include "base/AcDbObjectId.h"
#include "concrete/bar/insertion/BarTableModule.h"
#include "interfaces/BarTableProcedures.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace {

using bar_table_module::kFileName;

bool TriedToLoadTheBarTable() {
  const auto& attempts = cadhost::win::loadAttempts();
  return std::any_of(attempts.begin(), attempts.end(), [](const cadhost::win::LoadAttempt& attempt) {
    return attempt.name.find(L"MoShBarTable") != std::wstring::npos;
  });
}

// The bar-table application loaded the way the product line loads it, for the object's life.
class LoadedBarTable {
 public:
  LoadedBarTable() {
    loaded_ = acrxDynamicLinker->loadApp(L"MoShBarTable", AcadApp::kOnLoadRequest, /*printit=*/false);
  }
  ~LoadedBarTable() {
    if (loaded_) acrxDynamicLinker->unloadApp(L"MoShBarTable");
  }
  LoadedBarTable(const LoadedBarTable&) = delete;
  LoadedBarTable& operator=(const LoadedBarTable&) = delete;
  explicit operator bool() const { return loaded_; }

 private:
  bool loaded_ = false;
};

struct Call {
  AcDbObjectId oldDefinition;
  AcDbObjectId newDefinition;
  bool operator==(const Call&) const = default;
};

// The record of the loaded stand-in, read through its test-side exports.
std::vector<Call> RecordedCalls() {
  const testing_support::LoadedModule module(kFileName);
  const auto count = module.procedure<int()>("StandInBarTableCallCount");
  const auto at = module.procedure<bool(int, AcDbObjectId*, AcDbObjectId*)>("StandInBarTableCallAt");
  std::vector<Call> calls;
  if (count == nullptr || at == nullptr) return calls;
  for (int i = 0; i < count(); ++i) {
    Call call;
    at(i, &call.oldDefinition, &call.newDefinition);
    calls.push_back(call);
  }
  return calls;
}

// Two ids of the drawing stand for the old and the new bar definition: the application
// receives them whatever they name.
class BarTableModule : public shapes_test::ShapesDrawing {
 protected:
  void SetUp() override {
    ShapesDrawing::SetUp();
    cadhost::win::resetScriptsAndRecords();
    cadhost::win::clearLoadAttempts();
    oldDefinition_ = addLine();
    newDefinition_ = addLine();
  }
  void TearDown() override {
    cadhost::win::resetScriptsAndRecords();
    ShapesDrawing::TearDown();
  }
  AcDbObjectId oldDefinition_, newDefinition_;
};

TEST_F(BarTableModule, AbsentAnswersZeroAndLoadsNothing) {
  ASSERT_EQ(GetModuleHandleW(kFileName), nullptr) << "nothing loads the bar table by default";
  EXPECT_EQ(ChangeIdFreeLenTbl(oldDefinition_, newDefinition_), 0);
  EXPECT_EQ(cadhost::win::moduleRefCount(kFileName), 0);
  EXPECT_FALSE(TriedToLoadTheBarTable());
}

TEST_F(BarTableModule, PresentReceivesBothIdsOldFirstAndItsAnswerComesBack) {
  const LoadedBarTable barTable;
  ASSERT_TRUE(barTable);
  const testing_support::LoadedModule module(kFileName);
  module.procedure<void()>("StandInBarTableClearCalls")();
  module.procedure<void(int)>("StandInBarTableSetAnswer")(7);
  cadhost::win::clearLoadAttempts();

  EXPECT_EQ(ChangeIdFreeLenTbl(oldDefinition_, newDefinition_), 7);
  EXPECT_EQ(ChangeIdFreeLenTbl(newDefinition_, AcDbObjectId::kNull), 7);
  EXPECT_FALSE(TriedToLoadTheBarTable()) << "the lookup does not load";
  const std::vector<Call> expected = {{oldDefinition_, newDefinition_}, {newDefinition_, AcDbObjectId::kNull}};
  EXPECT_EQ(RecordedCalls(), expected);

  cadhost::win::hideExport(kFileName, bar_table_module::kChangeIdFreeLenTblName);
  EXPECT_EQ(ChangeIdFreeLenTbl(oldDefinition_, newDefinition_), 0) << "present without the procedure";
  EXPECT_EQ(RecordedCalls().size(), 2u);
  module.procedure<void(int)>("StandInBarTableSetAnswer")(1);
}

}  // namespace
