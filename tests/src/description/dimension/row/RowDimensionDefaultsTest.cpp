// A bar-row dimension's parameters from the current settings and back: the field map with the
// text-size conversion (millimetres at 1:50), the row styles without every bar, a missing
// bar-drawing record, the codes and the style name stored back; the arc layout and the
// text-angle rule.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "common/database/OpenedObject.h"
#include "common/geometry/Angles.h"
#include "common/units/SettingsAccess.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbTextStyleTable.h"
#include "interfaces/settings/FQDataConcrete.h"
#include "src/description/dimension/DimensionTestSupport.h"

namespace row_dimension_defaults_test {

using dimension_test::DimensionRecord;
using dimension_test::DimensionTest;

// The factor is 1000 times 50, so a text height of 0.003 in the settings is expected as 150 in the
// dimension.
constexpr double kToDrawing = 50000.0;  // paper size to drawing size at millimetres 1:50

// Adds one text style with a known name to the base fixture, so that a test can tell a style found
// by name from the drawing's current one. The tests change the settings first and make the
// DimensionRecord afterwards, because the record takes the settings over while it is constructed.
class RowDimensionDefaultsTest : public DimensionTest {
 protected:
  void SetUp() override {
    // addTextStyle opens a table of the working drawing, so the base fixture has to be set up
    // before it is called.
    DimensionTest::SetUp();
    dimensionStyle_ = addTextStyle(L"DIMTEXT");
  }
  // A text style record of that name in the working drawing.
  static AcDbObjectId addTextStyle(const wchar_t* name) {
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    OpenedObject<AcDbTextStyleTable> table(database->textStyleTableId(), AcDb::kForWrite);
    EXPECT_TRUE(table);
    // Once add succeeds the drawing owns the record, so it is closed below and not deleted. The
    // checks here are EXPECT because ASSERT cannot be used in a function that returns a value.
    auto* record = new AcDbTextStyleTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    return id;
  }
  // Settings unlike every default of the records.
  static void setOwnSettings() {
    FQDataConcrete* concrete = CurrentDataConcrete();
    // A failed ASSERT leaves this helper only; the calling test goes on with the settings
    // unchanged.
    ASSERT_NE(concrete, nullptr);
    FQDataBarDraw& barDraw = concrete->barDraw;
    // Row style 5 leaves the every-bar code in force. Styles 8 and 9 would switch it off and hide
    // whether the code 1 set below was read.
    barDraw.rowStyle = 5;
    barDraw.firstMarkKind = 6;
    barDraw.secondMarkKind = 2;
    barDraw.everyBar = 1;
    barDraw.textDirectionChoice = 1;
    barDraw.textMode = 3;
    barDraw.rowOptionA = true;
    barDraw.rowOptionB = true;
    FQDataConcreteDim& dim = concrete->concreteDim;
    // The name SetUp gave to its style, so the lookup by name has something to find.
    dim.setTextStyle(L"DIMTEXT");
    dim.textHeight = 0.003;
    dim.widthFactor = 0.7;
    dim.textOffset = 0.0012;
    dim.markSize = 0.0025;
    dim.dimensionDistance1 = 0.006;
    dim.dimensionDistance2 = 0.002;
    dim.dimensionDistance3 = 0.004;
    // Four different numbers, so that two colours exchanged in the field map would show: 1 goes to
    // the texts, 2 to the line, 3 to the marks and 4 to the extension lines.
    dim.lineDescriptionValue1 = 1;
    dim.lineDescriptionValue2 = 2;
    dim.lineDescriptionValue3 = 3;
    dim.lineDescriptionValue4 = 4;
    dim.textSide = false;
    dim.concreteOption = true;
  }

