// The owner's behaviour through its private entities: grip offsets and the indices each
// entity receives, drawing with tags, markers and traits, snaps and intersections through the
// decoded marker, trait setters passed on, listing, extents and explode of an empty owner.
#include "OwnerTestSupport.h"
#include "concrete/geometry/MoShLine.h"
#include "concrete/geometry/MoShPolyline.h"
#include "display/RecordingDraw.h"
#include "ed/EdHost.h"
#include "gi/AcCmEntityColor.h"
#include "rx/AcRxClass.h"

namespace {

using owner_test::entities;
using owner_test::OwnerTest;
using owner_test::ownerOf;

// Checks that an owner passes entity calls on to the private entities it holds. The owner keeps
// the very objects it is given, so the raw pointers left in a test show what each part received.
// Grip and stretch queries record where each part's points begin, and the move calls use those
// offsets to turn an owner index into a part's own index. Drawing numbers the markers, and snaps
// and intersections decode a marker through the last drawing, so a test draws first and asks
// afterwards.
AcDbLine* lineFrom(double x0, double y0, double x1, double y1) {
  return new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}
// The same geometry as lineFrom but of class MoShLine, so that a test can mix both kinds and tell
// the parts apart by class.
MoShLine* familyLine(double x0, double y0, double x1, double y1) {
  return new MoShLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}

class OwnerBehaviour : public OwnerTest {
 protected:
  // Draws the owner once through a recording viewport draw.
  void draw(MoRcOwner& owner) { owner.viewportDraw(recording_.viewportDraw()); }
  const std::vector<cadhost::gi::RecordedPrimitive>& primitives() const { return recording_.primitives(); }

