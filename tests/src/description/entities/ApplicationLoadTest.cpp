// Loading and unloading the application: the companions it asks for, the nine classes it
// registers with their arguments, the registration rule on a repeated start, and the order
// in which unloading deletes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "description/entities/MoShBarDescription.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/ClassEvents.h"
#include "rx/HostLinker.h"
#include "support/HostAbortCatcher.h"
#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace {

using testing_support::HostAbortCatcher;
using testing_support::HostAborted;
using testing_support::LoadedModule;

// The module's file name, for reaching its entry point directly. The linker calls in these tests
// use the name without the extension.
constexpr const wchar_t* kApplication = L"MoShDescription.arx";
// The order matters: the load test compares the recorded requests with this list element by
// element.
const std::vector<std::wstring> kCompanions = {L"MoShDrawingSetting", L"MoRcFormwork", L"MoRcBarDefinition",
                                               L"MoRcCutView"};

// One expected registration. For abstract rows the maintenance number is not compared, and the
// application name and proxy flags are expected to be empty and 0.
struct ClassRow {
  const wchar_t* name;
  const wchar_t* parent;
  bool abstract;
  int maintenance;
  const wchar_t* dxfName;
};

// The registration table, in registration order.
const ClassRow kClassTable[] = {
    {L"MoShDescription", L"MoShEntity", true, 0, L""},
    {L"MoShBarDescription", L"MoShDescription", false, 7, L"MOSHBARDESCRIPTION"},
    {L"MoShBarArcDescription", L"MoShBarDescription", false, 7, L"MOSHBARARCDESCRIPTION"},
    {L"MoShBarSideDescription", L"MoShBarDescription", false, 2, L"MOSHBARSIDEDESCRIPTION"},
    {L"MoShBarLineDescription", L"MoShBarDescription", false, 3, L"MOSHBARLINEDESCRIPTION"},
    {L"MoShBarDescriptionPlain", L"MoShBarDescription", false, 7, L"MOSHBARDESCRIPTIONPLAIN"},
    {L"MoShDimension", L"MoShEntity", true, 0, L""},
    {L"MoShBarRowDimension", L"MoShDimension", false, 12, L"MOSHBARROWDIMENSION"},
    {L"MoShBarArcDimension", L"MoShBarRowDimension", false, 3, L"MOSHBARARCDIMENSION"},
};

// Filters the host's event log by kind and keeps its order and any repeats, so a comparison with
// the result checks sequence and count as well as names.
std::vector<std::wstring> classEventNames(cadhost::rx::ClassEvent kind) {
  std::vector<std::wstring> names;
  for (const auto& record : cadhost::rx::classEvents()) {
    if (record.event == kind) names.push_back(record.className);
  }
  return names;
}

// The class dictionary, the linker and the event log belong to the process, not to a test, so the
// fixture brings them to a known state before and after each one.
class ApplicationLoadTest : public ::testing::Test {
 protected:
  // Unloading must come before the logs are cleared: it deletes classes itself, and those events
  // would otherwise show up in the test's own record.
  void SetUp() override {
    // Whatever ran before in this process may have left the application loaded.
    cadhost::rx::unloadAllApps();
    cadhost::win::resetScriptsAndRecords();
    cadhost::rx::clearLinkerRecords();
    cadhost::rx::clearClassEvents();
  }
  void TearDown() override {
    cadhost::rx::unloadAllApps();
    cadhost::win::resetScriptsAndRecords();
  }
  static bool loadApplication() {
    return acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/true);
  }
  // Calls the module's entry point directly instead of going through the linker. That lets a test
  // send a second start message to an application already loaded, or start it and read its return
  // code.
  static AcRx::AppRetCode sendToApplication(AcRx::AppMsgCode message) {
    LoadedModule module(kApplication);
    auto* entry = module.procedure<AcRxEntryPointFunc>("acrxEntryPoint");
    return entry(message, module.handle());
  }
};