  AcDbObjectId dimensionStyle_;
};

TEST_F(RowDimensionDefaultsTest, TheRecordIsTheDimensionClassItself) {
  AcRxClass* cls = acrxFindClass(L"MoShBarRowDimension");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(MoShBarRowDimension::desc(), cls);
  // create hands over a new object that belongs to no drawing, so the unique_ptr has to delete it.
  const std::unique_ptr<AcRxObject> made(cls->create());
  ASSERT_NE(MoShBarRowDimension::cast(made.get()), nullptr) << "the pseudo-constructor makes the dimension";
  EXPECT_EQ(made->isA(), cls);
}

TEST_F(RowDimensionDefaultsTest, DefaultsFollowTheFieldMapWithLengthsConverted) {
  setOwnSettings();
  // No loadDefaults call is needed here: the constructor has already read the settings, which is
  // why they are set on the line before.
  DimensionRecord dimension;
  EXPECT_EQ(StyleOf(dimension).rowStyle, 5);
  EXPECT_EQ(StyleOf(dimension).endMarkKind, 6);
  EXPECT_EQ(StyleOf(dimension).innerMarkKind, 2);
  EXPECT_TRUE(StyleOf(dimension).everyBar);
  EXPECT_FALSE(StyleOf(dimension).textFollowsLine) << "text-direction code 1";
  EXPECT_EQ(StyleOf(dimension).textMode, 3);
  EXPECT_TRUE(StyleOf(dimension).rowOptionA);
  EXPECT_TRUE(StyleOf(dimension).rowOptionB);
  EXPECT_EQ(StyleOf(dimension).textStyleId, dimensionStyle_);
  EXPECT_DOUBLE_EQ(StyleOf(dimension).textHeight, 0.003 * kToDrawing);
  EXPECT_DOUBLE_EQ(StyleOf(dimension).widthFactor, 0.7) << "not converted";
  EXPECT_DOUBLE_EQ(StyleOf(dimension).textOffset, 0.0012 * kToDrawing);
  EXPECT_DOUBLE_EQ(StyleOf(dimension).markSize, 0.0025 * kToDrawing);
  // The three numbered distances go to differently named members: 0.006 becomes 300 below, 0.002
  // becomes 100 beyond and 0.004 becomes a gap of 200.
  EXPECT_DOUBLE_EQ(StyleOf(dimension).extLineBelow, 0.006 * kToDrawing);
  EXPECT_DOUBLE_EQ(StyleOf(dimension).extLineBeyond, 0.002 * kToDrawing);
  EXPECT_DOUBLE_EQ(StyleOf(dimension).extLineGap, 0.004 * kToDrawing);
  EXPECT_EQ(StyleOf(dimension).colours.texts, 1);
  EXPECT_EQ(StyleOf(dimension).colours.line, 2);
  EXPECT_EQ(StyleOf(dimension).colours.marks, 3);
  EXPECT_EQ(StyleOf(dimension).colours.extLines, 4);
  EXPECT_FALSE(StyleOf(dimension).textAbove);
  EXPECT_TRUE(StyleOf(dimension).allExtLinesShort);
  // The accessors the editing command reads.
  EXPECT_DOUBLE_EQ(dimension.dimensionDistance1(), 0.006 * kToDrawing);
  EXPECT_DOUBLE_EQ(dimension.dimensionDistance2(), 0.002 * kToDrawing);
  EXPECT_DOUBLE_EQ(dimension.dimensionDistance3(), 0.004 * kToDrawing);
  EXPECT_FALSE(dimension.textSide());
  EXPECT_FALSE(dimension.textDirectionFlag());
}

// The code counts as every bar only when it is exactly 1, and row styles 8 and 9 override it.
// Style 7 with code 1 marks the near side of that limit.
TEST_F(RowDimensionDefaultsTest, EveryBarByCodeAndRowStyle) {
  const struct {
    const char* name;
    Adesk::Int32 rowStyle;
    Adesk::Int32 everyBarCode;
    bool everyBar;
  } cases[] = {
      {"code 1", 0, 1, true},         {"code 0", 0, 0, false},        {"code 2 is not every bar", 0, 2, false},
      {"row style 7, code 1", 7, 1, true}, {"row style 8 forces it off", 8, 1, false},
      {"row style 9 forces it off", 9, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both settings are written before the record is made, since a dimension constructed earlier
    // would still hold the values of the previous case.
    CurrentDataBarDraw()->rowStyle = c.rowStyle;
    CurrentDataBarDraw()->everyBar = c.everyBarCode;
    DimensionRecord dimension;
    EXPECT_EQ(StyleOf(dimension).everyBar, c.everyBar);
    EXPECT_EQ(dimension.everyBarFlag(), c.everyBar);
  }
}

TEST_F(RowDimensionDefaultsTest, WithoutABarDrawingRecordOnlyTheConcreteOptionIsTaken) {
  setOwnSettings();
  // Made while the bar-drawing record can still be reached, so it starts with the full set from
  // setOwnSettings. The values changed below differ from that set, which shows what the second
  // load takes and what it leaves.
  DimensionRecord dimension;
  FQDataConcrete* concrete = CurrentDataConcrete();
  concrete->concreteDim.concreteOption = false;
  concrete->concreteDim.textHeight = 0.01;
  concrete->concreteDim.lineDescriptionValue1 = 9;
  concrete->barDraw.rowStyle = 2;
  // From here on the lookup of the bar-drawing settings fails, while the concrete settings can
  // still be reached. loadDefaults then leaves even the text height and colours alone, although
  // they live in the concrete record.
  cadhost::win::hideExport(settings_module::kFileName, "getDataBarDraw");
  dimension.loadDefaults();
  EXPECT_FALSE(StyleOf(dimension).allExtLinesShort) << "taken";
  EXPECT_EQ(StyleOf(dimension).rowStyle, 5) << "kept";
  EXPECT_DOUBLE_EQ(StyleOf(dimension).textHeight, 0.003 * kToDrawing) << "kept";
  EXPECT_EQ(StyleOf(dimension).colours.texts, 1) << "kept";
  EXPECT_TRUE(StyleOf(dimension).rowOptionA) << "kept";
}

TEST_F(RowDimensionDefaultsTest, AStyleTheDrawingLacksGivesItsCurrentStyle) {
  CurrentDataConcrete()->concreteDim.setTextStyle(L"NO SUCH STYLE");
  DimensionRecord dimension;
  // The unknown name gives neither a null id nor an error; the dimension falls back to the
  // drawing's current text style.
  EXPECT_EQ(StyleOf(dimension).textStyleId, acdbHostApplicationServices()->workingDatabase()->textstyle());
}

TEST_F(RowDimensionDefaultsTest, StoredDefaultsAreTheLoadedOnesWithCodesNormalisedAndTheFoundStyleName) {
  setOwnSettings();
  FQDataConcrete* concrete = CurrentDataConcrete();
  // Codes 2 and 3 are held in the dimension as plain yes or no flags, so the original numbers
  // cannot come back: storing writes 1 for the text direction and 0 for every bar.
  concrete->barDraw.textDirectionChoice = 2;
  concrete->barDraw.everyBar = 3;
  concrete->concreteDim.setTextStyle(L"NO SUCH STYLE");
  DimensionRecord dimension;
  // The settings change after the dimension took them; what it stores replaces them.
  concrete->barDraw.rowStyle = 0;
  // 1.0 would be 50000 in the drawing. The dimension still holds 150, and storing divides that by
  // the same factor, which gives 0.003 again.
  concrete->concreteDim.textHeight = 1.0;
  concrete->concreteDim.concreteOption = false;
  // Set to the opposite of what the dimension holds, so that a store which wrote this flag would
  // turn it back to true.
  concrete->barDraw.rowOptionA = false;
  dimension.storeAsDefaults();

  const FQDataBarDraw& barDraw = CurrentDataConcrete()->barDraw;
  EXPECT_EQ(barDraw.textDirectionChoice, 1) << "code 2 comes back as 1";
  EXPECT_EQ(barDraw.everyBar, 0) << "code 3 comes back as 0";
  EXPECT_EQ(barDraw.rowStyle, 5);
  EXPECT_EQ(barDraw.firstMarkKind, 6);
  EXPECT_EQ(barDraw.secondMarkKind, 2);
  EXPECT_EQ(barDraw.textMode, 3);
  EXPECT_FALSE(barDraw.rowOptionA) << "the row-drawing flags are not stored";
  const FQDataConcreteDim& dim = CurrentDataConcrete()->concreteDim;
  EXPECT_DOUBLE_EQ(dim.textHeight, 0.003);
  EXPECT_DOUBLE_EQ(dim.widthFactor, 0.7);
  EXPECT_DOUBLE_EQ(dim.textOffset, 0.0012);
  EXPECT_DOUBLE_EQ(dim.markSize, 0.0025);
  EXPECT_DOUBLE_EQ(dim.dimensionDistance1, 0.006);
  EXPECT_DOUBLE_EQ(dim.dimensionDistance2, 0.002);
  EXPECT_DOUBLE_EQ(dim.dimensionDistance3, 0.004);
  EXPECT_EQ(dim.lineDescriptionValue3, 3);
  EXPECT_FALSE(dim.textSide);
  EXPECT_FALSE(dim.concreteOption) << "the concrete option is not stored";
  // The requested style does not exist, so the dimension holds the id of the current style. Its
  // name is read from the drawing here and not written as a literal.
  OpenedObject<AcDbTextStyleTableRecord> current(acdbHostApplicationServices()->workingDatabase()->textstyle(),
                                                 AcDb::kForRead);
  ASSERT_TRUE(current);
  std::wstring currentName;
  ASSERT_EQ(current->getName(currentName), Acad::eOk);
  // Checked before the next line, because building a std::wstring from a null pointer is
  // undefined.
  ASSERT_NE(dim.textStyle(), nullptr);
  EXPECT_EQ(std::wstring(dim.textStyle()), currentName) << "the name of the style found";
}

TEST_F(RowDimensionDefaultsTest, StylesEightAndNineStoreNoEveryBar) {
  CurrentDataBarDraw()->rowStyle = 8;
  CurrentDataBarDraw()->everyBar = 1;
  DimensionRecord dimension;
  // Style 8 already turned the flag off when the settings were loaded, so storing overwrites the
  // code 1 in the settings with 0.
  dimension.storeAsDefaults();
  EXPECT_EQ(CurrentDataBarDraw()->everyBar, 0);
}

TEST_F(RowDimensionDefaultsTest, ASetterRefusesALengthThatIsNotFinite) {
  DimensionRecord dimension;
  // Taken from the object and not written as a number, since the starting mark size depends on the
  // settings.
  const double before = StyleOf(dimension).markSize;
  EXPECT_EQ(dimension.setMarkSize(std::numeric_limits<double>::quiet_NaN()), Acad::eInvalidInput);
  EXPECT_EQ(dimension.setTextHeight(std::numeric_limits<double>::infinity()), Acad::eInvalidInput);
  EXPECT_DOUBLE_EQ(StyleOf(dimension).markSize, before);
  // The setter takes drawing units and does not scale: 2.5 is read back as 2.5.
  EXPECT_EQ(dimension.setMarkSize(2.5), Acad::eOk);
  EXPECT_DOUBLE_EQ(dimension.markSize(), 2.5);
}

TEST_F(RowDimensionDefaultsTest, ArcLayoutIsCurvedAndNotAligned) {
  const struct {
    bool curved, aligned, arc;
  } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}, {false, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "curved " << c.curved << ", aligned " << c.aligned);
    DimensionRecord dimension;
    dimension.setCurved(c.curved);
    dimension.setAligned(c.aligned);
    // Of the four combinations only curved without aligned gives the arc layout; a curved
    // dimension that is aligned is laid out straight.
    EXPECT_EQ(dimension.isArcLayout(), c.arc);
  }
}

