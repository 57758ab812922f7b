// Erasing travels both ways between a bar cut and its partners: attached descriptions drop out
// of the cut's lists (by their exact class) and come back on unerase or undo, an erased bar-row
// dimension stays listed for its unerase (it tells the cuts it leaves so), though a drawing file
// gets only the live ids; an erased cut leaves its bar and its view, and undo restores both; an
// erased placed bar erases its cuts and unerasing restores them.
#include <gtest/gtest.h>

#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "description/entities/MoShBarArcDescription.h"
#include "src/concrete/cuts/links/CutLinksTestSupport.h"
#include "support/BarCutTestAccess.h"

namespace cut_erase_test {

using cut_links_test::CutLinksTest;
using cut_links_test::Scene;

class CutErase : public CutLinksTest {
 protected:
  static void eraseObject(AcDbObjectId id, bool erasing) {
    OpenedObject<AcDbObject> opened(id, AcDb::kForWrite, /*openErased=*/true);
    ASSERT_TRUE(opened) << opened.status();
    ASSERT_EQ(opened->erase(erasing), Acad::eOk);
  }

  static AcDbObjectIdArray listOf(AcDbObjectId cut, bool descriptions) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead, /*openErased=*/true);
    EXPECT_TRUE(opened);
    const AcDbObjectIdArray* list = descriptions ? opened->descriptionIds() : opened->dimensionIds();
    return list != nullptr ? *list : AcDbObjectIdArray();
  }
};

