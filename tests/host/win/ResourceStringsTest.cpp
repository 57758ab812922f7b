// Resource libraries as data: the string-table format round trip (with a character above
// U+FFFF), damaged bytes never read past their end, and LoadStringW's bounded copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "win/ResourceLibraryFormat.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace {

namespace fs = std::filesystem;
using cadhost::win::encodeResourceLibrary;
using cadhost::win::findResourceString;

const std::vector<cadhost::win::ResourceString> kStrings = {
    {5068, L"Nelze načíst modul."}, {1000, L"Titulek"}, {7, L""}, {60, L"MORC"}, {42, L"Clef \U0001D11E!"}};

TEST(ResourceLibraryFormat, StringsRoundTripWhateverTheirOrder) {
  const std::vector<std::uint8_t> bytes = encodeResourceLibrary(kStrings);
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "FQRS");
  for (const auto& entry : kStrings) EXPECT_EQ(findResourceString(bytes, entry.id), entry.text);
  EXPECT_EQ(findResourceString(bytes, 5069), std::nullopt);
  // The character above U+FFFF is written as one UTF-16 surrogate pair.
  const std::vector<std::uint8_t> clef = encodeResourceLibrary({{1, L"\U0001D11E"}});
  EXPECT_EQ(std::vector<std::uint8_t>(clef.end() - 4, clef.end()), (std::vector<std::uint8_t>{0x34, 0xD8, 0x1E, 0xDD}));
}

TEST(ResourceLibraryFormat, NumberGivenTwiceIsRefused) {
  EXPECT_THROW(encodeResourceLibrary({{5, L"a"}, {5, L"b"}}), std::invalid_argument);
}

TEST(ResourceLibraryFormat, DamagedBytesHoldNothingAndAreNeverOverrun) {
  const std::vector<std::uint8_t> bytes = encodeResourceLibrary(kStrings);
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    // The table's entries follow the section size, which no longer fits: nothing is found.
    EXPECT_EQ(findResourceString(cut, 5068), std::nullopt) << size;
  }
  std::vector<std::uint8_t> wrongMagic = bytes;
  wrongMagic[0] = 'X';
  EXPECT_EQ(findResourceString(wrongMagic, 60), std::nullopt);
  std::vector<std::uint8_t> newerVersion = bytes;
  newerVersion[4] = 2;
  EXPECT_EQ(findResourceString(newerVersion, 60), std::nullopt);
}

// A library written into a folder of its own, made the application folder for the test.
class LoadStringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("rebar-strings-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    const std::vector<std::uint8_t> bytes = encodeResourceLibrary(kStrings);
    std::ofstream(folder_ / "Strings.fqr", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(folder_ / "Damaged.fqr", std::ios::binary) << "not a library";
    cadhost::win::setApplicationFolder(folder_);
    library_ = LoadLibraryW(L"Strings.fqr");
    ASSERT_NE(library_, nullptr);
  }
  void TearDown() override {
    if (library_ != nullptr) FreeLibrary(library_);
    cadhost::win::resetScriptsAndRecords();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path folder_;
  HMODULE library_ = nullptr;
};

TEST_F(LoadStringTest, CopiesAtMostOneLessThanTheBufferAndTerminates) {
  struct Case {
    UINT id;
    int bufferMax;
    int answer;
    std::wstring text;
  };
  const Case cases[] = {
      {60, 100, 4, L"MORC"},  {60, 5, 4, L"MORC"},   {60, 4, 3, L"MOR"},   {60, 1, 0, L""},
      {42, 100, 7, L"Clef \U0001D11E!"},  // the pair is one character here
      {7, 100, 0, L""},                               // an empty string counts as missing
      {61, 100, 0, L""},                              // missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " into " << c.bufferMax);
    wchar_t buffer[101];  // one more than the largest size given, to see past it
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    EXPECT_EQ(LoadStringW(library_, c.id, buffer, c.bufferMax), c.answer);
    EXPECT_EQ(std::wstring(buffer), c.text);
    EXPECT_EQ(buffer[c.bufferMax], L'#');  // nothing written past the buffer given
  }
}

TEST_F(LoadStringTest, AnswersZeroForHandlesWithoutStrings) {
  wchar_t buffer[10] = L"x";
  HMODULE damaged = LoadLibraryW(L"Damaged.fqr");
  ASSERT_NE(damaged, nullptr);
  EXPECT_EQ(LoadStringW(damaged, 60, buffer, 10), 0);
  FreeLibrary(damaged);
  EXPECT_EQ(LoadStringW(nullptr, 60, buffer, 10), 0);
  EXPECT_EQ(LoadStringW(library_, 60, nullptr, 10), 0);
  EXPECT_EQ(LoadStringW(library_, 60, buffer, 0), 0);
}

}  // namespace
