// cadhost's command line: arguments are UTF-8, decoded by the host's codec, so a drawing
// whose path has letters beyond ASCII opens and saves under that very name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "CommandLine.h"
#include "support/ProcessTempFolder.h"

namespace {

struct ArgumentCase {
  const char* bytes;
  const wchar_t* text;
};

TEST(CommandLine, ArgumentsAreDecodedAsUtf8) {
  const ArgumentCase cases[] = {
      {"plan.dxf", L"plan.dxf"},
      {"V\xC3\xBDkres \xC3\x98 16.dxf", L"V\u00FDkres \u00D8 16.dxf"},
      {"\xE2\x82\xAC/\xF0\x9F\x98\x80", L"\u20AC/\U0001F600"},
      {"bad \xC3( byte", L"bad \uFFFD( byte"},  // a malformed sequence: one invalid character
  };
  for (const ArgumentCase& c : cases) {
    EXPECT_EQ(cadhost::tool::argumentText(c.bytes), c.text) << c.bytes;
    if (std::wstring(c.text).find(L'\uFFFD') == std::wstring::npos) {
      EXPECT_EQ(cadhost::tool::consoleText(c.text), c.bytes);
    }
  }
}

#ifdef CADHOST_EXECUTABLE
// The executable itself: a new drawing saved under a non-ASCII path, opened from it and
// saved again beside it.
TEST(CommandLine, CadhostOpensAndSavesUnderANonAsciiPath) {
  const std::filesystem::path folder = rebar_test::processTempFolder("cadhost-command-line \xC5\x81\xC3\xB3" "d\xC5\xBA");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path drawing = folder / "V\xC3\xBDkres \xC3\x98.dxf";
  const std::filesystem::path copy = folder / "Kopie \xC5\xBE.dwg";
  const std::string command = std::string(CADHOST_EXECUTABLE) + " --new --save '" + drawing.string() + "' --open '" +
                              drawing.string() + "' --save '" + copy.string() + "' > '" + (folder / "log").string() +
                              "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream log(folder / "log");
  const std::string transcript((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(status, 0) << command << "\n" << transcript;
  EXPECT_TRUE(std::filesystem::exists(drawing));
  EXPECT_TRUE(std::filesystem::exists(copy));
  std::filesystem::remove_all(folder);
}
#endif

}  // namespace
