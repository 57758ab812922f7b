// The bar-summary stand-in's folded schemes, bound by name as the descriptions and dimensions
// bind them: each call is recorded whole; the null scheme id gets a new summary of the cut in
// model space, another id comes back unchanged, and an answer of 0 folds nothing.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <type_traits>

#include "common/base/BarSummaryMasks.h"
#include "common/database/OpenedObject.h"
#include "ed/EdHost.h"
#include "ed/input/InputQueue.h"
#include "ge/AcGePoint3d.h"
#include "interfaces/BarModuleProcedures.h"
#include "rx/AcRxClass.h"
#include "support/ConcreteDrawing.h"
#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace summary_schemes_test {
namespace {

using concrete_test::ConcreteDrawing;
using CallAt = bool(int, AcDbObjectId*, AcGePoint3d*, AcGePoint3d*, int*, SchemeCutParams*, bool*, AcDbObjectId*,
                    AcDbObjectId*);

// Fixture that binds the fold once by name and clears the module's call log before and after each
// test, so that call indexes start at 0.
class SummarySchemes : public ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    ASSERT_TRUE(module_);
    fold_ = module_.procedure<std::remove_pointer_t<bar_summary_application::DroopScheme2CutProc>>(
        bar_summary_application::kDroopScheme2CutName);
    ASSERT_NE(fold_, nullptr);
    module_.procedure<void()>("StandInDroopClearCalls")();
  }
  void TearDown() override {
    module_.procedure<void()>("StandInDroopClearCalls")();
    // A test may push script lines into the host, so these are reset here too and do not carry
    // over.
    cadhost::ed::resetScriptsAndRecords();
    ConcreteDrawing::TearDown();
  }
  // The cut the summary was folded from; the null id when it is no summary.
  static AcDbObjectId FoldedCut(AcDbObjectId scheme) {
    // A null result can also come from a summary whose cut is null, so callers compare with the
    // cut they passed in rather than test for null alone.
    OpenedObject<AcDbObject> opened(scheme, AcDb::kForRead);
    if (!opened || !opened->isKindOf(acrxFindClass(L"MoRcBarSummary"))) return AcDbObjectId::kNull;
    const auto* masks = dynamic_cast<const BarSummaryMasks*>(opened.get());
    return masks != nullptr ? masks->cutId() : AcDbObjectId::kNull;
  }

  testing_support::LoadedModule module_{bar_summary_application::kFileName};
  bar_summary_application::DroopScheme2CutProc fold_ = nullptr;
};

TEST_F(SummarySchemes, TheNullSchemeIdGetsANewSchemeOfTheCutAndAnotherComesBackUnchanged) {
  const AcDbObjectId cut = addDefinition(1);  // any object stands for the bar cut
  const AcDbObjectId owner = addDefinition(2);
  const AcDbObjectId existing = addSummary();
  // The braces zero the fields the test does not set, so no indeterminate values are handed over.
  SchemeCutParams settings{};
  settings.Height = 0.0025;
  std::wcscpy(settings.SegTStyle, L"ISO");
  AcGePoint3d first(1, 2, 0), second(3, 4, 0);

  AcDbObjectId scheme;
  EXPECT_EQ(fold_(&cut, &first, &second, 0, &settings, &owner, &scheme), 1);
  ASSERT_FALSE(scheme.isNull());
  EXPECT_EQ(FoldedCut(scheme), cut);
  const AcDbObjectId made = scheme;

  // The id is passed in and out through one variable, so a copy is used and `existing` stays
  // available for the comparison.
  AcDbObjectId given = existing;
  // Null points and null settings are accepted. Index 3 differs from the 0 of the first call,
  // which tells the two records apart.
  EXPECT_EQ(fold_(&cut, nullptr, nullptr, 3, nullptr, &owner, &given), 1);
  EXPECT_EQ(given, existing);

  auto at = module_.procedure<CallAt>("StandInDroopCallAt");
  ASSERT_EQ(module_.procedure<int()>("StandInDroopCallCount")(), 2);
  AcDbObjectId recordedCut, recordedOwner, recordedScheme;
  AcGePoint3d recordedFirst, recordedSecond;
  int index = -1;
  SchemeCutParams recordedSettings{};
  bool withSettings = false;
  ASSERT_TRUE(at(0, &recordedCut, &recordedFirst, &recordedSecond, &index, &recordedSettings, &withSettings,
                 &recordedOwner, &recordedScheme));
  EXPECT_EQ(recordedCut, cut);
  EXPECT_EQ(recordedFirst, first);
  EXPECT_EQ(recordedSecond, second);
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(withSettings);
  EXPECT_EQ(recordedSettings.Height, 0.0025);
  EXPECT_EQ(std::wstring(recordedSettings.SegTStyle), L"ISO");
  EXPECT_EQ(recordedOwner, owner);
  // The log holds the scheme id as it came in, null for the first call, and not the id of the
  // summary that was then made.
  EXPECT_TRUE(recordedScheme.isNull());
  // Outputs the test does not need may be null. The variables passed again still hold the values
  // of call 0, so the checks below also show that they were overwritten.
  ASSERT_TRUE(at(1, nullptr, &recordedFirst, nullptr, &index, nullptr, &withSettings, nullptr, &recordedScheme));
  // A null point is recorded as the origin; before this call the variable held (1, 2, 0).
  EXPECT_EQ(recordedFirst, AcGePoint3d::kOrigin);
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(withSettings);
  EXPECT_EQ(recordedScheme, existing);
  // Two calls were made, so index 2 is past the end and is refused.
  EXPECT_FALSE(at(2, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_NE(made, existing);
}

TEST_F(SummarySchemes, AnAnswerOfZeroFoldsNothing) {
  const AcDbObjectId cut = addDefinition(1);
  // Two ways to prepare an answer are set up, a script line and a queued answer, and each serves
  // one fold.
  cadhost::ed::input::pushScriptLine(L"::answer droopScheme2Cut 0", L"schemes.scr:1");
  cadhost::win::queueStandInAnswer(bar_summary_application::kDroopScheme2CutName, {0, {}});
  // An unprepared fold answers 1, as the test above shows, so two zeros in a row mean that both
  // answers were used.
  for (int i = 0; i < 2; ++i) {
    // A fresh null id in each pass asks for a new summary, so its staying null shows that none was
    // made.
    AcDbObjectId scheme;
    EXPECT_EQ(fold_(&cut, nullptr, nullptr, 0, nullptr, nullptr, &scheme), 0);
    EXPECT_TRUE(scheme.isNull());
  }
  // The script line has been consumed and is not left for later input.
  EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
}

}  // namespace
}  // namespace summary_schemes_test
