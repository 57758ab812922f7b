// The units facade against the settings-module stand-in: conversions and texts with the
// module's units (unit factors 1 and 1000), bounded texts, the saved record, binding once,
// the answers when an export or the whole module is missing, and the dialog library's angle
// input, number formatting and colour wrappers.
#include "common/units/UnitsAndInputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "SettingsStandIn.h"
#include "ed/EdHost.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/InputQueue.h"
#include "interfaces/FormworkProcedures.h"
#include "common/units/SettingsAccess.h"
#include "interfaces/settings/FQDataConcrete.h"

namespace {

using units_testing::SettingsModuleTest;

struct UnitsCase {
  const char* name;
  double unitFactor, drawingScale, unitScale;
  int decimalPlaces;
  double storedLength, drawingLength;     // sizeForLoading / sizeForSaving
  double storedText, drawingText;         // textSizeForLoadingAcad / textSizeForSavingAcad
  double lengthForText;                   // stored length written by lengthText
  const wchar_t* trimmedText;             // lengthText with -4
  const wchar_t* fixedText;               // lengthText with -1
  double dimensionLength;                 // stored length written by dimensionText
  const wchar_t* dimensionTextExpected;
};

// Texts show stored lengths (metres) times the unit scale.
const UnitsCase kUnitsCases[] = {
    {"millimetres at 1:50", 1000, 50, 1000, 0, 0.25, 250, 0.0025, 125, 0.125, L"125", L"125", 1.2346, L"1235"},
    {"metres at 1:100", 1, 100, 1, 3, 0.25, 0.25, 0.0025, 0.25, 0.5, L"0.5", L"0.500", 1.2346, L"1.235"},
    {"millimetres shown in centimetres", 1000, 1, 100, 1, 0.25, 250, 0.0025, 2.5, 0.125, L"12.5", L"12.5", 0.15,
     L"15.0"},
    {"millimetres shown in metres", 1000, 1, 1, 3, 0.25, 250, 0.0025, 2.5, 0.125, L"0.125", L"0.125", 0.015,
     L"0.015"},
};

class UnitsAndInputsTest : public SettingsModuleTest {};

TEST_F(UnitsAndInputsTest, ConversionsAndTextsFollowTheModuleUnits) {
  for (const UnitsCase& c : kUnitsCases) {
    SCOPED_TRACE(c.name);
    standIn.setUnits(c.unitFactor, c.drawingScale, c.unitScale, c.decimalPlaces);
    UnitsAndInputs units(nullptr);
    EXPECT_EQ(units.unitFactor(), c.unitFactor);
    EXPECT_EQ(units.drawingScale(), c.drawingScale);
    EXPECT_EQ(units.unitScale(), c.unitScale);
    EXPECT_EQ(units.decimalPlaces(), c.decimalPlaces);

    double length = c.storedLength;
    // Converts in place by the unit factor: 0.25 m becomes 250 at factor 1000 and stays 0.25 at
    // factor 1.
    EXPECT_TRUE(units.sizeForLoading(&length, 0, -1, 0));
    EXPECT_DOUBLE_EQ(length, c.drawingLength);
    // The text comes first here. The 0 is a null text, so the number behind the pointer is
    // converted instead.
    EXPECT_TRUE(units.sizeForSaving(0, &length));
    EXPECT_DOUBLE_EQ(length, c.storedLength);

    double height = c.storedText;
    EXPECT_TRUE(units.textSizeForLoadingAcad(&height, 0));
    // Text heights are paper sizes, so the drawing scale counts as well: 0.0025 * 50 * 1000 = 125
    // at 1:50, and 0.0025 * 100 * 1 = 0.25 in metres at 1:100.
    EXPECT_DOUBLE_EQ(height, c.drawingText);
    EXPECT_TRUE(units.textSizeForSavingAcad(0, &height));
    EXPECT_DOUBLE_EQ(height, c.storedText);

    wchar_t text[100];
    double value = c.lengthForText;
    // With -4 trailing zeros are dropped, with -1 the record's decimal places are kept: 0.5 with
    // three places gives "0.5" here and "0.500" below.
    EXPECT_TRUE(units.lengthText(&value, text, -4, -1));
    EXPECT_STREQ(text, c.trimmedText);
    // The number left in value uses the unit factor while the text uses the unit scale. In the
    // centimetre row value becomes 125 but the text reads "12.5".
    EXPECT_DOUBLE_EQ(value, c.lengthForText * c.unitFactor);  // converted in place as well
    // The call above overwrote value, so the stored length is put back before the second
    // conversion.
    value = c.lengthForText;
    EXPECT_TRUE(units.lengthText(&value, text, -1, -1));
    EXPECT_STREQ(text, c.fixedText);

    value = c.dimensionLength;
    // Rounds to the record's decimal places: 1.2346 * 1000 = 1234.6 is written as "1235", and 0.15
    // * 100 with one place as "15.0".
    EXPECT_TRUE(units.dimensionText(&value, text));
    EXPECT_STREQ(text, c.dimensionTextExpected);
    // Unlike lengthText, dimensionText leaves the caller's number as it was.
    EXPECT_EQ(value, c.dimensionLength);
  }
}

// The module's own units, with which every drawing starts: a drawing in millimetres whose
// lengths, stored in metres, are written in whole millimetres.
TEST_F(UnitsAndInputsTest, TheModulesOwnUnitsWriteWholeMillimetres) {
  // No setUnits call comes first, so the facade reads the defaults restored by the fixture.
  UnitsAndInputs units(nullptr);
  EXPECT_EQ(units.unitFactor(), 1000.0);
  EXPECT_EQ(units.unitScale(), 1000.0);
  EXPECT_EQ(units.decimalPlaces(), 0);
  wchar_t text[100];
  double value = 0.015;
  // Must come before lengthText, which turns value from 0.015 into 15.
  EXPECT_TRUE(units.dimensionText(&value, text));
  EXPECT_STREQ(text, L"15");
  EXPECT_TRUE(units.lengthText(&value, text, -4, -1));
  EXPECT_STREQ(text, L"15");
  EXPECT_DOUBLE_EQ(value, 15.0);
}

TEST_F(UnitsAndInputsTest, PointIsConvertedOneCoordinateAtATime) {
  standIn.setUnits(1000, 1, 1, 0);
  UnitsAndInputs units(nullptr);
  AcGePoint3d point(1, 2, 3);
  EXPECT_TRUE(units.pointForLoading(&point));
  EXPECT_EQ(point, AcGePoint3d(1000, 2000, 3000));
  // The log holds nothing else because setUnits clears it after fetching the record, and a facade
  // built with null adds no entry of its own.
  EXPECT_EQ(standIn.calls(), (std::vector<std::wstring>{L"RozmerProNacteni(1,null,-1,0)", L"RozmerProNacteni(2,null,-1,0)",
                                                        L"RozmerProNacteni(3,null,-1,0)"}));
}

// The module's log gives every call with the values it was given then: a text the caller
// changes afterwards stays in the entry as it was, and an entry longer than 511 characters is
// cut short.
TEST_F(UnitsAndInputsTest, TheModulesLogKeepsEachCallAsItWasMade) {
  UnitsAndInputs units(nullptr);
  wchar_t text[] = L"12.5";
  double value = 0.25;
  units.sizeForSaving(text, &value);
  // Changes the buffer after the call; an entry that kept only the pointer would now read "92.5".
  text[0] = L'9';
  const std::wstring longText(600, L'x');
  double other = 1.5;
  units.sizeForSaving(longText.c_str(), &other);
  double loaded = -2.75;
  units.sizeForLoading(&loaded, nullptr, 3, 1);
  // Arguments are logged as passed, before conversion, and a null text appears as the word null.
  // The second entry is cut inside the long text, so its number is lost.
  EXPECT_EQ(standIn.calls(), (std::vector<std::wstring>{L"RozmerProUlozeni(12.5,0.25)",
                                                        (L"RozmerProUlozeni(" + longText).substr(0, 511),
                                                        L"RozmerProNacteni(-2.75,null,3,1)"}));
}

TEST_F(UnitsAndInputsTest, UnitScaleNotAboveZeroCountsAsOne) {
  for (double stored : {0.0, -2.0}) {
    // Writes through the pointer into the module's current record, so the facade built on the next
    // line reads the changed scale.
    standIn.units()->unitScale = stored;
    EXPECT_EQ(UnitsAndInputs(nullptr).unitScale(), 1.0) << stored;
  }
  // A scale between 0 and 1 is kept, so the limit is zero and not one.
  standIn.units()->unitScale = 0.5;
  EXPECT_EQ(UnitsAndInputs(nullptr).unitScale(), 0.5);
}

TEST_F(UnitsAndInputsTest, FacadeWithoutRecordNeverSetsOne) {
  {
    UnitsAndInputs units(nullptr);
    double value = 1;
    units.sizeForLoading(&value);
    units.unitFactor();
  }
  // rfind with position 0 matches only at the start of the entry, so this checks that no logged
  // call begins with that name.
  for (const std::wstring& call : standIn.calls()) EXPECT_EQ(call.rfind(L"SetSettingPtr", 0), std::wstring::npos) << call;
}

TEST_F(UnitsAndInputsTest, FacadeWithRecordMakesItCurrentForItsLifetime) {
  // Fetching the record also clears the log, which makes calls[0] below the outer facade's first
  // call.
  UnitSettings* own = standIn.units();
  UnitSettings metres;
  metres.unitFactor = 1;
  {
    UnitsAndInputs outer(&metres);
    // A temporary facade without a record reports which record is current and changes nothing when
    // it goes.
    EXPECT_EQ(UnitsAndInputs(nullptr).settings(), &metres);
    double value = 0.25;
    outer.sizeForLoading(&value);
    // Factor 1 leaves 0.25 alone; the module's own factor of 1000 would have made it 250, so the
    // outer record is the one in use.
    EXPECT_EQ(value, 0.25);
    UnitSettings inner;
    {
      UnitsAndInputs nested(&inner);
      EXPECT_EQ(UnitsAndInputs(nullptr).settings(), &inner);
    }
    // The inner facade restores the record it found, which is the outer one and not the module's
    // own.
    EXPECT_EQ(UnitsAndInputs(nullptr).settings(), &metres);
  }
  // Taken before the last check, whose temporary facade would add another entry and change
  // calls.back().
  const std::vector<std::wstring> calls = standIn.calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], L"GetSettingPtr()");
  EXPECT_EQ(calls[1], L"SetSettingPtr(record)");
  EXPECT_EQ(calls.back(), L"SetSettingPtr(own)");
  EXPECT_EQ(UnitsAndInputs(nullptr).settings(), own);
}

