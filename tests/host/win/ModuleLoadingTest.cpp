// Module loading by bare name: the application folder only (not the working folder, not
// the library search path), names without case, reference counts, hidden modules and
// exports, resource libraries as data, and the host executable's own handle.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "win/WinApi.h"
#include "win/WinHost.h"

namespace fs = std::filesystem;

namespace {

using Answer = int (*)();

// A fresh folder for this process, removed at the end of the test.
class TempFolder {
 public:
  explicit TempFolder(const std::string& label)
      : path_(fs::temp_directory_path() / ("cadhost-" + label + "-" + std::to_string(getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class ModuleLoading : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const std::wstring& name : cadhost::win::loadedModuleNames()) {
      while (cadhost::win::moduleRefCount(name) > 0) FreeLibrary(GetModuleHandleW(name.c_str()));
    }
    cadhost::win::resetScriptsAndRecords();
  }
  static fs::path fixturePath() { return cadhost::win::applicationFolder() / "WinFixture.dll"; }
};

TEST_F(ModuleLoading, LoadsByBareNameCountsReferencesAndUnloadsAtZero) {
  HMODULE first = LoadLibraryW(L"WinFixture.dll");
  ASSERT_NE(first, nullptr);
  auto answer = reinterpret_cast<Answer>(GetProcAddress(first, "winFixtureAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(GetProcAddress(first, "noSuchExport"), nullptr);

  HMODULE second = LoadLibraryW(L"WinFixture.dll");
  EXPECT_EQ(second, first);
  EXPECT_EQ(cadhost::win::moduleRefCount(L"WinFixture.dll"), 2);
  EXPECT_EQ(cadhost::win::loadedModuleNames(), (std::vector<std::wstring>{L"WinFixture.dll"}));

  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(cadhost::win::moduleRefCount(L"WinFixture.dll"), 1);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_EQ(cadhost::win::moduleRefCount(L"WinFixture.dll"), 0);
  EXPECT_TRUE(cadhost::win::loadedModuleNames().empty());
  EXPECT_EQ(GetModuleHandleW(L"WinFixture.dll"), nullptr);
  EXPECT_FALSE(FreeLibrary(first));  // no longer a handle
}

TEST_F(ModuleLoading, RefusesAnythingButABareName) {
  const std::wstring absolute = fixturePath().wstring();
  const wchar_t* refused[] = {nullptr, L"", absolute.c_str(), L"./WinFixture.dll", L"app/WinFixture.dll",
                              L"..\\WinFixture.dll"};
  for (const wchar_t* name : refused) {
    SCOPED_TRACE(name != nullptr ? name : L"(null)");
    EXPECT_EQ(LoadLibraryW(name), nullptr);
  }
  const auto& attempts = cadhost::win::loadAttempts();
  ASSERT_EQ(attempts.size(), std::size(refused));
  for (const auto& attempt : attempts) EXPECT_FALSE(attempt.succeeded);
  EXPECT_TRUE(cadhost::win::loadedModuleNames().empty());
}

TEST_F(ModuleLoading, FindsAFileWhoseNameDiffersOnlyInCase) {
  HMODULE exact = LoadLibraryW(L"WinFixture.dll");
  HMODULE folded = LoadLibraryW(L"winfixture.DLL");
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(folded, exact);
  EXPECT_EQ(cadhost::win::moduleRefCount(L"WINFIXTURE.DLL"), 2);
  EXPECT_EQ(GetModuleHandleW(L"WINFIXTURE.dll"), exact);
  EXPECT_EQ(cadhost::win::moduleRefCount(L"WinFixture.dll"), 2);  // GetModuleHandleW does not count
  EXPECT_EQ(cadhost::win::loadAttempts().back().name, L"winfixture.DLL");
  EXPECT_TRUE(cadhost::win::loadAttempts().back().succeeded);
}

TEST_F(ModuleLoading, DoesNotLookInTheWorkingFolder) {
  TempFolder folder("cwd");
  fs::copy_file(fixturePath(), folder.path() / "OnlyInWorkingFolder.dll");
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  HMODULE found = LoadLibraryW(L"OnlyInWorkingFolder.dll");
  fs::current_path(previous);
  EXPECT_EQ(found, nullptr);
}

TEST_F(ModuleLoading, DoesNotUseTheSystemSearch) {
  // Both are found by the system's own search (the C library, and the host library through
  // the test's run path), but neither is in this application folder.
  TempFolder folder("empty");
  cadhost::win::setApplicationFolder(folder.path());
  EXPECT_EQ(LoadLibraryW(L"libc.so.6"), nullptr);
  EXPECT_EQ(LoadLibraryW(L"libcadhost.so"), nullptr);
}

// Run by ctest with LD_LIBRARY_PATH naming a folder that holds the probe module (see
// tests/fixtures); skipped when run without it.
TEST(ModuleSearch, IgnoresLibraryPath) {
  const char* probe = std::getenv("REBAR_LIBRARY_PATH_PROBE");
  if (probe == nullptr) GTEST_SKIP() << "needs LD_LIBRARY_PATH set by its ctest entry";
  void* direct = dlopen(probe, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(direct, nullptr) << "the probe is not on the library search path";
  dlclose(direct);
  const std::string name(probe);
  EXPECT_EQ(LoadLibraryW(std::wstring(name.begin(), name.end()).c_str()), nullptr);
}

TEST_F(ModuleLoading, LoadsFromAnApplicationFolderSetByTheHost) {
  TempFolder folder("appdir");
  fs::copy_file(fixturePath(), folder.path() / "Copied.dll");
  cadhost::win::setApplicationFolder(folder.path());
  HMODULE copied = LoadLibraryW(L"Copied.dll");
  ASSERT_NE(copied, nullptr);
  wchar_t path[1024];
  const DWORD length = GetModuleFileNameW(copied, path, 1024);
  EXPECT_EQ(std::wstring(path, length), (folder.path() / "Copied.dll").wstring());
  EXPECT_EQ(LoadLibraryW(L"WinFixture.dll"), nullptr);  // not in this folder
  EXPECT_TRUE(FreeLibrary(copied));

  cadhost::win::setApplicationFolder({});
  EXPECT_EQ(cadhost::win::applicationFolder(), fixturePath().parent_path());
}

TEST_F(ModuleLoading, HiddenModuleFailsAsIfMissing) {
  cadhost::win::hideModule(L"winfixture.dll");
  EXPECT_EQ(LoadLibraryW(L"WinFixture.dll"), nullptr);
  EXPECT_FALSE(cadhost::win::loadAttempts().back().succeeded);
  cadhost::win::unhideModule(L"WinFixture.DLL");
  EXPECT_NE(LoadLibraryW(L"WinFixture.dll"), nullptr);
}

TEST_F(ModuleLoading, HiddenExportIsNotFoundAndOthersAre) {
  HMODULE module = LoadLibraryW(L"WinFixture.dll");
  ASSERT_NE(module, nullptr);
  cadhost::win::hideExport(L"WinFixture.dll", "winFixtureAnswer");
  EXPECT_EQ(GetProcAddress(module, "winFixtureAnswer"), nullptr);
  EXPECT_NE(GetProcAddress(module, "winFixtureSecond"), nullptr);
  cadhost::win::unhideExport(L"WinFixture.dll", "winFixtureAnswer");
  EXPECT_NE(GetProcAddress(module, "winFixtureAnswer"), nullptr);

  cadhost::win::hideExport(L"WinFixture.dll", "winFixtureSecond");
  cadhost::win::hideModule(L"Other.dll");
  cadhost::win::resetInjections();
  EXPECT_NE(GetProcAddress(module, "winFixtureSecond"), nullptr);
}

TEST_F(ModuleLoading, ResourceLibraryIsOpenedAsData) {
  HMODULE resources = LoadLibraryW(L"WinFixture.fqr");
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(GetProcAddress(resources, "winFixtureAnswer"), nullptr);

  std::ifstream file(cadhost::win::applicationFolder() / "WinFixture.fqr", std::ios::binary);
  const std::vector<std::uint8_t> expected{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  const std::vector<std::uint8_t>* bytes = cadhost::win::resourceBytes(resources);
  ASSERT_NE(bytes, nullptr);
  EXPECT_FALSE(bytes->empty());
  EXPECT_EQ(*bytes, expected);

  HMODULE code = LoadLibraryW(L"WinFixture.dll");
  EXPECT_EQ(cadhost::win::resourceBytes(code), nullptr);
  EXPECT_TRUE(FreeLibrary(resources));
  EXPECT_EQ(cadhost::win::moduleRefCount(L"WinFixture.fqr"), 0);
}

TEST_F(ModuleLoading, HostHandleAndModuleFileNames) {
  const HMODULE host = GetModuleHandleW(nullptr);
  ASSERT_NE(host, nullptr);
  EXPECT_TRUE(FreeLibrary(host));  // never unloaded
  EXPECT_EQ(GetModuleHandleW(nullptr), host);

  wchar_t path[1024];
  const DWORD length = GetModuleFileNameW(nullptr, path, 1024);
  EXPECT_EQ(std::wstring(path, length), fs::read_symlink("/proc/self/exe").wstring());

  HMODULE module = LoadLibraryW(L"WinFixture.dll");
  const std::wstring full = fixturePath().wstring();
  EXPECT_EQ(GetModuleFileNameW(module, path, 1024), full.size());
  EXPECT_EQ(std::wstring(path), full);
  // A path that does not fit is cut, terminated, and answers the buffer size.
  EXPECT_EQ(GetModuleFileNameW(module, path, 5), 5u);
  EXPECT_EQ(std::wstring(path), full.substr(0, 4));
}

TEST_F(ModuleLoading, ModuleHandleContainingAnAddressIsTheModulesOwnHandle) {
  HMODULE module = LoadLibraryW(L"WinFixture.dll");
  const auto answer = reinterpret_cast<const void*>(GetProcAddress(module, "winFixtureAnswer"));
  EXPECT_EQ(cadhost::win::moduleHandleContaining(answer), module);
  EXPECT_EQ(cadhost::win::moduleHandleContaining(reinterpret_cast<const void*>(&LoadLibraryW)), nullptr);
}

}  // namespace

// Once the process exits, a release unmaps nothing: a library's static destructor may release
// the modules it cached, and one of them may be the last to hold that library's own code.
// The exit handler below runs after the host has seen the exit begin (it was registered
// before the load), releases the module's last reference and calls into it again.
HMODULE gReleasedAtExit = nullptr;

void ReleaseAndCallAtExit() {
  auto answer = reinterpret_cast<Answer>(GetProcAddress(gReleasedAtExit, "winFixtureAnswer"));
  FreeLibrary(gReleasedAtExit);
  std::_Exit(answer != nullptr && answer() == 42 ? 0 : 3);
}

TEST(ModuleRelease, AtProcessExitKeepsTheLibraryMapped) {
  EXPECT_EXIT(
      {
        std::atexit(ReleaseAndCallAtExit);
        gReleasedAtExit = LoadLibraryW(L"WinFixture.dll");
        std::exit(gReleasedAtExit != nullptr ? 5 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}
