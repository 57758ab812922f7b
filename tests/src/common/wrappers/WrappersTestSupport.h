// Test-side helpers for the wrappers of the product line's modules: a stand-in held loaded so
// that its record of calls can be read, a temporary configuration folder for the registry
// store, and a fixture that starts every test with clean host records.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace wrappers_testing {

// The registry module's file name.
inline constexpr const wchar_t* kRegistry = L"MoFqReg18.dll";

// A stand-in module kept loaded for the test, so that what it records outlives the wrappers
// that load and release it. Every stand-in offers StandInCallCount/StandInCall/StandInClearCalls.
class StandIn {
 public:
  explicit StandIn(const wchar_t* fileName) : module_(fileName) {}

  template <class Function, class... Arguments>
  auto call(const char* name, Arguments... arguments) const {
    Function* function = module_.procedure<Function>(name);
    if (function == nullptr) {
      ADD_FAILURE() << "the stand-in lacks " << name;
      std::abort();
    }
    return function(arguments...);
  }

  bool loaded() const { return static_cast<bool>(module_); }
  HMODULE handle() const { return module_.handle(); }
  std::vector<std::wstring> calls() const {
    std::vector<std::wstring> entries;
    const int count = call<int()>("StandInCallCount");
    for (int i = 0; i < count; ++i) entries.emplace_back(call<const wchar_t*(int)>("StandInCall", i));
    return entries;
  }
  void clearCalls() const { call<void()>("StandInClearCalls"); }

 private:
  testing_support::LoadedModule module_;
};

// A fresh folder that the registry module takes as the user's configuration folder
// (REBAR_USER_CONFIG_DIR) while the object lives.
class TemporaryConfigFolder {
 public:
  explicit TemporaryConfigFolder(const std::string& tag = "user") {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("rebar-wrappers-" + std::to_string(::getpid()) + "-" + tag + "-" + std::to_string(++serial));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    use();
  }
  ~TemporaryConfigFolder() {
    ::unsetenv("REBAR_USER_CONFIG_DIR");
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  TemporaryConfigFolder(const TemporaryConfigFolder&) = delete;
  TemporaryConfigFolder& operator=(const TemporaryConfigFolder&) = delete;

  // Makes this folder the current user's configuration folder.
  void use() const { ::setenv("REBAR_USER_CONFIG_DIR", path_.c_str(), 1); }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path storeFile() const { return path_ / "MoFqReg18" / "registry.fqreg"; }

 private:
  std::filesystem::path path_;
};

// Message-box texts in the order shown.
inline std::vector<std::wstring> shownTexts() {
  std::vector<std::wstring> texts;
  for (const auto& box : cadhost::win::recordedMessageBoxes()) texts.push_back(box.text);
  return texts;
}

class HostRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::win::resetScriptsAndRecords();
    // The settings module shows the messages; it must be loaded for them to be seen.
    ASSERT_TRUE(static_cast<bool>(settings_));
  }
  void TearDown() override { cadhost::win::resetScriptsAndRecords(); }

  // Expects exactly one "Unable to find : <name>" with the stop icon.
  void expectOneUnableToFind(const std::wstring& name) const {
    const auto& boxes = cadhost::win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Unable to find : " + name);
    EXPECT_EQ(boxes[0].type, 16u);
  }

 private:
  testing_support::LoadedModule settings_{L"MoFqBase18.dbx"};
};

}  // namespace wrappers_testing
