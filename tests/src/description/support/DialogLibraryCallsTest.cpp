// The dialog library's keyword actions bind "MoShDescription.dll" by its bare name, which the
// host resolves in the application folder only: a library of that name in the working directory
// is never loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/errors/ResourceStrings.h"
#include "description/support/DescriptionSupport.h"
#include "src/common/units/SettingsStandIn.h"
#include "support/ProcessTempFolder.h"
#include "win/WinHost.h"

namespace dialog_library_calls_test {

namespace fs = std::filesystem;

class DialogLibraryCallsTest : public units_testing::SettingsModuleTest {
 protected:
  void TearDown() override {
    cadhost::win::setApplicationFolder({});
    cadhost::win::clearRecordedMessageBoxes();
    SettingsModuleTest::TearDown();
  }
  // An application folder with every module of the real one but the dialog library, and the
  // stand-in dialog library in it when asked.
  static fs::path applicationFolder(bool withDialogs) {
    const fs::path real = cadhost::win::applicationFolder();
    const fs::path folder = rebar_test::processTempFolder("dialog_calls_application");
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
      if (entry.path().filename() == L"MoShDescription.dll") continue;
      fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    if (withDialogs) fs::create_symlink(REBAR_FAKE_DIALOGS, folder / L"MoShDescription.dll");
    return folder;
  }
};

TEST_F(DialogLibraryCallsTest, OnlyTheApplicationFoldersLibraryIsLoaded) {
  const fs::path work = rebar_test::processTempFolder("dialog_calls_working_directory");
  fs::remove_all(work);
  fs::create_directories(work);
  fs::create_symlink(REBAR_FAKE_DIALOGS, work / L"MoShDescription.dll");
  const wchar_t* missing = LoadResourceString(5068, kResourceReload);
  ASSERT_NE(missing, nullptr);
  const std::wstring missingText = missing;
  const struct {
    const char* name;
    bool inApplicationFolder;
    int boxes;
  } cases[] = {
      {"only in the working directory", false, 1},
      {"in the application folder", true, 0},
  };
  const fs::path before = fs::current_path();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::clearRecordedMessageBoxes();
    cadhost::win::setApplicationFolder(applicationFolder(c.inApplicationFolder));
    fs::current_path(work);
    CallOnRowDescParams();
    fs::current_path(before);
    cadhost::win::setApplicationFolder({});
    ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), static_cast<std::size_t>(c.boxes));
    if (c.boxes > 0) {
      EXPECT_NE(cadhost::win::recordedMessageBoxes().front().text.find(missingText), std::wstring::npos);
    }
  }
}

}  // namespace dialog_library_calls_test
