// Copies of paths: filed and moved copies with their lengths, the copy that cannot be created
// (the error box), the product line's polyline with null references, 3-D copies and
// projections, and copies appended to model space.
#include <gtest/gtest.h>

#include <memory>
#include <numbers>

#include "PolylineFixtures.h"
#include "src/concrete/bar/shapes/ShapesDrawing.h"
#include "concrete/bar/polylines/PolylineCopies.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "concrete/geometry/MoShPolyline.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbLine.h"
#include "rx/CreateRefusal.h"
#include "win/WinHost.h"

namespace {

using shapes_test::expectVertices;
using shapes_test::makePolyline;

// Checks the ways a path is duplicated: moved, filed, converted to the product line's class,
// projected on a plane, or appended to model space. Copies handed back through a pointer belong to
// the caller, so the tests put them into a unique_ptr, while appended copies are reached by id and
// have to be opened and closed. The drawing fixture supplies the database and the layer that the
// reference checks need. Null sources are tried as well, and the functions do not all answer them
// alike.
class PolylineCopies : public shapes_test::ShapesDrawing {};

TEST_F(PolylineCopies, AMovedCopyKeepsTheShapeAndGivesItsLength) {
  const auto polyline = makePolyline({{0, 0, 0}, {3, 0, 1}, {3, 4, 0}});
  struct Case {
    const char* name;
    AcGePoint3d to;
    double dx, dy;
  };
  // The second case has the same start and target point and must still give a separate copy, which
  // the caller has to free.
  const Case cases[] = {{"moved", {5, -2, 0}, 5, -2}, {"not moved", {0, 0, 0}, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbPolyline* copy = nullptr;
    // No length is negative, so a value left unwritten would fail the check below.
    double length = -1.0;
    ASSERT_EQ(CopyPolylineMoved(polyline.get(), AcGePoint3d::kOrigin, c.to, copy, &length), Acad::eOk);
    const std::unique_ptr<AcDbPolyline> owned(copy);
    ASSERT_NE(copy, nullptr);
    // Moving changes the points only; the bulges stay, as they depend on the shape and not on the
    // place.
    expectVertices(*copy, {{c.dx, c.dy, 0}, {3 + c.dx, c.dy, 1}, {3 + c.dx, 4 + c.dy, 0}});
    EXPECT_NEAR(length, 3.0 + 2.0 * std::numbers::pi, 1e-9) << "a line of 3 and a half circle across 4";
  }
  AcDbPolyline* none = nullptr;
  // A null source counts as success and leaves the pointer null, so a caller must test the pointer
  // as well as the status. The length argument may be null too.
  EXPECT_EQ(CopyPolylineMoved(nullptr, AcGePoint3d::kOrigin, AcGePoint3d(1, 1, 1), none, nullptr), Acad::eOk);
  EXPECT_EQ(none, nullptr);
}

TEST_F(PolylineCopies, ACopyThatCannotBeCreatedShowsTheBoxAndAnswersOutOfMemory) {
  const auto polyline = makePolyline({{0, 0, 0}, {3, 0, 0}});
  // Boxes are recorded across calls, so the list is emptied first for the count of one below to
  // belong to this copy.
  cadhost::win::clearRecordedMessageBoxes();
  AcDbPolyline* copy = nullptr;
  {
    // The enclosing block confines the refusal to this one call, so polylines can be created again
    // afterwards.
    const cadhost::rx::ScopedCreateRefusal refusal(AcDbPolyline::desc());
    EXPECT_EQ(CopyPolylineMoved(polyline.get(), AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0), copy, nullptr),
              Acad::eOutOfMemory);
  }
  EXPECT_EQ(copy, nullptr);
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(L"' on line 254."), std::wstring::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].caption, L"..\\..\\..\\..\\Concrete\\Bar\\Arx\\FQBarLibUtil");
}

TEST_F(PolylineCopies, TheProductLinesPolylineGetsTheVerticesAndNoReferences) {
  const AcDbObjectId layer = addLayer(L"Bars");
  // release() gives up the unique_ptr's hold, since the entity is handed to the drawing by add()
  // and must not be deleted here as well.
  auto* source = makePolyline({{0, 0, 0.5}, {10, 0, -0.25}, {10, 10, 0}}, /*closed=*/true).release();
  source->setLayer(layer);
  const AcDbObjectId sourceId = add(source);
  AcDbPolyline* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, sourceId, AcDb::kForRead), Acad::eOk);

  MoShPolyline* converted = nullptr;
  EXPECT_EQ(ConvertToMoShPolyline(*opened, converted), Acad::eOk);
  const std::unique_ptr<MoShPolyline> owned(converted);
  ASSERT_NE(converted, nullptr);
  // The unequal bulges 0.5 and -0.25 would show a lost sign or a shifted vertex.
  expectVertices(*converted, {{0, 0, 0.5}, {10, 0, -0.25}, {10, 10, 0}});
  EXPECT_TRUE(converted->isClosed());
  EXPECT_TRUE(converted->layerId().isNull()) << "the layer reference arrives null";

  // A plain filed copy keeps the reference: the null one above is the converter's doing.
  AcDbPolyline* filed = nullptr;
  EXPECT_EQ(CopyPolylineByFiling(*opened, filed), Acad::eOk);
  const std::unique_ptr<AcDbPolyline> ownedFiled(filed);
  EXPECT_EQ(filed->layerId(), layer);
  // The source is in the database and was opened for read, so it is closed here and not deleted.
  opened->close();
}

