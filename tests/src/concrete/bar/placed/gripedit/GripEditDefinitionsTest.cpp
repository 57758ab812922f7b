// Grip editing and the definitions behind the bars: a shared definition gets a new position
// number, the only user of a shape that another definition has moves to it (the old one
// erased, its lower number taken over), the arc guard after a stretch, a bar row's midpoint, and
// the private definition copy of a bar without an id.
#include <string>
#include <vector>

#include "concrete/bar/shapes/UnitScaling.h"
#include "display/RecordingDraw.h"
#include "src/concrete/bar/placed/gripedit/GripEditDrawing.h"
#include "support/PlacedBarTestAccess.h"

namespace gripedit_definitions_test {
namespace {

using gripedit_test::Indices;
using gripedit_test::MovedList;
using gripedit_test::ShapePoint;
using gripedit_test::World;

// The same L in two forms: ShapePoint entries for plain(), and bare points for comparing results.
// Both are in the bar's own frame; expectWorldPoints places them in the drawing before it
// compares.
const std::vector<ShapePoint> kL = {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}, {AcGePoint3d(1000, 600, 0)}};
const std::vector<AcGePoint3d> kLPoints = {{0, 0, 0}, {1000, 0, 0}, {1000, 600, 0}};
const std::vector<AcGePoint3d> kLongerLPoints = {{0, 0, 0}, {1000, 0, 0}, {1000, 800, 0}};
// The last corner of the L dragged 200 along the bar's Y axis makes the longer L.
const AcGeVector3d kLengthen(0, 200, 0);

class GripEditDefinitions : public gripedit_test::GripEditDrawing {};

TEST_F(GripEditDefinitions, ASharedDefinitionGivesTheBarANewPositionNumber) {
  // Both rounds run in one drawing, so definitions of the first round still exist in the second.
  // The checks therefore compare only with the definition made in the same round.
  for (const bool sameCut : {true, false}) {
    SCOPED_TRACE(sameCut ? "another bar of it in the same cut" : "a second owner cut");
    const AcDbObjectId definition = plain(kL);
    const AcDbObjectId cut = newCut();
    const AcDbObjectId edited = placeInCut(definition, cut);
    const AcDbObjectId other = placeInCut(definition, sameCut ? cut : newCut());
    // For this three-point shape, indices 0 to 2 are the corners, 3 and 4 the segments and 5 the
    // centre grip, so 2 drags the free end.
    EXPECT_EQ(drag(edited, Indices({2}), World(kLengthen)), Acad::eOk);
    const AcDbObjectId made = definitionOf(edited);
    EXPECT_NE(made, definition);
    EXPECT_NE(keyOf(made), keyOf(definition));
    EXPECT_FALSE(isErased(definition));
    EXPECT_EQ(definitionOf(other), definition);
    expectWorldPoints(worldPoints(edited), kLongerLPoints);
    // The second bar must still draw the old L: an edit written into the shared definition would
    // leave its id unchanged but move this bar's end too.
    expectWorldPoints(worldPoints(other), kLPoints);
  }
}

TEST_F(GripEditDefinitions, TheOnlyUserMovesToAnEqualDefinitionAndTheOldOneIsErased) {
  for (const bool oldNumberLower : {true, false}) {
    SCOPED_TRACE(oldNumberLower ? "the old number is lower: taken over" : "the old number is higher: kept out");
    // Each round makes its own longer shape, so that the first round's is no candidate.
    const double length = oldNumberLower ? 800 : 900;
    const std::vector<ShapePoint> longer = {
        {AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}, {AcGePoint3d(1000, length, 0)}};
    AcDbObjectId old;
    AcDbObjectId equal;
    // The order of creation decides which definition has the lower number, so the two branches
    // differ only in that order.
    if (oldNumberLower) {
      old = plain(kL);
      equal = plain(longer);
    } else {
      equal = plain(longer);
      old = plain(kL);
    }
    // Both keys are read before the drag, because the edit may give the surviving definition the
    // key of the erased one.
    const std::wstring oldKey = keyOf(old);
    const std::wstring equalKey = keyOf(equal);
    const AcDbObjectId bar = placeInCut(old, newCut());
    // The L's leg ends at 600, so the drag is the difference: 200 for a length of 800, 300 for
    // 900. The result then equals the longer shape exactly.
    EXPECT_EQ(drag(bar, Indices({2}), World(AcGeVector3d(0, length - 600, 0))), Acad::eOk);
    EXPECT_EQ(definitionOf(bar), equal);
    EXPECT_TRUE(isErased(old));
    EXPECT_FALSE(isErased(equal));
    EXPECT_EQ(keyOf(equal), oldNumberLower ? oldKey : equalKey);
    expectWorldPoints(worldPoints(bar), {{0, 0, 0}, {1000, 0, 0}, {1000, length, 0}});
  }
}

TEST_F(GripEditDefinitions, AfterAStretchTwoPointsOfOneArcDraggedTogetherChangeNothing) {
  // The flag on the second point starts an arc: points 1, 2 and 3 are the start, middle and end of
  // a half circle of radius 500 about (1000, 500).
  const std::vector<ShapePoint> straightThenArc = {{AcGePoint3d(0, 0, 0)},
                                                   {AcGePoint3d(1000, 0, 0), true},
                                                   {AcGePoint3d(1500, 500, 0)},
                                                   {AcGePoint3d(1000, 1000, 0)}};
  const std::vector<AcGePoint3d> before = {{0, 0, 0}, {1000, 0, 0}, {1500, 500, 0}, {1000, 1000, 0}};
  for (const bool stretched : {true, false}) {
    SCOPED_TRACE(stretched ? "right after a stretch" : "not stretched");
    const AcDbObjectId bar = placeInCut(plain(straightThenArc), newCut());
    {
      OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      // The mark is set directly, so the guard is tested without running a real stretch. The block
      // closes the bar before drag() opens it for write again.
      PlacedBarTestAccess::stretched(*opened) = stretched ? 1 : 0;
    }
    // Grips 1 and 2 are the start and middle of the same arc. The call reports eOk in both rounds,
    // so only the points and the moved list show whether the edit was dropped.
    EXPECT_EQ(drag(bar, Indices({1, 2}), World(AcGeVector3d(0, -100, 0))), Acad::eOk);
    const AcGePoint3dArray after = worldPoints(bar);
    if (stretched) {
      expectWorldPoints(after, before);
      EXPECT_TRUE(MovedList().empty());
    } else {
      ASSERT_EQ(after.length(), 4);
      EXPECT_TRUE(after[1].isEqualTo(World(AcGePoint3d(1000, -100, 0)))) << "the corner moved";
    }
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->stretchedMark(), 0) << "every grip move clears the mark";
  }
}

