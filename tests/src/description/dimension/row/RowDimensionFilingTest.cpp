// The bar-row dimension's record: item by item, a DWG round trip, the older versions and
// header layouts, newer and too old versions, the soft scheme copy, a damaged count, the offset
// repair; in drawing files both forms of both classes, a DXF record of entity data only, the
// proxy of a hidden application, undo of a setter and a wblock clone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/units/SettingsAccess.h"
#include "interfaces/settings/FQDataConcrete.h"
#include "common/database/OpenedObject.h"
#include "common/filing/FilingLimits.h"
#include "db/AcDbDatabase.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/entities/AcDbLine.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/undo/UndoController.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "src/description/dimension/DimensionTestSupport.h"
#include "src/description/entities/DescriptionTestSupport.h"
#include "support/BarProxyFiles.h"
#include "support/FuzzSeeds.h"

namespace row_dimension_filing_test {

using concrete_test::DrawingForm;
using concrete_test::FormName;
using concrete_test::ReopenFile;
using concrete_test::SavedFile;
using concrete_test::ExpectSavedBackAsWritten;
using dimension_test::DimensionRecord;
using dimension_test::DimensionTest;

// Passed with the module name to ApplicationMissing below. The two classes that build() writes,
// MoShBarRowDimension and MoShBarArcDimension, are both listed, together with the other
// description classes.
constexpr const wchar_t* kDescriptionClasses[] = {
    L"MoShDescription",        L"MoShBarDescription",      L"MoShBarArcDescription", L"MoShBarSideDescription",
    L"MoShBarLineDescription", L"MoShBarDescriptionPlain", L"MoShDimension",         L"MoShBarRowDimension",
    L"MoShBarArcDimension"};

// Works by lifetime: the classes are missing while an object of this type exists. The proxy test
// therefore keeps it in an inner block and reads the drawing with the real classes after that
// block.
class DescriptionApplicationMissing : public concrete_test::ApplicationMissing {
 public:
  DescriptionApplicationMissing() : ApplicationMissing(L"MoShDescription.arx", kDescriptionClasses) {}
};

// The ids a full dimension links: cuts, descriptions, schemes (anything with an id will do for
// the record) and a text style.
struct Links {
  // Two ids in each list, so that a lost entry and a changed order both show.
  AcDbObjectId cuts[2];
  AcDbObjectId descriptions[2];
  // The record holds these ids twice, once as hard pointers and once as soft pointers, and reading
  // takes the soft ones.
  AcDbObjectId schemes[2];
  AcDbObjectId textStyle;
};

// Every filed member set unlike its default; each list of two entries.
void Fill(MoShBarRowDimension& d, const Links& links) {
  // The values are written straight into the members, past the setters and the unit conversion, so
  // lengths here are already drawing units. The same function fills the dimension to be written
  // and the one it is compared with, so a newly filed member belongs both here and in
  // ExpectSameRecord.
  StyleOf(d).endMarkKind = 5;
  StyleOf(d).innerMarkKind = 6;
  StyleOf(d).markSize = 2.5;
  StyleOf(d).rowStyle = 7;
  StyleOf(d).textMode = 2;
  StyleOf(d).textFollowsLine = false;
  StyleOf(d).aligned = true;
  StyleOf(d).distanceKind = 2;
  StyleOf(d).everyBar = true;
  // Only this list is emptied first. The ones below are appended to, so Fill has to be called
  // once, on a new dimension, or those lists would hold four entries.
  RunsOf(d).cutIds = AcDbObjectIdArray();
  for (const AcDbObjectId& id : links.cuts) RunsOf(d).cutIds.append(id);
  RunsOf(d).isRow = true;
  RunsOf(d).uniformBars = true;
  // First and last index differ from each other, so that exchanging the two neighbouring numbers
  // in the record would show.
  RunsOf(d).firstIndex = 3;
  RunsOf(d).lastIndex = 17;
  for (const AcDbObjectId& id : links.descriptions) LinksOf(d).descriptionIds.append(id);
  for (const AcDbObjectId& id : links.schemes) LinksOf(d).schemeIds.append(id);
  LinksOf(d).descriptionRuns.append(0);
  LinksOf(d).descriptionRuns.append(4);
  // The two rows differ in text and in kind, because ExpectSameRecord compares both for each row.
  TextLayoutOf(d).rows.append(DescString(L"10x150=1500", 1));
  TextLayoutOf(d).rows.append(DescString(L"5x200", 0));
  LineOf(d).barPoints.append(AcGePoint3d(1, 2, 0));
  LineOf(d).barPoints.append(AcGePoint3d(301, 2, 0));
  // These two flags and the vector further down are filed like the rest. They are set here so that
  // a reader that skipped them would be noticed.
  KeptUnusedOf(d).flagAfterBarPoints = true;
  KeptUnusedOf(d).flagBeforeSegments = true;
  LineOf(d).segmentVectors.append(AcGeVector3d(150, 0, 0));
  LineOf(d).segmentVectors.append(AcGeVector3d(0, 150, 0));
  // A finite direction of length 1 and a finite distance, so the repair after reading has nothing
  // to change and the values come back exactly.
  LineOf(d).offsetDirection = AcGeVector3d(0, -1, 0);
  LineOf(d).offsetDistance = 42.5;
  LineOf(d).barAxis = AcGeVector3d(1, 0, 0);
  LineOf(d).pointOffsets.append(AcGeVector3d(0, 12, 0));
  LineOf(d).pointOffsets.append(AcGeVector3d(0, 14, 0));
  KeptUnusedOf(d).vectorAfterPointOffsets = AcGeVector3d(3, 4, 5);
  TextLayoutOf(d).positions.append(AcGeVector3d(75, 0, 0));
  TextLayoutOf(d).positions.append(AcGeVector3d(225, 0, 0));
  TextLayoutOf(d).extraOffsets.append(AcGeVector3d(0, 1, 0));
  TextLayoutOf(d).extraOffsets.append(AcGeVector3d(0, 2, 0));
  StyleOf(d).textStyleId = links.textStyle;
  LineOf(d).startShift = AcGeVector3d(-20, 0, 0);
  LineOf(d).endShift = AcGeVector3d(30, 0, 0);
  RunsOf(d).markedPositions.append(3);
  RunsOf(d).markedPositions.append(9);
  RunsOf(d).addedPositions.append(5);
  RunsOf(d).addedPositions.append(6);
  LineOf(d).lengthScale = 0.5;
  TextLayoutOf(d).angle = 0.25;
  StyleOf(d).suppressFirstExtLine = true;
  StyleOf(d).suppressLastExtLine = true;
  StyleOf(d).textHeight = 125.0;
  StyleOf(d).widthFactor = 0.75;
  StyleOf(d).textAbove = false;
  StyleOf(d).textOffset = 50.0;
  // The undo test reads this value back through dimensionDistance1, so changing it here means
  // changing the 250 expected there.
  StyleOf(d).extLineBelow = 250.0;
  StyleOf(d).extLineBeyond = 80.0;
  StyleOf(d).extLineGap = 200.0;
  StyleOf(d).colours.texts = 1;
  StyleOf(d).colours.line = 2;
  StyleOf(d).colours.marks = 3;
  StyleOf(d).colours.extLines = 4;
  // An index of -1 is valid here and has to survive filing. The first mark has both flags set, so
  // the comparison can show that `before` is not restored from the record.
  LineOf(d).positionMarks = {{-1, true, true}, {9, false, true}};
  RunsOf(d).singleRun = true;
  StyleOf(d).rowOptionA = true;
  StyleOf(d).rowOptionB = true;
  // Set on purpose although it is not read back: the record then contains a true value, and a
  // false result shows that the reader drops it.
  RunsOf(d).curved = true;
  StyleOf(d).allExtLinesShort = true;
}

template <class T>
std::vector<T> Entries(const AcArray<T>& list) {
  // Copied into a std::vector so that EXPECT_EQ compares length and entries in one step and prints
  // both lists when they differ.
  return std::vector<T>(list.begin(), list.end());
}

// What a read dimension holds against what was written: every filed member, except that the
// curved flag reads back false and the marks' `before` flags false.
void ExpectSameRecord(MoShBarRowDimension& read, MoShBarRowDimension& written) {
  EXPECT_EQ(StyleOf(read).endMarkKind, StyleOf(written).endMarkKind);
  EXPECT_EQ(StyleOf(read).innerMarkKind, StyleOf(written).innerMarkKind);
  // The doubles are compared for exact equality, here and below. The comparison also serves the
  // DXF form, so writing numbers as text must not lose a digit either.
  EXPECT_EQ(StyleOf(read).markSize, StyleOf(written).markSize);
  EXPECT_EQ(StyleOf(read).rowStyle, StyleOf(written).rowStyle);
  EXPECT_EQ(StyleOf(read).textMode, StyleOf(written).textMode);
  EXPECT_EQ(StyleOf(read).textFollowsLine, StyleOf(written).textFollowsLine);
  EXPECT_EQ(StyleOf(read).aligned, StyleOf(written).aligned);
  EXPECT_EQ(StyleOf(read).distanceKind, StyleOf(written).distanceKind);
  EXPECT_EQ(StyleOf(read).everyBar, StyleOf(written).everyBar);
  EXPECT_EQ(Entries(RunsOf(read).cutIds), Entries(RunsOf(written).cutIds));
  EXPECT_EQ(RunsOf(read).isRow, RunsOf(written).isRow);
  EXPECT_EQ(RunsOf(read).uniformBars, RunsOf(written).uniformBars);
  EXPECT_EQ(RunsOf(read).firstIndex, RunsOf(written).firstIndex);
  EXPECT_EQ(RunsOf(read).lastIndex, RunsOf(written).lastIndex);
  EXPECT_EQ(Entries(LinksOf(read).descriptionIds), Entries(LinksOf(written).descriptionIds));
  EXPECT_EQ(Entries(LinksOf(read).schemeIds), Entries(LinksOf(written).schemeIds));
  EXPECT_EQ(Entries(LinksOf(read).descriptionRuns), Entries(LinksOf(written).descriptionRuns));
  const DescStringArray& texts = TextLayoutOf(read).rows;
  // The loop below indexes both lists with one counter, so a different count has to stop the
  // comparison first. The ASSERT leaves this function only, not the test that called it.
  ASSERT_EQ(texts.count(), TextLayoutOf(written).rows.count());
  for (int i = 0; i < texts.count(); ++i) {
    EXPECT_STREQ(texts.at(i).text(), TextLayoutOf(written).rows.at(i).text());
    EXPECT_EQ(texts.at(i).kind(), TextLayoutOf(written).rows.at(i).kind());
  }
  EXPECT_EQ(Entries(LineOf(read).barPoints), Entries(LineOf(written).barPoints));
  EXPECT_EQ(KeptUnusedOf(read).flagAfterBarPoints, KeptUnusedOf(written).flagAfterBarPoints);
  EXPECT_EQ(KeptUnusedOf(read).flagBeforeSegments, KeptUnusedOf(written).flagBeforeSegments);
  EXPECT_EQ(Entries(LineOf(read).segmentVectors), Entries(LineOf(written).segmentVectors));
  EXPECT_EQ(LineOf(read).offsetDirection, LineOf(written).offsetDirection);
  EXPECT_EQ(LineOf(read).offsetDistance, LineOf(written).offsetDistance);
  EXPECT_EQ(LineOf(read).barAxis, LineOf(written).barAxis);
  EXPECT_EQ(Entries(LineOf(read).pointOffsets), Entries(LineOf(written).pointOffsets));
  EXPECT_EQ(KeptUnusedOf(read).vectorAfterPointOffsets, KeptUnusedOf(written).vectorAfterPointOffsets);
  EXPECT_EQ(Entries(TextLayoutOf(read).positions), Entries(TextLayoutOf(written).positions));
  EXPECT_EQ(Entries(TextLayoutOf(read).extraOffsets), Entries(TextLayoutOf(written).extraOffsets));
  EXPECT_EQ(StyleOf(read).textStyleId, StyleOf(written).textStyleId);
  EXPECT_EQ(LineOf(read).startShift, LineOf(written).startShift);
  EXPECT_EQ(LineOf(read).endShift, LineOf(written).endShift);
  EXPECT_EQ(Entries(RunsOf(read).markedPositions), Entries(RunsOf(written).markedPositions));
  EXPECT_EQ(Entries(RunsOf(read).addedPositions), Entries(RunsOf(written).addedPositions));
  // Not compared with the written object: Fill leaves this list alone, and the record then holds
  // just its count of zero.
  EXPECT_TRUE(KeptUnusedOf(read).vectorsAfterAddedPositions.isEmpty());
  EXPECT_EQ(LineOf(read).lengthScale, LineOf(written).lengthScale);
  EXPECT_EQ(TextLayoutOf(read).angle, TextLayoutOf(written).angle);
  EXPECT_EQ(StyleOf(read).suppressFirstExtLine, StyleOf(written).suppressFirstExtLine);
  EXPECT_EQ(StyleOf(read).suppressLastExtLine, StyleOf(written).suppressLastExtLine);
  EXPECT_EQ(StyleOf(read).textHeight, StyleOf(written).textHeight);
  EXPECT_EQ(StyleOf(read).widthFactor, StyleOf(written).widthFactor);
  EXPECT_EQ(StyleOf(read).textAbove, StyleOf(written).textAbove);
  EXPECT_EQ(StyleOf(read).textOffset, StyleOf(written).textOffset);
  EXPECT_EQ(StyleOf(read).extLineBelow, StyleOf(written).extLineBelow);
  EXPECT_EQ(StyleOf(read).extLineBeyond, StyleOf(written).extLineBeyond);
  EXPECT_EQ(StyleOf(read).extLineGap, StyleOf(written).extLineGap);
  EXPECT_EQ(StyleOf(read).colours.texts, StyleOf(written).colours.texts);
  EXPECT_EQ(StyleOf(read).colours.line, StyleOf(written).colours.line);
  EXPECT_EQ(StyleOf(read).colours.marks, StyleOf(written).colours.marks);
  EXPECT_EQ(StyleOf(read).colours.extLines, StyleOf(written).colours.extLines);
  const auto& marks = LineOf(read).positionMarks;
  const auto& writtenMarks = LineOf(written).positionMarks;
  // The sizes are asserted before the loop because it uses one index for both vectors, and reading
  // past the shorter one would be undefined.
  ASSERT_EQ(marks.size(), writtenMarks.size());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i].index, writtenMarks[i].index);
    EXPECT_EQ(marks[i].atBar, writtenMarks[i].atBar);
    EXPECT_FALSE(marks[i].before) << "rebuilt by the next update";
  }
  EXPECT_EQ(RunsOf(read).singleRun, RunsOf(written).singleRun);
  EXPECT_EQ(StyleOf(read).rowOptionA, StyleOf(written).rowOptionA);
  EXPECT_EQ(StyleOf(read).rowOptionB, StyleOf(written).rowOptionB);
  // Expected false whatever the written dimension holds, so the function serves both a dimension
  // written with the flag set and one written without it.
  EXPECT_FALSE(RunsOf(read).curved) << "the curved flag reads back false";
  EXPECT_EQ(StyleOf(read).allExtLinesShort, StyleOf(written).allExtLinesShort);
}