// The caller owns the result. The heights 1, 2 and 3 all differ, so a wrong vertex order or a
// missed projection shows in z.
AcDb3dPolyline* corner3d(bool closed) {
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 1));
  points.append(AcGePoint3d(4, 0, 2));
  points.append(AcGePoint3d(4, 4, 3));
  return new AcDb3dPolyline(AcDb::k3dSimplePoly, points, closed ? Adesk::kTrue : Adesk::kFalse);
}

std::vector<AcGePoint3d> copiedPoints(const AcDb3dPolyline* polyline) {
  AcGePoint3dArray points;
  Get3dPolylineVertices(polyline, points);
  // The points are copied into the vector before the local array goes out of scope.
  return {points.asArrayPtr(), points.asArrayPtr() + points.length()};
}

TEST_F(PolylineCopies, ThreeDimensionalCopiesAreOpenMovedOrProjected) {
  const std::unique_ptr<AcDb3dPolyline> closed(corner3d(true));
  AcDb3dPolyline* moved = nullptr;
  // Only the difference of the two points counts: (1, 1, 2) - (1, 1, 1) lifts each vertex by 1, so
  // (4, 0, 2) becomes (4, 0, 3).
  ASSERT_EQ(Copy3dPolylineMoved(closed.get(), AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 2), moved), Acad::eOk);
  const std::unique_ptr<AcDb3dPolyline> ownedMoved(moved);
  EXPECT_FALSE(moved->isClosed());
  const std::vector<AcGePoint3d> movedPoints = copiedPoints(moved);
  ASSERT_EQ(movedPoints.size(), 4u) << "the closing point is carried as a vertex";
  EXPECT_TRUE(movedPoints[1].isEqualTo(AcGePoint3d(4, 0, 3)));
  EXPECT_TRUE(movedPoints[3].isEqualTo(AcGePoint3d(0, 0, 2)));

  AcDb3dPolyline* projected = nullptr;
  const AcGePlane ground(AcGePoint3d(0, 0, -5), AcGeVector3d::kZAxis);
  ASSERT_EQ(Project3dPolylineOnPlane(closed.get(), ground, projected), Acad::eOk);
  const std::unique_ptr<AcDb3dPolyline> ownedProjected(projected);
  // The plane lies at z = -5 with a vertical normal, so the heights 1, 2 and 3 must all become -5.
  for (const AcGePoint3d& point : copiedPoints(projected)) EXPECT_DOUBLE_EQ(point.z, -5.0);

  AcDb3dPolyline* none = nullptr;
  // Unlike CopyPolylineMoved, the 3-D functions answer a null source with an error status; the
  // pointer stays null here too.
  EXPECT_EQ(Copy3dPolylineMoved(nullptr, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, none), status::kRefusedOrUnavailable);
  EXPECT_EQ(Project3dPolylineOnPlane(nullptr, ground, none), status::kRefusedOrUnavailable);
  EXPECT_EQ(none, nullptr);
}

TEST_F(PolylineCopies, CopiesGoToModelSpaceColouredAndOtherKindsGiveNoId) {
  const auto polyline = makePolyline({{0, 0, 0}, {3, 0, 0}});
  const std::unique_ptr<AcDb3dPolyline> polyline3d(corner3d(false));
  const AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  struct Case {
    const char* name;
    AcDbObjectId id;
    bool appended;
  };
  // The calls run while the table is built, so all the copies are made before the first check.
  // Copying takes both kinds of polyline, converting only the 2-D kind; the others answer a null
  // id.
  const Case cases[] = {
      {"2-D copy", AddPolylineCopyToModelSpace(polyline.get(), 3), true},
      {"3-D copy", AddPolylineCopyToModelSpace(polyline3d.get(), 3), true},
      {"2-D conversion", AddPolylineConversionToModelSpace(polyline.get(), 3), true},
      {"line copy", AddPolylineCopyToModelSpace(&line, 3), false},
      {"3-D conversion", AddPolylineConversionToModelSpace(polyline3d.get(), 3), false},
      {"no entity", AddPolylineCopyToModelSpace(nullptr, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(!c.id.isNull(), c.appended);
    // A refused entity has no id to open, so its null id is all there is to check.
    if (!c.appended) continue;
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, c.id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->colorIndex(), 3);
    EXPECT_EQ(entity->ownerId(), db_->modelSpaceId());
    entity->close();
  }
}

TEST_F(PolylineCopies, MovingAnEntityTranslatesItAndNoEntityIsNoFault) {
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // The shift is (3, 1, 0) - (1, 1, 1) = (2, 0, -1), which is also where the start point at the
  // origin ends up.
  EXPECT_EQ(MoveEntityByPoints(&line, AcGePoint3d(1, 1, 1), AcGePoint3d(3, 1, 0)), Acad::eOk);
  EXPECT_TRUE(line.startPoint().isEqualTo(AcGePoint3d(2, 0, -1)));
  EXPECT_EQ(MoveEntityByPoints(nullptr, AcGePoint3d(1, 1, 1), AcGePoint3d(3, 1, 0)), Acad::eOk);
}

}  // namespace
