// The records of the descriptions: a bar description with every filed field through DWG and
// back; records of older and newer versions of both levels; values that cannot be stored; a
// damaged mask-row count; the DXF record, which keeps the base's fields and only the header of
// the bar description, and its readers' refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "db/AcDbXrecord.h"
#include "db/entities/AcDbText.h"
#include "db/filer/DxfMemoryFiler.h"
#include "ge/AcGeLineSeg3d.h"
#include "interfaces/settings/FQDataItemingNet.h"
#include "common/filing/FilingLimits.h"
#include "common/units/SettingsAccess.h"

namespace description_record_test {

using description_test::DescriptionTest;
using description_test::EditedRecord;
using description_test::Int32Bytes;
using description_test::Leader;

class DescriptionRecord : public DescriptionTest {
 protected:
  // Two mask rows, two label rows (the first moved), two nodes of one and two leaders, a
  // rectangle bubble of automatic width and fixed height, four layers, a run, the main object
  // and two linked objects, every flag this class can set, base segments and the base's
  // vectors, lengths and flags.
  void fill(MoShBarDescription& d) {
    FQDataItemingNet* net = CurrentDataItemingNet();
    ASSERT_NE(net, nullptr);
    net->autoBoxWidth = true;
    net->sizeByFactor = false;
    net->boxHeight = 0.01;
    d.setCircleBubble(false);
    d.applyCurrentSettings();
    ASSERT_TRUE(d.addMaskRow(L"&I"));
    ASSERT_TRUE(d.addMaskRow(L"&X"));
    ASSERT_TRUE(d.addLabelRow(L"&N&P&S&D1 á &A1 mm"));
    ASSERT_TRUE(d.addLabelRow(L"second"));
    d.setRowOffset(2, AcGeVector3d(0.0, 0.5, 0.0));
    ASSERT_TRUE(d.addLeader(Leader(a(), AcGePoint3d(1.0, 2.0, 0.0), 3)));
    d.appendNode(std::make_unique<MoShRefLineNode>());
    d.nodeAt(1)->appendLeader(Leader(b(), AcGePoint3d(4.0, 5.0, 0.0), 1));
    d.nodeAt(1)->appendLeader(Leader(b(), AcGePoint3d(6.0, 5.0, 0.0), 2));
    const AcDbObjectId layers[] = {db_->layerZero(), a(), b(), db_->modelSpaceId()};
    d.setLayers(&layers[0], &layers[1], &layers[2], &layers[3]);
    d.setXrecordValues(3, 7);
    d.setMainObjectId(a());
    d.addLinkedObject(b());
    d.addLinkedObject(a());
    d.setBubbleOnly(true);
    d.setStateFlag(true);
    d.setCountsAsRuns(true);
    d.setRuntimeValue(5);
    d.setPosition(AcGePoint3d(10.0, 20.0, 0.0));
    d.setTextAngle(0.5);
    ASSERT_EQ(d.setTextSizeVector(AcGeVector3d(0.0, 0.003, 0.0)), Acad::eOk);
    ASSERT_EQ(d.setWidthFactor(0.7), Acad::eOk);
    ASSERT_EQ(d.setLabelGap(0.002), Acad::eOk);
    d.setBaseLines(true);
    d.setVerticalBaseLines(true);
    d.setTextStyleId(db_->textstyle());
    d.layout().setGeometryAt(0, std::make_unique<AcGeLineSeg3d>(AcGePoint3d(1, 1, 0), AcGePoint3d(2, 1, 0)));
    d.layout().setGeometryAt(1, std::make_unique<AcGeLineSeg3d>(AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 1, 0)));
  }

  AcDbObjectId a() const { return db_->blockTableId(); }
  AcDbObjectId b() const { return db_->layerTableId(); }

