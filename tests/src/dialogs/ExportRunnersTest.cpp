// The runner loops of the exports whose dialogs the library shows modally (BarSelectDialog,
// LayerDialog and the one-layer dialog, DescEditDialog, DescContModDial), bound by name and
// answered by the script, as one table: the results that end each loop, those that show the
// same dialog object again after their action, and the failure value of a resource library
// that lacks the dialog's template.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <type_traits>
#include <vector>

#include "dialogs/LayerDialogs.h"
#include "interfaces/BarListItem.h"
#include "interfaces/FormworkProcedures.h"
#include "interfaces/MaskItem.h"
#include "src/dialogs/DialogHomeTestSupport.h"
#include "support/ProcessTempFolder.h"
#include "win/ResourceLibraryFormat.h"
#include "win/WinHost.h"

namespace export_runners_test {

namespace dialogs = description_dialogs;
namespace fs = std::filesystem;

// Holds the arguments the runs pass to the dialogs, so that each run takes none and all fit one
// member pointer type. Tests pick a run, queue its script and read the result and the window
// events.
class ExportRunners : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    ASSERT_TRUE(library_);
    ASSERT_TRUE(formwork_);
    // Reset here and again in TearDown, so that no state of the layer button passes from one test
    // to another.
    formwork_.procedure<void()>("StandInResetLayerButton")();
    bar_.setText1(L"B500B");
    std::wcscpy(params_.mask, L"&N");
    params_.bubbleLayer = layers_[0];
    params_.leaderLayer = layers_[1];
    params_.numberLayer = layers_[2];
    params_.textLayer = layers_[3];
    item_.setLabel(L"Pozice");
    item_.setValue(L"7");
  }
  void TearDown() override {
    formwork_.procedure<void()>("StandInResetLayerButton")();
    // An empty path selects the usual application folder again. It is repeated here because an
    // exception in the test body would skip the test's own restoring.
    cadhost::win::setApplicationFolder({});
    DialogHomeTest::TearDown();
  }
  template <class Proc>
  Proc Bind(const char* name) const {
    // The cast checks nothing: Proc must match the signature of the export called name.
    return reinterpret_cast<Proc>(GetProcAddress(library_.handle(), name));
  }

 public:
  // The runs of the exports, by name (the table names them).
  int BarChoice() {
    // A list of one row is enough, as the table compares the returned result and not the chosen
    // row.
    BarListItem* rows[] = {&bar_};
    int chosen = -1;
    return Bind<dialogs::BarSelectDialogProc>(dialogs::kBarSelectDialogName)(cadhost::ui::mainWindow(), rows, 1,
                                                                             &chosen);
  }
  int Layers() {
    return Bind<dialogs::LayerDialogProc>(dialogs::kLayerDialogName)(cadhost::ui::mainWindow(), layers_[0], layers_[1],
                                                                     layers_[2], layers_[3], nullptr, 76);
  }
  // Called directly through its header, while the other runs look their export up in library_.
  int OneLayer() { return RunLittleLayerDialog(cadhost::ui::mainWindow(), layers_[3], 79); }
  int Edit() { return Bind<dialogs::DescEditDialogProc>(dialogs::kDescEditDialogName)(cadhost::ui::mainWindow(), &params_); }
  int Content() {
    return Bind<dialogs::DescContModDialProc>(dialogs::kDescContModDialName)(cadhost::ui::mainWindow(), true, &item_, 1);
  }

 protected:
  // An application folder whose dialog resources hold no template (every other module the
  // real folder's).
  static fs::path FolderWithoutTemplates() {
    // Reads the folder in force now, so the call must come before the application folder is
    // switched.
    const fs::path real = cadhost::win::applicationFolder();
    const fs::path folder = rebar_test::processTempFolder("dialogs_without_templates");
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
      // The resource file must not be linked: the stream below would follow the link and overwrite
      // the real library.
      if (entry.path().filename() == dialogs::kDialogResourcesFileName) continue;
      fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    // An encoded library with no strings keeps the file present, so the runs meet a missing
    // template and not a missing file.
    const std::vector<std::uint8_t> empty = cadhost::win::encodeResourceLibrary(std::vector<cadhost::win::ResourceString>{});
    std::ofstream(folder / dialogs::kDialogResourcesFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(empty.data()), static_cast<std::streamsize>(empty.size()));
    return folder;
  }
  // Counts creations of the template's window over all events recorded so far. Events of earlier
  // cases stay in the records, so a caller takes the difference of two counts.
  static int Showings(int templateId) {
    int made = 0;
    for (const auto& event : cadhost::ui::windowEvents()) made += event.made && event.id == templateId;
    return made;
  }

  testing_support::LoadedModule library_{dialogs::kDialogLibraryFileName};
  testing_support::LoadedModule application_{dialogs::kApplicationFileName};
  testing_support::LoadedModule formwork_{formwork_procedures::kFormworkFileName};
  // Hides the base's layers_, which is the layer manager module; the base's SetUp and TearDown go
  // on using that one. Layers() passes the four buffers in the same order as the fields set in
  // SetUp.
  wchar_t layers_[4][dialogs::kLayerNameCapacity] = {};
  BarListItem bar_;
  MaskItem item_;
  DescDialogParams params_{};
};

