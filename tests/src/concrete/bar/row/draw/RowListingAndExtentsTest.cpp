// A row lists its structure after the placed bar's lines, measures the drawn vertices of all
// its bars, and answers the centre of one bar's box either way round (box placed, then its
// middle; middle placed); a bar whose shape cannot be had shows the row's warning box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "db/AcDbExtents.h"
#include "ed/AcEdOutput.h"
#include "ed/EdHost.h"
#include "interfaces/UnitSettings.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"
#include "win/WinHost.h"

namespace rowdraw_test {
namespace listing_test {

using Row = MoRcBarRowReference;

const std::vector<AcGePoint3d> kPathAlongX = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};
// A path along (0.6, 0.8): bars at 100, 500 and 900 from its start stand at (60, 80), (300, 400)
// and (540, 720), each turned with the path.
const std::vector<AcGePoint3d> kDiagonalPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(600, 800, 0)};

class RowListing : public rowmodel_test::RowModel {
 protected:
  void SetUp() override {
    RowModel::SetUp();
    useUnitFactor(1.0);
  }
  // What the row in the drawing prints when listed.
  static std::wstring listingOf(AcDbObjectId id) {
    OpenedObject<Row> row(id, AcDb::kForRead);
    EXPECT_TRUE(row);
    if (!row) return L"";
    cadhost::ed::clearPrintedText();
    row->list();
    return cadhost::ed::printedText();
  }
  static std::wstring definitionLinesOf(AcDbObjectId definition) {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    EXPECT_TRUE(opened);
    if (!opened) return L"";
    cadhost::ed::clearPrintedText();
    opened->list();
    return cadhost::ed::printedText();
  }

};

TEST_F(RowListing, ListPrintsTheBarsLinesThenTheOffsetsSubRowsAndPathLength) {
  const AcDbObjectId definition = addDefinition(7);
  const std::wstring margin(14, L' ');
  struct Case {
    const char* name;
    std::vector<double> subRows;
    std::wstring rowLines;
  };
  const Case cases[] = {
      {"two sub-rows", {3.0, 100.0, 2.0, 150.0},
       L"\n" + margin + L" !!!Row :  50.0000 - 3 x 100.0000 + 2 x 150.0000  - 25.0000\n" + margin +
           L" !!!Length : 1000.0000\n"},
      {"one sub-row", {2.5, 120.0}, L"\n" + margin + L" !!!Row :  50.0000 - 2 x 120.0000  - 25.0000\n" + margin +
                                        L" !!!Length : 1000.0000\n"},
      {"no sub-rows", {}, L"\n" + margin + L" !!!Row :  50.0000 - - 25.0000\n" + margin + L" !!!Length : 1000.0000\n"},
  };
  const std::wstring definitionLines = definitionLinesOf(definition);
  ASSERT_NE(definitionLines.find(L"Item : 7"), std::wstring::npos);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, kPathAlongX, c.subRows);
    row->setOffsets(50.0, -25.0);
    const AcDbObjectId id = appendToModelSpace(row.release());
    EXPECT_EQ(listingOf(id), definitionLines + c.rowLines);
  }
}

TEST_F(RowListing, ExtentsHoldTheDrawnVerticesOfEveryBar) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    std::vector<AcGePoint3d> path;
    AcGeVector3d rowX;
    AcGeVector3d rowY;
    AcGePoint3d min;
    AcGePoint3d max;
  };
  const Case cases[] = {
      // Bars across the path, centred on it: from x -500 to 500 at y 100, 500 and 900.
      {"across a path along Y", {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0)}, -AcGeVector3d::kYAxis,
       AcGeVector3d::kXAxis, AcGePoint3d(-500, 100, 0), AcGePoint3d(500, 900, 0)},
      // Bars along the path, centred on their stations: 500 back from the first, 500 on from
      // the last.
      {"along a diagonal path", kDiagonalPath, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
       AcGePoint3d(60 - 300, 80 - 400, 0), AcGePoint3d(540 + 300, 720 + 400, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, c.path, {2.0, 400.0});
    row->setOffsets(100.0, 0.0);
    row->setAxes(c.rowX, c.rowY, AcGeVector3d::kZAxis, 1);
    AcDbExtents extents;
    ASSERT_EQ(row->getGeomExtents(extents), Acad::eOk);
    // The definition's drawn points lie within its length step of the stored ones.
    const AcGeTol withinStep(0.01, 1e-10);
    EXPECT_TRUE(extents.minPoint().isEqualTo(c.min, withinStep)) << extents.minPoint().x << ", " << extents.minPoint().y;
    EXPECT_TRUE(extents.maxPoint().isEqualTo(c.max, withinStep)) << extents.maxPoint().x << ", " << extents.maxPoint().y;
  }

  // Without a definition there is nothing to measure.
  auto orphan = newRow(AcDbObjectId::kNull, kPathAlongX, {2.0, 400.0});
  AcDbExtents none;
  EXPECT_EQ(orphan->getGeomExtents(none), Acad::eNullObjectId);
}