  // What the base record holds, equal in both.
  static void expectSameBase(const MoShDescription& read, const MoShDescription& written) {
    EXPECT_EQ(read.position(), written.position());
    EXPECT_EQ(read.textDirection(), written.textDirection());
    EXPECT_EQ(read.textSizeVector(), written.textSizeVector());
    EXPECT_EQ(read.ucsXAxis(), written.ucsXAxis());
    EXPECT_EQ(read.textStyleId(), written.textStyleId());
    EXPECT_EQ(read.widthFactor(), written.widthFactor());
    EXPECT_EQ(read.labelGap(), written.labelGap());
    EXPECT_EQ(read.baseLines(), written.baseLines());
    ASSERT_EQ(read.rowCount(), written.rowCount());
    for (int i = 0; i < read.rowCount(); ++i) {
      EXPECT_STREQ(read.rowAt(i).text(), written.rowAt(i).text()) << "row " << i;
    }
    ASSERT_EQ(read.layout().geometryCount(), written.layout().geometryCount());
    for (int i = 0; i < read.layout().geometryCount(); ++i) {
      EXPECT_EQ(read.layout().geometryAt(i)->startPoint(), written.layout().geometryAt(i)->startPoint());
      EXPECT_EQ(read.layout().geometryAt(i)->endPoint(), written.layout().geometryAt(i)->endPoint());
    }
    EXPECT_EQ(read.leaderCount(), written.leaderCount());
    ASSERT_EQ(read.nodeCount(), written.nodeCount());
    for (int i = 0; i < read.nodeCount(); ++i) {
      for (int j = 0; j < written.nodeAt(i)->leaderCount(); ++j) {
        EXPECT_EQ(read.leaderAt(i, j)->objectId(), written.leaderAt(i, j)->objectId());
        EXPECT_EQ(read.leaderAt(i, j)->index(), written.leaderAt(i, j)->index());
        EXPECT_EQ(read.leaderAt(i, j)->pointAt(0), written.leaderAt(i, j)->pointAt(0));
      }
    }
  }

  // The number of items the platform entity's part and the base record write, so that a test
  // can find an item of either level in a written record.
  struct Layout {
    std::size_t platform = 0;   // items of the platform entity's part
    std::size_t rows = 0;       // items of the rows' block
    std::size_t base = 0;       // items up to the end of the base record
    std::size_t nodes = 0;      // items of the leader nodes' block
  };
  static Layout LayoutOf(const MoShBarDescription& d) {
    Layout layout;
    DwgMemoryFiler platform, rows, base, nodes;
    EXPECT_EQ(d.AcDbEntity::dwgOutFields(&platform), Acad::eOk);
    EXPECT_EQ(d.rows().dwgOutFields(&rows), Acad::eOk);
    EXPECT_EQ(d.MoShDescription::dwgOutFields(&base), Acad::eOk);
    EXPECT_EQ(d.leaderNodes().dwgOutFields(&nodes), Acad::eOk);
    layout.platform = platform.items().size();
    layout.rows = rows.items().size();
    layout.base = base.items().size();
    layout.nodes = nodes.items().size();
    return layout;
  }
};

