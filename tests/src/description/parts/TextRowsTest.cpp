// The text rows: a row's and a block's records in both forms, their readers' answers to
// damaged records, and the editing and copying of the rows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/filing/AnsiStringFiling.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "description/parts/DescString.h"
#include "description/parts/DescStringArray.h"
#include "ed/EdHost.h"

namespace text_rows_test {

const wchar_t* const kAlphaMask = L"\u03b1 &N&P";

std::optional<std::wstring> TextOf(const DescString& row) {
  return row.text() != nullptr ? std::optional<std::wstring>(row.text()) : std::nullopt;
}

std::vector<std::optional<std::wstring>> Texts(const DescStringArray& rows) {
  std::vector<std::optional<std::wstring>> texts;
  for (int i = 0; i < rows.count(); ++i) texts.push_back(TextOf(rows.at(i)));
  return texts;
}

DescString Row(const wchar_t* text, Adesk::Int32 kind = 0) { return DescString(text, kind); }

// A row record as a file of that version holds it: the angle only from version 2. The stream
// goes on with 77, which the reader must leave for what follows.
void WriteDwgRowByHand(DwgMemoryFiler& filer, Adesk::Int32 version, const wchar_t* text, double angle) {
  filer.writeInt32(23);
  filer.writeInt32(version);
  filer.writeVector3d(AcGeVector3d(1.0, 2.0, 0.0));
  DwgOutEscapedString(&filer, text);
  const unsigned char kind[4] = {5, 0, 0, 0};
  filer.writeBytes(kind, sizeof kind);
  if (version >= 2) filer.writeDouble(angle);
  filer.writeInt32(77);
}

TEST(TextRows, DwgRowOfEachVersionReadsItsAngleOnlyFromVersionTwo) {
  struct Case {
    Adesk::Int32 version;
    double angleRead;
  };
  // A version the reader does not know is read as the newest it knows: versions are not checked.
  for (const Case& c : {Case{0, 0.0}, Case{1, 0.0}, Case{2, 0.75}, Case{3, 0.75}}) {
    SCOPED_TRACE(c.version);
    DwgMemoryFiler filer;
    WriteDwgRowByHand(filer, c.version, kAlphaMask, 0.75);
    filer.rewind();
    DescString row;
    ASSERT_EQ(row.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(TextOf(row), std::wstring(kAlphaMask));
    EXPECT_EQ(row.kind(), 5);
    EXPECT_EQ(row.offset(), AcGeVector3d(1.0, 2.0, 0.0));
    EXPECT_EQ(row.angle(), c.angleRead);
    Adesk::Int32 next = 0;
    ASSERT_EQ(filer.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, 77);
  }
}

TEST(TextRows, DwgRowIsWrittenInVersionTwoWithItsTextEscaped) {
  DescString row(kAlphaMask, 5);
  ASSERT_EQ(row.setOffset(AcGeVector3d(1.0, 2.0, 0.0)), Acad::eOk);
  ASSERT_EQ(row.setAngle(0.75), Acad::eOk);
  DwgMemoryFiler written;
  ASSERT_EQ(row.dwgOutFields(&written), Acad::eOk);
  DwgMemoryFiler byHand;
  WriteDwgRowByHand(byHand, 2, kAlphaMask, 0.75);
  std::vector<std::uint8_t> expected = byHand.bytes();
  expected.resize(expected.size() - 4);  // without the 77 that follows
  EXPECT_EQ(written.bytes(), expected);
  // The character the code page cannot hold is filed as its escape.
  const std::string bytes(written.bytes().begin(), written.bytes().end());
  EXPECT_NE(bytes.find("\\U+03b1 &N&P"), std::string::npos);
}

TEST(TextRows, DxfRowRecordLosesOnlyTheAngle) {
  DescString row(kAlphaMask, 7);
  ASSERT_EQ(row.setOffset(AcGeVector3d(0.5, -1.0, 0.0)), Acad::eOk);
  ASSERT_EQ(row.setAngle(1.2), Acad::eOk);
  DxfMemoryFiler filer;
  ASSERT_EQ(row.dxfOutFields(&filer), Acad::eOk);
  const std::vector<DxfPair> expected = {
      {100, std::wstring(L"DescString")}, {70, std::int64_t{23}},   {71, std::int64_t{2}},
      {10, AcGePoint3d(0.5, -1.0, 0.0)},  {72, std::int64_t{7}},    {1, std::wstring(kAlphaMask)},
      {73, std::int64_t{7}}};
  EXPECT_EQ(filer.pairs(), expected);
  filer.rewindFiler();
  DescString read(L"old", 3);
  ASSERT_EQ(read.setAngle(0.3), Acad::eOk);
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(TextOf(read), std::wstring(kAlphaMask));
  EXPECT_EQ(read.kind(), 7);
  EXPECT_EQ(read.offset(), AcGeVector3d(0.5, -1.0, 0.0));
  EXPECT_EQ(read.angle(), 0.3);  // not in the record: the row keeps its own
}

TEST(TextRows, RowWithoutTextIsFiledAsNoneAndReadBackAsNone) {
  const DescString none(nullptr, 2);
  {
    DwgMemoryFiler filer;
    ASSERT_EQ(none.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    DescString read(L"old", 0);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.text(), nullptr);
    EXPECT_EQ(read.kind(), 2);
  }
  {
    DxfMemoryFiler filer;
    ASSERT_EQ(none.dxfOutFields(&filer), Acad::eOk);
    ASSERT_EQ(filer.pairs().size(), 6u);  // no group 1
    EXPECT_EQ(filer.pairs()[4], (DxfPair{72, std::int64_t{0}}));
    EXPECT_EQ(filer.pairs()[5], (DxfPair{73, std::int64_t{2}}));
    filer.rewindFiler();
    DescString read(L"old", 0);
    ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
    EXPECT_EQ(read.text(), nullptr);
    EXPECT_EQ(read.kind(), 2);
  }
}

DescStringArray ThreeRows() {
  DescStringArray rows;
  rows.append(Row(L"&I"));
  rows.append(Row(nullptr, 4));
  rows.append(Row(kAlphaMask));
  EXPECT_EQ(rows.setOffset(AcGeVector3d(0.0, 3.0, 0.0)), Acad::eOk);
  return rows;
}

TEST(TextRows, BlockRoundTripsInBothForms) {
  const DescStringArray rows = ThreeRows();
  DwgMemoryFiler dwg;
  ASSERT_EQ(rows.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  DxfMemoryFiler dxf;
  ASSERT_EQ(rows.dxfOutFields(&dxf), Acad::eOk);
  EXPECT_EQ(dxf.pairs()[4], (DxfPair{72, std::int64_t{3}}));
  dxf.rewindFiler();
  DescStringArray fromDwg;
  fromDwg.append(Row(L"replaced"));
  DescStringArray fromDxf;
  fromDxf.append(Row(L"replaced"));
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  for (const DescStringArray* read : {&fromDwg, &fromDxf}) {
    EXPECT_EQ(Texts(*read), Texts(rows));
    EXPECT_EQ(read->at(1).kind(), 4);
    EXPECT_EQ(read->offset(), AcGeVector3d(0.0, 3.0, 0.0));
  }
}

// The block's and the rows' versions are read and not looked at, in either form.
TEST(TextRows, VersionsTheReadersDoNotKnowAreReadAsTheirOwn) {
  const DescStringArray rows = ThreeRows();
  DxfMemoryFiler written;
  ASSERT_EQ(rows.dxfOutFields(&written), Acad::eOk);
  DxfMemoryFiler dxf;
  for (DxfPair pair : written.pairs()) {
    if (pair.code == 71) pair.value = std::int64_t{9};
    dxf.appendPair(pair);
  }
  dxf.rewindFiler();
  DescStringArray fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(Texts(fromDxf), Texts(rows));

  DwgMemoryFiler dwg;
  dwg.writeInt32(23);
  dwg.writeInt32(5);
  dwg.writeVector3d(AcGeVector3d(0.0, 1.0, 0.0));
  dwg.writeUInt32(1);
  WriteDwgRowByHand(dwg, 7, L"&I", 0.5);
  dwg.rewind();
  DescStringArray fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  ASSERT_EQ(fromDwg.count(), 1);
  EXPECT_EQ(TextOf(fromDwg.at(0)), std::wstring(L"&I"));
  EXPECT_EQ(fromDwg.at(0).angle(), 0.5);
  EXPECT_EQ(fromDwg.offset(), AcGeVector3d(0.0, 1.0, 0.0));
}

TEST(TextRows, InsertAtTheCountAppendsAndBeyondItDoesNothing) {
  struct Case {
    int index;
    bool inserted;
    std::vector<std::optional<std::wstring>> texts;
  };
  const std::vector<Case> cases = {
      {0, true, {L"new", L"&I", L"&N"}},
      {1, true, {L"&I", L"new", L"&N"}},
      {2, true, {L"&I", L"&N", L"new"}},
      {3, false, {L"&I", L"&N"}},
      {-1, false, {L"&I", L"&N"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    DescStringArray rows;
    rows.append(Row(L"&I"));
    rows.append(Row(L"&N"));
    EXPECT_EQ(rows.insertAt(c.index, Row(L"new")), c.inserted);
    EXPECT_EQ(Texts(rows), c.texts);
  }
}

TEST(TextRows, CopiesHaveRowsOfTheirOwn) {
  DescStringArray source = ThreeRows();
  DescStringArray copied(source);
  DescStringArray assigned;
  assigned.append(Row(L"dropped"));
  assigned = source;
  DescStringArray copiedFrom;
  copiedFrom.copyFrom(source);
  for (DescStringArray* copy : {&copied, &assigned, &copiedFrom}) {
    EXPECT_EQ(Texts(*copy), Texts(source));
    EXPECT_EQ(copy->offset(), source.offset());
    copy->at(0).setText(L"changed");
    EXPECT_TRUE(copy->setAt(1, Row(L"set")));
  }
  EXPECT_EQ(Texts(source), Texts(ThreeRows()));
  // Rows handed in are copied: the caller's row stays its own.
  DescString mine(L"mine", 0);
  source.append(mine);
  mine.setText(L"changed");
  EXPECT_EQ(TextOf(source.at(3)), std::wstring(L"mine"));
}

TEST(TextRows, EditingOutOfRangeChangesNothing) {
  DescStringArray rows = ThreeRows();
  EXPECT_FALSE(rows.setAt(3, Row(L"x")));
  EXPECT_FALSE(rows.removeAt(3));
  EXPECT_FALSE(rows.removeAt(-1));
  EXPECT_EQ(Texts(rows), Texts(ThreeRows()));
  EXPECT_TRUE(rows.removeAt(0));
  EXPECT_EQ(Texts(rows), (std::vector<std::optional<std::wstring>>{std::nullopt, L"\u03b1 &N&P"}));
  rows.removeAll();
  EXPECT_EQ(rows.count(), 0);
  DescString row;
  EXPECT_EQ(row.setAngle(std::nan("")), Acad::eInvalidInput);
  EXPECT_EQ(row.setOffset(AcGeVector3d(INFINITY, 0.0, 0.0)), Acad::eInvalidInput);
  EXPECT_EQ(row.angle(), 0.0);
  EXPECT_EQ(row.offset(), AcGeVector3d());
}

// The block's DXF groups with one group changed: what the reader answers, what it printed and
// which rows it kept.
TEST(TextRows, DxfBlockReaderRefusesAWrongMarkerOrGroup) {
  struct Case {
    const char* name;
    std::size_t at;  // index of the group replaced
    DxfPair replacement;
    Acad::ErrorStatus status;
    std::wstring printed;
    std::vector<std::optional<std::wstring>> texts;  // the rows afterwards
  };
  const std::vector<Case> cases = {
      // The array keeps its rows: nothing is read.
      {"block marker", 0, {100, std::wstring(L"DescStrings")}, Acad::eBadDxfSequence, L"", {L"before"}},
      {"block version", 2, {72, std::int64_t{0}}, Acad::eBadDxfSequence, L"\nError: expected group code 71", {}},
      // The first row is kept, the second refused at its marker or at a group.
      {"second row's marker", 12, {100, std::wstring(L"Desc")}, Acad::eBadDxfSequence, L"", {L"&I"}},
      {"second row's kind", 18, {74, std::int64_t{4}}, Acad::eBadDxfSequence, L"\nError: expected group code 73",
       {L"&I"}},
      {"second row's text after a length", 17, {3, std::wstring(L"&N")}, Acad::eBadDxfSequence,
       L"\nError: expected group code 1", {L"&I"}},
  };
  DescStringArray written;
  written.append(Row(L"&I"));
  written.append(Row(L"&N"));
  DxfMemoryFiler source;
  ASSERT_EQ(written.dxfOutFields(&source), Acad::eOk);
  ASSERT_EQ(source.pairs().size(), 19u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DxfMemoryFiler filer;
    for (std::size_t i = 0; i < source.pairs().size(); ++i) {
      filer.appendPair(i == c.at ? c.replacement : source.pairs()[i]);
    }
    filer.rewindFiler();
    DescStringArray rows;
    rows.append(Row(L"before"));
    cadhost::ed::clearPrintedText();
    EXPECT_EQ(rows.dxfInFields(&filer), c.status);
    EXPECT_EQ(cadhost::ed::printedText(), c.printed);
    EXPECT_EQ(Texts(rows), c.texts);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  }
}

// A record that ends early leaves the answer to the filer: the readers answer eOk, the filer
// holds its own failure, and a row that was not read whole is not kept.
TEST(TextRows, DxfReadersAnswerOkWhenTheFilerHasFailed) {
  DescStringArray written;
  written.append(Row(L"&I"));
  written.append(Row(L"&N"));
  DxfMemoryFiler source;
  ASSERT_EQ(written.dxfOutFields(&source), Acad::eOk);
  DxfMemoryFiler filer;
  for (std::size_t i = 0; i + 1 < source.pairs().size(); ++i) filer.appendPair(source.pairs()[i]);
  filer.rewindFiler();
  DescStringArray rows;
  cadhost::ed::clearPrintedText();
  EXPECT_EQ(rows.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.filerStatus(), Acad::eEndOfFile);
  EXPECT_EQ(Texts(rows), (std::vector<std::optional<std::wstring>>{L"&I"}));
  EXPECT_EQ(cadhost::ed::printedText(), L"");
}

// A count far beyond the rows in the stream: the rows there are read, the first read past
// them ends the block with the filer's failure.
TEST(TextRows, DwgBlockWithADamagedCountStopsAtTheFirstFailedRow) {
  DwgMemoryFiler filer(AcDb::kFileFiler);
  filer.writeInt32(23);
  filer.writeInt32(0);
  filer.writeVector3d(AcGeVector3d());
  filer.writeUInt32(0x7FFFFFFFu);
  ASSERT_EQ(Row(L"&I").dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  DescStringArray rows;
  EXPECT_NE(rows.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(Texts(rows), (std::vector<std::optional<std::wstring>>{L"&I"}));
}

}  // namespace text_rows_test
