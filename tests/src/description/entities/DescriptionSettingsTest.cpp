// A bar description's look as an itemising settings record: made from a record with its label
// mask, written into a record, taken back from one, and its larger text height.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "common/units/UnitsAndInputs.h"
#include "db/AcDbTextStyleTable.h"
#include "ed/AcEdView.h"
#include "interfaces/settings/FQDataItemingBar.h"

namespace description_settings_test {

using description_test::DescriptionTest;

constexpr double kPi = 3.14159265358979323846;

class DescriptionSettings : public DescriptionTest {
 protected:
  // A length of the settings as the drawing takes it, and back.
  static double Loaded(double value) {
    UnitsAndInputs units;
    units.textSizeForLoadingAcad(&value);
    return value;
  }
  // A text style named `name` in the working drawing.
  AcDbObjectId addTextStyle(const wchar_t* name) {
    AcDbTextStyleTable* table = nullptr;
    EXPECT_EQ(db_->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* style = new AcDbTextStyleTableRecord();
    style->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, style), Acad::eOk);
    style->close();
    table->close();
    return id;
  }
  // The rows of a description as texts (a row without text as "<none>").
  static std::vector<std::wstring> RowTexts(const MoShBarDescription& d) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < d.rowCount(); ++i) texts.emplace_back(d.rowAt(i).text() ? d.rowAt(i).text() : L"<none>");
    return texts;
  }
};

// The mask row is always "&I"; the label mask parts at its first "\".
TEST_F(DescriptionSettings, LabelMaskSplitsAtTheFirstBackslash) {
  struct Case {
    const char* name;
    const wchar_t* mask;
    std::vector<std::wstring> rows;
  };
  const Case cases[] = {
      {"one backslash", L"&N&P&D1\\&A1 mm", {L"&I", L"&N&P&D1", L"&A1 mm"}},
      {"a second backslash stays in the second row", L"a\\b\\c", {L"&I", L"a", L"b\\c"}},
      {"no backslash", L"&N&P", {L"&I", L"&N&P"}},
      {"backslash first", L"\\x", {L"&I", L"", L"x"}},
      {"empty mask", L"", {L"&I", L""}},
      {"no mask", nullptr, {L"&I"}},
  };
  FQDataItemingBar record;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShBarDescription d;
    // Rows before are replaced, and the state flag is cleared.
    ASSERT_TRUE(d.addMaskRow(L"&X"));
    ASSERT_TRUE(d.addLabelRow(L"old"));
    d.setStateFlag(true);
    d.initFromSettings(record, c.mask, db_->layerZero());
    EXPECT_EQ(RowTexts(d), c.rows);
    EXPECT_EQ(d.maskRowCount(), 1);
    EXPECT_EQ(d.mainObjectId(), db_->layerZero());
    EXPECT_FALSE(d.stateFlag());
  }
}