TEST_F(ExportRunners, EachLoopEndsOnItsResultsAndShowsTheSameDialogAgainAfterAnAction) {
  using Run = int (ExportRunners::*)();
  const struct {
    const char* name;
    // The test body belongs to a class derived from the fixture, where &ExportRunners::Name is
    // allowed only for public members. The runs are public for that reason.
    Run run;
    int templateId;
    // One line per step, in the order the loop takes them. In "layers after the tool" the click on
    // 1026 ends the first showing, the answer 1 brings the dialog back, and the click on 1 ends
    // the loop: result 1, two showings. With the answer 0 the loop ends at once: result -1, one
    // showing.
    std::vector<std::wstring> script;
    bool withoutTemplates;
    // A missing template gives -1 for the bar choice and both layer dialogs, but 0 for edit and
    // content, the same as their Cancel. There only the showings tell the two apart: 0 against 1.
    int answer;
    // Counts windows of templateId alone. In "edit, its layers failing" the layer dialog 132 opens
    // from dialog 143 but is not counted, so the number stays 1.
    int showings;
  } cases[] = {
      {"bar choice OK", &ExportRunners::BarChoice, 134, {L"::click 134 1"}, false, 1, 1},
      {"bar choice Cancel", &ExportRunners::BarChoice, 134, {L"::click 134 2"}, false, 0, 1},
      {"bar choice help shows again", &ExportRunners::BarChoice, 134, {L"::click 134 1053", L"::click 134 1053",
                                                                      L"::click 134 1"},
       false, 1, 3},
      {"bar choice without its template", &ExportRunners::BarChoice, 134, {}, true, -1, 0},
      {"layers OK", &ExportRunners::Layers, 132, {L"::click 132 1"}, false, 1, 1},
      {"layers Cancel", &ExportRunners::Layers, 132, {L"::close 132"}, false, 0, 1},
      {"layers after the tool", &ExportRunners::Layers, 132,
       {L"::click 132 1026", L"::answer LayerButtonUniversal 1", L"::click 132 1"}, false, 1, 2},
      {"layers, the tool failing", &ExportRunners::Layers, 132,
       {L"::click 132 1026", L"::answer LayerButtonUniversal 0"}, false, -1, 1},
      {"layers without their template", &ExportRunners::Layers, 132, {}, true, -1, 0},
      {"one layer after the tool", &ExportRunners::OneLayer, 1094,
       {L"::click 1094 1092", L"::answer LayerButtonUniversal 1", L"::click 1094 2"}, false, 0, 2},
      {"one layer without its template", &ExportRunners::OneLayer, 1094, {}, true, -1, 0},
      {"edit OK", &ExportRunners::Edit, 143, {L"::click 143 1"}, false, 1, 1},
      {"edit Esc", &ExportRunners::Edit, 143, {L"::key 143 1000 Esc"}, false, 0, 1},
      {"edit, its layers failing", &ExportRunners::Edit, 143,
       {L"::click 143 1023", L"::click 132 1033", L"::answer LayerButtonUniversal 0"}, false, 0, 1},
      {"edit without its template", &ExportRunners::Edit, 143, {}, true, 0, 0},
      {"content OK", &ExportRunners::Content, 173, {L"::click 173 1"}, false, 1, 1},
      {"content Cancel", &ExportRunners::Content, 173, {L"::click 173 2"}, false, 0, 1},
      {"content without its template", &ExportRunners::Content, 173, {}, true, 0, 0},
  };
  const fs::path withoutTemplates = FolderWithoutTemplates();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for every case, since the previous one may have left the other folder in force.
    cadhost::win::setApplicationFolder(c.withoutTemplates ? withoutTemplates : fs::path{});
    // The whole script is queued before the run, because a modal loop does not return to the test
    // between its steps.
    for (std::size_t i = 0; i < c.script.size(); ++i) {
      cadhost::ed::input::pushScriptLine(c.script[i], L"runners.scr:" + std::to_wstring(i + 1));
    }
    const int before = Showings(c.templateId);
    EXPECT_EQ((this->*c.run)(), c.answer);
    EXPECT_EQ(Showings(c.templateId) - before, c.showings);
    // A line left over would answer the dialog of the next case, and it also shows that the loop
    // ended too early.
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    // A library still held could serve its templates to a later case that expects none.
    EXPECT_EQ(cadhost::win::moduleRefCount(dialogs::kDialogResourcesFileName), 0) << "the scope ended";
    // The errors are not cleared between cases, so one failing line also marks the cases after it.
    EXPECT_TRUE(cadhost::ui::scriptErrors().empty());
  }
  cadhost::win::setApplicationFolder({});
  // remove_all deletes the links themselves and does not follow them, so the real modules stay.
  fs::remove_all(withoutTemplates);
}

}  // namespace export_runners_test