// Both forms give back every filed field: the DWG record and the whole DXF record (the mask
// texts' own records in place, the base's vertical flag, the run's xrecord last).
TEST_F(DescriptionRecord, BothRecordsGiveBackEveryFiledField) {
  MoShBarDescription written;
  fill(written);
  for (const bool dwg : {true, false}) {
    SCOPED_TRACE(dwg ? "DWG" : "DXF");
    MoShBarDescription read;
    read.setVerticalBaseLines(false);
    if (dwg) {
      DwgMemoryFiler filer;
      ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
      filer.rewind();
      ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    } else {
      DxfMemoryFiler filer;
      ASSERT_EQ(written.dxfOutFields(&filer), Acad::eOk);
      filer.rewindFiler();
      ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
    }

    expectSameBase(read, written);
    EXPECT_TRUE(read.verticalBaseLines());
    EXPECT_EQ(read.rowAt(2).offset(), AcGeVector3d(0.0, 0.5, 0.0));
    EXPECT_EQ(read.maskRowCount(), 2);
    ASSERT_EQ(read.maskTextCount(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(read.maskTextAt(i)->horizontalMode(), AcDb::kTextCenter);
      EXPECT_EQ(read.maskTextAt(i)->verticalMode(), AcDb::kTextVertMid);
    }
    EXPECT_FALSE(read.isCircleBubble());
    EXPECT_TRUE(read.autoWidth());
    EXPECT_TRUE(read.fixedBubbleSize());
    EXPECT_EQ(read.bubbleRadius(), written.bubbleRadius());
    EXPECT_EQ(read.bubbleFactor(), written.bubbleFactor());
    EXPECT_EQ(read.rectHalfWidth(), written.rectHalfWidth());
    EXPECT_EQ(read.numberSizeVector(), written.numberSizeVector());
    EXPECT_EQ(read.maskWidthFactor(), written.maskWidthFactor());
    EXPECT_EQ(read.maskTextStyleId(), written.maskTextStyleId());
    AcDbObjectId layers[4], expected[4];
    read.layers(layers[0], layers[1], layers[2], layers[3]);
    written.layers(expected[0], expected[1], expected[2], expected[3]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(layers[i], expected[i]) << "layer " << i;
    EXPECT_EQ(layers[3], db_->modelSpaceId());
    Adesk::Int32 first = 0, last = 0;
    ASSERT_TRUE(read.xrecordValues(first, last));
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 7);
    EXPECT_EQ(read.mainObjectId(), a());
    EXPECT_EQ(read.linkedObjectIds(), written.linkedObjectIds());
    EXPECT_TRUE(read.isBubbleOnly());
    EXPECT_TRUE(read.stateFlag());
    EXPECT_TRUE(read.countsAsRuns());
    EXPECT_FALSE(read.reservedFlag());
    EXPECT_EQ(read.filedClassNumber(), 23);
    EXPECT_EQ(read.filedVersion(), dwg ? 7 : 5);
    // Run-time values are not filed.
    EXPECT_EQ(read.runtimeValue(), 0);
    EXPECT_FALSE(read.labelsOnLeft());
  }
}

// Records of other versions, made from a written one: the base's version 3 lacks the vertical
// flag, which keeps the reader's value; a newer base is a proxy once the rows are read, the rest
// untouched; the bar description's version 5 lacks items 21 and 22, version 6 item 22; 3 and 8
// are proxies.
TEST_F(DescriptionRecord, DwgVersionsOfBothLevels) {
  MoShBarDescription written;
  fill(written);
  DwgMemoryFiler filer;
  ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
  const Layout layout = LayoutOf(written);
  const std::size_t baseVersion = layout.platform + layout.rows + 1;
  const std::size_t verticalFlag = layout.base - layout.nodes - 1;
  const std::size_t barVersion = layout.base + 1;
  const std::size_t countsAsRuns = filer.items().size() - 1;
  ASSERT_EQ(filer.items()[verticalFlag].kind, DwgItemKind::Boolean);
  ASSERT_EQ(filer.items()[countsAsRuns].kind, DwgItemKind::Boolean);

  struct Case {
    const char* name;
    std::map<std::size_t, std::vector<std::uint8_t>> edits;
    Acad::ErrorStatus answer;
    bool baseRead;      // position and leaders come from the record
    bool verticalRead;  // else the reader's own value stays
    bool barRead;       // the bar description's fields come from the record
    bool countsRead;    // counts as runs from the record, else false
    Adesk::Int32 filedVersion;
  };
  const Case cases[] = {
      {"current", {}, Acad::eOk, true, true, true, true, 7},
      {"base 3", {{verticalFlag, {}}, {baseVersion, Int32Bytes(3)}}, Acad::eOk, true, false, true, true, 7},
      {"base 5", {{baseVersion, Int32Bytes(5)}}, Acad::eMakeMeProxy, false, false, false, false, 0},
      {"bar 5", {{countsAsRuns, {}}, {countsAsRuns - 1, {}}, {barVersion, Int32Bytes(5)}}, Acad::eOk, true, true, true,
       false, 5},
      {"bar 6", {{countsAsRuns, {}}, {barVersion, Int32Bytes(6)}}, Acad::eOk, true, true, true, false, 6},
      {"bar 3", {{barVersion, Int32Bytes(3)}}, Acad::eMakeMeProxy, true, true, false, false, 3},
      {"bar 8", {{barVersion, Int32Bytes(8)}}, Acad::eMakeMeProxy, true, true, false, false, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<DwgMemoryFiler> record = EditedRecord(filer, c.edits);
    MoShBarDescription read;
    read.setPosition(AcGePoint3d(7.0, 7.0, 0.0));
    read.setVerticalBaseLines(false);
    read.setCountsAsRuns(true);  // an older record sets it false
    EXPECT_EQ(read.dwgInFields(record.get()), c.answer);
    EXPECT_EQ(read.rowCount(), 4) << "the rows are read first";
    EXPECT_EQ(read.position(), c.baseRead ? written.position() : AcGePoint3d(7.0, 7.0, 0.0));
    EXPECT_EQ(read.leaderCount(), c.baseRead ? 3 : 0);
    EXPECT_EQ(read.textDirection(), c.baseRead ? written.textDirection() : AcGeVector3d::kXAxis);
    EXPECT_EQ(read.verticalBaseLines(), c.verticalRead);
    EXPECT_EQ(read.maskRowCount(), c.barRead ? 2 : 0);
    EXPECT_EQ(read.isBubbleOnly(), c.barRead);
    // Set false once the base is read; a newer base leaves it as it was.
    EXPECT_EQ(read.countsAsRuns(), c.countsRead || !c.baseRead);
    EXPECT_FALSE(read.reservedFlag());
    EXPECT_EQ(read.filedVersion(), c.filedVersion);
  }
}

// Values a damaged record holds: a text direction that is not finite reads as the X axis, a
// mask text at a point that is not finite stands at (1, 1, 0), a mask-row count outside 0 to 2
// is a damaged record (the filer's error) with no mask text read.
TEST_F(DescriptionRecord, DwgValuesThatCannotBeStored) {
  MoShBarDescription written;
  fill(written);
  DwgMemoryFiler filer;
  ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
  const Layout layout = LayoutOf(written);
  const std::size_t direction = layout.platform + layout.rows + 1 + 5;
  const std::size_t maskCount = layout.base + 1 + 5;
  ASSERT_EQ(filer.items()[direction].kind, DwgItemKind::Vector3d);
  ASSERT_EQ(filer.items()[maskCount].kind, DwgItemKind::Int32);
  std::size_t maskPosition = maskCount + 1;
  while (filer.items()[maskPosition].kind != DwgItemKind::Point3d) ++maskPosition;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();

  struct Case {
    const char* name;
    std::map<std::size_t, std::vector<std::uint8_t>> edits;
    Acad::ErrorStatus answer;
    AcGeVector3d direction;
    int maskRows;
    AcGePoint3d firstMaskText;
  };
  const AcGePoint3d place(1.0, 1.0, 0.0);
  const Case cases[] = {
      {"direction NaN", {{direction, description_test::VectorBytes(nan, 0.0, 0.0)}}, Acad::eOk, AcGeVector3d::kXAxis, 2,
       written.maskTextAt(0)->position()},
      {"direction infinite", {{direction, description_test::VectorBytes(0.0, infinity, 0.0)}}, Acad::eOk,
       AcGeVector3d::kXAxis, 2, written.maskTextAt(0)->position()},
      {"mask text NaN", {{maskPosition, description_test::VectorBytes(nan, 2.0, 0.0)}}, Acad::eOk,
       written.textDirection(), 2, place},
      {"mask rows 3", {{maskCount, Int32Bytes(3)}}, rebar::filing::kDamagedCount, written.textDirection(), 0,
       AcGePoint3d()},
      {"mask rows -1", {{maskCount, Int32Bytes(-1)}}, rebar::filing::kDamagedCount, written.textDirection(), 0,
       AcGePoint3d()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<DwgMemoryFiler> record = EditedRecord(filer, c.edits);
    MoShBarDescription read;
    EXPECT_EQ(read.dwgInFields(record.get()), c.answer);
    EXPECT_EQ(record->filerStatus(), c.answer);
    EXPECT_TRUE(read.textDirection().isEqualTo(c.direction));
    EXPECT_EQ(read.maskRowCount(), c.maskRows);
    ASSERT_EQ(read.maskTextCount(), c.maskRows);
    if (c.maskRows > 0) {
      EXPECT_EQ(read.maskTextAt(0)->position(), c.firstMaskText);
    }
  }
}

// A DXF record of the header alone (23 and 4, as other programs write it): read back, the base's
// fields return, the vertical flag keeps the reader's value, every row is a label row and the
// bar description's own fields keep the values of a new description.
TEST_F(DescriptionRecord, DxfRecordOfTheHeaderOnlyKeepsTheBase) {
  MoShBarDescription written;
  fill(written);
  DxfMemoryFiler whole;
  ASSERT_EQ(written.dxfOutFields(&whole), Acad::eOk);
  DxfMemoryFiler filer;
  const std::vector<DxfPair>& pairs = whole.pairs();
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i] == DxfPair{100, std::wstring(L"MoShBarDescription")}) {
      ASSERT_EQ(filer.appendPair(pairs[i]), Acad::eOk);
      ASSERT_EQ(filer.appendPair({70, std::int64_t{23}}), Acad::eOk);
      ASSERT_EQ(filer.appendPair({71, std::int64_t{4}}), Acad::eOk);
      break;
    }
    ASSERT_EQ(filer.appendPair(pairs[i]), Acad::eOk);
  }
  std::vector<int> baseCodes;
  bool inBase = false;
  for (const DxfPair& pair : filer.pairs()) {
    if (pair.code == 100) inBase = pair.value == DxfPair::Value(std::wstring(L"MoShDescription"));
    if (inBase && pair.code != 100) baseCodes.push_back(pair.code);
  }
  ASSERT_GE(baseCodes.size(), 2u);
  EXPECT_EQ(std::vector<int>(baseCodes.begin(), baseCodes.begin() + 2), (std::vector<int>{70, 71}));

  filer.rewindFiler();
  MoShBarDescription read;
  read.setVerticalBaseLines(false);
  ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
  expectSameBase(read, written);
  EXPECT_FALSE(read.verticalBaseLines());
  EXPECT_EQ(read.maskRowCount(), 0);
  EXPECT_EQ(read.maskTextCount(), 0);
  EXPECT_EQ(read.filedClassNumber(), 23);
  EXPECT_EQ(read.filedVersion(), 4);
  const MoShBarDescription fresh;
  EXPECT_EQ(read.isCircleBubble(), fresh.isCircleBubble());
  EXPECT_EQ(read.isBubbleOnly(), fresh.isBubbleOnly());
  EXPECT_EQ(read.mainObjectId(), AcDbObjectId());
  EXPECT_TRUE(read.linkedObjectIds().isEmpty());
  EXPECT_FALSE(read.countsAsRuns());
  Adesk::Int32 first = 0, last = 0;
  EXPECT_FALSE(read.xrecordValues(first, last));
  AcDbObjectId layers[4];
  read.layers(layers[0], layers[1], layers[2], layers[3]);
  for (const AcDbObjectId& layer : layers) EXPECT_TRUE(layer.isNull());
}