TEST_F(ApplicationLoadTest, RegistersTheNineClassesWithTheirArguments) {
  ASSERT_TRUE(loadApplication());
  for (const ClassRow& row : kClassTable) {
    SCOPED_TRACE(row.name);
    AcRxClass* cls = acrxFindClass(row.name);
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->parentName(), row.parent);
    // parentName is only the stored name, whereas myParent is the resolved class and stays null if
    // the parent was never registered. The check is fatal because the next line dereferences it.
    ASSERT_NE(cls->myParent(), nullptr) << "parent resolved once the companions registered it";
    EXPECT_STREQ(cls->myParent()->name(), row.parent);
    EXPECT_EQ(cls->isAbstractForm(), row.abstract);
    EXPECT_STREQ(cls->dxfName(), row.dxfName);
    // Starts at -1, which no row of the table holds, so an output that was never written cannot
    // match.
    int maintenance = -1;
    if (row.abstract) {
      EXPECT_EQ(cls->proxyFlags(), 0);
      EXPECT_STREQ(cls->appName(), L"");
      EXPECT_EQ(cls->create(), nullptr);
    } else {
      EXPECT_EQ(cls->dwgVersion(maintenance), 23);
      EXPECT_EQ(maintenance, row.maintenance);
      EXPECT_EQ(cls->proxyFlags(), 1);
      EXPECT_STREQ(cls->appName(), row.name);
      // create hands over a new object that the test owns and deletes below.
      AcRxObject* instance = cls->create();
      ASSERT_NE(instance, nullptr);
      EXPECT_EQ(instance->isA(), cls);
      EXPECT_TRUE(instance->isKindOf(acrxFindClass(L"MoShEntity")));
      delete instance;
    }
  }
  // Parents first.
  std::vector<std::wstring> expectedOrder;
  for (const ClassRow& row : kClassTable) expectedOrder.push_back(row.name);
  std::vector<std::wstring> registered = classEventNames(cadhost::rx::ClassEvent::kRegistered);
  // The companions register MoShEntity and the product line's outline geometry (MoRcFormwork).
  const std::vector<std::wstring> companionClasses = {L"MoShEntity", L"MoShLine", L"MoShArc", L"MoShCircle",
                                                      L"MoShEllipse", L"MoShPolyline"};
  // Loading also logs what the companions register. Names that do not begin with MoSh are dropped
  // (rfind from position 0 can match only at the start), then the companions' own MoSh classes.
  // What is left keeps its order, so an extra, missing or repeated class fails the comparison.
  std::erase_if(registered, [&companionClasses](const std::wstring& name) {
    return name.rfind(L"MoSh", 0) != 0 ||
           std::find(companionClasses.begin(), companionClasses.end(), name) != companionClasses.end();
  });
  EXPECT_EQ(registered, expectedOrder);
}

TEST_F(ApplicationLoadTest, AsksForTheCompanionsInOrderAndDeclaresItselfMdiAware) {
  ASSERT_TRUE(loadApplication());
  std::vector<std::wstring> asked;
  for (const auto& call : cadhost::rx::loadAppCalls()) {
    // The log also holds the test's own request for the application, which is not a companion.
    if (call.name == L"MoShDescription") continue;
    asked.push_back(call.name);
    EXPECT_EQ(call.reason, AcadApp::kOnLoadRequest);
    EXPECT_TRUE(call.printit);
  }
  EXPECT_EQ(asked, kCompanions);
  EXPECT_FALSE(cadhost::rx::mdiAwareApps().empty());
}

TEST_F(ApplicationLoadTest, SecondStartLeavesTheClassesAlone) {
  ASSERT_TRUE(loadApplication());
  AcRxClass* before = acrxFindClass(L"MoShBarArcDimension");
  // Cleared after the first load so that the checks below see only what the second start does.
  cadhost::rx::clearClassEvents();

  EXPECT_EQ(sendToApplication(AcRx::kInitAppMsg), AcRx::kRetOK);

  EXPECT_TRUE(classEventNames(cadhost::rx::ClassEvent::kRegistered).empty());
  EXPECT_TRUE(classEventNames(cadhost::rx::ClassEvent::kDeleted).empty());
  // The same pointer, not just the same name: the class was neither replaced nor registered anew.
  EXPECT_EQ(acrxFindClass(L"MoShBarArcDimension"), before);
}

