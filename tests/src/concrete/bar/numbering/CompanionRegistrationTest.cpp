// The companion application MoRcBarDefinition registers both list classes when it loads and
// deletes them, the yard class first, when it unloads.
#include <gtest/gtest.h>

#include "NumberingFixture.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"

namespace {

TEST(CompanionRegistration, TheBarDefinitionCompanionRegistersTheLists) {
  cadhost::rx::unloadAllApps();
  ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoShDrawingSetting", AcadApp::kOnLoadRequest, /*printit=*/false));
  ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoRcBarDefinition", AcadApp::kOnLoadRequest, /*printit=*/false));
  const AcRxClass* plain = acrxFindClass(L"MoRcBarItemsDef");
  const AcRxClass* yard = acrxFindClass(L"MoRcBarYardItemsDef");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(yard, nullptr);
  EXPECT_EQ(MoRcBarItemsDef::desc(), plain);
  ASSERT_NE(plain->myParent(), nullptr);
  EXPECT_STREQ(plain->myParent()->name(), L"MoRcObject");
  EXPECT_EQ(yard->myParent(), plain);

  cadhost::rx::unloadAllApps();
  EXPECT_EQ(acrxFindClass(L"MoRcBarItemsDef"), nullptr);
  EXPECT_EQ(acrxFindClass(L"MoRcBarYardItemsDef"), nullptr);
  EXPECT_EQ(MoRcBarItemsDef::gpDesc, nullptr);
  numbering_test::registerClasses();  // for the tests that follow in this process
}

}  // namespace
