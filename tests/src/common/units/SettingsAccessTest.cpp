// The free accessors of the current settings against the settings-module stand-in: the
// current records and their defaults, filling and storing concrete settings, and what each
// answers when its procedure is missing (a stop-icon box, or a silent null or zero).
#include "common/units/SettingsAccess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "SettingsStandIn.h"
#include "interfaces/settings/FQDataConcrete.h"

namespace {

using units_testing::SettingsModuleTest;

class SettingsAccessTest : public SettingsModuleTest {};

TEST_F(SettingsAccessTest, CurrentRecordsArePartsOfOneConcreteSettingsWithTheDefaults) {
  FQDataConcrete* concrete = CurrentDataConcrete();
  ASSERT_NE(concrete, nullptr);
  // Addresses are compared, so a change made through one accessor is seen through the others.
  EXPECT_EQ(CurrentDataBar(), &concrete->bar);
  EXPECT_EQ(CurrentDataBarDraw(), &concrete->barDraw);
  EXPECT_EQ(CurrentDataNetDraw(), &concrete->netDraw);
  EXPECT_EQ(CurrentDataItemingBar(), &concrete->itemingBar);
  EXPECT_EQ(CurrentDataItemingNet(), &concrete->itemingNet);
  EXPECT_STREQ(concrete->concreteClass(), L"B30");
  EXPECT_STREQ(CurrentDataBarDraw()->mask2(), L"&N&P&S&D1");
  EXPECT_EQ(CurrentDataBar()->maxBarLength, 0.4);
  EXPECT_EQ(CurrentDataItemingBar()->textHeight, 0.0025);
}

TEST_F(SettingsAccessTest, LoadFillsTheCallersRecordWithItsOwnCopy) {
  FQDataConcrete record;
  // Starts from values unlike the defaults, so the checks below fail if the load leaves either one
  // in place.
  record.setConcreteClass(L"C20");
  record.bar.maxBarLength = 9;
  EXPECT_EQ(LoadConcreteSettings(&record), 1);
  EXPECT_STREQ(record.concreteClass(), L"B30");
  EXPECT_EQ(record.bar.maxBarLength, 0.4);
  // Equal text in different buffers: replacing the string in one record leaves the other's alone.
  EXPECT_NE(record.concreteClass(), CurrentDataConcrete()->concreteClass());
}

TEST_F(SettingsAccessTest, StoreMakesTheValuesCurrentAndLeavesTheRecordToTheCaller) {
  FQDataConcrete record;
  record.setConcreteClass(L"C30/37");
  record.barDraw.rowStyle = 8;
  EXPECT_EQ(StoreConcreteSettings(&record), 1);
  EXPECT_STREQ(CurrentDataConcrete()->concreteClass(), L"C30/37");
  EXPECT_EQ(CurrentDataBarDraw()->rowStyle, 8);
  // Changing the record after the store must not reach the module, which would happen if both
  // shared one string buffer.
  record.setConcreteClass(L"C12/15");
  EXPECT_STREQ(CurrentDataConcrete()->concreteClass(), L"C30/37");
}

TEST_F(SettingsAccessTest, MissingConcreteProcedureIsReportedWithTheStopIcon) {
  const struct {
    const char* exportName;
    std::function<int(FQDataConcrete*)> access;
  } cases[] = {{"getConcreteSettings", LoadConcreteSettings}, {"setConcreteSettings", StoreConcreteSettings}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exportName);
    cadhost::win::clearRecordedMessageBoxes();
    cadhost::win::hideExport(settings_module::kFileName, c.exportName);
    // The answer is queued before the call because the box is shown inside it. IDCANCEL is 2, so
    // it cannot be mistaken for the 1 of a successful call.
    cadhost::win::queueMessageBoxAnswer(IDCANCEL);
    FQDataConcrete record;
    record.setConcreteClass(L"C20");
    EXPECT_EQ(c.access(&record), IDCANCEL);  // the box's answer
    EXPECT_STREQ(record.concreteClass(), L"C20");
    EXPECT_STREQ(CurrentDataConcrete()->concreteClass(), L"B30");
    const auto& boxes = cadhost::win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Widening char by char is enough because the export names are plain ASCII.
    EXPECT_EQ(boxes[0].text, L"Unable to find : " + std::wstring(c.exportName, c.exportName + std::strlen(c.exportName)));
    EXPECT_EQ(boxes[0].type, 16u);
    // Makes the hidden export visible again, so each pass lacks only its own procedure.
    cadhost::win::resetInjections();
  }
}

TEST_F(SettingsAccessTest, MissingRecordProceduresAnswerNullSilently) {
  const struct {
    const char* exportName;
    // Returning const void* lets accessors of different record types share one table.
    std::function<const void*()> access;
  } cases[] = {
      {"getDataConcrete", CurrentDataConcrete}, {"getDataBar", CurrentDataBar},
      {"getDataBarDraw", CurrentDataBarDraw},   {"getDataNetDraw", CurrentDataNetDraw},
      {"getDataItemingBar", CurrentDataItemingBar}, {"getDataItemingNet", CurrentDataItemingNet},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exportName);
    // The first call succeeds and the second, after hiding, does not, so the accessors must look
    // their procedure up again at each call instead of keeping it.
    EXPECT_NE(c.access(), nullptr);
    cadhost::win::hideExport(settings_module::kFileName, c.exportName);
    EXPECT_EQ(c.access(), nullptr);
  }
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(SettingsAccessTest, ConcreteStandardIsTheModulesOrZero) {
  // A nonzero code tells the module's answer apart from the zero given without the procedure.
  standIn.setConcreteStandard(3);
  EXPECT_EQ(ConcreteStandard(), 3);
  cadhost::win::hideExport(settings_module::kFileName, "getConcreteStandard");
  EXPECT_EQ(ConcreteStandard(), 0);
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(SettingsAccessTest, MaxBarLengthAsksUnderTheCurrentStandard) {
  testing_support::LoadedModule concrete(concrete_module::kFileName);
  ASSERT_TRUE(concrete);
  // Empties the log so that entry 0 below is the call made by MaxBarLength.
  concrete.procedure<void()>("StandInClearCalls")();
  standIn.setConcreteStandard(2);
  EXPECT_EQ(MaxBarLength(12), 12.0);
  ASSERT_EQ(concrete.procedure<int()>("StandInCallCount")(), 1);
  // The current standard, 2, is passed ahead of the caller's value.
  EXPECT_STREQ(concrete.procedure<const wchar_t*(int)>("StandInCall")(0), L"ReadMaxLength(2, 12.000000)");
}

TEST_F(SettingsAccessTest, MaxBarLengthIsZeroWithoutReadMaxLength) {
  cadhost::win::hideExport(concrete_module::kFileName, "ReadMaxLength");
  EXPECT_EQ(MaxBarLength(12), 0.0);
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(SettingsAccessTest, MaxBarLengthIsZeroWithoutTheConcreteModule) {
  // Hiding works only before the module is first loaded, and an earlier test in this process may
  // have loaded it.
  EXPECT_IN_FRESH_PROCESS({
    cadhost::win::hideModule(concrete_module::kFileName);
    EXPECT_EQ(MaxBarLength(12), 0.0);
    EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
  });
}

}  // namespace