TEST_F(UnitsAndInputsTest, EveryBoundNameResolves) {
  UnitsAndInputs units(nullptr);
  // Each bind call answers true only when it has found its whole group, so a misspelt export name
  // fails here.
  EXPECT_TRUE(units.bindSizeProcs());
  EXPECT_TRUE(units.bindTextSizeProcs());
  EXPECT_TRUE(units.bindDimTextProcs());
  EXPECT_TRUE(units.bindInputProcs());
  EXPECT_TRUE(units.bindFormatProcs());
  EXPECT_NE(units.getSettingPtr(), nullptr);
  // Sets the record that is already current, so the module is left as it was.
  EXPECT_TRUE(units.setSettingPtr(units.getSettingPtr()));
}

TEST_F(UnitsAndInputsTest, ProcedureFoundOnceIsKeptForTheFacadesLifetime) {
  UnitsAndInputs units(nullptr);
  double value = 1;
  // This call makes the facade look up and keep the procedure; the test has no meaning if it
  // fails.
  ASSERT_TRUE(units.sizeForLoading(&value));
  cadhost::win::hideExport(settings_module::kFileName, "RozmerProNacteni");
  // The first conversion left 1000 in value, so it is set back to show that the second call
  // converts too.
  value = 1;
  EXPECT_TRUE(units.sizeForLoading(&value));
  EXPECT_EQ(value, 1000);

  // A new facade does its own lookup and finds the export hidden.
  UnitsAndInputs later(nullptr);
  value = 1;
  EXPECT_FALSE(later.sizeForLoading(&value));
  EXPECT_EQ(value, 1);
}

