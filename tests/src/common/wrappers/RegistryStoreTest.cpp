// The registry module's store: values kept per user in a file under the configuration
// folder, read back whole or cut to the caller's capacity, buffers untouched when a value is
// missing, and every write replacing the file atomically.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "WrappersTestSupport.h"
#include "common/wrappers/FqRegistry.h"

namespace {

namespace fs = std::filesystem;
using wrappers_testing::StandIn;
using wrappers_testing::TemporaryConfigFolder;

using wrappers_testing::kRegistry;

std::vector<std::uint8_t> fileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A wrapper with its key open for the test's application, closed when it goes.
class OpenedKey {
 public:
  explicit OpenedKey(const wchar_t* key = L"Manual desc") : registry_(0, kRegistry) {
    opened_ = registry_.open(L"Description", key);
  }
  ~OpenedKey() { registry_.close(); }
  const FqRegistry* operator->() const { return &registry_; }
  Adesk::Int32 opened() const { return opened_; }

 private:
  FqRegistry registry_;
  Adesk::Int32 opened_ = 0;
};

class RegistryStoreTest : public wrappers_testing::HostRecordsTest {
 protected:
  StandIn registry_{kRegistry};
  TemporaryConfigFolder folder_;
};

TEST_F(RegistryStoreTest, ValuesOutliveTheWrapperAndTheModule) {
  const std::uint8_t winPos[16] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
  // Czech text and a character beyond 16 bits survive the UTF-16LE file.
  const wchar_t* mask = L"&N&P&S&D1 á &A1 mm \U0001F600";
  {
    OpenedKey key;
    ASSERT_GT(key.opened(), 0);
    EXPECT_TRUE(key->setString(L"Mask", mask));
    EXPECT_TRUE(key->setDword(L"Recline", 1));
    EXPECT_TRUE(key->setBinary(L"WinPos", winPos, 16));
  }
  ASSERT_TRUE(fs::exists(folder_.storeFile()));

  OpenedKey key;
  wchar_t text[300] = {};
  DWORD recline = 0;
  std::uint8_t position[16] = {};
  EXPECT_TRUE(key->getString(L"mask", text, 300));  // names compare without case
  EXPECT_STREQ(text, mask);
  EXPECT_TRUE(key->getDword(L"Recline", &recline));
  EXPECT_EQ(recline, 1u);
  EXPECT_TRUE(key->getBinary(L"WinPos", position, 16));
  EXPECT_EQ(std::memcmp(position, winPos, 16), 0);

  // The string is stored as UTF-16LE: "á" is E1 00.
  const std::vector<std::uint8_t> bytes = fileBytes(folder_.storeFile());
  const std::uint8_t aAcute[] = {'&', 0, 'A', 0, '1', 0, ' ', 0, 'm', 0};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin(aAcute), std::end(aAcute)), bytes.end());
}