// On a path that turns the bars, the box of one bar placed and then halved and the halved box
// placed meet in the same point: the bar's shape centre on its station. The row's own centre
// is the middle of all its bars.
TEST_F(RowListing, ExtentsCentreAndVertexBoxCentreMeetOnTheTurnedBarsStation) {
  const AcDbObjectId definition = addDefinition(1);
  auto row = newRow(definition, kDiagonalPath, {2.0, 400.0});
  row->setOffsets(100.0, 0.0);
  const AcGePoint3d stations[] = {AcGePoint3d(60, 80, 0), AcGePoint3d(300, 400, 0), AcGePoint3d(540, 720, 0)};
  for (int bar = 0; bar < 3; ++bar) {
    SCOPED_TRACE(bar);
    AcGePoint3d boxFirst;
    AcGePoint3d middleFirst;
    ASSERT_EQ(row->extentsCenter(boxFirst, bar), Acad::eOk);
    ASSERT_EQ(row->vertexBoxCenterWcs(nullptr, middleFirst, bar), Acad::eOk);
    EXPECT_TRUE(boxFirst.isEqualTo(stations[bar])) << boxFirst.x << ", " << boxFirst.y;
    EXPECT_TRUE(middleFirst.isEqualTo(stations[bar])) << middleFirst.x << ", " << middleFirst.y;
  }
  // A definition handed in is used as it is.
  {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    ASSERT_TRUE(opened);
    AcGePoint3d centre;
    ASSERT_EQ(row->vertexBoxCenterWcs(opened.get(), centre, 2), Acad::eOk);
    EXPECT_TRUE(centre.isEqualTo(stations[2]));
  }
  AcGePoint3d whole;
  ASSERT_EQ(row->extentsCenter(whole, -1), Acad::eOk);
  EXPECT_TRUE(whole.isEqualTo(stations[1])) << "the middle of three bars";
}

TEST_F(RowListing, ABarWhoseShapeCannotBeHadShowsTheRowsWarningBox) {
  auto orphan = newRow(AcDbObjectId::kNull, kPathAlongX, {2.0, 400.0});
  std::vector<std::wstring> texts;
  for (int attempt = 0; attempt < 2; ++attempt) {
    cadhost::win::clearRecordedMessageBoxes();
    AcGePoint3d centre;
    EXPECT_EQ(orphan->extentsCenter(centre, 1), Acad::eNullObjectId);
    const auto& boxes = cadhost::win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"MoRcBarRowReference");
    EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
    EXPECT_EQ(boxes[0].owner, adsw_acadMainWnd());
    texts.push_back(boxes[0].text);
  }
  const std::wstring& text = texts[0];
  const std::wstring opening = L"Error 'eNullObjectId' on line ";
  ASSERT_TRUE(text.starts_with(opening)) << testing::PrintToString(text);
  const int line = std::stoi(text.substr(opening.size()));
  EXPECT_GT(line, 0);
  const std::wstring expected =
      opening + std::to_wstring(line) + L".\nFile 'Concrete\\Bar\\Arx\\MoRcBarRowReference'\nCompilation time ";
  EXPECT_EQ(text.substr(0, expected.size()), expected);
  EXPECT_EQ(texts[1], texts[0]) << "the same line and the same build time every time";

  // The row's own extents answer the status without a box.
  cadhost::win::clearRecordedMessageBoxes();
  AcGePoint3d centre;
  EXPECT_EQ(orphan->extentsCenter(centre, -1), Acad::eNullObjectId);
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

}  // namespace listing_test
}  // namespace rowdraw_test