// The dialog library's members: an angle from the editor and a number with fixed decimals,
// bound once per facade like the other groups.
TEST_F(UnitsAndInputsTest, AngleInputAndFormattingAreBoundOncePerFacade) {
  UnitsAndInputs units(nullptr);
  // The input is queued before the call because getAngle reads it at once. Degrees go in and
  // radians come out.
  cadhost::ed::input::pushScriptLine(L"90");
  double angle = -1;
  EXPECT_EQ(units.getAngle(&angle, L"Úhel:", nullptr, 0.0), RTNORM);
  EXPECT_DOUBLE_EQ(angle, M_PI / 2);
  const struct {
    double value;
    const wchar_t* text;
  } cases[] = {{0.012, L"0.012"}, {12, L"12.000"}, {12.5, L"12.500"}, {-0.0004, L"-0.000"}};
  for (const auto& c : cases) {
    wchar_t text[settings_module::kTextCapacity];
    EXPECT_TRUE(units.formatDouble(text, c.value, 3));
    EXPECT_STREQ(text, c.text);
  }
  wchar_t shortText[4] = L"";
  EXPECT_TRUE(units.formatDouble(shortText, 12.5, 3));
  // The size comes from the array type: "12.500" is cut to three characters plus the NUL, and the
  // call still answers true.
  EXPECT_STREQ(shortText, L"12.");

  cadhost::win::hideExport(settings_module::kFileName, settings_module::kGetAngleName);
  cadhost::win::hideExport(settings_module::kFileName, settings_module::kFormatDoubleName);
  cadhost::ed::input::pushScriptLine(L"45");
  EXPECT_EQ(units.getAngle(&angle, L"Úhel:", nullptr, 0.0), RTNORM) << "kept from its first binding";
  EXPECT_DOUBLE_EQ(angle, M_PI / 4);
  UnitsAndInputs later(nullptr);
  EXPECT_FALSE(later.bindInputProcs());
  EXPECT_FALSE(later.bindFormatProcs());
  // Answers an error code and leaves the angle from the earlier call in place.
  EXPECT_EQ(later.getAngle(&angle, L"Úhel:", nullptr, 0.0), RTERROR);
  EXPECT_DOUBLE_EQ(angle, M_PI / 4);
  wchar_t text[settings_module::kTextCapacity] = L"left over";
  EXPECT_FALSE(later.formatDouble(text, 12.5, 3));
  // The buffer is emptied on failure, so a caller does not show old text.
  EXPECT_STREQ(text, L"");
  cadhost::ed::resetScriptsAndRecords();
}