// A getter that does not answer a value leaves the caller's buffer exactly as it was.
TEST_F(RegistryStoreTest, MissingOrMismatchedValuesLeaveBuffersUntouched) {
  {
    OpenedKey key;
    key->setString(L"Text", L"abc");
    key->setDword(L"Number", 5);
    key->setBinary(L"Four", "\x01\x02\x03\x04", 4);
  }
  OpenedKey key;
  struct Case {
    const char* what;
    const wchar_t* name;
    int size;
  };
  const Case cases[] = {
      {"missing binary", L"Absent", 8},
      {"binary of another size", L"Four", 8},
      {"string read as binary", L"Text", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint8_t buffer[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(key->getBinary(c.name, buffer, c.size));
    EXPECT_EQ(buffer[0], 9);
    EXPECT_EQ(buffer[7], 9);
  }
  wchar_t text[8] = L"kept";
  EXPECT_FALSE(key->getString(L"Number", text, 8));
  EXPECT_FALSE(key->getString(L"Absent", text, 8));
  EXPECT_STREQ(text, L"kept");
  DWORD number = 77;
  EXPECT_FALSE(key->getDword(L"Text", &number));
  EXPECT_FALSE(key->getDword(L"Absent", &number));
  EXPECT_EQ(number, 77u);
  // A 4-byte binary value reads as a number, and a number as 4 bytes.
  EXPECT_TRUE(key->getDword(L"Four", &number));
  EXPECT_EQ(number, 0x04030201u);
  std::uint8_t four[4] = {};
  EXPECT_TRUE(key->getBinary(L"Number", four, 4));
  EXPECT_EQ(four[0], 5);
}

TEST_F(RegistryStoreTest, StringIsCutToTheCallersCapacity) {
  OpenedKey key;
  key->setString(L"Mask", L"0123456789");
  wchar_t text[6] = {L'x', L'x', L'x', L'x', L'x', L'x'};
  EXPECT_TRUE(key->getString(L"Mask", text, 4));
  EXPECT_STREQ(text, L"012");
  EXPECT_EQ(text[4], L'x');  // nothing written beyond the capacity
}

// Each user has a file of his own under his configuration folder.
TEST_F(RegistryStoreTest, StoreIsPerUser) {
  { OpenedKey(L"Auto desc")->setDword(L"MinBars", 4); }
  TemporaryConfigFolder otherUser("other");
  {
    OpenedKey key(L"Auto desc");
    DWORD minBars = 3;
    EXPECT_FALSE(key->getDword(L"MinBars", &minBars));
    EXPECT_EQ(minBars, 3u);
    key->setDword(L"MinBars", 9);
  }
  EXPECT_TRUE(fs::exists(otherUser.storeFile()));
  folder_.use();
  OpenedKey key(L"Auto desc");
  DWORD minBars = 0;
  EXPECT_TRUE(key->getDword(L"MinBars", &minBars));
  EXPECT_EQ(minBars, 4u);
}

TEST_F(RegistryStoreTest, WriteReplacesTheFileThroughANewOne) {
  { OpenedKey(L"Auto desc")->setDword(L"BarPerp", 1); }
  const fs::path pending = fs::path(folder_.storeFile()) += ".new";
  EXPECT_FALSE(fs::exists(pending));
  const std::vector<std::uint8_t> before = fileBytes(folder_.storeFile());

  // The new file cannot be written (a folder stands in its place): the write fails and the
  // store keeps its old contents whole.
  fs::create_directories(pending / "blocker");
  {
    OpenedKey key(L"Auto desc");
    EXPECT_FALSE(key->setDword(L"BarPara", 0));
    DWORD value = 7;
    EXPECT_FALSE(key->getDword(L"BarPara", &value));
    EXPECT_TRUE(key->getDword(L"BarPerp", &value));
    EXPECT_EQ(value, 1u);
  }
  EXPECT_EQ(fileBytes(folder_.storeFile()), before);

  // Once it can be written the next write goes through and nothing is left beside the store.
  fs::remove_all(pending);
  { EXPECT_TRUE(OpenedKey(L"Auto desc")->setDword(L"BarPara", 0)); }
  EXPECT_FALSE(fs::exists(pending));
  EXPECT_NE(fileBytes(folder_.storeFile()), before);
}

TEST_F(RegistryStoreTest, DamagedFileReadsAsEmpty) {
  fs::create_directories(folder_.storeFile().parent_path());
  std::ofstream(folder_.storeFile(), std::ios::binary) << "MOFQREG1\xff\xff";
  OpenedKey key;
  DWORD value = 3;
  EXPECT_FALSE(key->getDword(L"Recline", &value));
  EXPECT_EQ(value, 3u);
  EXPECT_TRUE(key->setDword(L"Recline", 0));
  EXPECT_TRUE(key->getDword(L"Recline", &value));
  EXPECT_EQ(value, 0u);
}

// Under a test run without a folder of its own nothing is read from or written to the user's
// real configuration.
TEST_F(RegistryStoreTest, NoFolderStoresNothing) {
  ::unsetenv("REBAR_USER_CONFIG_DIR");
  ::setenv("REBAR_TEST", "1", 1);
  OpenedKey key;
  EXPECT_GT(key.opened(), 0);
  EXPECT_FALSE(key->setDword(L"Recline", 1));
  DWORD value = 5;
  EXPECT_FALSE(key->getDword(L"Recline", &value));
  EXPECT_EQ(value, 5u);
}

TEST_F(RegistryStoreTest, KeysTestedAndDeleted) {
  FqRegistry registry(0, kRegistry);
  const RegistryProcedureTable& p = registry.procedures();
  ASSERT_TRUE(registry.isBound());
  // A key that was only opened is not stored.
  registry.open(L"Description", L"Row description");
  EXPECT_FALSE(p.TestFqKey(L"Description", L"Row description"));
  registry.setDword(L"DistType", 2);
  registry.close();
  EXPECT_TRUE(p.TestFqKey(L"DESCRIPTION", L"row description"));

  // The same key by path, through a handle.
  const Adesk::Int32 handle = p.OpenKey(L"Software\\VELKOR\\Description\\Row description");
  ASSERT_GT(handle, 0);
  DWORD distType = 0;
  EXPECT_TRUE(p.GetDword(handle, L"DistType", &distType));
  EXPECT_EQ(distType, 2u);
  EXPECT_TRUE(p.SetString(handle, L"Note", L"abc"));
  EXPECT_TRUE(p.CloseKey(handle));
  EXPECT_FALSE(p.GetDword(handle, L"DistType", &distType));  // closed handle

  EXPECT_TRUE(p.TestKey(L"Software\\VELKOR\\Description"));  // a key above one that holds values
  EXPECT_TRUE(p.FQDeleteKey(L"Software\\VELKOR\\Description"));
  EXPECT_FALSE(p.TestFqKey(L"Description", L"Row description"));
  EXPECT_FALSE(p.DeleteFqKey(L"Description", L"Row description"));

  // Keys of another registry type are apart.
  registry.open(L"Description", L"Auto desc");
  registry.setDword(L"MinBars", 3);
  registry.close();
  p.SetFqType(1);
  EXPECT_FALSE(p.TestFqKey(L"Description", L"Auto desc"));
  p.SetFqType(0);
  EXPECT_TRUE(p.TestFqKey(L"Description", L"Auto desc"));
}

}  // namespace
