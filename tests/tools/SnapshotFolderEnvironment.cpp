// The tool tests run the example drawing's script, whose dialog snapshots ("::snapshot") go to
// the snapshot folder: for the whole test process it is a folder of its own in the temporary
// folder, removed at the end, so that no test writes pictures into the working folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ProcessTempFolder.h"
#include "ui/Snapshot.h"

namespace tool_tests {
namespace {

class SnapshotFolderEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = rebar_test::processTempFolder("tool_test_snapshots");
    std::filesystem::create_directories(folder_);
    cadhost::ui::setSnapshotFolder(folder_);
  }
  void TearDown() override {
    cadhost::ui::setSnapshotFolder({});
    std::filesystem::remove_all(folder_);
  }

 private:
  std::filesystem::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kSnapshotFolder =
    ::testing::AddGlobalTestEnvironment(new SnapshotFolderEnvironment);

}  // namespace
}  // namespace tool_tests
