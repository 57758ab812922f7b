// The bar summary's operation for replaced objects, as an exploding bar row reaches it: the
// summary is found by its class's name, opened for write and told through the side interface
// which object was replaced by which new ones. The stand-in records each call whole.
#include <gtest/gtest.h>

#include <vector>

#include "common/base/BarSummaryReplacements.h"
#include "common/database/OpenedObject.h"
#include "rx/AcRxClass.h"
#include "support/ConcreteDrawing.h"
#include "support/LoadedModule.h"

namespace summary_replacements_test {
namespace {

using concrete_test::ConcreteDrawing;

struct ReplacementCall {
  AcDbObjectId replaced;
  AcDbObjectIdArray newIds;
  AcDbObjectId summary;
};

using CountProcedure = int();
using AtProcedure = bool(int, AcDbObjectId*, AcDbObjectIdArray*, AcDbObjectId*);
using ClearProcedure = void();

std::vector<ReplacementCall> recordedCalls() {
  std::vector<ReplacementCall> calls;
  testing_support::LoadedModule module(L"MoRcBarSummary.arx");
  auto* count = module.procedure<CountProcedure>("StandInReplacedObjectsCallCount");
  auto* at = module.procedure<AtProcedure>("StandInReplacedObjectsCallAt");
  EXPECT_TRUE(count != nullptr && at != nullptr) << "the bar-summary stand-in lacks its record";
  if (count == nullptr || at == nullptr) return calls;
  for (int i = 0, n = count(); i < n; ++i) {
    ReplacementCall call;
    EXPECT_TRUE(at(i, &call.replaced, &call.newIds, &call.summary));
    calls.push_back(call);
  }
  EXPECT_FALSE(at(count(), nullptr, nullptr, nullptr)) << "no call past the last";
  return calls;
}

void clearRecordedCalls() {
  testing_support::LoadedModule module(L"MoRcBarSummary.arx");
  if (auto* clear = module.procedure<ClearProcedure>("StandInReplacedObjectsClearCalls")) clear();
}

class SummaryReplacements : public ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    clearRecordedCalls();
  }
  void TearDown() override {
    clearRecordedCalls();
    ConcreteDrawing::TearDown();
  }

  // Tells the summary through the side interface, as the row's explode does.
  static void tell(AcDbObjectId summary, AcDbObjectId replaced, const AcDbObjectIdArray& newIds) {
    OpenedObject<AcDbObject> opened(summary, AcDb::kForWrite);
    ASSERT_TRUE(opened) << "the summary does not open: " << opened.status();
    ASSERT_TRUE(opened->isKindOf(acrxFindClass(L"MoRcBarSummary")));
    auto* receiver = dynamic_cast<BarSummaryReplacements*>(opened.get());
    ASSERT_NE(receiver, nullptr) << "the summary class offers the operation for replaced objects";
    EXPECT_EQ(receiver->objectsReplaced(replaced, newIds), Acad::eOk);
  }
};

TEST_F(SummaryReplacements, EachSummaryRecordsTheReplacedIdAndTheNewIdsInOrder) {
  const AcDbObjectId first = addSummary();
  const AcDbObjectId second = addSummary();
  const AcDbObjectId row = addDefinition(1);  // any object stands for the exploded row
  const AcDbObjectId a = addSummary(), b = addDefinition(2);
  AcDbObjectIdArray newIds;
  newIds.append(b);
  newIds.append(a);

  tell(first, row, newIds);
  tell(second, row, AcDbObjectIdArray());

  const std::vector<ReplacementCall> calls = recordedCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].summary, first);
  EXPECT_EQ(calls[0].replaced, row);
  ASSERT_EQ(calls[0].newIds.length(), 2);
  EXPECT_EQ(calls[0].newIds[0], b);
  EXPECT_EQ(calls[0].newIds[1], a);
  EXPECT_EQ(calls[1].summary, second);
  EXPECT_EQ(calls[1].replaced, row);
  EXPECT_TRUE(calls[1].newIds.isEmpty());

  clearRecordedCalls();
  EXPECT_TRUE(recordedCalls().empty());
}

}  // namespace
}  // namespace summary_replacements_test