// The points of a definition's shape in drawing units.
std::vector<AcGePoint3d> ShapeOf(MoRcBarDefinition& definition) {
  MoRcBarVertexArray vertices;
  definition.getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  // Scaling comes after the fetch, so the returned points can be compared with literals in drawing
  // units.
  ScaleVerticesByUnits(vertices, /*toDrawingUnits=*/true);
  std::vector<AcGePoint3d> points;
  for (int i = 0; i < vertices.length(); ++i) points.push_back(vertices.at(i)->point);
  return points;
}

// The order of points counts: the same outline begun at another corner is not equal. Comparing the
// sizes first keeps b[i] in range.
bool SamePoints(const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!grip_shapes::Close(a[i], b[i])) return false;
  }
  return true;
}

TEST_F(GripEditDefinitions, ABarRowsMidpointMovesTheRowAndKeepsItsShape) {
  const AcDbObjectId definition = addDefinition(++number_);
  const AcDbObjectId row = addBarRow(definition, newCut(), 3);
  const std::vector<AcGePoint3d> shape = withDefinition(definition, ShapeOf);
  AcGePoint3d before;
  {
    OpenedObject<MoRcBarReference> opened(row, AcDb::kForRead);
    ASSERT_TRUE(opened);
    opened->position(before, 0);
  }
  // A two-point shape has its ends at 0 and 1 and its midpoint at 2. The offset is passed in world
  // axes, without World(), and is compared with the insertion point as it is.
  EXPECT_EQ(drag(row, Indices({2}), AcGeVector3d(30, 40, 0)), Acad::eOk);
  OpenedObject<MoRcBarReference> opened(row, AcDb::kForRead);
  ASSERT_TRUE(opened);
  AcGePoint3d after;
  opened->position(after, 0);
  // The midpoint of a two-point shape moves the whole row within the view.
  EXPECT_TRUE(after.isEqualTo(before + AcGeVector3d(30, 40, 0)));
  EXPECT_EQ(opened->definitionId(), definition);
  opened.close();
  // The id check alone would miss a shape edited in place, so the points are compared with those
  // read before the drag.
  EXPECT_TRUE(SamePoints(withDefinition(definition, ShapeOf), shape));
}

