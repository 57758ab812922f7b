// The help path of the dialogs from FQRCHLP and the help topic library: the folder's
// separator, the topic found or missing, an unset or too long variable, folders and topics
// longer than a path buffer, and only a regular topic library read; the viewer gets the whole
// path, an empty one too.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/TextCodec.h"
#include "dialogs/HelpTopics.h"
#include "support/ProcessTempFolder.h"
#include "ui/UiHost.h"
#include "win/ResourceLibraryFormat.h"

namespace help_topics_test {

namespace fs = std::filesystem;

std::wstring Wide(const std::string& text) { return cadhost::base::fromUtf8(text, cadhost::base::Utf8Form::kStandard); }

class HelpTopics : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* value = std::getenv("FQRCHLP");
    if (value != nullptr) saved_ = value;
    fs::remove_all(temp_);
    fs::create_directories(temp_);
  }
  void TearDown() override {
    if (saved_) {
      setenv("FQRCHLP", saved_->c_str(), 1);
    } else {
      unsetenv("FQRCHLP");
    }
    fs::remove_all(temp_);
  }
  static void SetFolder(const std::string& folder) { setenv("FQRCHLP", folder.c_str(), 1); }
  // A topic library with one topic in a folder of its own.
  fs::path LibraryFolder(const std::string& name, std::uint32_t topic, const std::wstring& text) {
    const fs::path folder = temp_ / name;
    fs::create_directories(folder);
    const std::vector<std::uint8_t> bytes = cadhost::win::encodeResourceLibrary({{topic, text}});
    std::ofstream(folder / "MoRcHelpRes.fqr", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return folder;
  }

  std::optional<std::string> saved_;
  fs::path temp_ = rebar_test::processTempFolder("help-topics");
};

TEST_F(HelpTopics, ThePathJoinsFolderHelpFileAndTopic) {
  const std::string help = REBAR_HELP_DIR;
  struct Case {
    const char* name;
    std::string folder;
    int topic;
    bool found;
    std::wstring path;
  };
  const Case cases[] = {
      {"no trailing separator", help, 73, true, Wide(help) + L"\\VELKOR-TNP.chm::/popis/automaticky_popis.htm"},
      {"trailing slash", help + "/", 71, true, Wide(help) + L"/VELKOR-TNP.chm::/popis/rucni_popis.htm"},
      {"topic missing", help, 90, false, Wide(help) + L"\\VELKOR-TNP.chm"},
      {"folder without a topic library", temp_.string(), 73, false, L""},
      {"folder missing", (temp_ / "none").string(), 73, false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetFolder(c.folder);
    std::wstring path = L"old";
    EXPECT_EQ(HelpTopicPath(c.topic, path), c.found);
    EXPECT_EQ(path, c.path);
  }
}

TEST_F(HelpTopics, AnUnsetVariableGivesNoPath) {
  unsetenv("FQRCHLP");
  std::wstring path = L"old";
  EXPECT_FALSE(HelpTopicPath(73, path));
  EXPECT_EQ(path, L"");
}

TEST_F(HelpTopics, LongFoldersAndTopicsGrowThePathAndAFolderBeyondTheLimitCountsAsUnset) {
  // A folder of exactly 259 characters, padded with "./" steps that the canonical form drops.
  const fs::path library = LibraryFolder("long", 73, std::wstring(300, L't'));
  std::string folder = library.string();
  while (folder.size() + 2 <= kMostHelpFolderCharacters) folder += "/.";
  if (folder.size() < kMostHelpFolderCharacters) folder += "/";
  ASSERT_EQ(folder.size(), kMostHelpFolderCharacters);
  SetFolder(folder);
  std::wstring path;
  ASSERT_TRUE(HelpTopicPath(73, path));
  const std::wstring expected = Wide(folder) + (folder.back() == '/' ? L"" : L"\\") + L"VELKOR-TNP.chm::/" +
                                std::wstring(kMostHelpTopicCharacters, L't');
  EXPECT_EQ(path, expected);
  EXPECT_GT(path.size(), 260u);

  SetFolder(folder + ".");
  EXPECT_FALSE(HelpTopicPath(73, path));
  EXPECT_EQ(path, L"");
}

TEST_F(HelpTopics, OnlyARegularTopicLibraryIsRead) {
  const fs::path real = LibraryFolder("real", 73, L"topic");
  // A link named as the library, and a folder named as it.
  const fs::path linked = temp_ / "linked";
  fs::create_directories(linked);
  fs::create_symlink(real / "MoRcHelpRes.fqr", linked / "MoRcHelpRes.fqr");
  const fs::path folderNamed = temp_ / "folder";
  fs::create_directories(folderNamed / "MoRcHelpRes.fqr");
  for (const fs::path& folder : {linked, folderNamed}) {
    SCOPED_TRACE(folder.string());
    SetFolder(folder.string());
    std::wstring path = L"old";
    EXPECT_FALSE(HelpTopicPath(73, path));
    EXPECT_EQ(path, L"");
  }
  // A link to the folder itself is followed: the folder is taken in its canonical form.
  const fs::path folderLink = temp_ / "folder-link";
  fs::create_directory_symlink(real, folderLink);
  SetFolder(folderLink.string());
  std::wstring path;
  EXPECT_TRUE(HelpTopicPath(73, path));
  EXPECT_EQ(path, Wide(folderLink.string()) + L"\\VELKOR-TNP.chm::/topic");
}

TEST_F(HelpTopics, TheViewerGetsTheWholePathWhateverItIs) {
  const std::string help = REBAR_HELP_DIR;
  const HWND owner = cadhost::ui::mainWindow();
  struct Case {
    const char* name;
    std::optional<std::string> folder;
    int topic;
    std::wstring path;
  };
  const Case cases[] = {
      {"topic found", help, 75, Wide(help) + L"\\VELKOR-TNP.chm::/popis/popis_rady.htm"},
      {"topic missing", help, 90, Wide(help) + L"\\VELKOR-TNP.chm"},
      {"variable unset", std::nullopt, 75, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::ui::resetScriptsAndRecords();
    if (c.folder) {
      SetFolder(*c.folder);
    } else {
      unsetenv("FQRCHLP");
    }
    EXPECT_TRUE(ShowHelpTopic(owner, c.topic));
    ASSERT_EQ(cadhost::ui::helpRequests().size(), 1u);
    EXPECT_EQ(cadhost::ui::helpRequests()[0].owner, owner);
    EXPECT_EQ(cadhost::ui::helpRequests()[0].path, c.path);
    EXPECT_EQ(cadhost::ui::helpRequests()[0].command, HH_DISPLAY_TOPIC);
  }
  cadhost::ui::resetScriptsAndRecords();
}

}  // namespace help_topics_test
