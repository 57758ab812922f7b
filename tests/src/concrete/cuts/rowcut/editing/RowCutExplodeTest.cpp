// Exploding a row cut: under EXPLODE the bar row becomes single bars whose cuts, made by the
// views, keep the row cut's options per view, and the row and its cuts go; under another
// command the drawn row becomes entities with the cut's properties.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "concrete/cuts/RowCutExplodeOptions.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbLayerTable.h"
#include "gi/AcDbLineWeight.h"
#include "src/concrete/cuts/rowcut/editing/RowCutEditSupport.h"

namespace row_cut_explode_test {

using Access = BarCutTestAccess;
using row_cut_edit_test::RowCutEditTest;
using row_cut_edit_test::RowScene;

// Compared as a whole by the defaulted operator, so a test checks all four values in one
// expectation.
struct Options {
  Adesk::Int32 lineMode, endMode, endOption, lineOption;
  bool operator==(const Options&) const = default;
};

class RowCutExplode : public RowCutEditTest {
 protected:
  static void setOptions(AcDbObjectId cutId, const Options& options) {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    // The cut's present wide-lines setting is handed back to it, so that just the four options
    // change.
    cut->setDisplayOptions(Access::wideLines(*cut), options.lineMode, options.endMode, options.endOption,
                           options.lineOption);
  }

  static Options optionsOf(AcDbObjectId cutId, bool& wideLines) {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    // The -1 values remain when the cut does not open, and they match none of the option sets used
    // here. In that case wideLines keeps the caller's value.
    Options options{-1, -1, -1, -1};
    EXPECT_TRUE(cut);
    if (!cut) return options;
    cut->getDisplayOptions5(options.lineMode, options.endMode, options.endOption, options.lineOption, wideLines);
    return options;
  }

  // The placed bars the formwork cut lists, the row excepted.
  static AcDbObjectIdArray singleBarsOf(AcDbObjectId formworkCut, AcDbObjectId row) {
    OpenedObject<MoRcFormworkCut> cut(formworkCut, AcDb::kForRead);
    AcDbObjectIdArray bars;
    EXPECT_TRUE(cut);
    if (cut) cut->getBarReferences(bars);
    bars.remove(row);
    return bars;
  }
};

TEST_F(RowCutExplode, ExplodeTurnsTheRowIntoSingleBarsWhoseCutsKeepTheRowCutsOptionsPerView) {
  const RowScene scene = makeRowScene();
  const AcDbObjectId secondView = addViewAt(scene.formwork, 300.0);
  // The second view was added after the row had told its views about itself, so the row must do so
  // again to get a cut there. The bars run from x = 0 to 1000, so the plane at 300 crosses them.
  notifyViews(scene.row);
  const AcDbObjectId secondCut = rowCutIn(scene.row, secondView);
  ASSERT_FALSE(secondCut.isNull());
  // The sets differ in their first three values, so options given to the cut in the wrong view
  // would be noticed.
  const Options first{2, 3, 1, 1};
  const Options second{0, 2, 0, 1};
  setOptions(scene.rowCut, first);
  setOptions(secondCut, second);

  // The marker is replaced by the cut's handle, and the empty line ends the selection.
  ASSERT_EQ(runScript({L"EXPLODE", L"#{0}", L""}, {scene.rowCut}).failed, 0);

  // The options carried over to the new cuts must not outlast the command, or a later explode
  // could pick them up.
  EXPECT_EQ(CurrentRowCutExplodeOptions(), nullptr);
  EXPECT_TRUE(isErased(scene.row));
  EXPECT_TRUE(isErased(scene.rowCut));
  EXPECT_TRUE(isErased(secondCut)) << "the row's erase takes its other cuts";
  const AcDbObjectIdArray bars = singleBarsOf(scene.formworkCut, scene.row);
  ASSERT_EQ(bars.length(), 3);
  const std::vector<AcGeMatrix3d> placements = [&] {
    std::vector<AcGeMatrix3d> result;
    // The bars stand unturned 100 apart, so bar 2 lies at y = 200. Comparing by index also
    // requires the formwork cut to list the new bars in the row's order.
    for (int i = 0; i < 3; ++i) result.push_back(AcGeMatrix3d::translation(AcGeVector3d(0, 100.0 * i, 0)));
    return result;
  }();
  for (int i = 0; i < bars.length(); ++i) {
    SCOPED_TRACE(i);
    {
      OpenedObject<MoRcBarReference> bar(bars[i], AcDb::kForRead);
      ASSERT_TRUE(bar);
      EXPECT_FALSE(bar->isKindOf(MoRcBarRowReference::desc()));
      EXPECT_FALSE(bar->ownerId().isNull()) << "in model space";
      EXPECT_TRUE(bar->placementMatrix(0).isEqualTo(placements[i]));
    }
    const AcDbObjectIdArray cuts = cutsOfBar(bars[i]);
    ASSERT_EQ(cuts.length(), 2);
    for (const AcDbObjectId& cutId : cuts) {
      OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
      ASSERT_TRUE(cut);
      EXPECT_FALSE(cut->isKindOf(MoRcBarRowCut::desc()));
      const AcDbObjectId view = cut->cutViewId();
      // The view's id is read first, since the cut is closed here and optionsOf opens it anew by
      // its id.
      cut.close();
      bool wideLines = false;
      EXPECT_EQ(optionsOf(cutId, wideLines), view == scene.view ? first : second);
      EXPECT_TRUE(wideLines) << "the view's own";
    }
  }
}

// Here the row is selected instead of its cut, so there are no row cut options to hand over; the
// single bars must still stay and get cuts from the view.
TEST_F(RowCutExplode, ExplodingTheRowItselfLeavesItsSingleBarsInTheDrawing) {
  const RowScene scene = makeRowScene();
  ASSERT_EQ(runScript({L"EXPLODE", L"#{0}", L""}, {scene.row}).failed, 0);
  EXPECT_TRUE(isErased(scene.row));
  EXPECT_TRUE(isErased(scene.rowCut));
  const AcDbObjectIdArray bars = singleBarsOf(scene.formworkCut, scene.row);
  ASSERT_EQ(bars.length(), 3);
  for (const AcDbObjectId& id : bars) {
    EXPECT_FALSE(isErased(id));
    EXPECT_EQ(cutsOfBar(id).length(), 1) << "the view made its cut";
  }
}

TEST_F(RowCutExplode, ExplodeAnswersZeroWithoutEntitiesTwoForAnEmptyRowAndNotAvailableForABusyRow) {
  enum class Row { kPlain, kWithoutBars, kOpenElsewhere };
  struct Case {
    const char* label;
    Row row;
    Acad::ErrorStatus answer;
    bool rowErased;
  };
  const Case cases[] = {
      {"a row of three bars", Row::kPlain, Acad::eOk, true},
      {"a row without bars", Row::kWithoutBars, static_cast<Acad::ErrorStatus>(2), false},
      {"a row open elsewhere", Row::kOpenElsewhere, static_cast<Acad::ErrorStatus>(20092), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const RowScene scene = makeRowScene();
    if (c.row == Row::kWithoutBars) {
      OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
      // Points the cut at another row with no bars. The scene's own row keeps its three.
      Access::placedBarId(*cut) = addBarRow(scene.definition, scene.formworkCut, 0);
    }
    // Asked from the cut and not taken from the scene, because in the case without bars the cut
    // refers to the other row.
    const AcDbObjectId row = [&] {
      OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForRead);
      return cut->barReferenceId();
    }();
    OpenedObject<MoRcBarReference> busy;
    // Held open for read, the row cannot be opened for write, which the explode needs in order to
    // erase it.
    if (c.row == Row::kOpenElsewhere) busy.open(row, AcDb::kForRead);
    {
      // The name of the running command decides what explode does; the scope stands in for the
      // command without a command line.
      const cadhost::ed::CommandScope command(L"EXPLODE");
      OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForRead);
      ASSERT_TRUE(cut);
      AcDbVoidPtrArray entities;
      EXPECT_EQ(cut->explode(entities), c.answer);
      // No entities are returned even on success, because the single bars go straight into the
      // drawing. The cut itself must still be open for read as before.
      EXPECT_TRUE(entities.isEmpty());
      EXPECT_FALSE(cut->isWriteEnabled());
    }
    busy.close();
    EXPECT_EQ(isErased(row), c.rowErased);
    EXPECT_EQ(CurrentRowCutExplodeOptions(), nullptr);
  }
}