class RowDimensionFilingTest : public DimensionTest {
 protected:
  // Each link gets a line of its own, six in total, so that an id which ends up in the wrong list
  // is noticed.
  void SetUp() override {
    DimensionTest::SetUp();
    for (AcDbObjectId& id : links_.cuts) id = line();
    for (AcDbObjectId& id : links_.descriptions) id = line();
    for (AcDbObjectId& id : links_.schemes) id = line();
    links_.textStyle = acdbHostApplicationServices()->workingDatabase()->textstyle();
  }
  static AcDbObjectId line() {
    return appendToModelSpace(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1.0, 0.0, 0.0)));
  }
  // The record of a full dimension, rewound for reading.
  std::unique_ptr<DwgMemoryFiler> written(const Links& links) const {
    // The dimension is needed only until its fields are written. What the tests edit and read is
    // the item list in the filer, which the caller owns.
    DimensionRecord dimension;
    Fill(dimension, links);
    auto filer = std::make_unique<DwgMemoryFiler>(AcDb::kCopyFiler, acdbHostApplicationServices()->workingDatabase());
    EXPECT_EQ(dimension.dwgOutFields(filer.get()), Acad::eOk);
    // After writing, the filer stands at its end; without going back to the start, a read would
    // find nothing.
    filer->rewind();
    return filer;
  }
  // The index of the first item of the class pairs (UInt32 23, 1 of the base levels).
  static std::size_t classPairsAt(const DwgMemoryFiler& filer) {
    // The platform's entity fields come first and are not counted by hand. The search looks for
    // the first run of four UInt32 followed by two Int32, and the tests give item positions
    // relative to its start. The second Int32, at start plus 5, is the version.
    const auto& items = filer.items();
    // Written as i + 5 < size and not as i < size - 5, because the size is unsigned and a record
    // shorter than five items would wrap round to a huge limit.
    for (std::size_t i = 0; i + 5 < items.size(); ++i) {
      if (items[i].kind == DwgItemKind::UInt32 && items[i + 1].kind == DwgItemKind::UInt32 &&
          items[i + 2].kind == DwgItemKind::UInt32 && items[i + 3].kind == DwgItemKind::UInt32 &&
          items[i + 4].kind == DwgItemKind::Int32 && items[i + 5].kind == DwgItemKind::Int32) {
        return i;
      }
    }
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and
    // index 0 returned; the caller goes on, but the test is already marked as failed.
    ADD_FAILURE() << "no class pairs";
    return 0;
  }
  static std::vector<std::uint8_t> Int32Bytes(Adesk::Int32 value) {
    // Gives the four bytes in the machine's own order, the form in which an edited item replaces
    // the old one.
    std::vector<std::uint8_t> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
  }
  static std::vector<std::uint8_t> ItemBytes(const DwgMemoryFiler& filer, std::size_t index) {
    const DwgItem& item = filer.items()[index];
    // Copies the bytes out of the filer, so that an item of one record can be put into another
    // one.
    const auto begin = filer.bytes().begin() + item.offset;
    return std::vector<std::uint8_t>(begin, begin + item.size);
  }

  Links links_;
};

