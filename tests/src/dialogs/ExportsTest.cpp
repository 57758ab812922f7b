// The dialog library's exports, bound by name as the application binds them: every export is
// there under its undecorated name, a dialog not in the library yet answers its failure
// value, and the End exports with no dialog open answer false.
#include <gtest/gtest.h>

#include <type_traits>

#include "interfaces/DescriptionDialogs.h"
#include "src/dialogs/DialogsTestSupport.h"
#include "support/LoadedModule.h"

namespace exports_test {

namespace dialogs = description_dialogs;

class DialogExports : public dialogs_test::DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    ASSERT_TRUE(library_);
  }
  template <class Proc>
  Proc Bind(const char* name) const {
    auto proc = reinterpret_cast<Proc>(GetProcAddress(library_.handle(), name));
    EXPECT_NE(proc, nullptr) << name;
    return proc;
  }

  testing_support::LoadedModule library_{dialogs::kDialogLibraryFileName};
};

TEST_F(DialogExports, EveryExportIsBoundByItsName) {
#define DIALOG_EXPORT_BOUND(name, ...) \
  EXPECT_NE(GetProcAddress(library_.handle(), dialogs::k##name##Name), nullptr) << #name;
  DESCRIPTION_DIALOG_EXPORTS(DIALOG_EXPORT_BOUND)
#undef DIALOG_EXPORT_BOUND
}

TEST_F(DialogExports, ExportsGivenNoBlockAnswerTheirFailureValues) {
  DescDialogParams params{};
  wchar_t layers[5][dialogs::kLayerNameCapacity] = {};
  EXPECT_FALSE(Bind<dialogs::AutoDescDialogProc>(dialogs::kAutoDescDialogName)(nullptr, nullptr, layers[0], layers[1],
                                                                               layers[2], layers[3], layers[4]));
  EXPECT_FALSE(Bind<dialogs::RowDescDialogProc>(dialogs::kRowDescDialogName)(nullptr));
  EXPECT_FALSE(Bind<dialogs::GetCurLayersProc>(dialogs::kGetCurLayersName)());
  Bind<dialogs::UpdateDialogProc>(dialogs::kUpdateDialogName)();
  // Nothing was written into the caller's block or buffers.
  EXPECT_FALSE(params.dialogOpen);
  EXPECT_EQ(layers[0][0], L'\0');
}

TEST_F(DialogExports, EndExportsWithNoDialogOpenAnswerFalse) {
  EXPECT_FALSE(Bind<dialogs::ModMaskDialogEndProc>(dialogs::kModMaskDialogEndName)());
  EXPECT_FALSE(Bind<dialogs::ItemLessDialogEndProc>(dialogs::kItemLessDialogEndName)());
  EXPECT_FALSE(Bind<dialogs::RowDescDialogEndProc>(dialogs::kRowDescDialogEndName)());
  // The shape editor with no manual dialog open does nothing.
  Bind<dialogs::OnModelessMaskButtonProc>(dialogs::kOnModelessMaskButtonName)();
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace exports_test
