// A cut view making its bar cuts: the kind of cut for a bar, a row and a ring, the options a
// new cut takes, bars on locked layers or held open by the caller, the display options from the
// bar drawing settings, the images of the formwork cuts, and placing every cut about the view's
// own origin at its scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "concrete/bar/BarEnd.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/CutViewParams.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbSymbolTables.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "common/units/SettingsAccess.h"
#include "src/concrete/cutview/CutViewPlanesSupport.h"

namespace bar_cut_making_test {

using cut_view_planes::CutViewPlanes;
using cut_view_planes::Ids;
using cut_view_planes::WithView;

class BarCutMaking : public CutViewPlanes {
 protected:
  // A formwork with a section at x = 500 and a view whose planes cross it (depth 20), its
  // display options 2, 3, 1, 4.
  void SetUp() override {
    CutViewPlanes::SetUp();
    formwork_ = addFormwork();
    section_ = addSection(formwork_, 500.0);
    view_ = addCutView(formwork_);
    // The planes stand across X at 500 with a depth of 20, in line with the section made at x =
    // 500. Bars running along X past that point are crossed.
    storePlanes(view_, planeAcrossX(500.0), alongX(20.0));
    WithView(view_, [](MoRcCutView& v) { v.setDisplayOptions4(2, 3, 1, 4); });
  }

  // A ring of diameter 600 about the bar's origin, filed.
  AcDbObjectId addRingDefinition() {
    const BarEnd plainEnd;
    auto* ring = new MoRcBarDefinitionRing(600.0, AcGeMatrix3d::kIdentity, 0.0, 2.5 * M_PI, 1, 0, &plainEnd,
                                           &plainEnd, 2.5, 1.5, AcGeVector3d(), AcGeVector3d(), 0.0, 0.0, 10.0,
                                           L"10 505,S220", 0.0, 0.0, 0.0, L"30", 0, AcDbObjectId(), -1, Adesk::kTrue,
                                           -1, 0, L"R;1", 4.0, 7.0);
    ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    return fileDefinition(ring);
  }

  // The view makes the cut of the bar from the placements its crossing test gives.
  Acad::ErrorStatus makeCut(AcDbObjectId bar, AcDbObjectId& cut, bool& recorded) {
    // Runs the two steps in the order the view needs: crossesBar fills the placements and the row
    // and parallel flags, and makeBarCut takes them over. The placements are moved, so they are of
    // no use afterwards.
    return WithView(view_, [&](MoRcCutView& v) {
      MoRcCutView::BarPlacements placements;
      bool row = false, parallel = false, crossing = false;
      EXPECT_EQ(v.crossesBar(bar, placements, row, parallel, crossing), Acad::eOk);
      return v.makeBarCut(bar, nullptr, section_, std::move(placements), row, parallel, recorded, &cut);
    });
  }

  AcDbObjectId addLayer(const wchar_t* name) {
    AcDbObjectId layer;
    OpenedObject<AcDbLayerTable> table(db_->layerTableId(), AcDb::kForWrite);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    EXPECT_EQ(table->add(layer, record), Acad::eOk);
    // The record is still open after being added to the table and has to be closed here, or
    // setLocked and isLocked could not open it later.
    record->close();
    return layer;
  }
  static void setLocked(AcDbObjectId layer, bool locked) {
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForWrite);
    ASSERT_TRUE(record);
    record->setIsLocked(locked);
  }
  static bool isLocked(AcDbObjectId layer) {
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
    // A layer that cannot be opened counts as not locked, so a check for a locked layer fails in
    // that case too.
    return record && record->isLocked();
  }
  // Counts the entities in model space, to show that a failed append left nothing behind. It
  // answers 0 if the space cannot be opened, so it must not be called while someone holds it for
  // write.
  int modelSpaceCount() {
    OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    int count = 0;
    if (space && space->newIterator(it) == Acad::eOk) {
      for (; !it->done(); it->step()) ++count;
      // The iterator from newIterator belongs to the caller.
      delete it;
    }
    return count;
  }