// A start accepts a class already present only if it is its own; a stranger under the same name
// aborts the host instead of being used.
TEST_F(ApplicationLoadTest, ForeignClassUnderOneOfTheNamesEndsTheHost) {
  ASSERT_TRUE(loadApplication());
  // Another class takes the name of a registered one.
  AcRxObject* original = acrxClassDictionary->remove(L"MoShBarSideDescription");
  AcRxClass* foreign = newAcRxClass(L"MoShBarSideDescription", L"AcDbEntity");

  {
    // The catcher turns the host's abort into an exception for this block only.
    HostAbortCatcher catcher;
    try {
      sendToApplication(AcRx::kInitAppMsg);
      // A non-fatal failure, so the dictionary is still repaired below.
      ADD_FAILURE() << "the start-up went on past a class mismatch";
    } catch (const HostAborted& aborted) {
      EXPECT_EQ(aborted.message, L"Class mismatch");
    }
  }

  // The foreign class goes first to free the name, then the original returns, so that the unload
  // in TearDown finds the classes as the load left them.
  deleteAcRxClass(foreign);
  acrxClassDictionary->atPut(L"MoShBarSideDescription", original);
}

TEST_F(ApplicationLoadTest, StartsWithoutAnyCompanion) {
  for (const std::wstring& name : kCompanions) cadhost::win::hideModule(name + L".arx");

  // Sent to the entry point so that the return code itself can be checked: the start succeeds
  // although all four companions are hidden.
  EXPECT_EQ(sendToApplication(AcRx::kInitAppMsg), AcRx::kRetOK);

  EXPECT_EQ(cadhost::rx::linkerMessages().size(), kCompanions.size()) << "the linker reports each missing companion";
  AcRxClass* description = acrxFindClass(L"MoShDescription");
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->myParent(), nullptr) << "its parent was never registered";
  // An unresolved parent does not stop the classes further down from being registered.
  EXPECT_NE(acrxFindClass(L"MoShBarArcDescription"), nullptr);
  EXPECT_EQ(sendToApplication(AcRx::kUnloadAppMsg), AcRx::kRetOK);
  // Looked up again by name, because the unload deleted the class that the earlier pointer refers
  // to.
  EXPECT_EQ(acrxFindClass(L"MoShDescription"), nullptr);
}

TEST_F(ApplicationLoadTest, UnloadDeletesTheClassesChildrenFirstAndKeepsTheCompanions) {
  ASSERT_TRUE(loadApplication());
  cadhost::rx::clearClassEvents();

  ASSERT_TRUE(acrxDynamicLinker->unloadApp(L"MoShDescription"));

  // Not the exact reverse of the registration table: the side description goes before the line
  // description, though it was also registered before it. These two are siblings, so the rule that
  // children go before their parent still holds.
  const std::vector<std::wstring> expected = {
      L"MoShBarArcDimension",   L"MoShBarRowDimension",     L"MoShDimension",
      L"MoShBarDescriptionPlain", L"MoShBarSideDescription", L"MoShBarLineDescription",
      L"MoShBarArcDescription", L"MoShBarDescription",      L"MoShDescription"};
  EXPECT_EQ(classEventNames(cadhost::rx::ClassEvent::kDeleted), expected);
  for (const std::wstring& name : expected) EXPECT_EQ(acrxFindClass(name.c_str()), nullptr) << name;
  for (const std::wstring& name : kCompanions) EXPECT_TRUE(acrxDynamicLinker->isApplicationLoaded(name.c_str())) << name;
  EXPECT_NE(acrxFindClass(L"MoShEntity"), nullptr);
}

TEST_F(ApplicationLoadTest, LoadAfterUnloadRegistersAfresh) {
  ASSERT_TRUE(loadApplication());
  ASSERT_TRUE(acrxDynamicLinker->unloadApp(L"MoShDescription"));
  ASSERT_TRUE(loadApplication());

  AcRxClass* registered = acrxFindClass(L"MoShBarDescription");
  ASSERT_NE(registered, nullptr);
  // desc() must follow the new registration; a class pointer kept from the first load would refer
  // to a deleted class.
  EXPECT_EQ(MoShBarDescription::desc(), registered);
}

TEST_F(ApplicationLoadTest, OtherMessagesChangeNothing) {
  ASSERT_TRUE(loadApplication());
  cadhost::rx::clearClassEvents();
  for (AcRx::AppMsgCode message : {AcRx::kLoadDwgMsg, AcRx::kUnloadDwgMsg, AcRx::kQuitMsg, AcRx::kNullMsg}) {
    EXPECT_EQ(sendToApplication(message), AcRx::kRetOK);
  }
  // The whole log is checked, not one kind of event. Even the quit message leaves the classes in
  // place; deleting them is left to the unload message.
  EXPECT_TRUE(cadhost::rx::classEvents().empty());
}

}  // namespace
