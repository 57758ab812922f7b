// The current view written into the "*Active" viewport record, a view record made current,
// and the current UCS with the conversions between UCS and world coordinates.
#include <cmath>

#include "EdTestSupport.h"
#include "db/AcDbViewTableRecord.h"
#include "db/DbHostChecks.h"
#include "db/AcDbViewportTable.h"
#include "db/filer/DwgMemoryFiler.h"

namespace {

// The "*Active" record copied the way applications read the current view: through a
// deep-clone filer into a record of their own.
void copyActiveViewport(AcDbDatabase& database, AcDbViewportTableRecord& copy) {
  AcDbViewportTable* table = nullptr;
  EXPECT_EQ(database.getViewportTable(table, AcDb::kForRead), Acad::eOk);
  AcDbViewportTableRecord* active = nullptr;
  // The lookup spells the name in capitals although the record is "*Active", so it relies on table
  // names ignoring case.
  EXPECT_EQ(table->getAt(L"*ACTIVE", active, AcDb::kForRead), Acad::eOk);
  // The record stays open on its own after the table is closed; it has its own close once its
  // fields are written out.
  table->close();
  DwgMemoryFiler filer(AcDb::kDeepCloneFiler, &database);
  EXPECT_EQ(active->dwgOutFields(&filer), Acad::eOk);
  active->close();
  // Writing leaves the filer at its end. Without the rewind, dwgInFields would not start at the
  // first field.
  filer.rewind();
  EXPECT_EQ(copy.dwgInFields(&filer), Acad::eOk);
}

TEST_F(EditorTest, WriteBackPutsTheCurrentViewIntoTheActiveViewport) {
  cadhost::ed::ViewState view;
  view.center = AcGePoint2d(10.0, -5.0);
  view.height = 42.0;
  view.width = 80.0;
  view.target = AcGePoint3d(1.0, 2.0, 3.0);
  view.direction = AcGeVector3d(1.0, -1.0, 1.0);
  view.twist = 0.5;
  cadhost::ed::setCurrentView(view);

  // A copy taken before the write-back shows that setCurrentView alone does not touch the record.
  // Without it, the later matches would not prove that acedVports2VportTableRecords did the
  // writing.
  AcDbViewportTableRecord before;
  copyActiveViewport(*db_, before);
  EXPECT_NE(before.viewDirection(), view.direction) << "nothing written yet";
  ASSERT_EQ(acedVports2VportTableRecords(), Acad::eOk);
  EXPECT_EQ(cadhost::ed::viewportWriteBacks(), 1);
  AcDbViewportTableRecord copy;
  copyActiveViewport(*db_, copy);
  EXPECT_EQ(copy.viewDirection(), view.direction);
  EXPECT_EQ(copy.centerPoint(), view.center);
  EXPECT_EQ(copy.height(), 42.0);
  EXPECT_EQ(copy.width(), 80.0);
  EXPECT_EQ(copy.target(), view.target);
  EXPECT_EQ(copy.viewTwist(), 0.5);
  // Neither the write-back nor the copying helper may leave the table or the record open, or later
  // opens for write could fail.
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
}

TEST_F(EditorTest, WriteBackReportsWhyItCouldNotWrite) {
  AcDbObjectId activeId;
  {
    AcDbViewportTable* table = nullptr;
    ASSERT_EQ(db_->getViewportTable(table, AcDb::kForRead), Acad::eOk);
    // This overload fetches the id without opening the record, so the open for write below is the
    // one that blocks the write-back.
    ASSERT_EQ(table->getAt(L"*Active", activeId), Acad::eOk);
    table->close();
  }
  AcDbObject* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, activeId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(acedVports2VportTableRecords(), Acad::eWasOpenForWrite);
  // Closed before the working database is taken away, so the second failure has a single cause.
  held->close();

  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(acedVports2VportTableRecords(), Acad::eNoDatabase);
  // Refused attempts are not counted: after two failures the counter is still 0.
  EXPECT_EQ(cadhost::ed::viewportWriteBacks(), 0);
}

TEST_F(EditorTest, ViewRecordBecomesTheCurrentView) {
  // The view record is a local object that was never added to a view table; acedSetCurrentView
  // takes its values from it directly.
  AcDbViewTableRecord view;
  view.setViewDirection(AcGeVector3d(0.0, -1.0, 0.0));
  view.setHeight(120.0);
  view.setWidth(200.0);
  view.setCenterPoint(AcGePoint2d(3.0, 4.0));
  view.setViewTwist(1.25);
  ASSERT_EQ(acedSetCurrentView(&view, nullptr), Acad::eOk);

  const cadhost::ed::ViewState current = cadhost::ed::currentView();
  EXPECT_EQ(current.direction, AcGeVector3d(0.0, -1.0, 0.0));
  EXPECT_EQ(current.center, AcGePoint2d(3.0, 4.0));
  EXPECT_EQ(current.twist, 1.25);
  resbuf rb{};
  ASSERT_EQ(acedGetVar(L"VIEWSIZE", &rb), RTNORM);
  // VIEWSIZE follows the height of the view, 120, and not its width, 200.
  EXPECT_EQ(rb.resval.rreal, 120.0);
  EXPECT_EQ(acedSetCurrentView(nullptr, nullptr), Acad::eInvalidInput);
}

// Compares the three coordinates within 1e-12, which leaves room for rounding in the matrix
// arithmetic.
void expectNear(const ads_point actual, double x, double y, double z) {
  EXPECT_NEAR(actual[0], x, 1e-12);
  EXPECT_NEAR(actual[1], y, 1e-12);
  EXPECT_NEAR(actual[2], z, 1e-12);
}

TEST_F(EditorTest, UcsConvertsPointsAndVectorsBothWays) {
  // UCS: origin (10, 20, 30), X along world Y, Y along world -X, so Z is world Z.
  const AcGeMatrix3d ucs = AcGeMatrix3d().setCoordSystem(AcGePoint3d(10.0, 20.0, 30.0), AcGeVector3d(0.0, 2.0, 0.0),
                                                         AcGeVector3d(-1.0, 0.0, 0.0), AcGeVector3d(0.0, 0.0, 1.0));
  ASSERT_EQ(acedSetCurrentUCS(ucs), Acad::eOk);
  EXPECT_EQ(db_->ucsorg(), AcGePoint3d(10.0, 20.0, 30.0));
  // The X axis was passed with length 2. Had that length been kept, the point converted below
  // would come out at y = 22 instead of 21.
  EXPECT_EQ(db_->ucsxdir(), AcGeVector3d(0.0, 1.0, 0.0)) << "axes are stored normalised";

  ads_point p = {1.0, 2.0, 3.0};
  ASSERT_TRUE(acdbUcs2Wcs(p, p, false));  // in place, as applications call it
  // Origin (10, 20, 30) plus 1 along (0, 1, 0), 2 along (-1, 0, 0) and 3 along (0, 0, 1) gives (8,
  // 21, 33). Source and result are the same array, so the conversion must not overwrite a
  // coordinate it still has to read.
  expectNear(p, 8.0, 21.0, 33.0);
  ASSERT_TRUE(acdbWcs2Ucs(p, p, false));
  expectNear(p, 1.0, 2.0, 3.0);

  ads_point v = {1.0, 0.0, 0.0}, w = {};
  ASSERT_TRUE(acdbUcs2Wcs(v, w, true));
  expectNear(w, 0.0, 1.0, 0.0);  // the UCS X axis in world coordinates, origin not applied
  // The displacement flag must match in both directions; with false, the origin would be
  // subtracted from a vector that never had it added.
  ASSERT_TRUE(acdbWcs2Ucs(w, w, true));
  expectNear(w, 1.0, 0.0, 0.0);

  AcGeMatrix3d back;
  ASSERT_EQ(acedGetCurrentUCS(back), Acad::eOk);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  back.getCoordSystem(origin, x, y, z);
  EXPECT_EQ(origin, AcGePoint3d(10.0, 20.0, 30.0));
  EXPECT_TRUE(z.isEqualTo(AcGeVector3d(0.0, 0.0, 1.0)));
}

TEST_F(EditorTest, UcsRoundTripsThroughATiltedSystem) {
  // The two axes are perpendicular, since -1 + 1 + 0 = 0, and both have unit length. Their cross
  // product completes a right-handed system, which acedSetCurrentUCS needs to accept it.
  const AcGeVector3d x = AcGeVector3d(1.0, 1.0, 1.0).normal();
  const AcGeVector3d y = AcGeVector3d(-1.0, 1.0, 0.0).normal();
  ASSERT_EQ(acedSetCurrentUCS(AcGeMatrix3d().setCoordSystem(AcGePoint3d(-3.0, 0.5, 7.0), x, y, x.crossProduct(y))),
            Acad::eOk);
  const double points[][3] = {{0.0, 0.0, 0.0}, {1.0, -2.0, 3.5}, {1e4, 1e-3, -250.0}};
  for (const auto& point : points) {
    for (const Adesk::Boolean displacement : {Adesk::kFalse, Adesk::kTrue}) {
      ads_point world = {}, ucs = {};
      ASSERT_TRUE(acdbUcs2Wcs(point, world, displacement));
      ASSERT_TRUE(acdbWcs2Ucs(world, ucs, displacement));
      // The tolerance grows with the coordinate: 1e-9 at 0, but about 1e-5 at 1e4, where rounding
      // errors are larger as well.
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(ucs[i], point[i], 1e-9 * (1.0 + std::fabs(point[i])));
    }
  }
}

TEST_F(EditorTest, UcsRefusesAxesThatAreNoSystemAndNeedsADatabase) {
  // (1, 0, 0) and (1, 1, 0) have the dot product 1, so they are not perpendicular and the matrix
  // is refused before anything is stored.
  EXPECT_EQ(acedSetCurrentUCS(AcGeMatrix3d().setCoordSystem(AcGePoint3d::kOrigin, AcGeVector3d(1.0, 0.0, 0.0),
                                                            AcGeVector3d(1.0, 1.0, 0.0), AcGeVector3d(0.0, 0.0, 1.0))),
            Acad::eInvalidInput);
  EXPECT_EQ(db_->ucsxdir(), AcGeVector3d(1.0, 0.0, 0.0)) << "the UCS is unchanged";

  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  AcGeMatrix3d ucs;
  EXPECT_EQ(acedGetCurrentUCS(ucs), Acad::eNoDatabase);
  EXPECT_TRUE(ucs.isIdentity());
  ads_point p = {1.0, 2.0, 3.0}, q = {};
  EXPECT_FALSE(acdbUcs2Wcs(p, q, false));
  // The call reports failure but still fills the result with the unconverted input; q started as
  // zeros.
  expectNear(q, 1.0, 2.0, 3.0);
}

}  // namespace