// A DXF mask-row count outside 0 to 2 is a damaged record: nothing of the mask texts is read.
TEST_F(DescriptionRecord, DxfMaskRowCountOutsideItsRangeIsADamagedRecord) {
  MoShBarDescription written;
  fill(written);
  DxfMemoryFiler whole;
  ASSERT_EQ(written.dxfOutFields(&whole), Acad::eOk);
  for (const std::int64_t count : {std::int64_t{3}, std::int64_t{-1}}) {
    SCOPED_TRACE(count);
    DxfMemoryFiler filer;
    bool inOwnPart = false;
    for (const DxfPair& pair : whole.pairs()) {
      if (pair.code == 100) inOwnPart = pair.value == DxfPair::Value(std::wstring(L"MoShBarDescription"));
      ASSERT_EQ(filer.appendPair(inOwnPart && pair.code == 91 ? DxfPair{91, count} : pair), Acad::eOk);
    }
    MoShBarDescription read;
    EXPECT_EQ(read.dxfInFields(&filer), rebar::filing::kDamagedCount);
    EXPECT_EQ(read.maskRowCount(), 0);
    EXPECT_EQ(read.maskTextCount(), 0);
  }
}

// A group of another code where the reader expects one: pushed back, the expected code
// printed, eBadDxfSequence; a missing marker answers eBadDxfSequence without a message.
TEST_F(DescriptionRecord, DxfReadersRefuseAWrongMarkerOrGroup) {
  MoShBarDescription written;
  fill(written);
  DxfMemoryFiler source;
  ASSERT_EQ(written.dxfOutFields(&source), Acad::eOk);
  auto indexOf = [&source](const DxfPair& pair, std::size_t from = 0) {
    for (std::size_t i = from; i < source.pairs().size(); ++i) {
      if (source.pairs()[i] == pair) return i;
    }
    ADD_FAILURE() << "no such group";
    return std::size_t{0};
  };
  const std::size_t baseMarker = indexOf({100, std::wstring(L"MoShDescription")});
  const std::size_t barMarker = indexOf({100, std::wstring(L"MoShBarDescription")});
  std::size_t styleGroup = baseMarker;
  while (source.pairs()[styleGroup].code != 340) ++styleGroup;

  struct Case {
    const char* name;
    std::size_t at;
    DxfPair replacement;
    std::wstring printed;
  };
  const Case cases[] = {
      {"base marker", baseMarker, {100, std::wstring(L"MoShDescriptions")}, L""},
      {"base header", baseMarker + 1, {71, std::int64_t{23}}, L"\nError: expected group code 70"},
      {"text style", styleGroup, {341, AcDbObjectId()}, L"\nError: expected group code 340"},
      {"bar marker", barMarker, {100, std::wstring(L"MoShBarDescriptionX")}, L""},
      {"bar version", barMarker + 2, {72, std::int64_t{4}}, L"\nError: expected group code 71"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DxfMemoryFiler filer;
    for (std::size_t i = 0; i < source.pairs().size(); ++i) {
      filer.appendPair(i == c.at ? c.replacement : source.pairs()[i]);
    }
    filer.rewindFiler();
    MoShBarDescription read;
    cadhost::ed::clearPrintedText();
    EXPECT_EQ(read.dxfInFields(&filer), Acad::eBadDxfSequence);
    EXPECT_EQ(cadhost::ed::printedText(), c.printed);
  }
}

}  // namespace description_record_test
