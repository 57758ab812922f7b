// The settings-module stand-in's own answers that the facade does not reach: its message box,
// the conversions bound but never called by the system, the current record and formwork, the
// editor input, the numbers written as text and the colour-index table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SettingsStandIn.h"
#include "ed/EdHost.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/InputQueue.h"

namespace {

using units_testing::SettingsModuleTest;

class SettingsStandInTest : public SettingsModuleTest {};

TEST_F(SettingsStandInTest, MsgBoxShowsThroughTheHostAndAnswersItsScript) {
  cadhost::win::queueMessageBoxAnswer(IDNO);
  HWND owner = reinterpret_cast<HWND>(0x10);
  EXPECT_EQ(standIn.call<int(const wchar_t*, UINT, HWND)>("MsgBox", L"Smazat?", 36u, owner), IDNO);
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"Smazat?");
  EXPECT_EQ(boxes[0].caption, L"VELKOR");
  EXPECT_EQ(boxes[0].type, 36u);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].answer, IDNO);
}

// The conversions the system binds but never calls: each pair undoes the other, and a text
// handed in is read in place of the value.
TEST_F(SettingsStandInTest, UncalledConversionsAreInverses) {
  standIn.setUnits(1000, 50, 10, 0);
  const struct {
    const char* forward;
    const char* back;
    double input, expected;
  } cases[] = {
      {"RozmerTextuProNacteni", "RozmerTextuProUlozeni", 0.0025, 2.5},          // paper millimetres
      {"RozmerTextuProNacteniAcad", "RozmerTextuAcad2XL", 0.0025, 125},         // drawing size
      {"RozmerTextuKotyZAcadu", "RozmerTextuKotyProAcad", 1.5, 15},             // displayed number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forward);
    double value = c.input;
    if (std::string(c.forward) == "RozmerTextuKotyZAcadu") {
      EXPECT_EQ(standIn.call<int(double*)>(c.forward, &value), 1);
    } else {
      EXPECT_EQ(standIn.call<int(double*, wchar_t*)>(c.forward, &value, nullptr), 1);
    }
    EXPECT_DOUBLE_EQ(value, c.expected);
    if (std::string(c.back) == "RozmerTextuProUlozeni") {
      EXPECT_EQ(standIn.call<int(const wchar_t*, double*)>(c.back, nullptr, &value), 1);
    } else {
      EXPECT_EQ(standIn.call<int(double*)>(c.back, &value), 1);
    }
    EXPECT_DOUBLE_EQ(value, c.input);
  }
  double value = 0;
  EXPECT_EQ(standIn.call<int(const wchar_t*, double*)>("RozmerTextuKotyProUlozeni", L"12.5", &value), 1);
  EXPECT_DOUBLE_EQ(value, 1.25);
  EXPECT_EQ(standIn.call<int(const wchar_t*, double*)>("RozmerTextuKotyProUlozeni", L"abc", &value), 0);
  EXPECT_DOUBLE_EQ(value, 1.25);
}

TEST_F(SettingsStandInTest, NullRecordMakesTheModulesOwnCurrentAgain) {
  UnitSettings* own = standIn.units();
  UnitSettings other;
  standIn.call<void(UnitSettings*)>("SetSettingPtr", &other);
  EXPECT_EQ(standIn.units(), &other);
  standIn.call<void(UnitSettings*)>("SetSettingPtr", static_cast<UnitSettings*>(nullptr));
  EXPECT_EQ(standIn.units(), own);
}

