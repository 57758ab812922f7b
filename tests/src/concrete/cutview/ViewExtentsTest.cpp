// The cut view's extents (its images, bar cuts, title and scale label; the origin alone for a
// view without any) and the view's layer "CUTVIEWLIMITS".
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbRegAppTable.h"
#include "db/entities/AcDbText.h"
#include "support/ConcreteDrawing.h"

namespace cut_view_extents_test {
namespace {

void ExpectNear(const AcGePoint3d& actual, const AcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

class CutViewExtents : public concrete_test::ConcreteDrawing {
 protected:
  AcDbObjectId addText(const wchar_t* text, const AcGePoint3d& at) {
    return appendToModelSpace(new AcDbText(at, text, AcDbObjectId::kNull, 2.5, 0.0));
  }
  AcDbObjectId addScaleLabel(const AcGePoint3d& at) {
    return appendToModelSpace(new MoRcCutViewScale(at, L"M", 0.02, AcDbObjectId::kNull, 2.5, 0.0));
  }
  // Expected boxes are taken from the labels themselves, so the test does not depend on how large
  // a text comes out.
  static AcDbExtents extentsOf(AcDbObjectId id) {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
    AcDbExtents box;
    EXPECT_TRUE(entity);
    if (entity) {
      EXPECT_EQ(entity->getGeomExtents(box), Acad::eOk);
    }
    return box;
  }
};

// Images, title and scale label make up the box. Parts that must not count are placed far out, so
// that a box taking one of them in would be off by hundreds of units.
TEST_F(CutViewExtents, TakeTheTitleAndScaleLabelButNotTheMarkOrElementLabel) {
  // Not the world origin, so a box at the view's origin can be told from one left at zero.
  const AcGePoint3d origin(7.0, 8.0, 0.0);
  struct Parts {
    AcDbObjectId title, scale, element, mark, image;
  };
  struct Case {
    const char* name;
    bool title, emptyTitle, scale, elementAndMark, erasedImage;
    Acad::ErrorStatus status;
    bool titleCounts, scaleCounts;  // else the origin alone
  };
  const Case cases[] = {
      {"nothing: the origin alone", false, false, false, false, false, Acad::eInvalidExtents, false, false},
      {"the title", true, false, false, false, false, Acad::eOk, true, false},
      {"title and scale label", true, false, true, false, false, Acad::eOk, true, true},
      {"an empty title gives none: the scale label's replace them", false, true, true, false, false, Acad::eOk,
       false, true},
      {"the element-name label and the mark do not count", true, false, false, true, false, Acad::eOk, true, false},
      {"an erased image is left out", true, false, false, false, true, Acad::eOk, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Parts parts;
    if (c.title) parts.title = addText(L"ŘEZ A-A", AcGePoint3d(0.0, 0.0, 0.0));
    // An empty text has an insertion point but gives no extents. Were its point counted, the box
    // would reach out to x -500.
    if (c.emptyTitle) parts.title = addText(L"", AcGePoint3d(-500.0, 0.0, 0.0));
    if (c.scale) parts.scale = addScaleLabel(AcGePoint3d(40.0, -30.0, 0.0));
    if (c.elementAndMark) {
      parts.element = addText(L"Deska D1", AcGePoint3d(900.0, 900.0, 0.0));
      MoRcCutViewMark::Settings settings;
      settings.startPoint = AcGePoint3d(-900.0, 0.0, 0.0);
      settings.endPoint = AcGePoint3d(-800.0, 0.0, 0.0);
      settings.text = L"A";
      parts.mark = appendToModelSpace(new MoRcCutViewMark(settings));
    }
    if (c.erasedImage) {
      parts.image = appendToModelSpace(new MoRcFormworkCut2d());
      // Erased after it was appended, so the view is given an id that is not null but whose object
      // is erased.
      OpenedObject<AcDbEntity> image(parts.image, AcDb::kForWrite);
      ASSERT_TRUE(image);
      image->erase();
    }
    // Runs in each row on the same drawing, so registering a name that is already there has to
    // give eOk as well.
    ASSERT_EQ(acdbRegApp(MoRcCutView::kElementXDataApp), Acad::eOk);
    auto* made = new MoRcCutView();
    made->setViewSystem(origin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    // Parts the row does not ask for are passed on as null ids, which the view has to take as
    // absent.
    made->setTitleTextId(parts.title);
    made->setScaleTextId(parts.scale);
    made->setMarkId(parts.mark);
    AcDbObjectIdArray images;
    // A null id is kept out, so that the list is empty when there is no image.
    if (!parts.image.isNull()) images.append(parts.image);
    made->setImageIds(images);
    const AcDbObjectId view = appendToModelSpace(made);
    if (!parts.element.isNull()) {
      OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      opened->writeElementXData(L"Deska D1", parts.element);
    }

    // Starts empty and grows by the parts that count. With none of them, the single point makes a
    // box whose two corners are both the view's origin.
    AcDbExtents expected;
    if (c.titleCounts) expected.addExt(extentsOf(parts.title));
    if (c.scaleCounts) expected.addExt(extentsOf(parts.scale));
    if (!c.titleCounts && !c.scaleCounts) expected.addPoint(origin);

    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    ASSERT_TRUE(opened);
    // A huge box to begin with: if the view extended it instead of replacing it, the corners would
    // stay at a million.
    AcDbExtents box(AcGePoint3d(-1e6, -1e6, -1e6), AcGePoint3d(1e6, 1e6, 1e6));  // what the caller held
    // With no parts the status is eInvalidExtents, yet the box is still filled with the origin, so
    // the corners are compared in that row too.
    EXPECT_EQ(opened->getGeomExtents(box), c.status);
    ExpectNear(box.minPoint(), expected.minPoint());
    ExpectNear(box.maxPoint(), expected.maxPoint());
  }
}

TEST_F(CutViewExtents, TheLimitsLayerIsMadeOnceRedAndNotPlotted) {
  const auto layerCount = [this] {
    OpenedObject<AcDbLayerTable> table(db_->layerTableId(), AcDb::kForRead);
    // The iterator comes back as a raw pointer that belongs to the caller, hence the delete after
    // counting.
    AcDbLayerTableIterator* raw = nullptr;
    EXPECT_EQ(table->newIterator(raw), Acad::eOk);
    int count = 0;
    for (; !raw->done(); raw->step()) ++count;
    delete raw;
    return count;
  };
  AcDbObjectId layer;
  ASSERT_EQ(MoRcCutView::limitsLayerId(layer), Acad::eOk);
  // Counted after the first request, which may have made the layer, so the same number later means
  // that the second request added none.
  const int layers = layerCount();
  {
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
    ASSERT_TRUE(record);
    std::wstring name;
    record->getName(name);
    EXPECT_EQ(name, L"CUTVIEWLIMITS");
    EXPECT_EQ(record->colorIndex(), 1);
    EXPECT_FALSE(record->isPlottable());
    EXPECT_FALSE(record->isOff());
    EXPECT_FALSE(record->isFrozen());
    EXPECT_FALSE(record->isLocked());
    EXPECT_FALSE(record->VPDFLT());
  }
  // Asked again: the same layer, no other made.
  AcDbObjectId again;
  ASSERT_EQ(MoRcCutView::limitsLayerId(again), Acad::eOk);
  EXPECT_EQ(again, layer);
  EXPECT_EQ(layerCount(), layers);

  // A layer of that name the user changed is taken as it is.
  {
    // Closed at the end of the block, before the layer is asked for again. Colour 5 and plotting
    // both differ from what a new layer gets, so a reset would show.
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForWrite);
    ASSERT_TRUE(record);
    record->setColorIndex(5);
    record->setIsPlottable(true);
  }
  ASSERT_EQ(MoRcCutView::limitsLayerId(again), Acad::eOk);
  OpenedObject<AcDbLayerTableRecord> record(again, AcDb::kForRead);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->colorIndex(), 5);
  EXPECT_TRUE(record->isPlottable());
}

// Every view made by a constructor lies on the limits layer of the working database; without a
// working database it lies on none. A view read from a drawing keeps the layer its record names
// and makes no layer in the working database (which may be another drawing).
TEST_F(CutViewExtents, NewViewsLieOnTheLimitsLayerAndAReadViewMakesNoLayer) {
  // Only looks the name up. It must not go through limitsLayerId, which would make the layer it is
  // meant to find missing.
  const auto hasLimitsLayer = [](AcDbDatabase* database) {
    OpenedObject<AcDbLayerTable> table(database->layerTableId(), AcDb::kForRead);
    return table && table->has(L"CUTVIEWLIMITS");
  };
  std::stringstream drawing;
  {
    // A drawing made elsewhere: its view on layer "0", no limits layer.
    AcDbDatabase other;
    // With no working database the constructor finds no limits layer and leaves the layer id null.
    // The working database is put back below, before the drawing is written.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    auto* unplaced = new MoRcCutView();
    EXPECT_TRUE(unplaced->layerId().isNull());
    AcDbObjectId id;
    ASSERT_EQ(AppendToBlock(&other, L"*Model_Space", unplaced, id, /*ownEntity=*/true), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    // The written drawing must not bring the layer along, otherwise finding it after the read
    // would say nothing about the reading.
    ASSERT_FALSE(hasLimitsLayer(&other));
    ASSERT_EQ(other.dxfOut(drawing), Acad::eOk);
  }

  // The same check for the working database before the read. It is a different drawing from the
  // one read into, so a layer made in the wrong place shows up here.
  ASSERT_FALSE(hasLimitsLayer(db_.get()));
  AcDbDatabase read;
  ASSERT_EQ(read.dxfIn(drawing, L"made elsewhere"), Acad::eOk);
  EXPECT_FALSE(hasLimitsLayer(db_.get()));
  EXPECT_FALSE(hasLimitsLayer(&read));

  // Made after the checks above because these constructors create the layer in the working
  // database. The views are never appended, so the pointers keep owning them.
  const std::unique_ptr<MoRcCutView> views[] = {
      std::make_unique<MoRcCutView>(),
      std::make_unique<MoRcCutView>(AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull, L"B", 0, 0.5)};
  AcDbObjectId limits;
  ASSERT_EQ(MoRcCutView::limitsLayerId(limits), Acad::eOk);
  for (const auto& view : views) EXPECT_EQ(view->layerId(), limits);
  // Copying is a third way to make a view and has to end on the same layer.
  const MoRcCutView copy(*views[1]);
  EXPECT_EQ(copy.layerId(), limits);
}

}  // namespace
}  // namespace cut_view_extents_test