  AcDbObjectId formwork_, section_, view_;
};

// Makes one cut per case directly, without setting a plane on the view, and checks the links in
// all directions: view to cut, bar to cut, and from the cut back to bar, view and formwork cut.
TEST_F(BarCutMaking, ABarARowAndARingGetTheirKindOfCutWithTheViewsOptionsUnlessTheViewIsBeingMade) {
  struct Case {
    const char* label;
    enum Kind { kBar, kRow, kRing } kind;
    const wchar_t* command;
    std::vector<int> options;  // lineMode, endMode, endOption, lineOption, wideLines
  };
  // The view's options 2, 3, 1, 4 go to the new cut in that order, with wide lines on. While the
  // command that makes the view is running they are not passed on, and the cut keeps its zeros.
  const Case cases[] = {
      {"a placed bar: a plain cut", Case::kBar, nullptr, {2, 3, 1, 4, 1}},
      {"a bar row: a row cut", Case::kRow, nullptr, {2, 3, 1, 4, 1}},
      {"a bar of a ring: a ring cut", Case::kRing, nullptr, {2, 3, 1, 4, 1}},
      {"while the view is made: the constructor's options", Case::kBar, L"MORCMAKECUTVIEW", {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AcDbObjectId bar;
    // Expected for a plain bar; the row and ring cases replace it.
    const AcRxClass* expected = MoRcBarCut::desc();
    switch (c.kind) {
      case Case::kBar:
        bar = addPlacedBar(newDefinition(), section_);
        break;
      case Case::kRow:
        bar = addBarRow(newDefinition(), section_, 3);
        expected = MoRcBarRowCut::desc();
        break;
      case Case::kRing:
        // The ring has a radius of 300 about x = 400, so it reaches from x = 100 to x = 700 and
        // the plane at x = 500 crosses it.
        bar = addBarAt(addRingDefinition(), section_, AcGePoint3d(400, 0, 0));
        expected = MoRcBarCutRing::desc();
        break;
    }
    std::optional<cadhost::ed::CommandScope> command;
    if (c.command != nullptr) command.emplace(c.command);
    AcDbObjectId cutId;
    bool recorded = false;
    // Emptied so that the section found in the list afterwards was put there by making the cut,
    // and not by an earlier case or the setup.
    WithView(view_, [](MoRcCutView& v) { v.setFormworkCutIds(AcDbObjectIdArray()); });
    ASSERT_EQ(makeCut(bar, cutId, recorded), Acad::eOk);
    command.reset();
    EXPECT_TRUE(recorded);
    EXPECT_EQ(formworkCutsOfView(view_), Ids({section_})) << "its formwork cut lies parallel to the cut plane";
    EXPECT_TRUE(cutsOfView(view_).contains(cutId));
    EXPECT_TRUE(cutsOfBar(bar).contains(cutId));
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    ASSERT_TRUE(cut);
    // Compares the exact class. Opening as MoRcBarCut also succeeds for row and ring cuts, so that
    // alone would not show which kind was made.
    EXPECT_EQ(cut->isA(), expected);
    EXPECT_EQ(cut->barReferenceId(), bar);
    EXPECT_EQ(cut->cutViewId(), view_);
    EXPECT_EQ(cut->formworkCutId(), section_);
    EXPECT_EQ(cut->layerId(), OpenedObject<AcDbEntity>(bar, AcDb::kForRead)->layerId());
    // None of the expected options is negative, so a value the getter fails to write shows up in
    // the comparison.
    int lineMode = -1, endMode = -1, endOption = -1, lineOption = -1;
    bool wideLines = false;
    cut->getDisplayOptions5(lineMode, endMode, endOption, lineOption, wideLines);
    EXPECT_EQ((std::vector<int>{lineMode, endMode, endOption, lineOption, wideLines ? 1 : 0}), c.options);
    // Linking the bar to its cut needs the bar open. It has to be closed again by the time the
    // view is done.
    EXPECT_FALSE(isOpen(bar));
  }
}

// Linking writes to the bar, which a locked layer forbids, so the layer has to be unlocked for the
// moment. The lock must come back on the failing path as well as on the successful one.
TEST_F(BarCutMaking, ABarOnALockedLayerIsCutAndLinkedAndItsLayerLockedAgainAlsoWhenTheAppendFails) {
  const AcDbObjectId layer = addLayer(L"Locked");
  for (const bool appendFails : {false, true}) {
    SCOPED_TRACE(appendFails ? "the append fails" : "the append succeeds");
    const AcDbObjectId bar = addPlacedBar(newDefinition(), section_);
    {
      OpenedObject<AcDbEntity> opened(bar, AcDb::kForWrite);
      // The bar gets its layer before the layer is locked; afterwards it could not simply be
      // opened for write.
      ASSERT_EQ(opened->setLayer(layer), Acad::eOk);
    }
    setLocked(layer, true);
    const int entities = modelSpaceCount();
    // The view still lists the cut from the first pass, so the failing pass compares with this
    // list and not with an empty one.
    const AcDbObjectIdArray listedBefore = cutsOfView(view_);
    AcDbObjectId cutId;
    bool recorded = true;
    {
      // Model space held open for read elsewhere refuses the append.
      std::optional<OpenedObject<AcDbBlockTableRecord>> space;
      if (appendFails) space.emplace(db_->modelSpaceId(), AcDb::kForRead);
      const Acad::ErrorStatus status = makeCut(bar, cutId, recorded);
      // The error of the refused append reaches the caller unchanged.
      EXPECT_EQ(status, appendFails ? Acad::eWasOpenForRead : Acad::eOk);
    }
    EXPECT_TRUE(isLocked(layer)) << "the layer is locked again";
    EXPECT_FALSE(isOpen(bar));
    if (appendFails) {
      // A failed append must leave no half-made cut: no id, no entry in the view's list or the
      // bar's, and no extra entity in model space.
      EXPECT_TRUE(cutId.isNull());
      EXPECT_EQ(cutsOfView(view_), listedBefore);
      EXPECT_TRUE(cutsOfBar(bar).isEmpty());
      EXPECT_EQ(modelSpaceCount(), entities);
    } else {
      EXPECT_TRUE(cutsOfView(view_).contains(cutId));
      EXPECT_EQ(cutsOfBar(bar), Ids({cutId}));
      OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
      ASSERT_TRUE(cut);
      // The cut takes the bar's layer even though that layer is locked.
      EXPECT_EQ(cut->layerId(), layer);
    }
    // Unlocked so that the second pass can prepare its own bar on the same layer.
    setLocked(layer, false);
  }
}

TEST_F(BarCutMaking, ABarItsCallerHoldsOpenIsStillCutAndLinkedAndStaysOpenAsItWas) {
  for (const AcDb::OpenMode mode : {AcDb::kForRead, AcDb::kForWrite}) {
    SCOPED_TRACE(mode == AcDb::kForRead ? "held for read" : "held for write");
    const AcDbObjectId bar = addPlacedBar(newDefinition(), section_);
    AcDbObjectId cutId;
    {
      // Held for read in both cases, because the crossing test runs first. The write case upgrades
      // this same opening afterwards, so makeBarCut meets a bar that its caller holds for write.
      OpenedObject<MoRcBarReference> held(bar, AcDb::kForRead);
      ASSERT_TRUE(held);
      MoRcCutView::BarPlacements placements;
      bool row = false, parallel = false, crossing = false;
      ASSERT_EQ(WithView(view_, [&](MoRcCutView& v) { return v.crossesBar(bar, placements, row, parallel, crossing); }),
                Acad::eOk);
      ASSERT_TRUE(crossing);
      if (mode == AcDb::kForWrite) {
        ASSERT_EQ(held->upgradeOpen(), Acad::eOk);
      }
      bool recorded = false;
      ASSERT_EQ(WithView(view_,
                         [&](MoRcCutView& v) {
                           return v.makeBarCut(bar, nullptr, section_, std::move(placements), row, parallel, recorded,
                                               &cutId);
                         }),
                Acad::eOk);
      // Whatever makeBarCut does to write the link, it must hand the bar back in the caller's
      // mode: not left upgraded when held for read, and not downgraded when held for write.
      EXPECT_EQ(held->isWriteEnabled(), mode == AcDb::kForWrite) << "the caller's open as it was";
      // The list is given by pointer, so it is checked for null before it is read.
      ASSERT_NE(held->cutIds(), nullptr);
      EXPECT_TRUE(held->cutIds()->contains(cutId));
    }
    // The caller's opening has ended with the scope, so a bar still open here would mean that
    // makeBarCut left one of its own.
    EXPECT_FALSE(isOpen(bar));
    EXPECT_TRUE(cutsOfView(view_).contains(cutId));
  }
}

TEST_F(BarCutMaking, TheDisplayOptionsFollowTheBarDrawingSettingsAndTheirDefaultsWithoutThem) {
  struct Case {
    const char* label;
    bool withSettings;
    // Only a filter setting of exactly 1 turns the filter off, so 0 and 2 both filter. Vertices
    // are shown only for a hide setting of 0.
    std::int32_t settings[6];  // i1 to i6
    bool filter;
    bool showVertices;
    std::vector<int> options;
  };
  const Case cases[] = {
      {"the defaults", true, {0, 0, 1, 0, 0, 1}, true, true, {1, 1, 0, 0}},
      {"no filter, vertices hidden, options i6, i3, i4, i5", true, {1, 1, 12, 13, 14, 11}, false, false,
       {11, 12, 13, 14}},
      {"a filter setting other than 1 filters; a hide setting other than 0 hides", true, {2, 5, 0, 0, 0, 0}, true,
       false, {0, 0, 0, 0}},
      {"no bar drawing settings record: its defaults", false, {}, true, true, {1, 1, 0, 0}},
  };
  FQDataBarDraw* settings = CurrentDataBarDraw();
  ASSERT_NE(settings, nullptr);
  // The order of i1 to i6. The view's first option comes from the last of these fields and the
  // other three from i3, i4 and i5, so 12, 13, 14, 11 in the settings read as 11, 12, 13, 14 in
  // the view.
  std::int32_t* const fields[] = {&settings->cutViewFilter,  &settings->cutViewHideVertices, &settings->cutViewOption1,
                                  &settings->cutViewOption2, &settings->cutViewOption3,      &settings->cutViewOption4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Undoes the export hidden by a case and the values it wrote, so that no case inherits from
    // the one before.
    cadhost::win::resetScriptsAndRecords();
    settings_.reset();
    if (c.withSettings) {
      for (int i = 0; i < 6; ++i) *fields[i] = c.settings[i];
    } else {
      // Without this export there is no settings record to be had, and the view falls back on its
      // built-in defaults. These equal the ones in the first case.
      cadhost::win::hideExport(L"MoFqBase18.dbx", "getDataBarDraw");
    }
    // Constructed only once the settings are in place, so they can supply its starting values.
    // Options set on the view later take precedence over them.
    MoRcCutView view;
    auto expect = [&](const std::vector<int>& options) {
      // Starts as the opposite of what is expected, so that a getter that does not write it fails
      // the check.
      bool showVertices = !c.showVertices;
      Adesk::Int32 o[4] = {-1, -1, -1, -1};
      // The fourth option comes back twice, as the return value and through the last argument, and
      // both are checked.
      EXPECT_EQ(view.getDisplayOptions(showVertices, o[0], o[1], o[2], o[3]), options[3]);
      EXPECT_EQ(showVertices, c.showVertices);
      EXPECT_EQ((std::vector<int>{o[0], o[1], o[2], o[3]}), options);
      EXPECT_EQ(view.drawFilterFlag(), c.filter);
    };
    expect(c.options);
    view.setDrawFilterFlag(!c.filter);
    view.setDisplayOptions4(7, 8, 9, 10);
    expect({7, 8, 9, 10});
  }
  // The settings and the hidden export are shared by the process, so they are put back for the
  // tests that follow.
  cadhost::win::resetScriptsAndRecords();
  settings_.reset();
}

TEST_F(BarCutMaking, ImagesAreBuiltAtTheOffsetsOfTheirFormworkCutsAndTheImageListDropsNulls) {
  const AcDbObjectId second = addSection(formwork_, 510.0);
  struct Case {
    const char* label;
    std::optional<std::vector<int>> indices;
    std::vector<int> built;  // the formwork cuts imaged, by index
  };
  const Case cases[] = {
      {"every formwork cut", std::nullopt, {0, 1}},
      {"the second alone", std::vector<int>{1}, {1}},
      {"an index past the list", std::vector<int>{5}, {}},
  };
  // The offsets below belong to these ids by index: the section at (0, 0), the second one at (30,
  // 40).
  const AcDbObjectIdArray formworkCuts = Ids({section_, second});
  const std::vector<AcGeVector3d> offsets = {{0, 0, 0}, {30, 40, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MoRcCutView view;
    view.setFormworkCutIds(formworkCuts);
    view.setImageOffsets(offsets);
    ASSERT_EQ(view.setScale(0.5), Acad::eOk);
    // A null pointer asks for every formwork cut. An index past the end of the list is skipped and
    // gives no image, and it is not an error.
    view.buildFormworkCutImages(c.indices ? &*c.indices : nullptr);
    // Taking the images hands them over: the view's list is empty afterwards, and this test has to
    // delete them.
    std::vector<AcDbEntity*> images = view.takePendingImages();
    EXPECT_TRUE(view.pendingImages().empty());
    ASSERT_EQ(images.size(), c.built.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
      const auto* image = MoRcFormworkCut2d::cast(images[i]);
      ASSERT_NE(image, nullptr);
      AcDbObjectId shown;
      image->cutId(shown);
      // The i-th image need not show the i-th formwork cut. When only index 1 is asked for, image
      // 0 shows the second one.
      const int k = c.built[i];
      EXPECT_EQ(shown, formworkCuts[k]);
      AcGePoint3d origin;
      AcGeVector3d x, y, z;
      image->getPlacement(origin, x, y, z);
      // The second image is placed at (30, 40, 0): the offset's z of 5 is dropped, and the view's
      // scale of 0.5 does not halve the offset.
      EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(offsets[k].x, offsets[k].y, 0.0))) << "at its offset, z 0";
    }
    DeleteDrawables(images);
  }
  // A view copied keeps its own copies of the pending images.
  MoRcCutView view;
  view.setFormworkCutIds(formworkCuts);
  view.setImageOffsets(offsets);
  view.buildFormworkCutImages();
  const MoRcCutView copy(view);
  ASSERT_EQ(copy.pendingImages().size(), 2u);
  // Different pointers matter because each view has images of its own. With shared ones, taking
  // and deleting those of one view would leave the other with dangling pointers.
  EXPECT_NE(copy.pendingImages()[0], view.pendingImages()[0]);

  // Nulls at the start, in the middle and at the end, so that removing one must not make the walk
  // skip the entry after it.
  view.setImageIds(Ids({AcDbObjectId::kNull, section_, AcDbObjectId::kNull, second, AcDbObjectId::kNull}));
  AcDbObjectIdArray out;
  view.formworkCutImageIds(out);
  EXPECT_EQ(out, Ids({section_, second}));
  // The list passed in already holds the two ids of the first call. Getting the same two again
  // shows that the result replaces its content and is not appended.
  view.formworkCutImageIds(out);
  EXPECT_EQ(out, Ids({section_, second})) << "the member keeps no null either";
}

TEST_F(BarCutMaking, PlacingTheCutsScalesThemAboutTheViewsOwnOriginAndGivesThemItsOptions) {
  // A bar 300 along Y from the section's origin: its crossing is drawn away from the view's origin.
  const AcDbObjectId bar = addBarAt(newDefinition(), section_, AcGePoint3d(0, 300, 0));
  // Setting the plane makes the view cut the bars it crosses, which is where the single cut below
  // comes from.
  ASSERT_EQ(WithView(view_, [](MoRcCutView& v) { return v.setCutPlane(planeAcrossX(500.0), alongX(20.0), false); }),
            Acad::eOk);
  const AcDbObjectIdArray cuts = cutsOfView(view_);
  ASSERT_EQ(cuts.length(), 1);
  const AcGePoint3d origin(1000, 2000, 0);
  // Where the bar's crossing point (x 500 of the bar) is drawn at a scale.
  auto drawnAt = [&](double scale) {
    EXPECT_EQ(WithView(view_,
                       [&](MoRcCutView& v) {
                         // System and scale are only stored in the view here. The cut takes them
                         // up when placeBarCuts runs, so that call has to come last.
                         v.setViewSystem(origin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
                         v.setScale(scale);
                         return v.placeBarCuts();
                       }),
              Acad::eOk);
    OpenedObject<MoRcBarCut> cut(cuts[0], AcDb::kForRead);
    EXPECT_TRUE(cut->viewOrigin().isEqualTo(origin));
    return AcGePoint3d(500, 0, 0).transformBy(cut->totalTransform());
  };
  const AcGePoint3d full = drawnAt(1.0);
  // Set between the two placings, so the cut can have these options only from the second one.
  WithView(view_, [](MoRcCutView& v) { v.setDisplayOptions4(5, 6, 7, 8); });
  const AcGePoint3d half = drawnAt(0.5);
  {
    OpenedObject<MoRcBarCut> cut(cuts[0], AcDb::kForRead);
    int lineMode = -1, endMode = -1, endOption = -1, lineOption = -1;
    cut->getDisplayOptions(lineMode, endMode, endOption, lineOption);
    EXPECT_EQ((std::vector<int>{lineMode, endMode, endOption, lineOption}), (std::vector<int>{5, 6, 7, 8}));
  }
  // The bar's 300 along Y is drawn along the view's X, giving 1000 + 300 = 1300.
  EXPECT_TRUE(full.isEqualTo(AcGePoint3d(1300, 2000, 0))) << full.x << ", " << full.y << ", " << full.z;
  // At half scale the point is at (1150, 2000, 0). Scaling about the world's origin would give
  // (650, 1000, 0) instead, which is why the origin is subtracted first.
  EXPECT_TRUE((half - origin).isEqualTo((full - origin) * 0.5)) << "scaled about the view's origin";

  // Without a formwork cut to place them from, nothing is placed.
  WithView(view_, [](MoRcCutView& v) { v.setFormworkCutIds(AcDbObjectIdArray()); });
  // The placement starts from a formwork cut, so an empty list is reported as a null id, and the
  // bar must not be left open on that path.
  EXPECT_EQ(WithView(view_, [](MoRcCutView& v) { return v.placeBarCuts(); }), Acad::eNullObjectId);
  EXPECT_FALSE(isOpen(bar));
}

// A block applied with a new scale and new options: keeping the cuts leaves them as they were
// placed; otherwise they are placed again at the block's scale with the block's options.
TEST_F(BarCutMaking, ApplyingABlockPlacesTheCutsAgainUnlessTheyAreKept) {
  addBarAt(newDefinition(), section_, AcGePoint3d(0, 300, 0));
  ASSERT_EQ(WithView(view_, [](MoRcCutView& v) { return v.setCutPlane(planeAcrossX(500.0), alongX(20.0), false); }),
            Acad::eOk);
  const AcDbObjectIdArray cuts = cutsOfView(view_);
  ASSERT_EQ(cuts.length(), 1);
  const AcGePoint3d origin(1000, 2000, 0);
  const auto drawnPoint = [&] {
    OpenedObject<MoRcBarCut> cut(cuts[0], AcDb::kForRead);
    return AcGePoint3d(500, 0, 0).transformBy(cut->totalTransform());
  };
  const auto options = [&] {
    OpenedObject<MoRcBarCut> cut(cuts[0], AcDb::kForRead);
    int lineMode = -1, endMode = -1, endOption = -1, lineOption = -1;
    cut->getDisplayOptions(lineMode, endMode, endOption, lineOption);
    return std::vector<int>{lineMode, endMode, endOption, lineOption};
  };
  for (const bool keepCuts : {true, false}) {
    SCOPED_TRACE(keepCuts ? "kept" : "placed again");
    // Both passes start from the same placement at scale 1 with options 1, 1, 0, 0, whatever the
    // pass before did to the cut.
    ASSERT_EQ(WithView(view_,
                       [&](MoRcCutView& v) {
                         v.setViewSystem(origin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
                         v.setScale(1.0);
                         v.setDisplayOptions4(1, 1, 0, 0);
                         return v.placeBarCuts();
                       }),
              Acad::eOk);
    const AcGePoint3d before = drawnPoint();
    CutViewParams params;
    // Filled from the view first, so the block differs from the view's present state only in the
    // scale and the four options set below.
    WithView(view_, [&](MoRcCutView& v) { v.fillParameters(&params); });
    params.scale = 0.5;
    params.option1 = 2;
    params.option2 = 3;
    params.option3 = 1;
    params.option4 = 1;
    CutViewParams switches;  // no labels asked for
    // This sets a pointer shared by the process to a local object. It is cleared right after the
    // call, before the object goes out of scope.
    CutViewOptionParams() = &switches;
    WithView(view_, [&](MoRcCutView& v) { v.applyParameters(&params, keepCuts); });
    CutViewOptionParams() = nullptr;
    if (keepCuts) {
      // Compared with the point measured before the block was applied: kept cuts take neither the
      // new scale nor the new options.
      EXPECT_TRUE(drawnPoint().isEqualTo(before));
      EXPECT_EQ(options(), (std::vector<int>{1, 1, 0, 0}));
    } else {
      // The drawn point goes from 300 to 150 away from the view's origin, as the scale falls from
      // 1 to 0.5.
      EXPECT_TRUE((drawnPoint() - origin).isEqualTo((before - origin) * 0.5)) << "scaled about the view's origin";
      EXPECT_EQ(options(), (std::vector<int>{2, 3, 1, 1}));
    }
  }
}

TEST_F(BarCutMaking, HidingAndShowingReachEveryCutOfTheView) {
  addPlacedBar(newDefinition(), section_);
  addBarRow(newDefinition(), section_, 2);
  ASSERT_EQ(WithView(view_, [](MoRcCutView& v) { return v.setCutPlane(planeAcrossX(500.0), alongX(20.0), false); }),
            Acad::eOk);
  const AcDbObjectIdArray cuts = cutsOfView(view_);
  // One cut for the placed bar and one for the whole row, not one for each of the row's bars.
  ASSERT_EQ(cuts.length(), 2);
  // Hiding comes first, so that showing afterwards has something to undo on both cuts.
  for (const bool shown : {false, true}) {
    WithView(view_, [&](MoRcCutView& v) { v.setBarCutsShown(shown); });
    for (const AcDbObjectId& id : cuts) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      ASSERT_TRUE(cut);
      EXPECT_EQ(cut->shown() != 0, shown);
    }
  }
}

// Creates the mark from the parameters of the view under construction, once in another view's
// drawing, once in the view's own, and once with the append refused.
TEST_F(BarCutMaking, TheViewsSectionMarkFromTheCreationParametersIsNamedListedByItsHostViewAndRecordsTheView) {
  struct Case {
    const char* label;
    bool hostIsTheViewItself;
    bool appendFails;
  };
  const Case cases[] = {
      {"a mark in another view's drawing", false, false},
      {"a mark in the view's own drawing", true, false},
      {"model space refusing the mark", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const AcDbObjectId view = addCutView(formwork_);
    // The host is the view whose drawing the mark lies in. It can be the cut view itself, and then
    // one object plays both parts.
    const AcDbObjectId host = c.hostIsTheViewItself ? view : addCutView(formwork_);
    // The parameters of the view being created; the name fills its buffer without a terminator.
    CutViewParams params;
    params.markStart = AcGePoint3d(0, 0, 0);
    params.markEnd = AcGePoint3d(100, 0, 0);
    params.markDirection = AcGeVector3d(0, 20, 0);
    std::fill(std::begin(params.name), std::end(params.name), L'B');
    params.hostViewId = host;
    params.markShown = 1;
    // Arrows off and texts on: the two differ, so flags swapped on their way to the mark would be
    // noticed.
    params.markShowArrows = 0;
    params.markShowTexts = 1;
    // Counted after the views are added, so that only a mark could change the number.
    const int entities = modelSpaceCount();
    Acad::ErrorStatus status = Acad::eOk;
    // Called before the parameters are set: without them createMark has nothing to build from and
    // answers with a null pointer error.
    EXPECT_EQ(WithView(view, [](MoRcCutView& v) { return v.createMark(); }), Acad::eNullObjectPointer)
        << "no view is being created";
    // A pointer shared by the process to this case's local parameters. It is cleared as soon as
    // createMark has returned, so no later code finds it dangling.
    CurrentCutViewParams() = &params;
    {
      std::optional<OpenedObject<AcDbBlockTableRecord>> space;
      if (c.appendFails) space.emplace(db_->modelSpaceId(), AcDb::kForRead);
      status = WithView(view, [](MoRcCutView& v) { return v.createMark(); });
    }
    CurrentCutViewParams() = nullptr;
    EXPECT_EQ(status, c.appendFails ? Acad::eWasOpenForRead : Acad::eOk);
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    ASSERT_TRUE(opened);
    ASSERT_NE(opened->name(), nullptr);
    // The length is the buffer's full capacity. Since the buffer has no terminator, reading the
    // name has to stop at that length, and the comparison fails if it runs on or loses the last
    // character.
    const std::wstring hundredBs(CutViewParams::kTextCapacity, L'B');
    // Checked for the refused append as well: the view has its name even when no mark could be
    // made.
    EXPECT_EQ(std::wstring(opened->name()), hundredBs) << "the view is named by the mark's text";
    AcDbObjectIdArray hostMarks;
    if (c.hostIsTheViewItself) {
      // The host is already open here as the view itself, so its marks are read through that
      // object.
      opened->markIds(hostMarks);
    } else {
      OpenedObject<MoRcCutView> hostView(host, AcDb::kForRead);
      hostView->markIds(hostMarks);
    }
    if (c.appendFails) {
      // A refused mark leaves no trace: the view records no id, the host lists nothing, and model
      // space holds as many entities as before.
      EXPECT_TRUE(opened->markId().isNull());
      EXPECT_TRUE(hostMarks.isEmpty());
      EXPECT_EQ(modelSpaceCount(), entities);
      continue;
    }
    // The host lists exactly one mark, the one the view records as its own, so both ends of the
    // link agree.
    EXPECT_EQ(hostMarks, Ids({opened->markId()}));
    OpenedObject<MoRcCutViewMark> mark(opened->markId(), AcDb::kForRead);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->cutViewId(), view);
    EXPECT_EQ(mark->hostViewId(), host);
    EXPECT_EQ(mark->text(), hundredBs);
    // Both start as the opposite of the expected values, so a flag that is not written fails the
    // check.
    bool arrows = true, texts = false;
    EXPECT_TRUE(mark->displayFlags(&arrows, &texts));
    EXPECT_FALSE(arrows);
    EXPECT_TRUE(texts);
  }
}

}  // namespace bar_cut_making_test