// The colour wrappers look their procedure up at every call: a hidden export answers 0 at
// once, with both background outputs cleared.
TEST_F(UnitsAndInputsTest, ColourWrappersAnswerZeroWithoutTheirProcedure) {
  // The background colours come from the formwork module, so it is loaded here for its test-only
  // setter.
  testing_support::LoadedModule formwork(formwork_procedures::kFormworkFileName);
  ASSERT_TRUE(formwork);
  const auto setBackColours = formwork.procedure<void(int, int)>("StandInSetAcadBackColors");
  setBackColours(0x000000, 0xFFFFFF);
  UnitsAndInputs units(nullptr);
  // Red sits in the low byte, as in a Windows COLORREF, so index 1 gives 0x0000FF.
  EXPECT_EQ(units.rgbColor(1, 7), 0x0000FF);
  // 0 is not an index in the table, so the fallback 7, white, is used.
  EXPECT_EQ(units.rgbColor(0, 7), 0xFFFFFF);
  int first = -1;
  int second = -1;
  EXPECT_EQ(units.acadBackColors(&first, &second), 1);
  EXPECT_EQ(first, 0x000000);
  EXPECT_EQ(second, 0xFFFFFF);
  setBackColours(0x302010, 0xEEEEEE);
  // The second output may be null when only one colour is wanted.
  EXPECT_EQ(units.acadBackColors(&first, nullptr), 1);
  EXPECT_EQ(first, 0x302010);

  cadhost::win::hideExport(settings_module::kFileName, settings_module::kGetRGBColorName);
  cadhost::win::hideExport(formwork_procedures::kFormworkFileName, formwork_procedures::kGetAcadBackColorsName);
  EXPECT_EQ(units.rgbColor(1, 7), 0);
  // Both variables still hold nonzero colours from the calls above, so the zeros below show that
  // they were cleared.
  EXPECT_EQ(units.acadBackColors(&first, &second), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  cadhost::win::resetInjections();
  // The fixture resets only the settings module, so the formwork module's colours are put back by
  // hand.
  setBackColours(0x000000, 0xFFFFFF);
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(UnitsAndInputsTest, MissingUnusedProcedureLeavesItsGroupWorking) {
  cadhost::win::hideExport(settings_module::kFileName, "RozmerTextuAcad2XL");
  UnitsAndInputs units(nullptr);
  // One missing name makes the bind call answer false, yet the procedures that were found stay
  // usable.
  EXPECT_FALSE(units.bindTextSizeProcs());
  double height = 0.0025;
  EXPECT_TRUE(units.textSizeForLoadingAcad(&height));
  // The drawing scale is 1 by default, so 0.0025 * 1000 = 2.5.
  EXPECT_DOUBLE_EQ(height, 2.5);
}

// Each member whose procedure is missing: value untouched, text empty, nothing shown.
struct MissingExportCase {
  const char* exportName;
  // The buffer is passed as an array reference because a plain pointer would lose the size that
  // the text members use as their limit.
  std::function<bool(UnitsAndInputs&, double*, wchar_t (&)[100])> call;
};

const MissingExportCase kMissingExportCases[] = {
    {"RozmerProUlozeni", [](UnitsAndInputs& u, double* v, wchar_t(&)[100]) { return u.sizeForSaving(0, v); }},
    {"RozmerProNacteni", [](UnitsAndInputs& u, double* v, wchar_t(&)[100]) { return u.sizeForLoading(v, 0, -1, 0); }},
    {"RozmerProNacteni",
     [](UnitsAndInputs& u, double* v, wchar_t(&)[100]) {
       AcGePoint3d point(*v, *v, *v);
       const bool converted = u.pointForLoading(&point);
       // Also true when a coordinate changed, so the shared check for false covers the point as
       // well as the answer.
       return converted || point != AcGePoint3d(*v, *v, *v);
     }},
    {"RozmerProNacteniC", [](UnitsAndInputs& u, double* v, wchar_t (&t)[100]) { return u.lengthText(v, t, -4, -1); }},
    {"RozmerTextuProUlozeniAcad", [](UnitsAndInputs& u, double* v, wchar_t(&)[100]) { return u.textSizeForSavingAcad(0, v); }},
    {"RozmerTextuProNacteniAcad", [](UnitsAndInputs& u, double* v, wchar_t(&)[100]) { return u.textSizeForLoadingAcad(v, 0); }},
    {"RozmerTextuKotyProNacteni", [](UnitsAndInputs& u, double* v, wchar_t (&t)[100]) { return u.dimensionText(v, t); }},
};

TEST_F(UnitsAndInputsTest, MissingExportAnswersAsAMissingModule) {
  for (const MissingExportCase& c : kMissingExportCases) {
    SCOPED_TRACE(c.exportName);
    cadhost::win::hideExport(settings_module::kFileName, c.exportName);
    // Built after the export is hidden and anew for each row, since a facade keeps what it has
    // already found.
    UnitsAndInputs units(nullptr);
    double value = 0.25;
    wchar_t text[100] = L"left over";
    EXPECT_FALSE(c.call(units, &value, text));
    EXPECT_EQ(value, 0.25);
    // Comparing as std::string compares the characters, not the pointers. Only these two members
    // write text; the others leave the buffer alone.
    if (c.exportName == std::string("RozmerProNacteniC") || c.exportName == std::string("RozmerTextuKotyProNacteni")) {
      EXPECT_STREQ(text, L"");
    }
    // Each row must lack only its own export.
    cadhost::win::resetInjections();
  }
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(UnitsAndInputsTest, MissingRecordProceduresAnswerNeutralValues) {
  cadhost::win::hideExport(settings_module::kFileName, "GetSettingPtr");
  cadhost::win::hideExport(settings_module::kFileName, "SetSettingPtr");
  UnitSettings record;
  UnitsAndInputs units(&record);
  EXPECT_EQ(units.settings(), nullptr);
  EXPECT_FALSE(units.setSettingPtr(&record));
  // Multiplying by a factor or scale of 1 changes nothing.
  EXPECT_EQ(units.unitFactor(), 1.0);
  EXPECT_EQ(units.drawingScale(), 1.0);
  EXPECT_EQ(units.unitScale(), 1.0);
  EXPECT_EQ(units.decimalPlaces(), 0);
}

TEST_F(UnitsAndInputsTest, RecordIsNotMadeCurrentWhenThePreviousCannotBeRestored) {
  // SetSettingPtr stays available, so the facade itself must decide not to use it. The record is
  // local to the test, and with no previous pointer to restore, the module would be left pointing
  // at it after it is gone.
  cadhost::win::hideExport(settings_module::kFileName, "GetSettingPtr");
  UnitSettings record;
  { UnitsAndInputs units(&record); }
  for (const std::wstring& call : standIn.calls()) EXPECT_EQ(call.rfind(L"SetSettingPtr", 0), std::wstring::npos) << call;
}

TEST_F(UnitsAndInputsTest, TextsAreCutToTheCallersBuffer) {
  standIn.setUnits(1000, 1, 1000, 0);
  UnitsAndInputs units(nullptr);
  // One struct places guard right after text, so a write past the fourth character lands in it.
  struct {
    wchar_t text[4];
    wchar_t guard[4];
  } buffer;
  // Fills all four places and leaves no NUL, which is why the check below passes an explicit
  // length.
  std::wmemset(buffer.guard, L'#', 4);

  double value = 123.456;  // 123456 mm
  // The last argument is the capacity with the NUL included, so "123456" keeps three characters.
  EXPECT_TRUE(units.lengthText(&value, buffer.text, -4, -1, 4));
  EXPECT_STREQ(buffer.text, L"123");
  value = 123.456;
  // No capacity is given, so it is taken from the array's type.
  EXPECT_TRUE(units.dimensionText(&value, buffer.text));
  EXPECT_STREQ(buffer.text, L"123");
  EXPECT_EQ(std::wstring(buffer.guard, 4), L"####");

  wchar_t untouched[2] = L"x";
  // With capacity 0 not even a NUL is written, but the number counts as converted and the answer
  // is true.
  EXPECT_TRUE(units.dimensionText(&value, untouched, 0));
  EXPECT_STREQ(untouched, L"x");

  // A number longer than the module's text size is not written past it.
  standIn.units()->decimalPlaces = 15;
  wchar_t text[100];
  value = 1e300;
  // Written out in full this number has over 300 digits. The answer is not checked, only that the
  // text ends within the buffer.
  units.lengthText(&value, text);
  EXPECT_LT(std::wcslen(text), 100u);
}

TEST_F(UnitsAndInputsTest, MissingModuleAnswersSilently) {
  // Braces do not group arguments for the preprocessor, so a comma outside parentheses in this
  // block would split the macro's argument; declare one variable per statement. The module must be
  // hidden before the first facade is built, because hiding has no effect once it is loaded.
  EXPECT_IN_FRESH_PROCESS({
    cadhost::win::hideModule(settings_module::kFileName);
    UnitSettings record;
    UnitsAndInputs units(&record);
    double value = 0.25;
    wchar_t text[100] = L"left over";
    EXPECT_FALSE(units.sizeForSaving(0, &value));
    EXPECT_FALSE(units.sizeForLoading(&value));
    EXPECT_FALSE(units.textSizeForSavingAcad(0, &value));
    EXPECT_FALSE(units.textSizeForLoadingAcad(&value));
    EXPECT_FALSE(units.lengthText(&value, text));
    EXPECT_STREQ(text, L"");
    EXPECT_FALSE(units.dimensionText(&value, text));
    EXPECT_EQ(value, 0.25);
    AcGePoint3d point(1, 2, 3);
    EXPECT_FALSE(units.pointForLoading(&point));
    EXPECT_EQ(point, AcGePoint3d(1, 2, 3));
    EXPECT_FALSE(units.bindSizeProcs());
    EXPECT_EQ(units.settings(), nullptr);
    EXPECT_EQ(units.unitFactor(), 1.0);
    EXPECT_EQ(units.decimalPlaces(), 0);
    EXPECT_FALSE(units.bindInputProcs());
    EXPECT_FALSE(units.bindFormatProcs());
    EXPECT_EQ(units.rgbColor(1, 7), 0);
    cadhost::win::hideModule(formwork_procedures::kFormworkFileName);
    int first = -1;
    EXPECT_EQ(units.acadBackColors(&first, nullptr), 0);
    EXPECT_EQ(first, 0);

    // The free accessors: silent nulls and zeros; the concrete settings would report through
    // the module's own message box, which is missing too.
    FQDataConcrete concrete;
    concrete.setConcreteClass(L"C20");
    EXPECT_EQ(LoadConcreteSettings(&concrete), 0);
    EXPECT_STREQ(concrete.concreteClass(), L"C20");
    EXPECT_EQ(StoreConcreteSettings(&concrete), 0);
    EXPECT_EQ(ConcreteStandard(), 0);
    EXPECT_EQ(CurrentDataConcrete(), nullptr);
    EXPECT_EQ(CurrentDataBar(), nullptr);
    EXPECT_EQ(CurrentDataBarDraw(), nullptr);
    EXPECT_EQ(CurrentDataNetDraw(), nullptr);
    EXPECT_EQ(CurrentDataItemingBar(), nullptr);
    EXPECT_EQ(CurrentDataItemingNet(), nullptr);
    EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
  });
}

}  // namespace