  // Must stay declared before recording_, which takes its address: members are built in this order
  // and destroyed in reverse.
  AcDbDatabase scratch_;
  cadhost::gi::RecordingDraw recording_{&scratch_};
};

TEST_F(OwnerBehaviour, GripOffsetsAndTheIndicesEachEntityReceives) {
  // A line (3 grips) and a circle (centre and 4 quadrants).
  auto* line = lineFrom(0, 0, 10, 0);
  auto* circle = new AcDbCircle(AcGePoint3d(20, 0, 0), AcGeVector3d(0, 0, 1), 2.0);
  const auto owner = ownerOf(entities(line, circle));
  AcGePoint3dArray points;
  AcDbIntArray modes, ids;
  points.append(AcGePoint3d(99, 99, 99));  // points already in the list do not count
  ASSERT_EQ(owner->getGripPoints(points, modes, ids), Acad::eOk);
  // The line's three grips put the circle at 3. Had the point already in the list been counted,
  // the offsets would be 1 and 4.
  EXPECT_EQ(owner->gripOffsets(), (std::vector<int>{0, 3}));
  AcDbIntArray grip;
  // Index 4 less the circle's offset 3 is its grip 1, the quadrant at (22, 0). Moved by 1 along x
  // it lies 3 from the centre, which becomes the radius.
  grip.append(4);
  ASSERT_EQ(owner->moveGripPointsAt(grip, AcGeVector3d(1, 0, 0)), Acad::eOk);
  EXPECT_EQ(line->startPoint(), AcGePoint3d(0, 0, 0)) << "index 4 is not the line's";
  EXPECT_EQ(line->endPoint(), AcGePoint3d(10, 0, 0));
  EXPECT_DOUBLE_EQ(circle->radius(), 3.0) << "the circle got its quadrant 0 as index 1";
}

TEST_F(OwnerBehaviour, StretchIndicesAreSplitBetweenTheEntities) {
  auto* first = lineFrom(0, 0, 1, 0);
  auto* second = lineFrom(0, 1, 1, 1);
  auto* third = lineFrom(0, 2, 1, 2);
  const auto owner = ownerOf(entities(first, second, third));
  AcGePoint3dArray points;
  ASSERT_EQ(owner->getStretchPoints(points), Acad::eOk);
  // Stretch points fill the same offsets as grips do. Each line has two, its start and its end, so
  // the parts begin at 0, 2 and 4. A move relies on the query of its own kind having run last.
  ASSERT_EQ(owner->gripOffsets(), (std::vector<int>{0, 2, 4}));
  AcDbIntArray indices;
  // 0 and 1 are both ends of the first line; 5 - 4 = 1 is the end of the third. No index falls in
  // 2 to 3, so the second line must not move.
  for (const int index : {0, 1, 5}) indices.append(index);
  const AcGeVector3d offset(0, 0, 5);
  ASSERT_EQ(owner->moveStretchPointsAt(indices, offset), Acad::eOk);
  const struct {
    AcDbLine* line;
    AcGePoint3d start, end;
  } expected[] = {
      {first, {0, 0, 5}, {1, 0, 5}},
      {second, {0, 1, 0}, {1, 1, 0}},
      {third, {0, 2, 0}, {1, 2, 5}},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(e.line->startPoint(), e.start);
    EXPECT_EQ(e.line->endPoint(), e.end);
  }
}

TEST_F(OwnerBehaviour, DrawingTagsEachEntityAndSnapsDecodeTheMarker) {
  const AcDbObjectId layer = addLayer(L"Parts");
  auto* third = familyLine(0, 2, 7, 2);
  third->setColorIndex(0);  // by block is drawn by layer
  third->setLayer(layer);
  const auto owner = ownerOf(entities(familyLine(0, 0, 1, 0), familyLine(0, 1, 1, 1), third));
  draw(*owner);
  ASSERT_EQ(primitives().size(), 3u);
  // Markers start at 1 and run on through the parts in list order, so the third line gets 3.
  EXPECT_EQ(primitives()[2].traits.selectionMarker, 3);
  // 256 is the colour index for by layer; the part's own index was 0.
  EXPECT_EQ(primitives()[2].traits.color, 256);
  EXPECT_EQ(primitives()[2].traits.layer, layer);
  const FQSubEntityTraits& traits = owner->drawContext().traits();
  // The tag is the zero-based position of the part, so marker 3 gives 2. A line does not number
  // itself, and its original marker stays the 3 it was drawn with.
  EXPECT_EQ(traits.tagOfMarker(3), 2);
  EXPECT_EQ(traits.originalMarker(3), 3);

  AcGePoint3dArray snaps;
  AcDbIntArray geomIds;
  // Marker 3 sends the snap to the third line alone, so only its two ends come back.
  ASSERT_EQ(owner->getOsnapPoints(AcDb::kOsModeEnd, 3, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, geomIds),
            Acad::eOk);
  ASSERT_EQ(snaps.length(), 2);
  EXPECT_EQ(snaps[0], AcGePoint3d(0, 2, 0));
  EXPECT_EQ(snaps[1], AcGePoint3d(7, 2, 0));

  // A marker beyond the last drawing's numbers decodes as entity 0 with marker 0.
  snaps.setLogicalLength(0);
  owner->getOsnapPoints(AcDb::kOsModeEnd, 40, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, geomIds);
  ASSERT_EQ(snaps.length(), 2);
  // The point (1, 0, 0) is the end of the first line, so an unknown marker still gives snaps and
  // no error.
  EXPECT_EQ(snaps[1], AcGePoint3d(1, 0, 0));
}

TEST_F(OwnerBehaviour, PolylinesNumberTheirOwnSegments) {
  auto* polyline = new MoShPolyline();
  polyline->addVertexAt(0, AcGePoint2d(0, 0));
  polyline->addVertexAt(1, AcGePoint2d(10, 0));
  polyline->addVertexAt(2, AcGePoint2d(10, 10));
  const auto owner = ownerOf(entities(familyLine(0, 0, 1, 1), polyline));
  draw(*owner);
  const FQSubEntityTraits& traits = owner->drawContext().traits();
  // Marker 1 the line; 2 and 3 the polyline's segments 1 and 2.
  EXPECT_EQ(traits.tagOfMarker(1), 0);
  // The line drawn first takes marker 1, which shifts the polyline's numbers by one: 2 decodes to
  // its segment 1 and 3 to its segment 2, both with tag 1.
  EXPECT_EQ(traits.tagOfMarker(2), 1);
  EXPECT_EQ(traits.originalMarker(2), 1);
  EXPECT_EQ(traits.tagOfMarker(3), 1);
  EXPECT_EQ(traits.originalMarker(3), 2);
}

TEST_F(OwnerBehaviour, SelfIntersectionWithAPolylineFirstMeetsInItsPlane) {
  // The polyline lies at z 0, the line 3 above it: they meet only seen along the normal.
  auto* polyline = new MoShPolyline();
  polyline->addVertexAt(0, AcGePoint2d(0, 0));
  polyline->addVertexAt(1, AcGePoint2d(10, 0));
  auto* line = new AcDbLine(AcGePoint3d(5, -5, 3), AcGePoint3d(5, 5, 3));
  const auto owner = ownerOf(entities(polyline, line));
  // Without a drawing there would be no markers to decode in the calls below.
  draw(*owner);
  // Markers: 1 the polyline's segment, 2 the line.
  AcGePoint3dArray points;
  // The owner is passed as its own counterpart, and the two markers choose which of its parts
  // meet. The result depends on their order: the part of the first marker decides whether the
  // projection is used.
  ASSERT_EQ(owner->intersectWith(owner.get(), AcDb::kOnBothOperands, points, 1, 2), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  // Seen along z, the line at x = 5 crosses the segment on the x axis at (5, 0). The z of the
  // result is left unchecked.
  EXPECT_NEAR(points[0].x, 5.0, 1e-9);
  EXPECT_NEAR(points[0].y, 0.0, 1e-9);

  // The line first: no projection, no point.
  points.setLogicalLength(0);
  owner->intersectWith(owner.get(), AcDb::kOnBothOperands, points, 2, 1);
  EXPECT_TRUE(points.isEmpty());
  // Without markers nothing is intersected.
  owner->intersectWith(owner.get(), AcDb::kOnBothOperands, points, 0, 1);
  EXPECT_TRUE(points.isEmpty());
}

TEST_F(OwnerBehaviour, IntersectionWithAnotherEntityGoesThroughTheMarkedPart) {
  const auto owner = ownerOf(entities(lineFrom(0, 0, 10, 0), familyLine(0, 5, 10, 5)));
  draw(*owner);
  // This line crosses both parts, at (3, 0) and (3, 5). Only the second point may come back, since
  // marker 2 names the part at y = 5.
  const AcDbLine crossing(AcGePoint3d(3, -1, 0), AcGePoint3d(3, 9, 0));
  const struct {
    Adesk::GsMarker marker;
    AcGePoint3d expected;
  } cases[] = {{2, {3, 5, 0}}};
  for (const auto& c : cases) {
    AcGePoint3dArray points;
    owner->intersectWith(&crossing, AcDb::kOnBothOperands, points, c.marker, 0);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].distanceTo(c.expected), 0.0, 1e-9);
  }
}