TEST_F(RowDimensionFilingTest, TheRecordItemByItem) {
  const std::unique_ptr<DwgMemoryFiler> filer = written(links_);
  // What comes before belongs to the platform's entity and is left out, so the lists below
  // describe only the fields of the description classes.
  const std::size_t start = classPairsAt(*filer);
  std::vector<std::string> kinds;
  for (std::size_t i = start; i < filer->items().size(); ++i) {
    kinds.emplace_back(dwgItemKindName(filer->items()[i].kind));
  }
  // Items 2 to 58, each list of two entries after its count.
  const std::vector<std::string> expected = {
      "UInt32", "UInt32", "UInt32", "UInt32", "Int32", "Int32",  // 2-4 the class pairs
      "Int32", "Int32", "Double", "Int32", "Int32",              // 5-9
      "Boolean", "Boolean", "Int32", "Boolean",                  // 10-13
      "Int32", "SoftPointerId", "SoftPointerId",                 // 14 cuts
      "Boolean", "Boolean", "Int32", "Int32",                    // 15-18
      "Int32", "HardPointerId", "HardPointerId",                 // 19 descriptions
      "Int32", "HardPointerId", "HardPointerId",                 // 20 schemes, hard
      "Int32", "Int32", "Int32",                                 // 21 run numbers
  };
  // Without this check, the iterator built on the next line could point past the end of a short
  // record.
  ASSERT_GE(kinds.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + static_cast<long>(expected.size())), expected);
  // Item 22, the text rows, is the rows' own record; from item 23 on again:
  const std::vector<std::string> tail = {
      "Int32", "Point3d", "Point3d",                               // 23 bar points
      "Boolean", "Boolean",                                        // 24-25
      "Int32", "Vector3d", "Vector3d",                             // 26 segments
      "Vector3d", "Double", "Vector3d",                            // 27-29
      "Int32", "Vector3d", "Vector3d",                             // 30 point offsets
      "Vector3d",                                                  // 31
      "Int32", "Vector3d", "Vector3d",                             // 32 text positions
      "Int32", "Vector3d", "Vector3d",                             // 33 text offsets
      "HardPointerId", "Vector3d", "Vector3d",                     // 34-36
      "Int32", "Int32", "Int32",                                   // 37 marked positions
      "Int32", "Int32", "Int32",                                   // 38 added positions
      "Int32",                                                     // 39 spare vectors, none
      "Double", "Double", "Boolean", "Boolean",                    // 40-43
      "Double", "Double", "Boolean", "Double", "Double", "Double", "Double",  // 44-50
      "Int32", "SoftPointerId", "SoftPointerId",                   // 51 schemes, soft
      "Int32", "Int32", "Int32", "Int32",                          // 52 colours
      "Int32", "Int32", "Int32", "Int32", "Int32",                 // 53 marks
      "Boolean", "Boolean", "Boolean", "Boolean", "Boolean",       // 54-58
  };
  ASSERT_GE(kinds.size(), tail.size());
  // Compared from the end backwards, because the length of the text rows' record between the two
  // parts depends on the rows. A new item at the end of the record shifts this whole comparison
  // and has to be added to the list.
  EXPECT_EQ(std::vector<std::string>(kinds.end() - static_cast<long>(tail.size()), kinds.end()), tail);
  // Between them the rows' record: 23, 0, its vector, its count and the rows.
  EXPECT_EQ(kinds[expected.size()], "Int32");
}