TEST_F(RowCutExplode, UnderAnotherCommandTheDrawnRowBecomesEntitiesWithTheCutsProperties) {
  const RowScene scene = makeRowScene();
  AcDbObjectId layer;
  {
    auto* record = new AcDbLayerTableRecord();
    record->setName(L"ROWCUTS");
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(table->add(layer, record), Acad::eOk);
    // Once added, the record belongs to the layer table, so it is closed and not deleted.
    record->close();
    table->close();
  }
  {
    OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForWrite);
    // The values set here are unlikely to be met by chance, so finding them on the entities shows
    // that they were taken from the cut.
    ASSERT_EQ(cut->setColorIndex(5), Acad::eOk);
    ASSERT_EQ(cut->setLayer(layer), Acad::eOk);
    ASSERT_EQ(cut->setLinetypeScale(2.5), Acad::eOk);
    ASSERT_EQ(cut->setLineWeight(AcDb::kLnWt050), Acad::eOk);
  }
  // Any name other than EXPLODE would lead to the drawn entities; the bar row is not touched on
  // this path.
  const cadhost::ed::CommandScope command(L"MORCEXPLODE");
  OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForRead);
  AcDbVoidPtrArray entities;
  ASSERT_EQ(cut->explode(entities), Acad::eOk);
  ASSERT_FALSE(entities.isEmpty());
  for (void* item : entities) {
    // The entities are not in the database and belong to the caller, so the pointer deletes them
    // after the checks.
    std::unique_ptr<AcDbEntity> entity(static_cast<AcDbEntity*>(item));
    EXPECT_TRUE(entity->objectId().isNull());
    EXPECT_EQ(entity->colorIndex(), 5);
    EXPECT_EQ(entity->layerId(), layer);
    // The linetype was not set above, so it is compared with whatever the cut has.
    EXPECT_EQ(entity->linetypeId(), cut->linetypeId());
    EXPECT_DOUBLE_EQ(entity->linetypeScale(), 2.5);
    EXPECT_EQ(entity->lineWeight(), static_cast<int>(AcDb::kLnWt050));
  }
  cut.close();
  EXPECT_FALSE(isErased(scene.row));
}

}  // namespace row_cut_explode_test