TEST_F(OwnerBehaviour, TraitSettersReachThePartsWithDoSubents) {
  const AcDbObjectId dashed = addLinetype(L"DASHED");
  const AcDbObjectId layer = addLayer(L"Parts");
  auto* first = familyLine(0, 0, 1, 0);
  auto* second = lineFrom(0, 1, 1, 1);
  const auto owner = ownerOf(entities(first, second));
  ASSERT_EQ(owner->setColor(AcCmEntityColor(Adesk::UInt16{3})), Acad::eOk);
  // Called without doSubents, this setter and the scale below still reach the parts, as the loop
  // checks.
  ASSERT_EQ(owner->setLinetype(L"DASHED"), Acad::eOk);
  ASSERT_EQ(owner->setLinetypeScale(2.5), Acad::eOk);
  ASSERT_EQ(owner->setLayerWithParts(layer, true), Acad::eOk);
  // Owner and parts must agree on all four traits, whichever class the part has.
  for (const AcDbEntity* entity : {static_cast<const AcDbEntity*>(owner.get()), static_cast<const AcDbEntity*>(first),
                                   static_cast<const AcDbEntity*>(second)}) {
    EXPECT_EQ(entity->colorIndex(), 3);
    EXPECT_EQ(entity->linetypeId(), dashed);
    EXPECT_DOUBLE_EQ(entity->linetypeScale(), 2.5);
    EXPECT_EQ(entity->layerId(), layer);
  }
  // The owner changes to 5 while the parts keep the 3 set above, so the two can differ afterwards.
  ASSERT_EQ(owner->setColorIndex(5, /*doSubents=*/false), Acad::eOk);
  ASSERT_EQ(owner->setVisibility(AcDb::kInvisible), Acad::eOk);
  EXPECT_EQ(owner->colorIndex(), 5);
  EXPECT_EQ(first->colorIndex(), 3) << "without doSubents the parts keep theirs";
  EXPECT_EQ(first->visibility(), AcDb::kVisible) << "visibility is the owner's alone";
}

TEST_F(OwnerBehaviour, ListingNamesThePartsClasses) {
  const auto owner = ownerOf(entities(familyLine(0, 0, 1, 0), lineFrom(0, 1, 1, 1)));
  // Clears what was printed before, so that the search sees only this listing.
  cadhost::ed::clearPrintedText();
  owner->list();
  const std::wstring printed = cadhost::ed::printedText();
  // The count comes first, then one class name per part in list order, each under the name of its
  // actual class.
  EXPECT_NE(printed.find(L"\n\t\tNumber of entities 2\n\n\t\tMoShLine\n\n\t\tAcDbLine\n\n"), std::wstring::npos)
      << std::string(printed.begin(), printed.end());

  const MoRcOwner empty;
  cadhost::ed::clearPrintedText();
  empty.list();
  const std::wstring emptyList = cadhost::ed::printedText();
  EXPECT_NE(emptyList.find(L"\n\t\tNumber of entities 0\n\n"), std::wstring::npos);
  // With no parts the text ends after the count, without any class name.
  EXPECT_EQ(emptyList.find(L"\n\t\tMoSh"), std::wstring::npos);
}

