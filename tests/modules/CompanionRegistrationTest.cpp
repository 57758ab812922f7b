// The companion applications register the neighbour classes of the bar definition with their
// registration values, and delete them, children first, when they are unloaded.
#include <gtest/gtest.h>

#include <string>

#include "support/ConcreteDrawing.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"

namespace {

// Checks the runtime classes that the companion applications register, driven by a table with one
// row per class. The parameterized suite runs two tests on each row: one looks the class up by
// name and compares its values and a created object, the other unloads the owning application and
// loads it again. The class registry is shared by the tests, so a test that unloads an application
// must restore it before it ends. A last, separate test ties the static descriptors to the
// registry entries and to their base classes.
struct Registration {
  const wchar_t* name;
  const wchar_t* parent;
  const wchar_t* dxfName;
  int maintenanceVersion;
  int proxyFlags;
  // Name passed to unloadApp. Several rows share one companion, so unloading for one row also
  // affects the classes of the others.
  const wchar_t* companion;
  int dwgVersion = 23;
  const wchar_t* appName = nullptr;  // null: the class name
};

// A new row adds two tests. Rows that stop after the companion take the defaults, version 23 and
// the class name as application name; MoShPolyline gives only the version, 1.
constexpr Registration kRegistrations[] = {
    {L"MoRcBarReference", L"MoRcEntity", L"MORCBARREFERENCE", 1, 125, L"MoRcBarDefinition"},
    {L"MoRcBarRowReference", L"MoRcBarReference", L"MORCBARROWREFERENCE", 2, 125, L"MoRcBarDefinition"},
    {L"MoRcCutView", L"MoRcEntity", L"MORCCUTVIEW", 5, 125, L"MoRcCutView"},
    {L"MoRcBarCut", L"MoRcEntity", L"MORCBARCUT", 5, 125, L"MoRcCutView"},
    {L"MoRcBarRowCut", L"MoRcBarCut", L"MORCBARROWCUT", 0, 125, L"MoRcCutView"},
    {L"MoRcBarCutRing", L"MoRcBarCut", L"MORCBARCUTRING", 0, 125, L"MoRcCutView"},
    {L"MoRcCutViewMark", L"MoRcEntity", L"MORCCUTVIEWMARK", 1, 125, L"MoRcCutView"},
    {L"MoRcCutViewScale", L"AcDbText", L"MORCCUTVIEWSCALE", 0, 125, L"MoRcCutView"},
    {L"MoRcFormwork", L"MoRcEntity", L"MORCFORMWORK", 2, 125, L"MoRcFormwork"},
    {L"MoRcOwner", L"MoRcEntity", L"MORCOWNER", 0, 125, L"MoRcFormwork"},
    {L"MoRcFormworkCut", L"MoRcOwner", L"MORCFORMWORKCUT", 0, 125, L"MoRcFormwork"},
    {L"MoRcBarSummary", L"MoRcEntity", L"MORCBARSUMMARY", 0, 125, L"MoRcBarSummary"},
    {L"MoShPolyline", L"AcDbPolyline", L"MOSHPOLYLINE", 0, 125, L"MoRcFormwork", 1},
    {L"FQStringArray", L"MoRcObject", L"FQSTRINGARRAY", 0, 125, L"MoRcFormwork", 1, L"M_STRINGARRAY_NAME"},
    {L"MoShLine", L"MoShEntity", L"MOSHLINE", 1, 125, L"MoRcFormwork"},
    {L"MoShArc", L"MoShEntity", L"MOSHARC", 1, 125, L"MoRcFormwork"},
    {L"MoShCircle", L"MoShEntity", L"MOSHCIRCLE", 1, 125, L"MoRcFormwork"},
    {L"MoShEllipse", L"MoShEntity", L"MOSHELLIPSE", 2, 125, L"MoRcFormwork"},
};

class CompanionRegistration : public ::testing::TestWithParam<Registration> {
 protected:
  // Runs once before the suite's first test, not once per row, which is why the unloading test has
  // to load again itself.
  static void SetUpTestSuite() { concrete_test::LoadConcreteApplications(); }
};

TEST_P(CompanionRegistration, ClassCarriesItsValuesAndMakesItsObjects) {
  const Registration& expected = GetParam();
  const AcRxClass* registered = acrxFindClass(expected.name);
  ASSERT_NE(registered, nullptr);
  ASSERT_NE(registered->myParent(), nullptr);
  EXPECT_STREQ(registered->myParent()->name(), expected.parent);
  EXPECT_STREQ(registered->dxfName(), expected.dxfName);
  EXPECT_STREQ(registered->appName(), expected.appName != nullptr ? expected.appName : expected.name);
  // No row expects -1, so a call that leaves the argument unwritten fails the comparison below.
  int maintenance = -1;
  EXPECT_EQ(registered->dwgVersion(maintenance), expected.dwgVersion);
  EXPECT_EQ(maintenance, expected.maintenanceVersion);
  EXPECT_EQ(registered->proxyFlags(), expected.proxyFlags);
  AcRxObject* made = registered->create();
  ASSERT_NE(made, nullptr);
  // Compares addresses: the object must report the very descriptor found by name, not one with
  // equal values.
  EXPECT_EQ(made->isA(), registered);
  delete made;
}

TEST_P(CompanionRegistration, UnloadingTheCompanionDeletesTheClass) {
  const Registration& expected = GetParam();
  ASSERT_TRUE(acrxDynamicLinker->unloadApp(expected.companion));
  EXPECT_EQ(acrxFindClass(expected.name), nullptr);
  // The check above is an EXPECT, so this reload runs even when the class was still found.
  concrete_test::LoadConcreteApplications();
  EXPECT_NE(acrxFindClass(expected.name), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Neighbours, CompanionRegistration, ::testing::ValuesIn(kRegistrations),
                         [](const ::testing::TestParamInfo<Registration>& info) {
                           std::string name;
                           // The cast keeps one char per wide character, which holds for the ASCII
                           // names of the table. The result must be unique and alphanumeric to be
                           // a valid test name.
                           for (const wchar_t* c = info.param.name; *c != 0; ++c) name += static_cast<char>(*c);
                           return name;
                         });

TEST(CompanionDescriptors, DescriptorsAreTheRegisteredClassesAndRowsAreKindsOfTheirBases) {
  concrete_test::LoadConcreteApplications();
  EXPECT_EQ(MoRcBarReference::desc(), acrxFindClass(L"MoRcBarReference"));
  EXPECT_EQ(MoRcBarRowCut::desc(), acrxFindClass(L"MoRcBarRowCut"));
  EXPECT_TRUE(MoRcBarRowReference::desc()->isDerivedFrom(MoRcBarReference::desc()));
  EXPECT_TRUE(MoRcBarRowCut::desc()->isDerivedFrom(MoRcBarCut::desc()));
  // The base is not the direct parent: the table has MoRcFormworkCut under MoRcOwner and that
  // under MoRcEntity, so the whole chain is followed.
  EXPECT_TRUE(MoRcFormworkCut::desc()->isDerivedFrom(MoRcEntity::desc()));
}

}  // namespace