TEST_F(RowDimensionFilingTest, ADwgRoundTripKeepsTheRecord) {
  DimensionRecord full;
  Fill(full, links_);
  DwgMemoryFiler filer(AcDb::kCopyFiler, acdbHostApplicationServices()->workingDatabase());
  ASSERT_EQ(full.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  DimensionRecord read;
  ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
  // The return value alone is not enough: a damaged count leaves the result at eOk and shows only
  // in the filer's status.
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  ExpectSameRecord(read, full);
}

// Versions 9 to 12 in the full layout and with the class pair straight after the platform's
// fields: items a version lacks keep the values of the settings at reading time.
TEST_F(RowDimensionFilingTest, OlderVersionsInBothHeaderLayouts) {
  // One full record serves as the source for each version. The flags of items 55 to 58 are true in
  // it and false in the settings, so the value read tells where it came from.
  const std::unique_ptr<DwgMemoryFiler> full = written(links_);  // every flag of 55-58 set
  const std::size_t pairs = classPairsAt(*full);
  const std::size_t last = full->items().size() - 1;  // item 58
  const struct {
    Adesk::Int32 version;
    bool rowDrawFlags, curvedRead, concreteOption;
  } versions[] = {{9, false, false, false}, {10, true, false, false}, {11, true, true, false}, {12, true, true, true}};
  for (const auto& v : versions) {
    for (const bool oldLayout : {false, true}) {
      SCOPED_TRACE(testing::Message() << "version " << v.version << (oldLayout ? ", older layout" : ", full layout"));
      std::map<std::size_t, std::vector<std::uint8_t>> edits;
      // The edits map an item index to its new bytes, and an empty entry takes the item out. The
      // version is the second number of the Int32 pair, five items after the start.
      edits[pairs + 5] = Int32Bytes(v.version);
      if (oldLayout) {
        // Taking out the four UInt32 leaves the Int32 pair directly behind the platform's fields,
        // which is the older header.
        for (std::size_t i = pairs; i < pairs + 4; ++i) edits[i] = {};
      }
      // The number of closing flags a version has: none in 9, two in 10, three in 11 and four in
      // 12.
      const std::size_t present = v.version >= 12 ? 4 : v.version >= 11 ? 3 : v.version >= 10 ? 2 : 0;
      // last - 3 is item 55. Version 10 has two of the flags, so the loop starts at last - 1 and
      // takes out items 57 and 58; version 12 starts behind the last item and takes out nothing.
      for (std::size_t i = last - 3 + present; i <= last; ++i) edits[i] = {};
      const std::unique_ptr<DwgMemoryFiler> record = description_test::EditedRecord(*full, edits);
      // The settings at reading time: every option off.
      CurrentDataConcrete()->barDraw.rowOptionA = false;
      CurrentDataConcrete()->barDraw.rowOptionB = false;
      CurrentDataConcrete()->concreteDim.concreteOption = false;
      // Made after the options were switched off, because the constructor reads them and a flag
      // the record lacks keeps that value.
      DimensionRecord read;
      ASSERT_EQ(read.dwgInFields(record.get()), Acad::eOk);
      EXPECT_EQ(record->filerStatus(), Acad::eOk);
      EXPECT_EQ(StyleOf(read).rowOptionA, v.rowDrawFlags);
      EXPECT_EQ(StyleOf(read).rowOptionB, v.rowDrawFlags);
      // False for versions 11 and 12 as well, although their records contain the flag as true.
      EXPECT_FALSE(RunsOf(read).curved);
      EXPECT_EQ(StyleOf(read).allExtLinesShort, v.concreteOption);
      // Items before the version-dependent end must still be read at the right place. A header
      // that was measured wrongly would shift them and give another row style, cut count or mark
      // count.
      EXPECT_EQ(StyleOf(read).rowStyle, 7) << "the items every version holds";
      EXPECT_EQ(RunsOf(read).cutIds.length(), 2);
      EXPECT_EQ(LineOf(read).positionMarks.size(), 2u);
    }
  }
}

TEST_F(RowDimensionFilingTest, VersionsEightAndThirteenAreKeptAsProxiesWithNothingChanged) {
  const std::unique_ptr<DwgMemoryFiler> full = written(links_);
  const std::size_t pairs = classPairsAt(*full);
  // The two versions just outside the range that is read, 9 to 12. For both, the reader asks for a
  // proxy and does not try to interpret the fields.
  for (const Adesk::Int32 version : {8, 13}) {
    SCOPED_TRACE(version);
    const std::unique_ptr<DwgMemoryFiler> record =
        description_test::EditedRecord(*full, {{pairs + 5, Int32Bytes(version)}});
    DimensionRecord read;
    // Remembered before reading, since the expected value is what the constructor took from the
    // settings and not the 7 in the record.
    const Adesk::Int32 rowStyle = StyleOf(read).rowStyle;
    EXPECT_EQ(read.dwgInFields(record.get()), Acad::eMakeMeProxy);
    EXPECT_EQ(StyleOf(read).rowStyle, rowStyle);
    EXPECT_TRUE(RunsOf(read).cutIds.isEmpty());
    // Zero is the value of a new dimension; the record holds 42.5, so this shows that reading
    // stopped before the fields.
    EXPECT_EQ(LineOf(read).offsetDistance, 0.0);
  }
}

TEST_F(RowDimensionFilingTest, TheSoftSchemeCopyWins) {
  const std::unique_ptr<DwgMemoryFiler> full = written(links_);
  Links others = links_;
  others.schemes[0] = line();
  others.schemes[1] = line();
  // The same dimension written with two other schemes. The two records differ only in those ids,
  // so item positions found in one are valid in the other.
  const std::unique_ptr<DwgMemoryFiler> other = written(others);
  // The hard copy (item 20) of the other record, the soft copy (item 51) of the first.
  // The class pairs, items 5 to 13, the cuts, items 15 to 18, the descriptions, the count.
  const std::size_t hard = classPairsAt(*full) + 6 + 9 + 3 + 4 + 3 + 1;
  ASSERT_EQ(full->items()[hard].kind, DwgItemKind::HardPointerId);
  ASSERT_EQ(full->items()[hard - 1].kind, DwgItemKind::Int32) << "the count of the schemes";
  ASSERT_EQ(full->items()[hard - 2].kind, DwgItemKind::HardPointerId) << "the last description";
  const std::unique_ptr<DwgMemoryFiler> record =
      description_test::EditedRecord(*full, {{hard, ItemBytes(*other, hard)}, {hard + 1, ItemBytes(*other, hard + 1)}});
  DimensionRecord read;
  ASSERT_EQ(read.dwgInFields(record.get()), Acad::eOk);
  // Two and not four: the soft ids replace the hard ones read earlier and are not appended to
  // them.
  ASSERT_EQ(LinksOf(read).schemeIds.length(), 2);
  EXPECT_EQ(LinksOf(read).schemeIds[0], links_.schemes[0]);
  EXPECT_EQ(LinksOf(read).schemeIds[1], links_.schemes[1]);
}

// A count that cannot be right: the lists before it stay, the marks are not read and no
// allocation is made from it; the reader takes the record and the filer keeps its failure.
TEST_F(RowDimensionFilingTest, ADamagedCountEndsTheRecordThere) {
  const std::unique_ptr<DwgMemoryFiler> full = written(links_);
  // Counted from the end: the last five items are flags, and the five before them are the count
  // and two marks of two numbers. The count is therefore the tenth item from the end.
  const std::size_t marksCount = full->items().size() - 5 - 5;  // before two records of two Int32
  ASSERT_EQ(full->items()[marksCount].kind, DwgItemKind::Int32);
  const struct {
    const char* name;
    Adesk::Int32 count;
  } cases[] = {{"huge", std::numeric_limits<Adesk::Int32>::max()}, {"negative", -3}};
  // A huge and a negative count have to be caught by the same check before memory is reserved for
  // the marks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<DwgMemoryFiler> record =
        description_test::EditedRecord(*full, {{marksCount, Int32Bytes(c.count)}});
    DimensionRecord read;
    EXPECT_EQ(read.dwgInFields(record.get()), Acad::eOk);
    // The return value is eOk, so this status is the only sign to a caller that the rest of the
    // record was not read.
    EXPECT_EQ(record->filerStatus(), rebar::filing::kDamagedCount);
    EXPECT_TRUE(LineOf(read).positionMarks.empty());
    EXPECT_EQ(RunsOf(read).cutIds.length(), 2) << "read before it";
    EXPECT_EQ(StyleOf(read).colours.extLines, 4) << "read before it";
  }
  // A list count beyond the stream: the list stops at its first failed read.
  const std::size_t cutsCount = classPairsAt(*full) + 6 + 9;
  ASSERT_EQ(full->items()[cutsCount + 1].kind, DwgItemKind::SoftPointerId);
  const std::unique_ptr<DwgMemoryFiler> record =
      description_test::EditedRecord(*full, {{cutsCount, Int32Bytes(std::numeric_limits<Adesk::Int32>::max())}});
  DimensionRecord read;
  EXPECT_EQ(read.dwgInFields(record.get()), Acad::eOk);
  // No particular status is asked for, since here it is the failed read of an entry that ends the
  // list and not the check on the count.
  EXPECT_NE(record->filerStatus(), Acad::eOk);
}

