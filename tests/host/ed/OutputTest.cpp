// The command line and alerts: Windows-style wide formatting with "." as the decimal point
// in any locale, the text recorded in order, and the main window handle.
#include <clocale>
#include <string>
#include <vector>

#include "EdTestSupport.h"

namespace {

// Checks the host's text output from the caller's side. acutPrintf adds formatted wide text to one
// recorded string, which printedText() returns and clearPrintedText() empties, and it hands the
// same text to a listener if one is set. acedAlert fills a separate list, so the two records are
// checked apart. Text accumulates across calls within a test until it is cleared, so later
// expectations build on earlier output.
TEST_F(EditorTest, PrintfFormatsTheWayThePlatformsFormatStringsExpect) {
  // %s takes wide strings here. An empty string in %14s still fills 14 columns, and the blank
  // after it makes the 15 spaces before "Item". The returned count is in wide characters and
  // includes the leading newline.
  const int count = acutPrintf(L"\n%14s Item : %s     Type : %s\n%14s Diameter : %.4f     Count : %d", L"", L"12",
                               L"Slant Bar", L"", 12.0, 7);
  const std::wstring expected =
      L"\n               Item : 12     Type : Slant Bar\n               Diameter : 12.0000     Count : 7";
  EXPECT_EQ(cadhost::ed::printedText(), expected);
  EXPECT_EQ(count, static_cast<int>(expected.size()));

  // %hs takes a narrow string. -0.25 lies exactly between two one-digit results and becomes -0.2,
  // padded to five columns as " -0.2"; %% prints one percent sign.
  acutPrintf(L"|%hs|%c|%5.1f%%", "narrow", L'\x010D', -0.25);  // č: wide characters pass unchanged
  EXPECT_EQ(cadhost::ed::printedText(), expected + L"|narrow|\x010D| -0.2%");
  cadhost::ed::clearPrintedText();
  EXPECT_TRUE(cadhost::ed::printedText().empty());
}

TEST_F(EditorTest, PrintfKeepsTheDecimalPointInACommaLocale) {
  // Copied into a string because a later setlocale call may overwrite the buffer it returned.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  const char* commaLocale = nullptr;
  for (const char* name : {"de_DE.UTF-8", "cs_CZ.UTF-8", "fr_FR.UTF-8", "de_DE", "cs_CZ"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      commaLocale = name;
      break;
    }
  }
  if (commaLocale == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  acutPrintf(L"%.4f %g", 1.5, 0.25);
  // The locale belongs to the whole process, so it goes back before the result is checked.
  std::setlocale(LC_NUMERIC, previous.c_str());
  EXPECT_EQ(cadhost::ed::printedText(), L"1.5000 0.25") << commaLocale;
}

TEST_F(EditorTest, PrintedTextReachesTheListener) {
  std::vector<std::wstring> chunks;
  cadhost::ed::setPrintListener([&chunks](const std::wstring& text) { chunks.push_back(text); });
  acutPrintf(L"a%d", 1);
  acutPrintf(L"b");
  EXPECT_EQ(chunks, (std::vector<std::wstring>{L"a1", L"b"}));
  // An empty function removes the listener, which holds a reference to the local vector; the third
  // print must therefore add no chunk.
  cadhost::ed::setPrintListener({});
  acutPrintf(L"c");
  EXPECT_EQ(chunks.size(), 2u);
}

TEST_F(EditorTest, AlertsAreRecordedInOrder) {
  EXPECT_EQ(acedAlert(L"Chyba"), RTNORM);
  EXPECT_EQ(acedAlert(L"Unhandled exception in MoShBarDescription::worldDraw"), RTNORM);
  EXPECT_EQ(cadhost::ed::alerts(),
            (std::vector<std::wstring>{L"Chyba", L"Unhandled exception in MoShBarDescription::worldDraw"}));
  EXPECT_TRUE(cadhost::ed::printedText().empty()) << "alerts are not command-line text";
  cadhost::ed::clearAlerts();
  EXPECT_TRUE(cadhost::ed::alerts().empty());
}

TEST_F(EditorTest, MainWindowIsStable) {
  EXPECT_NE(adsw_acadMainWnd(), nullptr);
  EXPECT_EQ(adsw_acadMainWnd(), adsw_acadMainWnd());
}

}  // namespace