// Made from a record: the bubble by its mode, the number and label texts, the styles by name.
TEST_F(DescriptionSettings, MadeFromARecord) {
  const AcDbObjectId romans = addTextStyle(L"ROMANS");
  const AcDbObjectId isocp = addTextStyle(L"ISOCP");
  FQDataItemingBar record;
  record.bubbleDiameter = 0.012;
  record.bubbleFactor = 1.8;
  record.numberTextHeight = 0.004;
  record.numberWidthFactor = 0.7;
  record.textHeight = 0.003;
  record.setTextStyle(L"ROMANS");
  record.setNumberTextStyle(L"ISOCP");
  struct Case {
    std::int32_t mode;
    bool fixed;
    double radius;  // NaN: as the description had it
    double factor;  // NaN: as the description had it
  };
  const double same = std::nan("");
  const Case cases[] = {{1, true, Loaded(0.006), same}, {0, false, same, 1.8}, {2, false, same, 1.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    MoShBarDescription d;
    const double radius = d.bubbleRadius();
    const double factor = d.bubbleFactor();
    record.bubbleSizeMode = c.mode;
    d.initFromSettings(record, L"&N", AcDbObjectId());
    EXPECT_EQ(d.fixedBubbleSize(), c.fixed);
    EXPECT_DOUBLE_EQ(d.bubbleRadius(), std::isnan(c.radius) ? radius : c.radius);
    EXPECT_DOUBLE_EQ(d.bubbleFactor(), std::isnan(c.factor) ? factor : c.factor);
    EXPECT_TRUE(d.numberSizeVector().isEqualTo(AcGeVector3d(Loaded(0.004), 0.0, 0.0)));
    EXPECT_EQ(d.maskWidthFactor(), 0.7);
    EXPECT_TRUE(d.textSizeVector().isEqualTo(AcGeVector3d(Loaded(0.003), 0.0, 0.0)));
    EXPECT_EQ(d.textStyleId(), romans);
    EXPECT_EQ(d.maskTextStyleId(), isocp);
  }
}

// Every field written, and taken back by a second description: what the record carries comes
// back, the separate-marks value is written but not read, a fixed bubble is written as mode 1
// with factor 1.5 and keeps its radius.
TEST_F(DescriptionSettings, WrittenAndReadBack) {
  const AcDbObjectId romans = addTextStyle(L"ROMANS");
  const AcDbObjectId isocp = addTextStyle(L"ISOCP");
  struct Case {
    const char* name;
    bool fixed;
    bool separate;
  };
  const Case cases[] = {{"fixed bubble, separate marks", true, true}, {"bubble by factor, one mark", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoShBarDescription source;
    FQDataItemingBar setup;
    setup.bubbleSizeMode = c.fixed ? 1 : 0;
    setup.bubbleDiameter = 0.014;
    setup.bubbleFactor = 2.2;
    setup.baseLines = true;
    setup.verticalBaseLines = true;
    setup.baseLineLength = 0.007;
    setup.endMarkKind = 3;
    setup.separateEndMarks = c.separate;
    setup.freeEndMark = 4;
    setup.attachedEndMark = 2;
    setup.endMarkSize = 0.0015;
    setup.labelGap = 0.002;
    setup.textAngle = 0.5;
    setup.textHeight = 0.0035;
    setup.numberTextHeight = 0.0045;
    setup.widthFactor = 0.85;
    setup.numberWidthFactor = 0.65;
    setup.setTextStyle(L"ROMANS");
    setup.setNumberTextStyle(L"ISOCP");
    setup.bubbleSizeMode = 0;
    source.initFromSettings(setup, nullptr, AcDbObjectId());
    // Made fixed afterwards, the description keeps the factor 2.2 it had.
    if (c.fixed) {
      setup.bubbleSizeMode = 1;
      source.initFromSettings(setup, nullptr, AcDbObjectId());
    }
    ASSERT_EQ(source.fixedBubbleSize(), c.fixed);

    FQDataItemingBar written;
    written.setTextStyle(L"before");
    source.writeSettings(written, 0);
    EXPECT_EQ(written.bubbleSizeMode, c.fixed ? 1 : 0);
    EXPECT_DOUBLE_EQ(written.bubbleFactor, c.fixed ? 1.5 : 2.2);
    EXPECT_DOUBLE_EQ(written.bubbleDiameter, 2.0 * source.bubbleRadius());
    EXPECT_EQ(written.separateEndMarks, c.separate);
    EXPECT_TRUE(written.baseLines);
    EXPECT_TRUE(written.verticalBaseLines);
    EXPECT_DOUBLE_EQ(written.baseLineLength, 0.007);
    EXPECT_EQ(written.endMarkKind, 3);
    EXPECT_EQ(written.freeEndMark, 4);
    EXPECT_EQ(written.attachedEndMark, 2);
    EXPECT_DOUBLE_EQ(written.endMarkSize, 0.0015);
    EXPECT_DOUBLE_EQ(written.labelGap, 0.002);
    EXPECT_NEAR(written.textAngle, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(written.textHeight, 0.0035);
    EXPECT_DOUBLE_EQ(written.numberTextHeight, 0.0045);
    EXPECT_EQ(written.widthFactor, 0.85);
    EXPECT_EQ(written.numberWidthFactor, 0.65);
    EXPECT_STREQ(written.textStyle(), L"ROMANS");
    EXPECT_STREQ(written.numberTextStyle(), L"ISOCP");

    MoShBarDescription target;
    target.setSeparateMarks(!c.separate);
    target.readSettingsFrom(written);
    EXPECT_EQ(target.separateMarks(), !c.separate) << "the leaders keep their own";
    EXPECT_EQ(target.fixedBubbleSize(), c.fixed);
    if (c.fixed) {
      EXPECT_DOUBLE_EQ(target.bubbleRadius(), source.bubbleRadius());
    } else {
      EXPECT_DOUBLE_EQ(target.bubbleFactor(), 2.2);
    }
    EXPECT_TRUE(target.baseLines());
    EXPECT_TRUE(target.verticalBaseLines());
    EXPECT_DOUBLE_EQ(target.baseSegmentLength(), source.baseSegmentLength());
    EXPECT_EQ(target.markKind(), 3);
    EXPECT_EQ(target.freeMark(), 4);
    EXPECT_EQ(target.attachedMark(), 2);
    EXPECT_DOUBLE_EQ(target.markSize(), source.markSize());
    EXPECT_DOUBLE_EQ(target.labelGap(), source.labelGap());
    EXPECT_TRUE(target.textDirection().isEqualTo(source.textDirection()));
    EXPECT_TRUE(target.textSizeVector().isEqualTo(source.textSizeVector()));
    EXPECT_TRUE(target.numberSizeVector().isEqualTo(source.numberSizeVector()));
    EXPECT_EQ(target.widthFactor(), 0.85);
    EXPECT_EQ(target.maskWidthFactor(), 0.65);
    EXPECT_EQ(target.textStyleId(), romans);
    EXPECT_EQ(target.maskTextStyleId(), isocp);
  }
}

// A style id that names no text style leaves the record's name as it was.
TEST_F(DescriptionSettings, StyleThatCannotBeNamedKeepsTheRecordsName) {
  MoShBarDescription d;
  d.setTextStyleId(db_->layerZero());
  FQDataItemingBar record;
  record.setTextStyle(L"kept");
  d.writeSettingsTo(record);
  EXPECT_STREQ(record.textStyle(), L"kept");
  cadhost::win::clearRecordedMessageBoxes();
}

// The record keeps the text angle in the world: a direction measured from a UCS turned by a
// quarter is written as the angle from that UCS's X axis and read back from the world X axis.
TEST_F(DescriptionSettings, TextAngleOfARotatedUcs) {
  AcGeMatrix3d ucs;
  ucs.setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
  MoShBarDescription d;
  ASSERT_TRUE(d.ucsXAxis().isEqualTo(AcGeVector3d::kYAxis));
  struct Case {
    double worldAngle;  // of the description's text direction
    double written;     // measured from the UCS X axis, in [0, 2 pi)
  };
  const Case cases[] = {{kPi / 2.0, 0.0}, {kPi, kPi / 2.0}, {0.0, 1.5 * kPi}, {kPi / 2.0 + 0.25, 0.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.worldAngle);
    ASSERT_EQ(d.setTextDirection(AcGeVector3d::kXAxis.rotatedBy(c.worldAngle, AcGeVector3d::kZAxis)), Acad::eOk);
    FQDataItemingBar record;
    d.writeSettingsTo(record);
    EXPECT_NEAR(record.textAngle, c.written, 1e-12);
    MoShBarDescription back;
    back.readSettingsFrom(record);
    EXPECT_TRUE(back.textDirection().isEqualTo(AcGeVector3d::kXAxis.rotatedBy(c.written, AcGeVector3d::kZAxis)));
  }
  ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d::kIdentity), Acad::eOk);
}

// The larger of the two heights; the number height when they are equal.
TEST_F(DescriptionSettings, MaxTextHeight) {
  struct Case {
    AcGeVector3d label;
    AcGeVector3d number;
    double expected;
  };
  const Case cases[] = {
      {AcGeVector3d(3.0, 0.0, 0.0), AcGeVector3d(2.0, 0.0, 0.0), 3.0},
      {AcGeVector3d(0.0, 2.0, 0.0), AcGeVector3d(5.0, 0.0, 0.0), 5.0},
      {AcGeVector3d(0.0, 0.0, 4.0), AcGeVector3d(4.0, 0.0, 0.0), 4.0},
  };
  for (const Case& c : cases) {
    MoShBarDescription d;
    FQDataItemingBar record;
    record.numberTextHeight = c.number.x;
    record.textHeight = c.label.length();
    d.initFromSettings(record, nullptr, AcDbObjectId());
    ASSERT_EQ(d.setTextSizeVector(c.label), Acad::eOk);
    ASSERT_DOUBLE_EQ(d.numberSizeVector().length(), Loaded(c.number.x));
    EXPECT_DOUBLE_EQ(d.maxTextHeight(), std::max(c.label.length(), Loaded(c.number.x)));
  }
}

}  // namespace description_settings_test