TEST_F(OwnerBehaviour, AnEmptyOwnerMeasuresTheOriginAndExplodesToNothing) {
  const MoRcOwner empty;
  AcDbExtents extents;
  // An owner without parts still answers eOk with a single point at the origin, so the status does
  // not tell a caller that there was nothing to measure.
  ASSERT_EQ(empty.getGeomExtents(extents), Acad::eOk);
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d(0, 0, 0));
  AcDbVoidPtrArray exploded;
  ASSERT_EQ(empty.explode(exploded), Acad::eOk);
  EXPECT_TRUE(exploded.isEmpty());
}

TEST_F(OwnerBehaviour, ExtentsTransformAndExplodeGoThroughTheParts) {
  auto* line = lineFrom(0, 0, 10, 0);
  line->setVisibility(AcDb::kInvisible);
  const auto owner = ownerOf(entities(line, familyLine(0, 5, 2, 5)));
  AcDbExtents extents;
  ASSERT_EQ(owner->getGeomExtents(extents), Acad::eOk);
  EXPECT_EQ(extents.minPoint(), AcGePoint3d(0, 0, 0));
  // The x of 10 comes from the invisible line and the y of 5 from the other, so hidden parts count
  // in the extents.
  EXPECT_EQ(extents.maxPoint(), AcGePoint3d(10, 5, 0));

  ASSERT_EQ(owner->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 1, 0))), Acad::eOk);
  // The part itself has moved; the transform is not kept beside it in the owner.
  EXPECT_EQ(line->startPoint(), AcGePoint3d(1, 1, 0));

  AcDbVoidPtrArray exploded;
  ASSERT_EQ(owner->explode(exploded), Acad::eOk);
  ASSERT_EQ(exploded.length(), 2);
  // The array holds bare pointers to new entities that the caller must delete, so each is taken
  // over at once.
  const std::unique_ptr<AcDbEntity> first(static_cast<AcDbEntity*>(exploded[0]));
  const std::unique_ptr<AcDbEntity> second(static_cast<AcDbEntity*>(exploded[1]));
  EXPECT_EQ(first->isA(), AcDbLine::desc());
  EXPECT_EQ(first->visibility(), AcDb::kVisible) << "copies are made visible";
  // The copy carries the earlier transform: (10, 0) moved by (1, 1) is (11, 1).
  EXPECT_EQ(static_cast<AcDbLine*>(first.get())->endPoint(), AcGePoint3d(11, 1, 0));
  EXPECT_EQ(second->isA(), MoShLine::desc());
}

TEST_F(OwnerBehaviour, SubentityPathsAndTheCopyOfAPathsEntity) {
  auto* owner = new MoRcOwner();
  const AcDbObjectId ownerId = appendToModelSpace(owner);
  const AcDbObjectId lineId = appendToModelSpace(lineFrom(0, 0, 4, 0));
  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(opened, ownerId, AcDb::kForRead), Acad::eOk);
  int count = 0;
  AcDbFullSubentPath* paths = nullptr;
  // The owner offers no subentity paths of its own. It refuses the request and reports a count of
  // 0.
  EXPECT_EQ(opened->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count, paths),
            Acad::eNotApplicable);
  EXPECT_EQ(count, 0);
  // The copy is made from the entity the path names, here a line in model space that is no part of
  // this owner.
  const std::unique_ptr<AcDbEntity> copy(opened->subentPtr(AcDbFullSubentPath(lineId, AcDb::kEdgeSubentType, 1)));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->isA(), AcDbLine::desc());
  // A null id shows that the copy is in no database, so the test may delete it through the
  // pointer.
  EXPECT_TRUE(copy->objectId().isNull());
  EXPECT_EQ(static_cast<AcDbLine*>(copy.get())->endPoint(), AcGePoint3d(4, 0, 0));
  // A path with a null id gives no entity, so callers have to test the result.
  EXPECT_EQ(opened->subentPtr(AcDbFullSubentPath(AcDbObjectId(), AcDb::kEdgeSubentType, 1)), nullptr);
  // Opened through a bare pointer, so nothing else in the test closes it.
  opened->close();
}

}  // namespace
