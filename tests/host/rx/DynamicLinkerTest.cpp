// The dynamic linker with the fixture applications of the application folder: loading by
// bare name (".arx", then ".dbx"), the init and unload messages, repeats, nested loads from
// an entry point, missing and hidden modules, modules without or refusing an entry point.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace {

// Loads small fixture modules through acrxDynamicLinker and checks the outcome from three sides:
// the linker's own lists and call records, the module reference counts of the Windows layer, and
// messages the fixtures report to observe(). Loading RxFixtureApp makes it request
// RxFixtureCompanion from its entry point, so one load normally yields two recorded calls. An
// observer can be set only once a module is loaded, so init is checked through the exported
// counter and unload through gMessages. Linker state is shared by the tests and is cleared after
// each one.
constexpr int kAppTag = 1;        // RxFixtureApp.arx, asks for RxFixtureCompanion at init
constexpr int kCompanionTag = 2;  // RxFixtureCompanion.dbx

using Message = std::tuple<int, int, void*>;  // fixture tag, message, app id
std::vector<Message> gMessages;
// A plain function, because the modules take a bare function pointer that can carry no context;
// hence the global vector.
void observe(int tag, int message, void* appId) { gMessages.emplace_back(tag, message, appId); }

using SetObserver = void (*)(void (*)(int, int, void*));
using InitCount = int (*)();

// Nothing checks the cast, so Function must match the real signature of the export. Looking up the
// handle takes no reference, which is why the reference count below stays at 1.
template <typename Function>
Function exportOf(const wchar_t* module, const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(GetModuleHandleW(module), name));
}

// Call it after the module is loaded. A failed assertion leaves only this helper, not the test
// that called it.
void watch(const wchar_t* module) {
  auto setObserver = exportOf<SetObserver>(module, "fixtureSetObserver");
  ASSERT_NE(setObserver, nullptr);
  setObserver(&observe);
}

class DynamicLinker : public ::testing::Test {
 protected:
  // Modules still watched at TearDown send their unload messages into gMessages, so it is emptied
  // here, before the next test.
  void SetUp() override { gMessages.clear(); }
  // Unloading comes first, so that whatever it records is cleared by the calls after it.
  void TearDown() override {
    cadhost::rx::unloadAllApps();
    cadhost::rx::clearLinkerRecords();
    cadhost::win::resetScriptsAndRecords();
  }
  bool load(const wchar_t* name, bool printit = true) {
    return acrxDynamicLinker->loadApp(name, AcadApp::kOnLoadRequest, printit, /*asCmd=*/false);
  }
};

TEST_F(DynamicLinker, LoadsByBareNameAndSendsInitWithTheModuleAsAppId) {
  ASSERT_TRUE(load(L"RxFixtureApp"));

  const HMODULE app = GetModuleHandleW(L"RxFixtureApp.arx");
  const HMODULE companion = GetModuleHandleW(L"RxFixtureCompanion.dbx");
  ASSERT_NE(app, nullptr);
  ASSERT_NE(companion, nullptr);
  EXPECT_EQ(exportOf<InitCount>(L"RxFixtureApp.arx", "fixtureInitCount")(), 1);
  EXPECT_EQ(exportOf<void* (*)()>(L"RxFixtureApp.arx", "fixtureAppId")(), static_cast<void*>(app));
  // The companion's init finished first, so it is first in load order.
  EXPECT_EQ(acrxDynamicLinker->loadedApplications(),
            (std::vector<std::wstring>{L"RxFixtureCompanion.dbx", L"RxFixtureApp.arx"}));
  // The app declares itself MDI-aware before it asks for its companion.
  EXPECT_EQ(cadhost::rx::mdiAwareApps(), (std::vector<void*>{app, companion}));

  // Calls are recorded in the order they begin, so the app precedes its companion, the reverse of
  // the load order above. The app's result is filled in only after the nested load has returned.
  const auto& calls = cadhost::rx::loadAppCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].name, L"RxFixtureApp");
  EXPECT_EQ(calls[1].name, L"RxFixtureCompanion");
  for (const auto& call : calls) {
    EXPECT_EQ(call.reason, AcadApp::kOnLoadRequest);
    EXPECT_TRUE(call.printit);
    EXPECT_TRUE(call.result);
  }
  EXPECT_TRUE(cadhost::rx::linkerMessages().empty());
}