TEST_F(RowDimensionFilingTest, AnOffsetThatCannotBeUsedIsRepairedAfterReading) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    AcGeVector3d direction;
    double distance;
  } cases[] = {{"distance not a number", AcGeVector3d(0, -1, 0), nan},
               {"direction of zero length", AcGeVector3d(), 10.0},
               {"direction not finite", AcGeVector3d(inf, 0, 0), 10.0}};
  // Whichever of the two values is bad, both are replaced: the distance becomes 0 and the
  // direction becomes the row direction. A valid distance of 10 is thus given up when its
  // direction is useless.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DimensionRecord dimension;
    Fill(dimension, links_);
    LineOf(dimension).offsetDirection = c.direction;
    LineOf(dimension).offsetDistance = c.distance;
    DwgMemoryFiler filer(AcDb::kCopyFiler, acdbHostApplicationServices()->workingDatabase());
    // Writing does not check the offset, so the bad values really reach the record and the repair
    // has to happen on reading.
    ASSERT_EQ(dimension.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    DimensionRecord read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(LineOf(read).offsetDistance, 0.0);
    // Compared with the direction of the dimension that was read, because the repair works it out
    // from that object's own data.
    EXPECT_EQ(LineOf(read).offsetDirection, read.rowDirection());
  }
}