// The drawing script gives the module's own record the drawing's scale with the next request
// for the record ("::answer GetSettingPtr 1 drawingScale=20"); it stays for later requests. A
// scale that is no finite number above 0, or so large that a text it sizes (2.5 mm on paper,
// in a drawing in millimetres) would lie beyond what a drawing keeps, is refused with a message
// on the command line and leaves the record; an answer with result 0 or without the scale
// leaves it silently.
TEST_F(SettingsStandInTest, AnAnsweredRequestForTheRecordSetsTheDrawingScale) {
  const struct {
    const char* name;
    int result;
    const wchar_t* value;
    double expected;
    bool refused;
  } cases[] = {
      {"1:20", 1, L"drawingScale=20", 20.0, false},
      {"1:12.5", 1, L"drawingScale=12.5", 12.5, false},
      {"the largest its texts allow", 1, L"drawingScale=1e97", 1e97, false},
      {"zero", 1, L"drawingScale=0", 1.0, true},
      {"negative", 1, L"drawingScale=-20", 1.0, true},
      {"not finite", 1, L"drawingScale=inf", 1.0, true},
      {"not a number", 1, L"drawingScale=nan", 1.0, true},
      {"no number", 1, L"drawingScale=abc", 1.0, true},
      {"empty", 1, L"drawingScale=", 1.0, true},
      {"trailing characters", 1, L"drawingScale=20mm", 1.0, true},
      {"texts beyond what a drawing keeps", 1, L"drawingScale=1e98", 1.0, true},
      {"texts not finite", 1, L"drawingScale=1e308", 1.0, true},
      {"another field", 1, L"unitFactor=20", 1.0, false},
      {"result 0", 0, L"drawingScale=20", 1.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    standIn.reset();
    cadhost::ed::clearPrintedText();
    cadhost::win::queueStandInAnswer("GetSettingPtr", {c.result, {c.value}});
    EXPECT_DOUBLE_EQ(standIn.units()->drawingScale, c.expected);
    EXPECT_DOUBLE_EQ(standIn.units()->drawingScale, c.expected) << "kept for later requests";
    double size = 0.0025;
    EXPECT_EQ(standIn.call<int(double*, wchar_t*)>("RozmerTextuProNacteniAcad", &size, nullptr), 1);
    EXPECT_DOUBLE_EQ(size, 2.5 * c.expected) << "2.5 mm on paper";
    const std::wstring printed = cadhost::ed::printedText();
    if (c.refused) {
      EXPECT_NE(printed.find(L"is refused"), std::wstring::npos) << std::string(printed.begin(), printed.end());
      EXPECT_NE(printed.find(L"The drawing stays at 1:1."), std::wstring::npos);
    } else {
      EXPECT_EQ(printed, L"");
    }
  }
}

TEST_F(SettingsStandInTest, ActualFormworkIsNullUntilSet) {
  using GetActualFormwork = AcDbObjectId();
  EXPECT_TRUE(standIn.call<GetActualFormwork>("GetActualFormwork").isNull());
  // Only compared, never opened: any stub address will do.
  const AcDbObjectId id(reinterpret_cast<AcDbStub*>(0x1000));
  standIn.setActualFormwork(id);
  EXPECT_EQ(standIn.call<GetActualFormwork>("GetActualFormwork"), id);
  standIn.reset();
  EXPECT_TRUE(standIn.call<GetActualFormwork>("GetActualFormwork").isNull());
}

// Each input procedure answers the editor's result code and writes its output only on a
// normal answer: Enter and Esc leave the caller's value.
TEST_F(SettingsStandInTest, InputsTakeTheEditorsAnswerAndWriteOnlyANormalOne) {
  standIn.setUnits(1000, 50, 1000, 0);
  const auto angle = [&](double* out) {
    return standIn.call<int(double*, const wchar_t*, const double*, double)>("FQgetAngle", out, L"Úhel:", nullptr, 0.5);
  };
  const auto dist = [&](const char* name, double* out) {
    const double base[3] = {0, 0, 0};
    return standIn.call<int(double*, const wchar_t*, const double*, double)>(name, out, L"Vzdálenost:", base, 1.0);
  };
  const struct {
    const char* what;
    std::vector<std::wstring> lines;
    int status;
    double expected;  // the output after the call (it starts at -1)
  } cases[] = {
      {"FQgetAngle", {L"90"}, RTNORM, M_PI / 2},
      {"FQgetAngle", {L"0,0", L"0,-10"}, RTNORM, 3 * M_PI / 2},
      {"FQgetAngle", {L""}, RTNONE, -1},
      {"FQgetAngle", {L"::esc"}, RTCAN, -1},
      {"FQgetDist", {L"3,4"}, RTNORM, 5},
      {"FQgetDistScale", {L"125"}, RTNORM, 0.0025},
      {"FQgetDist", {L""}, RTNONE, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what + std::string(" ") + std::to_string(c.lines.size()));
    cadhost::ed::resetScriptsAndRecords();
    for (const std::wstring& line : c.lines) {
      if (line == L"::esc") {
        cadhost::ed::input::pushEscape();
      } else {
        cadhost::ed::input::pushScriptLine(line);
      }
    }
    double out = -1;
    const int status = std::string(c.what) == "FQgetAngle" ? angle(&out) : dist(c.what, &out);
    EXPECT_EQ(status, c.status);
    EXPECT_NEAR(out, c.expected, 1e-12);
  }
  cadhost::ed::input::pushScriptLine(L"10,20");
  double point[3] = {-1, -1, -1};
  EXPECT_EQ(standIn.call<int(double*, const wchar_t*, const double*)>("FQgetPoint", point, L"Bod:", nullptr), RTNORM);
  EXPECT_EQ(point[0], 10.0);
  EXPECT_EQ(point[1], 20.0);
  // FQinitGet forbids the next Enter: the prompt asks again and takes the number after it.
  EXPECT_EQ(standIn.call<int(int, const wchar_t*)>("FQinitGet", RSG_NONULL, nullptr), RTNORM);
  cadhost::ed::input::pushScriptLine(L"");
  cadhost::ed::input::pushScriptLine(L"45");
  double out = -1;
  EXPECT_EQ(angle(&out), RTNORM);
  EXPECT_NEAR(out, M_PI / 4, 1e-12);
  cadhost::ed::resetScriptsAndRecords();
}

// Fixed decimals and always '.'; a value that is no number gives an empty text and 0.
TEST_F(SettingsStandInTest, NumbersAsTextHaveFixedDecimals) {
  const struct {
    double value;
    int decimals;
    int answer;
    const wchar_t* text;
  } doubles[] = {
      {12.5, 3, 1, L"12.500"}, {0.012, 3, 1, L"0.012"}, {-1.25, 1, 1, L"-1.2"}, {7, 0, 1, L"7"},
      {1.0 / 3, 20, 1, L"0.333333333333333"}, {2, -3, 1, L"2"}, {NAN, 2, 0, L""}, {INFINITY, 2, 0, L""},
      {1e300, 2, 0, L""},
  };
  for (const auto& c : doubles) {
    SCOPED_TRACE(c.value);
    wchar_t text[settings_module::kTextCapacity] = L"old";
    EXPECT_EQ(standIn.call<int(wchar_t*, double, int)>("FormatujDouble", text, c.value, c.decimals), c.answer);
    EXPECT_EQ(std::wstring(text), c.text);
  }
  const struct {
    const wchar_t* number;
    int answer;
    const wchar_t* text;
  } strings[] = {{L"12.5", 1, L"12.5000"}, {L"3abc", 1, L"3.0000"}, {L"abc", 0, L""}, {nullptr, 0, L""}};
  for (const auto& c : strings) {
    SCOPED_TRACE(c.number != nullptr ? c.number : L"null");
    wchar_t text[settings_module::kTextCapacity] = L"old";
    EXPECT_EQ(standIn.call<int(wchar_t*, const wchar_t*, int)>("FormatujString", text, c.number, 4), c.answer);
    EXPECT_EQ(std::wstring(text), c.text);
  }
}

// The named colours, a hue of the table, the greys, and the fallback for what is no index.
TEST_F(SettingsStandInTest, ColourIndicesBecomeRgbValues) {
  const struct {
    int index, fallback, rgb;
  } cases[] = {
      {1, 7, 0x0000FF},   {2, 7, 0x00FFFF},   {3, 7, 0x00FF00},  {5, 7, 0xFF0000},   {7, 7, 0xFFFFFF},
      {8, 7, 0x808080},   {10, 7, 0x0000FF},  {11, 7, 0x8080FF}, {90, 7, 0x00FF00},  {255, 7, 0xFFFFFF},
      {250, 7, 0x333333}, {0, 7, 0xFFFFFF},   {256, 1, 0x0000FF}, {-1, 3, 0x00FF00}, {0, 0, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(standIn.call<int(int, int)>("GetRGBColor", c.index, c.fallback), c.rgb);
  }
}

}  // namespace
