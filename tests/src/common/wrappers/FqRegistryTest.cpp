// FqRegistry: binding of the registry module all or nothing, the report of what is missing,
// release of the module, and the guarded calls of an unbound wrapper.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "WrappersTestSupport.h"
#include "common/wrappers/FqRegistry.h"

namespace {

using wrappers_testing::StandIn;

using wrappers_testing::kRegistry;

int boundCount(const FqRegistry& registry) {
  RegistryProcedureTable table = registry.procedures();
  int bound = 0;
  table.forEachSlot([&](const char*, auto* slot) { bound += slot != nullptr ? 1 : 0; });
  return bound;
}

class FqRegistryTest : public wrappers_testing::HostRecordsTest {
 protected:
  StandIn registry_{kRegistry};
  wrappers_testing::TemporaryConfigFolder folder_;
};

TEST_F(FqRegistryTest, NullFileNameBindsNothing) {
  // Drops attempts recorded before this point, so the empty list below speaks for the wrapper
  // alone.
  cadhost::win::clearLoadAttempts();
  FqRegistry registry(3, nullptr);
  EXPECT_FALSE(registry.isBound());
  EXPECT_EQ(registry.module(), nullptr);
  // The 3 passed in is not kept when nothing is bound.
  EXPECT_EQ(registry.type(), 0);
  EXPECT_EQ(boundCount(registry), 0);
  EXPECT_EQ(registry.open(L"Description", L"Auto desc"), 0);
  EXPECT_TRUE(cadhost::win::loadAttempts().empty());
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(FqRegistryTest, MissingModuleIsReportedByFileName) {
  cadhost::win::hideModule(kRegistry);
  FqRegistry registry(0, kRegistry);
  expectOneUnableToFind(kRegistry);
  EXPECT_FALSE(registry.isBound());
  EXPECT_EQ(registry.module(), nullptr);
  EXPECT_EQ(registry.open(L"MoRcBarSummary", L"SchemeCutParam"), 0);
}

// The first missing procedure is named; the wrapper ends with nothing bound, not even the
// procedures found before it, and the module is released.
TEST_F(FqRegistryTest, MissingProcedureLeavesNothingBound) {
  for (const char* missing : {"SetFqKey", "OpenKey", "FQDeleteKey"}) {
    SCOPED_TRACE(missing);
    // Makes the procedure hidden in the previous round available again and empties the message
    // list, so each round reports one name.
    cadhost::win::resetScriptsAndRecords();
    cadhost::win::hideExport(kRegistry, missing);
    const int heldBefore = cadhost::win::moduleRefCount(kRegistry);
    {
      FqRegistry registry(4, kRegistry);
      expectOneUnableToFind(std::wstring(missing, missing + std::strlen(missing)));
      EXPECT_FALSE(registry.isBound());
      EXPECT_EQ(registry.module(), nullptr);
      EXPECT_EQ(registry.type(), 0);
      EXPECT_EQ(boundCount(registry), 0);
      // Read while the wrapper is still alive: the reference is returned by the failed constructor
      // and does not wait for the destructor.
      EXPECT_EQ(cadhost::win::moduleRefCount(kRegistry), heldBefore);
      registry_.clearCalls();
      EXPECT_EQ(registry.open(L"Description", L"Manual desc"), 0);
      EXPECT_TRUE(registry_.calls().empty());
    }
    // Counted again after the guarded open and the destructor, neither of which may add a message.
    EXPECT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
  }
}

TEST_F(FqRegistryTest, AllPresentBindsEveryProcedureAndReleasesTheModule) {
  const int heldBefore = cadhost::win::moduleRefCount(kRegistry);
  {
    FqRegistry registry(7, kRegistry);
    EXPECT_TRUE(registry.isBound());
    EXPECT_EQ(boundCount(registry), 22);
    EXPECT_EQ(registry.type(), 7);
    EXPECT_EQ(cadhost::win::moduleRefCount(kRegistry), heldBefore + 1);

    // Cleared after construction, so the list below shows that open itself sends the type, 7,
    // ahead of the key.
    registry_.clearCalls();
    EXPECT_GT(registry.open(L"Description", L"Row description"), 0);
    EXPECT_TRUE(registry.close());
    EXPECT_EQ(registry_.calls(),
              (std::vector<std::wstring>{L"SetFqType(7)", L"OpenFqKey(Description, Row description)", L"CloseFqKey()"}));
  }
  // The inner block has ended, so the destructor has released the reference it held.
  EXPECT_EQ(cadhost::win::moduleRefCount(kRegistry), heldBefore);
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(FqRegistryTest, UnboundWrapperAnswersFalseAndLeavesBuffersAlone) {
  cadhost::win::hideModule(kRegistry);
  FqRegistry registry(0, kRegistry);
  // Recognisable starting values: a guarded getter that wrote anything, even a zero, would change
  // them.
  wchar_t text[8] = L"kept";
  DWORD number = 42;
  unsigned char bytes[4] = {1, 2, 3, 4};
  EXPECT_FALSE(registry.getString(L"Mask", text, 8));
  EXPECT_FALSE(registry.getDword(L"Recline", &number));
  EXPECT_FALSE(registry.getBinary(L"WinPos", bytes, 4));
  EXPECT_FALSE(registry.setString(L"Mask", L"x"));
  EXPECT_FALSE(registry.setDword(L"Recline", 1));
  EXPECT_FALSE(registry.setBinary(L"WinPos", bytes, 4));
  EXPECT_FALSE(registry.close());
  EXPECT_STREQ(text, L"kept");
  EXPECT_EQ(number, 42u);
  EXPECT_EQ(bytes[3], 4);
}

}  // namespace
