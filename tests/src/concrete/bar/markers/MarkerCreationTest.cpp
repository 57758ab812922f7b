// Markers put into model space: the crosses of a point list with their colours, the clean-up
// when an append fails, and the single arrows and crosses with their layer.
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

#include "MarkersFixture.h"
#include "concrete/bar/markers/MarkerCreation.h"
#include "concrete/bar/markers/MoLwArrow.h"
#include "concrete/bar/markers/MoLwCross.h"
#include "db/AcDbLayerTable.h"

namespace {

using markers_test::MarkerDrawing;

// Fixture for markers appended to the model space of the test drawing. Its helpers open objects by
// id, read one property and close them again before returning, because an object left open would
// get in the way of later opens in the same test.
class AddingMarkers : public MarkerDrawing {
 protected:
  AcDbObjectId addLayer(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    // Once added, the record belongs to the database, so it is closed and not deleted; the table
    // is closed too, so that later code can open it.
    record->close();
    table->close();
    return id;
  }

  AcDbObjectId ownerOf(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    const AcDbObjectId owner = entity->ownerId();
    entity->close();
    return owner;
  }

  bool isErased(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    // Without openErased the open of an erased marker would fail, and the flag could not be read.
    EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForRead, /*openErased=*/true), Acad::eOk);
    const bool erased = entity->isErased();
    entity->close();
    return erased;
  }

  // The points are all different, so a marker matched to the wrong index shows up in its position.
  static AcGePoint3dArray threePoints() {
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(10, 0, 0));
    points.append(AcGePoint3d(20, 5, 0));
    return points;
  }
};

TEST_F(AddingMarkers, CrossesOfAPointListTakeTheBaseColourPlusTheirIndex) {
  const AcGePoint3dArray points = threePoints();
  const AcDbObjectIdArray ids = AddCrossMarkers(points, AcGeVector3d::kZAxis, 1);
  ASSERT_EQ(ids.length(), 3);
  for (int i = 0; i < ids.length(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ownerOf(ids[i]), db_->modelSpaceId());
    MoLwCross* cross = nullptr;
    ASSERT_EQ(acdbOpenObject(cross, ids[i], AcDb::kForRead), Acad::eOk);
    // With base colour 1 the three crosses get 1, 2 and 3, in the order of the points.
    EXPECT_EQ(cross->colour(), 1 + i);
    EXPECT_EQ(cross->position(), points[i]);
    EXPECT_FALSE(cross->isRotated());
    cross->close();
  }
}

TEST_F(AddingMarkers, AFailedAppendErasesTheCrossesMadeSoFarAndAnswersAnEmptyList) {
  // The third append meets the model space held open for write elsewhere.
  std::vector<AcDbObjectId> appended;
  int calls = 0;
  const MarkerAppend failingThird = [&](AcDbEntity* marker, AcDbObjectId& id) {
    // The status is injected just before the third append, so the first two crosses really reach
    // model space and there is something to clean up.
    if (++calls == 3) cadhost::db::injectOpenStatus(db_->modelSpaceId(), Acad::eWasOpenForWrite);
    const Acad::ErrorStatus status = AppendMarkerToModelSpace(marker, id);
    // The answered list is empty after a failure, so the ids of the appended crosses are kept
    // here; otherwise the test could not find them to check that they were erased.
    if (status == Acad::eOk) appended.push_back(id);
    return status;
  };
  const AcDbObjectIdArray ids = AddCrossMarkers(threePoints(), AcGeVector3d::kZAxis, 1, failingThird);
  // The injected status is lifted before the checks, so that it cannot affect anything opened
  // after this call.
  cadhost::db::clearInjectedOpenStatuses();
  EXPECT_EQ(ids.length(), 0);
  EXPECT_EQ(calls, 3);
  ASSERT_EQ(appended.size(), 2u);
  for (const AcDbObjectId id : appended) EXPECT_TRUE(isErased(id));
}

TEST_F(AddingMarkers, SingleMarkersGoOnTheirLayerOrAnswerANullIdWhenTheAppendFails) {
  const AcDbObjectId layer = addLayer(L"Markers");
  const AcGePoint3d at(1, 2, 0);
  const AcGeVector3d normal = AcGeVector3d::kZAxis;
  struct Case {
    const char* what;
    std::function<AcDbObjectId()> add;
  };
  // The calls are wrapped in lambdas because each one runs twice in the loop: once with model
  // space available and once with its open failing.
  const Case cases[] = {
      {"arrow", [&] { return AddArrowMarker(at, normal, 0.5, 3, MoLwArrow::kTailAtPoint, layer); }},
      {"directed arrow", [&] { return AddArrowMarkerDirected(at, normal, AcGeVector3d(1, 1, 0), 3, 1, layer); }},
      {"arrow between", [&] { return AddArrowMarkerBetween(at, AcGePoint3d(1, 7, 0), normal, 0.5, 3, 3, layer); }},
      {"cross", [&] { return AddCrossMarker(at, normal, 3, true, layer); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = c.add();
    ASSERT_FALSE(id.isNull());
    EXPECT_EQ(ownerOf(id), db_->modelSpaceId());
    AcDbEntity* marker = nullptr;
    ASSERT_EQ(acdbOpenObject(marker, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(marker->layerId(), layer);
    EXPECT_EQ(marker->visibility(), AcDb::kVisible);
    marker->close();

    // The same call with the same arguments is repeated, so the null id can only come from the
    // failing open of model space.
    cadhost::db::injectOpenStatus(db_->modelSpaceId(), Acad::eWasOpenForWrite);
    EXPECT_TRUE(c.add().isNull());
    // Clearing belongs inside the loop: a status left behind would make the first append of the
    // next case fail.
    cadhost::db::clearInjectedOpenStatuses();
  }
}

TEST_F(AddingMarkers, ArrowsKeepTheirAngleInModelSpace) {
  // Unlike the lambdas of the test above, these calls run while the array is initialised, so all
  // three arrows exist before the loop opens the first.
  const struct {
    const char* what;
    AcDbObjectId id;
    double expected;
  } cases[] = {
      {"given angle", AddArrowMarker(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, 0.5, 1, 0, AcDbObjectId::kNull), 0.5},
      {"direction", AddArrowMarkerDirected(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, AcGeVector3d(-1, 0, 0), 1, 0,
                                           AcDbObjectId::kNull),
       std::numbers::pi},
      {"kind 3 between two points", AddArrowMarkerBetween(AcGePoint3d::kOrigin, AcGePoint3d(0, 7, 0),
                                                          AcGeVector3d::kZAxis, 0.5, 1, 3, AcDbObjectId::kNull),
       std::numbers::pi / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MoLwArrow* arrow = nullptr;
    ASSERT_EQ(acdbOpenObject(arrow, c.id, AcDb::kForRead), Acad::eOk);
    // The direction (-1, 0, 0) points along negative X and gives pi. For kind 3 the line from the
    // origin to (0, 7, 0) runs along positive Y and gives pi / 2, so the 0.5 passed with it is not
    // used as the angle. The first case keeps its 0.5. Computed angles carry rounding, hence the
    // small tolerance.
    EXPECT_NEAR(arrow->angle(), c.expected, 1e-12);
    arrow->close();
  }
}

}  // namespace
