// A bar cut read from a drawing file that cannot be recomputed once the file is read: its
// geometry is unknown, and what it gives whatever reads it (the drawn chain, the nearest bar
// point, the nearest drawn end, its extents) is the same whether the drawing came in the binary
// form, whose record carries the chain it drew when it was saved, or as DXF, which carries none.
// The binary form still saves the record it read, and a recompute that succeeds ends it all.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/AcDbExtents.h"
#include "db/file/DrawingFiles.h"
#include "support/ConcreteDrawing.h"

namespace unknown_geometry_cut_test {

using concrete_test::ConcreteDrawing;

enum class Form { kBinary, kDxf };

const char* NameOf(Form form) { return form == Form::kBinary ? "binary" : "DXF"; }

// What the objects that read a cut's geometry get from it.
struct WhatReadersGet {
  int chainLength = 0;
  Acad::ErrorStatus nearestStatus = Acad::eOk;
  AcGePoint3d nearest;
  AcGeVector3d direction;
  Acad::ErrorStatus endStatus = Acad::eOk;
  AcGePoint3d end;
  AcGePoint3d extentsMin;
  AcGePoint3d extentsMax;
};

WhatReadersGet ReadersOf(MoRcBarCut& cut) {
  WhatReadersGet got;
  got.chainLength = cut.vertexArray()->length();
  got.nearestStatus = cut.closestPointInView(AcGePoint3d(3.0, 4.0, 0.0), got.nearest, got.direction);
  got.end = AcGePoint3d(3.0, 4.0, 0.0);
  got.endStatus = cut.closestEndPoint(got.end);
  AcDbExtents extents;
  cut.getGeomExtents(extents);
  got.extentsMin = extents.minPoint();
  got.extentsMax = extents.maxPoint();
  return got;
}

void ExpectSame(const WhatReadersGet& a, const WhatReadersGet& b) {
  EXPECT_EQ(a.chainLength, b.chainLength);
  EXPECT_EQ(a.nearestStatus, b.nearestStatus);
  EXPECT_EQ(a.nearest, b.nearest);
  EXPECT_EQ(a.direction, b.direction);
  EXPECT_EQ(a.endStatus, b.endStatus);
  EXPECT_EQ(a.end, b.end);
  EXPECT_EQ(a.extentsMin, b.extentsMin);
  EXPECT_EQ(a.extentsMax, b.extentsMax);
}

class UnknownGeometryCut : public ConcreteDrawing {
 protected:
  // The small drawing with its first bar cut computed, then cut off from its placed bar (as a
  // damaged file leaves it): it holds the chain it drew and cannot be recomputed.
  void SetUp() override {
    ConcreteDrawing::SetUp();
    drawing_ = buildSmallDrawing();
    {
      OpenedObject<MoRcCutView> view(drawing_.cutView, AcDb::kForWrite);
      ASSERT_TRUE(view);
      view->resetLimits();
    }
    for (const AcDbObjectId id : {drawing_.barCuts[0], drawing_.barCuts[1], drawing_.rowCut}) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
      ASSERT_TRUE(cut);
      ASSERT_EQ(cut->recompute(-1, nullptr), Acad::eOk);
      cut->finishRecompute();
    }
    OpenedObject<MoRcBarCut> cut(drawing_.barCuts[0], AcDb::kForWrite);
    ASSERT_TRUE(cut);
    cut->setBarReferenceId(AcDbObjectId());
    ASSERT_NE(cut->recompute(-1, nullptr), Acad::eOk);
    ASSERT_GT(cut->vertexArray()->length(), 0) << "the chain it drew";
  }

  void TearDown() override {
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    ConcreteDrawing::TearDown();
  }

  static std::string Save(AcDbDatabase& db, Form form) {
    std::ostringstream out;
    const Acad::ErrorStatus status = form == Form::kBinary ? db.saveAs(out) : db.dxfOut(out);
    EXPECT_EQ(status, Acad::eOk) << acdbLastDrawingFileError();
    return out.str();
  }

  static void Open(AcDbDatabase& db, const std::string& bytes, Form form) {
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    std::istringstream in(bytes);
    const Acad::ErrorStatus status =
        form == Form::kBinary ? db.readDwgFile(in, L"saved.dwg") : db.dxfIn(in, L"saved.dxf");
    ASSERT_EQ(status, Acad::eOk) << acdbLastDrawingFileError();
  }

  AcDbObjectId cutIn(AcDbDatabase& db) const {
    AcDbObjectId id;
    EXPECT_EQ(db.getAcDbObjectId(id, false, drawing_.barCuts[0].handle()), Acad::eOk);
    return id;
  }

  concrete_test::SmallDrawing drawing_;
};

// Shown, the cut drew its chain when it was saved and keeps those pictures; hidden, it drew
// nothing and keeps none: either way its chain is no one's to read.
TEST_F(UnknownGeometryCut, GivesItsReadersTheSameFromEitherFormAndEachFormSavesWhatItRead) {
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    {
      OpenedObject<MoRcBarCut> cut(drawing_.barCuts[0], AcDb::kForWrite);
      ASSERT_TRUE(cut);
      cut->setShown(shown ? 1 : 0);
    }
    const std::string binary = Save(*db_, Form::kBinary);
    const std::string dxf = Save(*db_, Form::kDxf);
    std::vector<WhatReadersGet> got;
    for (const Form form : {Form::kBinary, Form::kDxf}) {
      SCOPED_TRACE(NameOf(form));
      const std::string& saved = form == Form::kBinary ? binary : dxf;
      AcDbDatabase opened;
      Open(opened, saved, form);
      {
        OpenedObject<MoRcBarCut> cut(cutIn(opened), AcDb::kForWrite);
        ASSERT_TRUE(cut);
        EXPECT_TRUE(cut->keepsRecordOnly());
        EXPECT_EQ(cut->keptPictures().empty(), !shown) << "it draws the pictures its record came with";
        EXPECT_EQ(cut->vertexArray()->length(), 0) << "no chain that nothing confirms";
        got.push_back(ReadersOf(*cut.get()));
      }
      EXPECT_TRUE(Save(opened, form) == saved) << "saved again in its form, other bytes";
      // Through the other form and back, the same again.
      const Form other = form == Form::kBinary ? Form::kDxf : Form::kBinary;
      const std::string otherSaved = Save(opened, other);
      AcDbDatabase reopened;
      Open(reopened, otherSaved, other);
      EXPECT_TRUE(Save(reopened, other) == otherSaved) << "through the other form, other bytes";
    }
    ASSERT_EQ(got.size(), 2U);
    ExpectSame(got[0], got[1]);
  }
}

TEST_F(UnknownGeometryCut, ARecomputeThatSucceedsGivesTheCutItsGeometryAgain) {
  const std::string binary = Save(*db_, Form::kBinary);
  AcDbDatabase opened;
  Open(opened, binary, Form::kBinary);
  AcDbObjectId bar;
  ASSERT_EQ(opened.getAcDbObjectId(bar, false, drawing_.bars[0].handle()), Acad::eOk);
  OpenedObject<MoRcBarCut> cut(cutIn(opened), AcDb::kForWrite);
  ASSERT_TRUE(cut);
  ASSERT_TRUE(cut->keepsRecordOnly());
  cut->setBarReferenceId(bar);
  ASSERT_EQ(cut->recompute(-1, nullptr), Acad::eOk);
  cut->finishRecompute();
  EXPECT_FALSE(cut->keepsRecordOnly());
  EXPECT_TRUE(cut->keptPictures().empty());
  EXPECT_GT(cut->vertexArray()->length(), 0);
}

}  // namespace unknown_geometry_cut_test
