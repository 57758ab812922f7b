// The host executable's class tree: every class under its registered parent with its
// registration arguments, and classes whose parent is missing listed at the top.
#include <gtest/gtest.h>

#include "ClassTree.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/HostLinker.h"

namespace {

TEST(ClassTreeTest, ShowsTheApplicationsClassesUnderTheirParents) {
  ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/true));
  // The tree is taken as text while the application is loaded, since its classes are registered
  // only for that time. The checks below need just this string, so they can come after the unload.
  const std::wstring tree = cadhost::tool::FormatClassTree();
  cadhost::rx::unloadAllApps();

  // Each level adds two spaces: six for MoFqEntity, eight for its child. The leading line break
  // pins the exact depth, and the adjoining lines leave no room for another class between parent
  // and child.
  EXPECT_NE(tree.find(L"\n      MoFqEntity [abstract]\n        MoRcEntity [abstract]\n"), std::wstring::npos)
      << std::string(tree.begin(), tree.end());
  // MoShEntity's children in name order: the companion MoRcFormwork's arc and circle come
  // before the application's description classes.
  EXPECT_NE(tree.find(L"\n        MoShEntity [abstract]\n"
                      L"          MoShArc (DWG 23, maintenance 1, proxy flags 125, DXF MOSHARC, application MoShArc)\n"
                      L"          MoShCircle (DWG 23, maintenance 1, proxy flags 125, DXF MOSHCIRCLE, "
                      L"application MoShCircle)\n"
                      L"          MoShDescription [abstract]\n"
                      L"            MoShBarDescription (DWG 23, maintenance 7, proxy flags 1, DXF MOSHBARDESCRIPTION, "
                      L"application MoShBarDescription)\n"),
            std::wstring::npos)
      << std::string(tree.begin(), tree.end());
  // Fourteen spaces put this class one level below the twelve of MoShBarDescription; searched for
  // on its own, the line does not show which parent stands above it.
  EXPECT_NE(tree.find(L"\n              MoShBarArcDimension (DWG 23, maintenance 3, proxy flags 1, DXF "
                      L"MOSHBARARCDIMENSION, application MoShBarArcDimension)\n"),
            std::wstring::npos)
      << std::string(tree.begin(), tree.end());
}

TEST(ClassTreeTest, ShowsTheBarLibrarysMarkersBesideTheProductLinesEntityBase) {
  // Loaded anew because the test above unloads every application, so each test also runs alone.
  ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/true));
  const std::wstring tree = cadhost::tool::FormatClassTree();
  cadhost::rx::unloadAllApps();

  // Six spaces are the depth of MoFqEntity in the first test, which makes these its siblings.
  EXPECT_NE(tree.find(L"\n      MoLwArrow (DWG 23, maintenance 0, proxy flags 0, DXF MOLWARROW, application MoLwArrow)\n"
                      L"      MoLwCross (DWG 23, maintenance 0, proxy flags 0, DXF MOLWCROSS, application MoLwCross)\n"),
            std::wstring::npos)
      << std::string(tree.begin(), tree.end());
}

TEST(ClassTreeTest, ListsAClassWithAMissingParentAtTheTop) {
  AcRxClass* orphan = newAcRxClass(L"OrphanForTest", L"NoSuchParent");
  const std::wstring tree = cadhost::tool::FormatClassTree();
  // The class is unregistered before the check, so that it does not show up in the trees of later
  // tests.
  deleteAcRxClass(orphan);
  // No space between the line break and the name means level zero.
  EXPECT_NE(tree.find(L"\nOrphanForTest [abstract] {parent NoSuchParent not registered}\n"), std::wstring::npos);
}

}  // namespace
