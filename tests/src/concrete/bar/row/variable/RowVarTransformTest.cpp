// A variable row moved and transformed with its guide curves: the transform (curves in list
// order after the row, the owner told once unless the one-shot flag swallows it), moveBy with
// and without the curves, transformShapesAt over bad indices and null entries, the question of
// the definition kind, and the class's registration.
#include <gtest/gtest.h>

#include <vector>

#include "RowVarFixture.h"
#include "common/database/OpenedObject.h"
#include "ge/AcGeMatrix3d.h"

namespace rowvar_test {
namespace transform_test {

using Row = MoRcBarRowVarReference;

// Records the notices a transform gives instead of passing them on.
class NoticedRow : public Row {
 public:
  using Row::setSkipNextNotify;
  // The base method is not called, so no owner is needed and a test can count the notices. They
  // accumulate over the object's life, so each expected count includes the earlier ones.
  Acad::ErrorStatus ownerChanged(AcDbEntity* entity, bool toCuts) override {
    notices.push_back({entity, toCuts});
    return Acad::eOk;
  }
  struct Notice {
    AcDbEntity* entity;
    bool toCuts;
  };
  std::vector<Notice> notices;
};

// Every point of every entry moved by the matrix (shape version 1 entries).
Guides Transformed(Guides guides, const AcGeMatrix3d& matrix) {
  // guides is a by-value copy, so the caller's data stays as it was. Version 0 entries do not fit
  // here: their z holds a bulge, which a matrix would treat as a coordinate.
  for (std::vector<Entry>* list : {&guides.first, &guides.second}) {
    for (Entry& entry : *list) {
      for (AcGePoint3d& point : entry.points) point.transformBy(matrix);
    }
  }
  return guides;
}

// Compares points within the default tolerance, because a rotation leaves rounding errors that the
// exact operator== would reject. Version, codes and closed flags are not compared. The size checks
// are ASSERTs so that the indexing below stays in range.
void ExpectNear(const Guides& actual, const Guides& expected) {
  ASSERT_EQ(actual.first.size(), expected.first.size());
  ASSERT_EQ(actual.second.size(), expected.second.size());
  for (int list = 0; list < 2; ++list) {
    const std::vector<Entry>& a = list == 0 ? actual.first : actual.second;
    const std::vector<Entry>& e = list == 0 ? expected.first : expected.second;
    for (std::size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].points.size(), e[i].points.size()) << list << "/" << i;
      for (std::size_t k = 0; k < a[i].points.size(); ++k) {
        EXPECT_TRUE(a[i].points[k].isEqualTo(e[i].points[k])) << list << "/" << i << "/" << k;
      }
    }
  }
}

TEST_F(RowVar, TransformMovesTheGuideCurvesWithTheRowAndTellsTheOwnerOnce) {
  const AcGeMatrix3d matrices[] = {
      AcGeMatrix3d::translation(AcGeVector3d(5, 7, 0)),
      AcGeMatrix3d::rotation(1.5707963267948966, AcGeVector3d::kZAxis, AcGePoint3d(100, 0, 0)),
  };
  for (const AcGeMatrix3d& matrix : matrices) {
    // Built by hand because newVarRow makes a plain row, which would record no notices.
    auto* row = new NoticedRow();
    setGuides(*row, TracksGuides());
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(1000, 0, 0));
    ASSERT_EQ(row->setPathFromPoints(points, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis), Acad::eOk);
    const AcDbObjectId id = appendToModelSpace(row);
    OpenedObject<Row> opened(id, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    // The cast holds because the object behind id is the NoticedRow created above; it is opened as
    // Row, the class that has the registration.
    auto& noticed = static_cast<NoticedRow&>(*opened);

    ASSERT_EQ(noticed.transformBy(matrix), Acad::eOk);
    ExpectNear(GuidesOf(noticed), Transformed(TracksGuides(), matrix));
    AcGePoint3d end(1000, 0, 0);
    // transformBy changes end in place and returns it. The translation takes (1000, 0, 0) to
    // (1005, 7, 0); the quarter turn about (100, 0, 0) takes it to (100, 900, 0).
    EXPECT_TRUE(pathOf(noticed)[1].isEqualTo(end.transformBy(matrix)));
    ASSERT_EQ(noticed.notices.size(), 1u);
    EXPECT_EQ(noticed.notices[0].entity, nullptr);
    EXPECT_FALSE(noticed.notices[0].toCuts);

    // The one-shot flag swallows the next notice only.
    noticed.setSkipNextNotify(true);
    ASSERT_EQ(noticed.transformBy(matrix), Acad::eOk);
    EXPECT_EQ(noticed.notices.size(), 1u);
    // The transform before used the flag up, so this one is recorded again: the count runs 1, 1, 2
    // over the three transforms.
    ASSERT_EQ(noticed.transformBy(matrix), Acad::eOk);
    EXPECT_EQ(noticed.notices.size(), 2u);
  }
}

TEST_F(RowVar, ARefusedScalingLeavesTheGuideCurves) {
  auto row = newVarRow();
  setGuides(*row, TracksGuides());
  // The row's own refusal has to come before any curve is touched. If the curves were scaled
  // first, the track point (0, 500, 10) would already stand at (0, 1000, 20) when the error is
  // returned.
  EXPECT_EQ(row->transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eNotImplementedYet);
  EXPECT_EQ(GuidesOf(*row), TracksGuides());
}