// Takes the same full dimension through whole drawings. build() puts one of each class into db_
// and remembers ids and handles: the ids are good only in db_, while the handles find the same
// objects in a reopened file.
class RowDimensionFileTest : public RowDimensionFilingTest {
 protected:
  // A full dimension of each class in model space.
  void build() {
    for (int i = 0; i < 2; ++i) {
      // Both classes are handled through the row dimension's type, so the arc dimension gets the
      // same filed members from Fill.
      MoShBarRowDimension* d = i == 0 ? new MoShBarRowDimension() : new MoShBarArcDimension();
      Fill(*d, links_);
      // The curved flag reads back false (a curved dimension saves back without it).
      RunsOf(*d).curved = false;
      ids_[i] = appendToModelSpace(d);
      handles_[i] = ids_[i].handle();
    }
  }
  AcDbObjectId idIn(AcDbDatabase& database, const AcDbHandle& handle) {
    // The false in the call below means that an unknown handle is an error and creates no
    // placeholder id, so a lost object fails the test and gives a null id.
    AcDbObjectId id;
    EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
    return id;
  }
  // Ids of another drawing compared by handle.
  void expectSameInFile(AcDbDatabase& database) {
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(i == 0 ? "row dimension" : "arc dimension");
      // The callers make the drawing the working one before they come here. An arc dimension opens
      // through this type too, so the exact class is checked separately below.
      OpenedObject<MoShBarRowDimension> read(idIn(database, handles_[i]), AcDb::kForRead);
      ASSERT_TRUE(read) << read.status();
      EXPECT_EQ(read->isA(), i == 0 ? MoShBarRowDimension::desc() : MoShBarArcDimension::desc());
      DimensionRecord expected;
      // Filled with the ids of the first drawing, which mean nothing in the reopened one. The
      // lines below replace each id with the one that has the same handle there.
      Fill(expected, links_);
      // An arc dimension's drawing (its proxy graphics too, as the file is saved) keeps its own
      // style: what was written is what is read.
      // The linked ids as the other drawing holds them.
      for (AcDbObjectIdArray* ids : {&RunsOf(expected).cutIds, &LinksOf(expected).descriptionIds,
                                     &LinksOf(expected).schemeIds}) {
        for (AcDbObjectId& id : *ids) id = idIn(database, id.handle());
      }
      StyleOf(expected).textStyleId = idIn(database, links_.textStyle.handle());
      // Fill sets the curved flag in `expected` while build() clears it in the file. That does no
      // harm here, because the comparison expects false in what was read without looking at the
      // other side.
      ExpectSameRecord(*read, expected);
    }
  }

  AcDbObjectId ids_[2];
  AcDbHandle handles_[2];
};

