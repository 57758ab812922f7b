// The module cache: one entry per name without regard to case, failed loads remembered and
// retried in place, modules released with the cache.
#include <gtest/gtest.h>

#include "common/modules/DllArray.h"
#include "win/WinHost.h"

namespace {

// Companion modules that are always built into the application folder.
constexpr const wchar_t* kModule = L"MoRcCutView.arx";
constexpr const wchar_t* kOtherModule = L"MoRcFormwork.arx";

class DllArrayTest : public ::testing::Test {
 protected:
  void TearDown() override { cadhost::win::resetScriptsAndRecords(); }
};

TEST_F(DllArrayTest, NameComparedWithoutCaseLoadsOnce) {
  {
    DllArray cache;
    HMODULE module = cache.get(kModule);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(cache.get(L"morccutview.ARX"), module);
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cadhost::win::moduleRefCount(kModule), 1);
  }
  // The cache released its module when it was destroyed.
  EXPECT_EQ(cadhost::win::moduleRefCount(kModule), 0);
}

TEST_F(DllArrayTest, FailedLoadIsRememberedAndRetriedInPlace) {
  for (bool failingEntryFirst : {true, false}) {
    DllArray cache;
    if (!failingEntryFirst) {
      ASSERT_NE(cache.get(kOtherModule), nullptr);
    }
    cadhost::win::hideModule(kModule);
    EXPECT_EQ(cache.get(kModule), nullptr);
    const int entries = cache.count();
    EXPECT_EQ(cache.get(L"MORCCUTVIEW.arx"), nullptr);
    EXPECT_EQ(cache.count(), entries);

    cadhost::win::unhideModule(kModule);
    cadhost::win::clearLoadAttempts();
    HMODULE module = cache.get(L"morccutview.arx");
    EXPECT_NE(module, nullptr);
    EXPECT_EQ(cache.count(), entries);  // never two entries for one name
    EXPECT_EQ(cadhost::win::loadAttempts().size(), 1u);
    EXPECT_EQ(cache.get(kModule), module);
    EXPECT_EQ(cadhost::win::loadAttempts().size(), 1u);
  }
}

TEST_F(DllArrayTest, MissingLibraryAnswersNullEveryTime) {
  DllArray cache;
  cadhost::win::clearLoadAttempts();
  EXPECT_EQ(cache.get(L"NoSuchModule.dll"), nullptr);
  EXPECT_EQ(cache.get(L"nosuchmodule.DLL"), nullptr);
  EXPECT_EQ(cache.count(), 1);
  EXPECT_EQ(cadhost::win::loadAttempts().size(), 2u);
  EXPECT_EQ(cache.get(nullptr), nullptr);
}

TEST_F(DllArrayTest, ProcessWideCacheBehindLoadModuleCached) {
  HMODULE module = LoadModuleCached(kOtherModule);
  ASSERT_NE(module, nullptr);
  const int entries = ProcessModuleCache().count();
  EXPECT_EQ(LoadModuleCached(L"MORCFORMWORK.ARX"), module);
  EXPECT_EQ(ProcessModuleCache().count(), entries);
  EXPECT_GE(cadhost::win::moduleRefCount(kOtherModule), 1);
}

}  // namespace
