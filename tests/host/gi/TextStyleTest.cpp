// Text styles: the fixed-metric model (same string and style, same box; non-empty text has
// a width), pen-ups, length and control codes, and the exchange with text-style records.
#include "GiTestSupport.h"
#include "db/AcDbTextStyleTable.h"
#include "db/TextStyleRecords.h"

namespace {

class TextStyleTest : public GiTest {};

struct MetricCase {
  const ACHAR* text;
  bool penups;
  int len;
  bool raw;
  double minX, maxX;  // in advances (0.6 x size x xScale)
};

TEST_F(TextStyleTest, BoxFollowsTheFixedMetricModel) {
  AcGiTextStyle style;
  style.setTextSize(2.0);
  style.setXScale(0.5);
  const double advance = 0.6 * 2.0 * 0.5;
  const MetricCase cases[] = {
      {L"ABCDjqgp", false, -1, false, 0, 8},
      {L"  AB ", true, -1, false, 0, 5},   // pen-ups count the spaces
      {L"  AB ", false, -1, false, 2, 4},  // without them the box starts at the first glyph
      {L"ABCDEF", false, 3, false, 0, 3},  // only the first len characters
      {L"AB", false, 10, false, 0, 2},     // a length past the end stops at the terminator
      {L"%%c12", false, -1, false, 0, 3},  // %%c is one character
      {L"%%c12", false, -1, true, 0, 5},   // raw: taken as written
      {L"%%uAB%%u", false, -1, false, 0, 2},
  };
  for (const MetricCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "text " << std::wstring(c.text).size() << " penups " << c.penups);
    AcGePoint2d extMin, extMax;
    style.extentsBox(c.text, c.penups, c.len, c.raw, extMin, extMax);
    EXPECT_DOUBLE_EQ(extMin.x, c.minX * advance);
    EXPECT_DOUBLE_EQ(extMax.x, c.maxX * advance);
    EXPECT_DOUBLE_EQ(extMin.y, -0.25 * 2.0);
    EXPECT_DOUBLE_EQ(extMax.y, 1.0 * 2.0);
    const AcGePoint2d size = style.extents(c.text, c.penups, c.len, c.raw);
    EXPECT_DOUBLE_EQ(size.x, (c.maxX - c.minX) * advance);
    EXPECT_DOUBLE_EQ(size.y, 2.5);
  }
}

TEST_F(TextStyleTest, SameStringAndStyleGiveTheSameBoxAndTextHasWidth) {
  AcGiTextStyle first;
  AcGiTextStyle second(first);
  const AcGePoint2d a = first.extents(L"ABCDjqgp", Adesk::kFalse, -1, Adesk::kFalse);
  const AcGePoint2d b = second.extents(L"ABCDjqgp", Adesk::kFalse, -1, Adesk::kFalse);
  EXPECT_EQ(a, b);
  EXPECT_GT(a.x, 0.0);  // a style of size 0 still measures text
  EXPECT_EQ(first.extents(L"", Adesk::kTrue, -1, Adesk::kFalse), AcGePoint2d(0.0, 0.0));
  EXPECT_EQ(first.extents(L"   ", Adesk::kFalse, -1, Adesk::kFalse), AcGePoint2d(0.0, 0.0));
  EXPECT_EQ(first.extents(nullptr, Adesk::kTrue, -1, Adesk::kFalse), AcGePoint2d(0.0, 0.0));
}

TEST_F(TextStyleTest, FromAndToTheTextStyleTable) {
  AcGiTextStyle style;
  style.setTextSize(3.5);
  style.setXScale(0.8);
  style.setFileName(L"romans");
  AcDbObjectId made;
  ASSERT_EQ(toAcDbTextStyle(style, made), Acad::eOk);
  EXPECT_STREQ(style.styleName(), L"GITEXTSTYLE1");

  // The same values find the same record; other values make the next name.
  AcGiTextStyle same;
  same.setTextSize(3.5);
  same.setXScale(0.8);
  same.setFileName(L"romans");
  AcDbObjectId found;
  ASSERT_EQ(toAcDbTextStyle(same, found), Acad::eOk);
  EXPECT_EQ(found, made);
  AcGiTextStyle other;
  other.setTextSize(1.0);
  AcDbObjectId second;
  ASSERT_EQ(toAcDbTextStyle(other, second), Acad::eOk);
  EXPECT_NE(second, made);
  EXPECT_STREQ(other.styleName(), L"GITEXTSTYLE2");

  AcGiTextStyle read;
  ASSERT_EQ(fromAcDbTextStyle(read, made), Acad::eOk);
  EXPECT_EQ(read.textSize(), 3.5);
  EXPECT_EQ(read.xScale(), 0.8);
  EXPECT_STREQ(read.fileName(), L"romans");
  EXPECT_STREQ(read.styleName(), L"GITEXTSTYLE1");

  // A named style updates its record.
  read.setTextSize(5.0);
  AcDbObjectId updated;
  ASSERT_EQ(toAcDbTextStyle(read, updated), Acad::eOk);
  EXPECT_EQ(updated, made);
  AcDbTextStyleTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, made, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(record->textSize(), 5.0);
  record->close();

  AcGiTextStyle standard;
  EXPECT_EQ(fromAcDbTextStyle(standard, L"STANDARD"), Acad::eOk);
  EXPECT_EQ(fromAcDbTextStyle(standard, L"NoSuchStyle"), Acad::eKeyNotFound);
  EXPECT_EQ(fromAcDbTextStyle(standard, AcDbObjectId()), Acad::eNullObjectId);
}

TEST_F(TextStyleTest, WithoutAnyDatabaseTheTableIsOutOfReach) {
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  AcGiTextStyle style;
  AcDbObjectId id;
  EXPECT_EQ(toAcDbTextStyle(style, id), Acad::eNullObjectPointer);
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

}  // namespace