TEST_F(RowDimensionFileTest, BothFormsOfBothClassesKeepTheWholeRecord) {
  build();
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    testing_support::keepAsFuzzSeed(form == DrawingForm::kDxf ? "dxf" : "binary", file);
    // Made with false, so it starts without the contents of a default drawing and the file
    // supplies them.
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    expectSameInFile(reopened);
    // The whole file is compared, not just the two dimensions, so a value changed by opening or
    // saving is found even if ExpectSameRecord does not look at it.
    EXPECT_EQ(SavedFile(reopened, form), file) << "saved back unchanged";
    // `reopened` ends with this pass of the loop. The working drawing has to be set back before
    // that, or it would point to a destroyed database.
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

// A DXF record of the platform's entity data only (as the dimension once wrote it): it reads,
// and the dimension holds no cuts and the constructed defaults.
TEST_F(RowDimensionFileTest, ADxfRecordOfEntityDataOnlyReadsWithoutCuts) {
  // The dimensions are first written in full and then cut down in the text, so the platform's part
  // of each record is genuine.
  build();
  std::string file = SavedFile(*db_, DrawingForm::kDxf);
  // Cut the dimension's own groups: from its marker to the next entity.
  const std::string marker = "100\nMoShBarRowDimension\n";
  // The search goes on from the place of the cut, because erasing moves the following text there.
  // It removes the groups of each record that has the marker.
  for (std::size_t at = file.find(marker); at != std::string::npos; at = file.find(marker, at)) {
    // A group code 0 starts the next entity, so the text in between is the dimension's own part.
    const std::size_t end = file.find("\n  0\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::size_t lineStart = file.rfind('\n', at - 1);
    // Erases from the start of the marker's line up to and including the line break before the
    // next group 0, so the code and value lines still pair up.
    file.erase(lineStart + 1, end + 1 - (lineStart + 1));
  }
  AcDbDatabase reopened(false);
  ReopenFile(reopened, file, DrawingForm::kDxf);
  acdbHostApplicationServices()->setWorkingDatabase(&reopened);
  for (const AcDbHandle& handle : handles_) {
    OpenedObject<MoShBarRowDimension> read(idIn(reopened, handle), AcDb::kForRead);
    ASSERT_TRUE(read) << read.status();
    AcDbObjectIdArray cuts;
    read->cutIds(cuts);
    EXPECT_TRUE(cuts.isEmpty());
    // Fill wrote row style 7, so 0 shows that the value comes from the constructor and not from a
    // remaining group.
    EXPECT_EQ(read->rowStyle(), 0) << "the defaults of the settings";
  }
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

TEST_F(RowDimensionFileTest, WithoutTheApplicationADimensionIsAProxyThatSavesBackUnchanged) {
  build();
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    std::string savedBack;
    {
      // Declared before the database, so it is destroyed after it: the classes stay missing for as
      // long as the reopened drawing exists. They are back when the block ends and the drawing is
      // read again below.
      const DescriptionApplicationMissing missing;
      AcDbDatabase reopened(false);
      ReopenFile(reopened, file, form);
      acdbHostApplicationServices()->setWorkingDatabase(&reopened);
      {
        // Only the row dimension is opened as a proxy here; the arc dimension is covered by the
        // comparison of the files and by expectSameInFile further down.
        OpenedObject<AcDbProxyEntity> proxy(idIn(reopened, handles_[0]), AcDb::kForRead);
        ASSERT_TRUE(proxy) << proxy.status();
        EXPECT_STREQ(proxy->originalClassName(), L"MoShBarRowDimension");
      }
      // Saved while the classes are still missing, so it is the proxy's stored data that gets
      // written. The string lives outside the block because it is used after the classes have
      // returned.
      savedBack = SavedFile(reopened, form);
      acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    }
    ExpectSavedBackAsWritten(savedBack, file, form);
    AcDbDatabase again(false);
    ReopenFile(again, savedBack, form);
    acdbHostApplicationServices()->setWorkingDatabase(&again);
    // Shows that the data passed through the proxy complete: read with the real classes again,
    // both dimensions still hold each member Fill set.
    expectSameInFile(again);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

TEST_F(RowDimensionFileTest, UndoOfASetterRestoresTheRecord) {
  build();
  cadhost::db::UndoController& undo = db_->undoController();
  // Both setters go into one group, so a single step back has to undo them together. The object is
  // closed at the end of the inner block, before the group ends.
  undo.beginGroup();
  {
    OpenedObject<MoShBarRowDimension> dimension(ids_[0], AcDb::kForWrite);
    ASSERT_TRUE(dimension);
    EXPECT_EQ(dimension->setTextMode(3), Acad::eOk);
    EXPECT_EQ(dimension->setExtLineLength(9.0), Acad::eOk);
  }
  undo.endGroup();
  ASSERT_EQ(undo.undoGroups(1), 1);
  OpenedObject<MoShBarRowDimension> undone(ids_[0], AcDb::kForRead);
  ASSERT_TRUE(undone);
  // Back from 3 to the 2 set by Fill; the distance below likewise returns to its 250.
  EXPECT_EQ(undone->textMode(), 2);
  EXPECT_EQ(undone->dimensionDistance1(), 250.0);
  AcDbObjectIdArray cuts;
  undone->cutIds(cuts);
  // The setters did not touch the cuts. They are checked because undo reads the record back, and a
  // list that was appended to instead of replaced would have four entries.
  EXPECT_EQ(cuts.length(), 2) << "the whole record restored";
}

// Written into another drawing, a dimension carries its hard-pointer links (descriptions, the
// hard copy of its schemes, its text style) and not its cuts.
TEST_F(RowDimensionFileTest, AWblockCloneCarriesTheHardPointerLinksOnly) {
  build();
  // Made with its default contents, because the clone needs a model space to go into.
  AcDbDatabase other;
  AcDbIdMapping map(AcDb::kDcWblock);
  AcDbObjectIdArray objects;
  // Only the dimension is named. The other objects reach the new drawing just because its record
  // points to them.
  objects.append(ids_[0]);
  ASSERT_EQ(db_->wblockCloneObjects(objects, other.modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
  // compute looks up the id as the key of the map and fills in the rest of the pair. An object
  // that was never reached is not in the map, so the answer is false.
  auto cloned = [&map](AcDbObjectId id) {
    AcDbIdPair pair(id, AcDbObjectId::kNull, false);
    return map.compute(pair) && pair.isCloned();
  };
  EXPECT_TRUE(cloned(ids_[0]));
  for (const AcDbObjectId& id : links_.descriptions) EXPECT_TRUE(cloned(id)) << "a linked description";
  // The schemes are filed as soft pointers too, and those alone would not take them along. Without
  // the hard copy in the record they would stay behind like the cuts.
  for (const AcDbObjectId& id : links_.schemes) EXPECT_TRUE(cloned(id)) << "a folded scheme (hard copy)";
  // Cuts are filed as soft pointers only, which a wblock clone does not follow, so the dimension
  // arrives without the bars' cuts.
  for (const AcDbObjectId& id : links_.cuts) EXPECT_FALSE(cloned(id)) << "a cut";
}

}  // namespace row_dimension_filing_test