// The limits are 120.5 and 300.5 degrees, and an angle equal to either stays as it is. Between
// them half a turn is subtracted, so 200 degrees becomes 20, while 120 and 301 degrees lie outside
// and are left alone.
TEST(TextAngleRuleTest, AnglesStrictlyBetweenTheLimitsAreTurnedByPi) {
  const double degree = rebar::kPi / 180.0;
  const struct {
    const char* name;
    double angle;
    double expected;
  } cases[] = {
      {"120 degrees", 120.0 * degree, 120.0 * degree},
      {"120.5 degrees, the lower limit", 0.6694444444444444 * rebar::kPi, 0.6694444444444444 * rebar::kPi},
      {"121 degrees", 121.0 * degree, 121.0 * degree - rebar::kPi},
      {"200 degrees", 200.0 * degree, 20.0 * degree},
      {"300.5 degrees, the upper limit", 1.6694444444444445 * rebar::kPi, 1.6694444444444445 * rebar::kPi},
      {"301 degrees", 301.0 * degree, 301.0 * degree},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // NormalizeTextAngle changes its argument in place, and the table entry is const, so it works
    // on a copy.
    double angle = c.angle;
    NormalizeTextAngle(angle);
    EXPECT_NEAR(angle, c.expected, 1e-12);
  }
}

}  // namespace row_dimension_defaults_test
