// The cut-links tests' drawing: one straight bar (1000 along X, at the origin) in a formwork
// cut, a cut view whose planes cross it at x = 500 (depth to x = 520), the bar's cut linked
// both ways, and a description and a bar-row dimension attached to the cut. The description
// application is loaded: it registers the description and dimension classes.
#pragma once
#include <gtest/gtest.h>

#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/AcDbDatabase.h"
#include "db/undo/UndoController.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "rx/AcRxDynamicLinker.h"
#include "src/common/units/SettingsStandIn.h"
#include "support/ConcreteDrawing.h"
#include "support/RecordingDescription.h"

namespace cut_links_test {

struct Scene {
  AcDbObjectId definition;
  AcDbObjectId formwork;
  AcDbObjectId formworkCut;
  AcDbObjectId view;
  AcDbObjectId bar;
  AcDbObjectId cut;
  AcDbObjectId description;
  AcDbObjectId dimension;
};

class CutLinksTest : public concrete_test::ConcreteDrawing {
 protected:
  static void SetUpTestSuite() {
    ConcreteDrawing::SetUpTestSuite();
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoShDescription")) {
      ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/false));
    }
  }

  // Drawing units equal to definition units.
  void SetUp() override {
    ConcreteDrawing::SetUp();
    ASSERT_TRUE(settings_.loaded());
    settings_.reset();
    settings_.setUnits(1.0, 1.0, 1.0, 0);
  }
  void TearDown() override {
    settings_.reset();
    ConcreteDrawing::TearDown();
  }

  // Sets the view's planes: the cut plane x = `at`, the depth plane 20 further, looking along X.
  static void setViewPlanes(AcDbObjectId view, double at = 500.0) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->storeCutPlane(AcGePlane(AcGePoint3d(at, 0, 0), AcGeVector3d::kXAxis), AcGeVector3d::kXAxis * 20.0);
  }

  // Lists the cut with its placed bar.
  static void linkWithBar(AcDbObjectId bar, AcDbObjectId cut) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->linkCut(cut), Acad::eOk);
  }

  // A recording description whose leader ends on the cut, registered with it.
  template <class Description = rebar_test::RecordingDescription>
  AcDbObjectId addDescription(AcDbObjectId cut) {
    const AcDbObjectId id = appendToModelSpace(rebar_test::NewLeaderDescription<Description>(cut));
    EXPECT_EQ(rebar_test::RegisterDescription(id), Acad::eOk);
    return id;
  }

  AcDbObjectId addDimension(const AcDbObjectIdArray& cuts) {
    auto* dimension = new rebar_test::RecordingDimension();
    dimension->setCutIds(cuts);
    const AcDbObjectId id = appendToModelSpace(dimension);
    OpenedObject<MoShBarRowDimension> opened(id, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) opened->attachToCuts();
    for (const AcDbObjectId& cutId : cuts) {
      OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
      EXPECT_TRUE(cut && cut->dimensionIds() != nullptr && cut->dimensionIds()->contains(id)) << "registered";
    }
    return id;
  }

  // A new straight definition under the next free position number, its geometry (the second
  // points the plane and nearest-point tests read) refreshed.
  AcDbObjectId newDefinition() {
    const AcDbObjectId id = addDefinition(nextNumber_++);
    withDefinition(id, [](MoRcBarDefinition& d) { return d.refreshGeometry(Adesk::kFalse, Adesk::kTrue); });
    return id;
  }

  Scene makeScene() {
    Scene scene;
    scene.definition = newDefinition();
    scene.formwork = addFormwork();
    scene.formworkCut = addFormworkCut(scene.formwork);
    scene.view = addCutView(scene.formwork);
    setViewPlanes(scene.view);
    scene.bar = addPlacedBar(scene.definition, scene.formworkCut);
    scene.cut = addBarCut(scene.view, scene.bar);
    linkWithBar(scene.bar, scene.cut);
    scene.description = addDescription(scene.cut);
    AcDbObjectIdArray cuts;
    cuts.append(scene.cut);
    scene.dimension = addDimension(cuts);
    return scene;
  }

  // Moves the placed bar's insertion point, telling nobody.
  static void moveBarTo(AcDbObjectId bar, const AcGePoint3d& point) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setPosition(point);
  }

  static AcGeMatrix3d placementOf(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? opened->placementMatrix(0) : AcGeMatrix3d();
  }

  static AcDbObjectIdArray cutsOfBar(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead, /*openErased=*/true);
    EXPECT_TRUE(opened);
    return opened && opened->cutIds() != nullptr ? *opened->cutIds() : AcDbObjectIdArray();
  }

  static AcDbObjectIdArray cutsOfView(AcDbObjectId view) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead, /*openErased=*/true);
    AcDbObjectIdArray ids;
    EXPECT_TRUE(opened);
    if (opened) opened->barCutIds(ids);
    return ids;
  }

  static bool isErased(AcDbObjectId id) {
    OpenedObject<AcDbObject> opened(id, AcDb::kForRead, /*openErased=*/true);
    return opened && opened->isErased();
  }

  // How many modified notices the description (or dimension) recorded.
  template <class Attached>
  static int modifiedNotices(AcDbObjectId id) {
    OpenedObject<Attached> opened(id, AcDb::kForRead);
    EXPECT_TRUE(opened);
    int count = 0;
    if (opened) {
      for (const LinkNotice& notice : rebar_test::RecordedNotices(*opened)) {
        count += notice.kind == LinkNotice::kModified ? 1 : 0;
      }
    }
    return count;
  }

  cadhost::db::UndoController& undo() { return db_->undoController(); }

 private:
  units_testing::SettingsStandIn settings_;
  int nextNumber_ = 1;
};

}  // namespace cut_links_test
