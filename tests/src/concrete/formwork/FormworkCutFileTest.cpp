// A formwork cut saved in a drawing file and opened again, in both forms: its section values,
// its formwork, its placed-bar list and its outline curves come back.
#include <sstream>

#include "FormworkCutTestSupport.h"
#include "db/file/DrawingFiles.h"

namespace formwork_cut_test {
namespace {

using FormworkCutFile = FormworkCutDrawing;

TEST_F(FormworkCutFile, TheCutComesBackFromBothFileForms) {
  const AcDbObjectId formwork = addRecordingFormwork();
  const AcDbObjectId cutId = addOutlinedCut(formwork, L"Wall1");
  const AcDbObjectId bar = addPlacedBar(addDefinition(1), cutId);
  {
    OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForWrite);
    cut->setCoordinateSystem(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1),
                             AcGeVector3d(1, 0, 0));
    cut->setDepth(-12.5);
    cut->setReinforcementArea(0.75);
    cut->setType(-4);
  }
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "DXF");
    std::stringstream file;
    ASSERT_EQ(binary ? db_->saveAs(file) : db_->dxfOut(file), Acad::eOk) << acdbLastDrawingFileError();
    AcDbDatabase reopened(false);
    ASSERT_EQ(binary ? reopened.readDwgFile(file, L"cut.dwg") : reopened.dxfIn(file, L"cut.dxf"), Acad::eOk)
        << acdbLastDrawingFileError();
    const auto idOf = [&](AcDbObjectId original) {
      AcDbObjectId id;
      EXPECT_EQ(reopened.getAcDbObjectId(id, false, original.handle()), Acad::eOk);
      return id;
    };
    OpenedObject<MoRcFormworkCut> cut(idOf(cutId), AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    EXPECT_STREQ(cut->name(), L"Wall1");
    EXPECT_EQ(cut->type(), -4);
    EXPECT_EQ(cut->depth(), -12.5);
    EXPECT_EQ(cut->reinforcementArea(), 0.75);
    EXPECT_EQ(cut->getFormworkId(), idOf(formwork));
    AcGePoint3d reference;
    AcGeVector3d x, y, z;
    cut->getCoordinateSystem(reference, x, y, z);
    EXPECT_EQ(reference, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(y, AcGeVector3d(0, 0, 1));
    AcDbObjectIdArray bars;
    cut->getBarReferences(bars);
    EXPECT_EQ(bars, Ids({idOf(bar)}));
    ASSERT_EQ(cut->entityCount(), 2);
    AcDbExtents first;
    ASSERT_EQ(cut->entityAt(0)->getGeomExtents(first), Acad::eOk);
    EXPECT_TRUE(first.maxPoint().isEqualTo(AcGePoint3d(100, 0, 0)));
  }
}

// The placed-bar list keeps placed bars (and proxies) by one rule in both forms, applied once
// the file is read: an entry naming an object of another class (the bar's definition, which
// both forms bring after the cut) leaves the list, so a drawing reopens from either form with
// the same list.
TEST_F(FormworkCutFile, AnEntryOfAnotherClassLeavesTheBarListInBothForms) {
  const AcDbObjectId formwork = addRecordingFormwork();
  const AcDbObjectId cutId = addOutlinedCut(formwork, L"Wall1");
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId bar = addPlacedBar(definition, cutId);
  {
    OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForWrite);
    ASSERT_EQ(cut->appendBarReference(definition), Acad::eOk);
  }
  for (const bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "DXF");
    std::stringstream file;
    ASSERT_EQ(binary ? db_->saveAs(file) : db_->dxfOut(file), Acad::eOk) << acdbLastDrawingFileError();
    AcDbDatabase reopened(false);
    ASSERT_EQ(binary ? reopened.readDwgFile(file, L"cut.dwg") : reopened.dxfIn(file, L"cut.dxf"), Acad::eOk)
        << acdbLastDrawingFileError();
    AcDbObjectId reopenedCut, reopenedBar;
    ASSERT_EQ(reopened.getAcDbObjectId(reopenedCut, false, cutId.handle()), Acad::eOk);
    ASSERT_EQ(reopened.getAcDbObjectId(reopenedBar, false, bar.handle()), Acad::eOk);
    OpenedObject<MoRcFormworkCut> cut(reopenedCut, AcDb::kForRead);
    ASSERT_TRUE(cut) << cut.status();
    AcDbObjectIdArray bars;
    cut->getBarReferences(bars);
    EXPECT_EQ(bars, Ids({reopenedBar}));
  }
}

}  // namespace
}  // namespace formwork_cut_test