TEST_F(DynamicLinker, RepeatedLoadAnswersTrueWithoutASecondInit) {
  ASSERT_TRUE(load(L"RxFixtureApp"));
  watch(L"RxFixtureApp.arx");
  // Bare name, different case and exact file name must all lead to the module already loaded.
  for (const wchar_t* name : {L"RxFixtureApp", L"rxfixtureapp.ARX", L"RxFixtureApp.arx"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(load(name));
  }
  EXPECT_TRUE(gMessages.empty());
  EXPECT_EQ(exportOf<InitCount>(L"RxFixtureApp.arx", "fixtureInitCount")(), 1);
  EXPECT_EQ(cadhost::win::moduleRefCount(L"RxFixtureApp.arx"), 1);
  // Two calls come from the first load (app and companion) and three from the loop. Repeats are
  // recorded too, but without a new init they request no companion again.
  EXPECT_EQ(cadhost::rx::loadAppCalls().size(), 5u);
}

TEST_F(DynamicLinker, UnloadSendsTheUnloadMessageFreesTheModuleAndKeepsTheCompanion) {
  ASSERT_TRUE(load(L"RxFixtureApp"));
  // Fetched before unloading, because afterwards the handle lookup gives null.
  void* const appId = GetModuleHandleW(L"RxFixtureApp.arx");
  watch(L"RxFixtureApp.arx");

  EXPECT_TRUE(acrxDynamicLinker->unloadApp(L"RxFixtureApp"));
  EXPECT_EQ(gMessages, (std::vector<Message>{{kAppTag, AcRx::kUnloadAppMsg, appId}}));
  EXPECT_EQ(GetModuleHandleW(L"RxFixtureApp.arx"), nullptr);
  EXPECT_FALSE(acrxDynamicLinker->isApplicationLoaded(L"RxFixtureApp"));
  EXPECT_TRUE(acrxDynamicLinker->isApplicationLoaded(L"RxFixtureCompanion"));
  EXPECT_FALSE(acrxDynamicLinker->unloadApp(L"RxFixtureApp"));
}

TEST_F(DynamicLinker, UnloadAllAppsGoesInReverseLoadOrder) {
  ASSERT_TRUE(load(L"RxFixtureApp"));
  const HMODULE app = GetModuleHandleW(L"RxFixtureApp.arx");
  const HMODULE companion = GetModuleHandleW(L"RxFixtureCompanion.dbx");
  watch(L"RxFixtureApp.arx");
  watch(L"RxFixtureCompanion.dbx");

  cadhost::rx::unloadAllApps();
  // The companion finished loading first, so the reverse order unloads the app before the
  // companion it asked for.
  EXPECT_EQ(gMessages, (std::vector<Message>{{kAppTag, AcRx::kUnloadAppMsg, app},
                                             {kCompanionTag, AcRx::kUnloadAppMsg, companion}}));
  EXPECT_TRUE(acrxDynamicLinker->loadedApplications().empty());
  EXPECT_TRUE(cadhost::win::loadedModuleNames().empty());
}

TEST_F(DynamicLinker, MissingModulePrintsTheHostMessageWhenAskedAndAnswersFalse) {
  EXPECT_FALSE(load(L"RxNoSuchApp", /*printit=*/false));
  EXPECT_TRUE(cadhost::rx::linkerMessages().empty());

  EXPECT_FALSE(load(L"RxNoSuchApp", /*printit=*/true));
  ASSERT_EQ(cadhost::rx::linkerMessages().size(), 1u);
  EXPECT_NE(cadhost::rx::linkerMessages()[0].find(L"RxNoSuchApp"), std::wstring::npos);

  // Both attempts are recorded; printit governs only the message.
  ASSERT_EQ(cadhost::rx::loadAppCalls().size(), 2u);
  EXPECT_FALSE(cadhost::rx::loadAppCalls()[0].printit);
  EXPECT_FALSE(cadhost::rx::loadAppCalls()[1].result);
}

TEST_F(DynamicLinker, HiddenCompanionBehavesAsMissingAndTheAppStillLoads) {
  cadhost::win::hideModule(L"RxFixtureCompanion.dbx");
  ASSERT_TRUE(load(L"RxFixtureApp"));

  EXPECT_EQ(acrxDynamicLinker->loadedApplications(), (std::vector<std::wstring>{L"RxFixtureApp.arx"}));
  const auto& calls = cadhost::rx::loadAppCalls();
  // The nested request fails and prints the one message, while the outer load succeeds: a missing
  // companion does not make the app refuse its init.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].result);
  EXPECT_FALSE(calls[1].result);
  ASSERT_EQ(cadhost::rx::linkerMessages().size(), 1u);
  EXPECT_NE(cadhost::rx::linkerMessages()[0].find(L"RxFixtureCompanion"), std::wstring::npos);
}

TEST_F(DynamicLinker, ModuleWithoutEntryPointOrRefusingInitIsNotKept) {
  for (const wchar_t* file : {L"WinFixture.dll", L"RxFixtureRefuses.arx"}) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(load(file));
    // A count of 0 shows that the module was released again after the failure, not merely left off
    // the application list.
    EXPECT_EQ(cadhost::win::moduleRefCount(file), 0);
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLoaded(file));
  }
  EXPECT_EQ(cadhost::rx::linkerMessages().size(), 2u);
}

TEST_F(DynamicLinker, HiddenEntryPointMakesTheAppUnloadable) {
  // The file itself can still be found; only its entry point is hidden, so the load fails at a
  // later step than for a missing module.
  cadhost::win::hideExport(L"RxFixtureCompanion.dbx", "acrxEntryPoint");
  EXPECT_FALSE(load(L"RxFixtureCompanion"));
  EXPECT_EQ(cadhost::win::moduleRefCount(L"RxFixtureCompanion.dbx"), 0);
}

TEST_F(DynamicLinker, NamesWithAFolderAreRefused) {
  // The same file loads by bare name in the tests above, so it is the folder part that is refused.
  EXPECT_FALSE(load(L"./RxFixtureApp.arx"));
  EXPECT_FALSE(load(L""));
  EXPECT_TRUE(acrxDynamicLinker->loadedApplications().empty());
}

}  // namespace