TEST_F(CutErase, AttachedObjectsLeaveAndRejoinTheCutsListsByTheirExactClass) {
  struct Case {
    const char* label;
    bool dimension;      // a bar-row dimension, else a description
    bool derivedClass;   // a class derived from MoShBarDescription
    bool listChanges;
  };
  const Case cases[] = {
      {"description", false, false, true},
      // The dimension's own erase tells its cut to keep it listed.
      {"bar-row dimension", true, false, false},
      {"description of a derived class", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const Scene scene = makeScene();
    AcDbObjectId attached = c.dimension ? scene.dimension : scene.description;
    if (c.derivedClass) {
      attached = addDescription<MoShBarArcDescription>(scene.cut);
    }
    const AcDbObjectIdArray otherBefore = listOf(scene.cut, /*descriptions=*/c.dimension);
    ASSERT_TRUE(listOf(scene.cut, !c.dimension).contains(attached));

    eraseObject(attached, true);
    EXPECT_EQ(listOf(scene.cut, !c.dimension).contains(attached), !c.listChanges) << "after erase";
    EXPECT_EQ(listOf(scene.cut, c.dimension).length(), otherBefore.length()) << "the other list is untouched";

    eraseObject(attached, false);
    const AcDbObjectIdArray after = listOf(scene.cut, !c.dimension);
    int times = 0;
    for (const AcDbObjectId& id : after) times += id == attached ? 1 : 0;
    EXPECT_EQ(times, 1) << "after unerase, listed once";
  }
}

TEST_F(CutErase, UndoingTheEraseOfARowDimensionListsItAgain) {
  const Scene scene = makeScene();
  undo().beginGroup();
  eraseObject(scene.dimension, true);
  undo().endGroup();
  EXPECT_TRUE(listOf(scene.cut, /*descriptions=*/false).contains(scene.dimension)) << "kept for the unerase";
  EXPECT_TRUE(listOf(scene.cut, /*descriptions=*/true).contains(scene.description));
  ASSERT_EQ(undo().undoGroups(1), 1);
  EXPECT_FALSE(isErased(scene.dimension));
  EXPECT_EQ(listOf(scene.cut, /*descriptions=*/false).length(), 1);
  EXPECT_TRUE(listOf(scene.cut, /*descriptions=*/false).contains(scene.dimension));
  EXPECT_EQ(listOf(scene.cut, /*descriptions=*/true).length(), 1);
}

// The erased dimension's id stays in the cut's list for an undo of this session, but a drawing
// file (DXF or the binary form) gets only the live ids: where the file is read the erased object
// may not exist. A copy keeps the id; the list in memory is as it was after every write.
TEST_F(CutErase, ADrawingFileGetsOnlyTheLiveIdsOfTheCutsLists) {
  const struct {
    const char* name;
    bool dxf;
    AcDb::FilerType type;
    bool keepsErased;
  } cases[] = {
      {"DXF file", true, AcDb::kFileFiler, false},
      {"binary file", false, AcDb::kFileFiler, false},
      {"copy", false, AcDb::kCopyFiler, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Scene scene = makeScene();
    eraseObject(scene.dimension, true);
    ASSERT_TRUE(listOf(scene.cut, /*descriptions=*/false).contains(scene.dimension));
    AcDbObjectIdArray dimensions;
    AcDbObjectIdArray descriptions;
    {
      OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
      ASSERT_TRUE(cut);
      MoRcBarCut copy;
      if (c.dxf) {
        DxfMemoryFiler filer(c.type, db_.get());
        ASSERT_EQ(cut->dxfOutFields(&filer), Acad::eOk);
        filer.rewindFiler();
        ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
      } else {
        DwgMemoryFiler filer(c.type, db_.get());
        ASSERT_EQ(cut->dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
      }
      ASSERT_NE(copy.dimensionIds(), nullptr);
      ASSERT_NE(copy.descriptionIds(), nullptr);
      dimensions = *copy.dimensionIds();
      descriptions = *copy.descriptionIds();
    }
    EXPECT_EQ(dimensions.contains(scene.dimension), c.keepsErased);
    EXPECT_EQ(dimensions.length(), c.keepsErased ? 1 : 0) << "no null entry in its place";
    EXPECT_EQ(descriptions.length(), 1);
    EXPECT_TRUE(descriptions.contains(scene.description));
    EXPECT_TRUE(listOf(scene.cut, /*descriptions=*/false).contains(scene.dimension)) << "kept in memory";
  }
}

TEST_F(CutErase, AnErasedCutLeavesItsBarAndItsViewAndUndoRestoresBoth) {
  const Scene scene = makeScene();
  undo().beginGroup();
  eraseObject(scene.cut, true);
  undo().endGroup();
  EXPECT_TRUE(isErased(scene.cut));
  EXPECT_FALSE(cutsOfBar(scene.bar).contains(scene.cut));
  EXPECT_FALSE(cutsOfView(scene.view).contains(scene.cut));
  {
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForRead, /*openErased=*/true);
    EXPECT_FALSE(BarCutTestAccess::computed(*cut)) << "the erase clears computed";
  }
  ASSERT_EQ(undo().undoGroups(1), 1);
  EXPECT_FALSE(isErased(scene.cut));
  EXPECT_TRUE(cutsOfBar(scene.bar).contains(scene.cut));
  EXPECT_EQ(cutsOfView(scene.view).length(), 1);
  EXPECT_TRUE(cutsOfView(scene.view).contains(scene.cut));
}

TEST_F(CutErase, ErasingAPlacedBarErasesItsCutsAndUnerasingRestoresThem) {
  const Scene scene = makeScene();
  eraseObject(scene.bar, true);
  EXPECT_TRUE(isErased(scene.cut));
  EXPECT_TRUE(cutsOfBar(scene.bar).contains(scene.cut)) << "the bar keeps the id for the unerase";
  EXPECT_FALSE(cutsOfView(scene.view).contains(scene.cut));
  eraseObject(scene.bar, false);
  EXPECT_FALSE(isErased(scene.cut));
  EXPECT_EQ(cutsOfBar(scene.bar).length(), 1);
  EXPECT_TRUE(cutsOfView(scene.view).contains(scene.cut));
  EXPECT_EQ(cutsOfView(scene.view).length(), 1);
}

TEST_F(CutErase, ItsViewErasesTheCutMarkedAsErasedByTheView) {
  const Scene scene = makeScene();
  for (const bool erasing : {true, false}) {
    {
      OpenedObject<MoRcCutView> view(scene.view, AcDb::kForRead);
      OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite, /*openErased=*/true);
      ASSERT_TRUE(view && cut);
      EXPECT_EQ(cut->erasedNotify(view.get(), erasing), Acad::eOk);
      EXPECT_FALSE(BarCutTestAccess::erasedByView(*cut)) << "cleared after the erase";
    }
    EXPECT_EQ(isErased(scene.cut), erasing);
    EXPECT_TRUE(cutsOfView(scene.view).contains(scene.cut)) << "the view, open here, keeps its entry";
  }
}

TEST_F(CutErase, ANullOrUnrelatedSenderChangesNothing) {
  const Scene scene = makeScene();
  OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
  OpenedObject<MoRcBarDefinition> definition(scene.definition, AcDb::kForRead);
  EXPECT_EQ(cut->erasedNotify(nullptr, Adesk::kTrue), Acad::eOk);
  EXPECT_EQ(cut->erasedNotify(definition.get(), Adesk::kTrue), Acad::eOk);
  EXPECT_FALSE(cut->isErased());
  EXPECT_EQ(cut->descriptionIds()->length(), 1);
  EXPECT_EQ(cut->dimensionIds()->length(), 1);
}

}  // namespace cut_erase_test