TEST_F(RowVar, MoveByMovesThePathAndTheGuideCurvesOnlyWhenAsked) {
  const AcGeVector3d offset(30, -20, 0);
  struct Case {
    const char* what;
    AcGeVector3d offset;
    bool moveShapes;
    bool curvesMoved;
    bool pathMoved;
  };
  // The zero vector asks for the curves too, yet must succeed and leave everything in place. The
  // other two cases differ just in moveShapes, and the path moves in both.
  const Case cases[] = {
      {"zero vector", AcGeVector3d::kIdentity, true, false, false},
      {"with the curves", offset, true, true, true},
      {"without the curves", offset, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto row = newVarRow();
    setGuides(*row, TracksGuides());
    // Taken before the move, as the base for the expected path start: (0, 0, 0) becomes (30, -20,
    // 0).
    const std::vector<AcGePoint3d> path = pathOf(*row);
    EXPECT_EQ(row->moveBy(c.offset, false, c.moveShapes), Acad::eOk);
    const AcGeMatrix3d moved = AcGeMatrix3d::translation(offset);
    // Exact comparison works here because whole numbers are added: (0, 500, 10) becomes (30, 480,
    // 10). The matrix is built from offset, not c.offset, which is harmless for the zero vector
    // since that case expects the untouched tracks.
    EXPECT_EQ(GuidesOf(*row), c.curvesMoved ? Transformed(TracksGuides(), moved) : TracksGuides());
    EXPECT_EQ(pathOf(*row)[0], c.pathMoved ? path[0] + offset : path[0]);
  }
  Row withoutPath;
  // A row that was never given a path refuses the move even though the vector is not zero.
  EXPECT_EQ(withoutPath.moveBy(offset, false, true), status::kRefusedOrUnavailable);
}

TEST_F(RowVar, TransformShapesAtSkipsBadIndicesAndNullEntries) {
  auto row = newVarRow();
  setGuides(*row, TracksGuides());
  // Makes a null entry in place. The slot must be cleared right after the delete, or the row would
  // keep a dangling pointer. The accessor returns a const array, hence the cast.
  delete static_cast<AcDbCurve*>(row->secondCurves()[0]);
  const_cast<AcDbVoidPtrArray&>(row->secondCurves())[0] = nullptr;
  const AcGeMatrix3d moved = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 100));
  AcArray<Adesk::Int32> indices;
  // Each index is applied to both lists. -1 and 7 lie outside both; 1 lies outside the first list,
  // which has one entry, and names the second track of the second list.
  for (const Adesk::Int32 index : {-1, 1, 7}) indices.append(index);
  row->transformShapesAt(moved, indices);
  Guides expected = TracksGuides();
  // A null curve reads back as an entry without points that still has its code, so just the points
  // are cleared.
  expected.second[0].points.clear();
  for (AcGePoint3d& point : expected.second[1].points) point.transformBy(moved);
  EXPECT_EQ(GuidesOf(*row), expected) << "only the second list has an entry 1";

  // Emptied first so that index 1 is not applied again; its track would otherwise end up 200
  // higher instead of 100. expected keeps the result of the first call.
  indices.setLogicalLength(0);
  indices.append(0);
  row->transformShapesAt(moved, indices);
  for (AcGePoint3d& point : expected.first[0].points) point.transformBy(moved);
  EXPECT_EQ(GuidesOf(*row), expected) << "entry 0: the first list's curve, the second's null";
}

TEST_F(RowVar, TheDefinitionKindFollowsTheShapeVersionWhateverTheDefinition) {
  const AcDbObjectId plainDefinition = addDefinition(1);
  for (const Guides& guides : {BoundaryGuides(), TracksGuides()}) {
    auto row = newVarRow(plainDefinition);
    setGuides(*row, guides);
    // Both rows use the same plain definition, so the differing answers come from the shape
    // version alone: version 0 gives kVariableDefinition and version 1 gives 15.
    EXPECT_EQ(row->classify(Row::kDefinitionKind), guides.version > 0 ? 15 : Row::kVariableDefinition);
    EXPECT_EQ(row->shapeVersionOf(), guides.version);
    EXPECT_EQ(row->classify(Row::kPlacementKindOf), Row::kKind0) << "other questions as the plain row";
  }
}

TEST_F(RowVar, TheClassIsRegisteredWithItsFactsAndKeptOnASecondRegistration) {
  const AcRxClass* registered = Row::desc();
  ASSERT_NE(registered, nullptr);
  EXPECT_STREQ(registered->name(), L"MoRcBarRowVarReference");
  EXPECT_EQ(registered->myParent(), MoRcBarRowReference::desc());
  int maintenance = 0;
  // dwgVersion returns the version and fills maintenance through its reference argument, so this
  // call must come before the check of maintenance.
  EXPECT_EQ(registered->dwgVersion(maintenance), 23);
  EXPECT_EQ(maintenance, 1);
  EXPECT_EQ(registered->proxyFlags(), 125);
  EXPECT_STREQ(registered->dxfName(), L"MORCBARROWVARREFERENCE");
  EXPECT_STREQ(registered->appName(), L"MoRcBarRowVarReference");
  Row::rxInit();
  // The same pointer as before shows that the second rxInit did not replace the class object, to
  // which the parent and factory checks here are tied.
  EXPECT_EQ(Row::desc(), registered);
  // create() hands over a new object, which the unique_ptr deletes. The null check that follows is
  // an ASSERT because the later lines dereference it.
  std::unique_ptr<AcRxObject> made(registered->create());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->isA(), registered);
  // A row made by the factory starts with shape version 0, before any guide curves are set.
  EXPECT_EQ(static_cast<Row*>(made.get())->shapeVersion(), 0);
}

}  // namespace transform_test
}  // namespace rowvar_test