std::vector<std::string> Lines(const cadhost::gi::RecordingDraw& recording) {
  std::vector<std::string> lines;
  for (const auto& primitive : recording.primitives()) lines.push_back(cadhost::gi::describe(primitive));
  return lines;
}

TEST_F(GripEditDefinitions, ABarWithoutAnIdWorksOnAndDrawsTheOnePrivateCopyItMade) {
  const AcDbObjectId definition = plain(kL);
  const auto bar = place(definition);
  AcDbIntArray lastCorner = Indices({2});
  // The bar is edited through its pointer, since drag() needs an object id to open. Two moves of
  // 100 take the leg from 600 to 700 and then 800, the longer L.
  ASSERT_EQ(bar->moveGripPointsAt(lastCorner, AcGeVector3d(0, 100, 0)), Acad::eOk);
  MoRcBarDefinition* copy = bar->workingDefinition();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->objectId().isNull()) << "a private copy, not the stored definition";
  EXPECT_EQ(MovedList(), std::vector<int>({2}));
  ASSERT_EQ(bar->moveGripPointsAt(lastCorner, AcGeVector3d(0, 100, 0)), Acad::eOk);
  EXPECT_EQ(bar->workingDefinition(), copy) << "the second call works on the same copy";
  EXPECT_TRUE(SamePoints(ShapeOf(*copy), kLongerLPoints));
  // The bar still refers to the stored definition by id while it works on the copy, and the stored
  // shape must remain the short L.
  EXPECT_EQ(bar->definitionId(), definition);
  withDefinition(definition, [](MoRcBarDefinition& stored) { EXPECT_TRUE(SamePoints(ShapeOf(stored), kLPoints)); });

  // The bar draws its copy at its placement.
  cadhost::gi::RecordingDraw drawnByBar;
  bar->viewportDraw(drawnByBar.viewportDraw());
  cadhost::gi::RecordingDraw drawnByCopy;
  int marker = 1;
  AcGePoint3d origin;
  bar->position(origin, 0);
  AcGeVector3d x;
  AcGeVector3d y;
  AcGeVector3d z;
  bar->getAxes(x, y, z, -1);
  // The reference drawing uses the insertion point and axes read from the bar itself, so a
  // difference in the recorded lines comes from what is drawn, not from where.
  copy->viewportDrawAt(drawnByCopy.viewportDraw(), origin, x, y, z, &marker, -1, 1.0);
  // Two empty recordings would compare equal, so the reference must contain something first.
  ASSERT_FALSE(Lines(drawnByCopy).empty());
  EXPECT_EQ(Lines(drawnByBar), Lines(drawnByCopy));
}

}  // namespace
}  // namespace gripedit_definitions_test
