// The orientation pair (normalizeOrientation into the shape's own frame, applyCoordSystem back
// out), the end directions of a reshaped shape, the variant segment queries and the name parts.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "support/ConcreteDrawing.h"

namespace {

// Lifts the ends, the variable flag and the variant list to public access, so that a test can put
// a shape directly into the state it needs instead of going through the setters.
class ShapeDefinition : public MoRcBarDefinition {
 public:
  using MoRcBarDefinition::MoRcBarDefinition;
  using MoRcBarDefinition::ends_;
  using MoRcBarDefinition::variable_;
  using MoRcBarDefinition::variants_;
};

// Builds a definition that belongs to no drawing, which applyCoordSystem needs to do its work.
// Both ends are passed as null, and the tests below count on such an end having type 0 until they
// set another. The first direction is X and the second Z, the values the round trip must restore.
std::unique_ptr<ShapeDefinition> Shape(std::initializer_list<AcGePoint3d> points,
                                       const AcGePoint3d& referencePoint = AcGePoint3d(0, 1, 0),
                                       const wchar_t* name = L"L;1") {
  MoRcBarVertexArray vertices;
  for (const AcGePoint3d& p : points) {
    vertices.append(new MoRcBarVertex(p, AcGeVector3d::kIdentity, 0.0, false, false, 0.0, 0.0));
  }
  return std::make_unique<ShapeDefinition>(&vertices, AcGeMatrix3d::kIdentity, referencePoint, AcGeVector3d(1, 0, 0),
                                           AcGeVector3d(0, 0, 1), nullptr, nullptr, 0.0, 0.0, 10.0, L"10 505,S220",
                                           0.001, 5.0, 5.0, L"1", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, name,
                                           4.0, 7.0);
}

// Returns the point by value, so a point read before a call keeps its old coordinates for the
// comparison afterwards.
AcGePoint3d PointOf(const MoRcBarDefinition& d, int i) { return d.vertices()->at(i)->point; }

class Orientation : public concrete_test::ConcreteDrawing {};

TEST_F(Orientation, NormalisingPutsTheShapeIntoXYAndApplyingTakesItBack) {
  // The shift takes the points to (0,0,0), (3,0,4) and (3,2,4). The first leg is hypot(3, 4) = 5
  // long, hence vertex 1 at (5,0,0) once turned. The second leg is perpendicular to it, so only
  // its side and its plane are checked.
  const AcGePoint3d given[] = {{5, 5, 5}, {8, 5, 9}, {8, 7, 9}};
  auto shape = Shape({given[0], given[1], given[2]});
  AcGeVector3d shift;
  shape->normalizeOrientation(&shift);
  EXPECT_TRUE(shift.isEqualTo(AcGeVector3d(-5, -5, -5)));
  EXPECT_TRUE(PointOf(*shape, 0).isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(PointOf(*shape, 1).isEqualTo(AcGePoint3d(5, 0, 0))) << "vertex 1 on +X";
  EXPECT_NEAR(PointOf(*shape, 2).z, 0.0, 1e-9) << "the shape lies in XY";
  EXPECT_GT(PointOf(*shape, 2).y, 0.0);
  EXPECT_FALSE(shape->coordSystem().isEqualTo(AcGeMatrix3d::kIdentity)) << "the turn is kept";

  EXPECT_EQ(shape->applyCoordSystem(nullptr), Acad::eOk);
  // Only the turn is undone. The move to the origin stays, so each point is compared with its
  // given place plus the shift; a caller who wants the old position has to keep the shift that
  // normalizeOrientation hands out.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(PointOf(*shape, i).isEqualTo(given[i] + shift)) << i;
  EXPECT_TRUE(shape->firstDirection().isEqualTo(AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(shape->secondDirection().isEqualTo(AcGeVector3d(0, 0, 1)));
  EXPECT_TRUE(shape->coordSystem().isEqualTo(AcGeMatrix3d::kIdentity));
}

TEST_F(Orientation, ShortShapesAreMovedAndTheirEndsKeptInTheFrame) {
  // One vertex gives no direction to turn towards, so the shape is only moved and its coordinate
  // system stays the identity.
  auto single = Shape({{3, 4, 5}});
  AcGeVector3d shift;
  single->normalizeOrientation(&shift);
  EXPECT_TRUE(PointOf(*single, 0).isEqualTo(AcGePoint3d::kOrigin));
  EXPECT_TRUE(shift.isEqualTo(AcGeVector3d(-3, -4, -5)));
  EXPECT_TRUE(single->coordSystem().isEqualTo(AcGeMatrix3d::kIdentity)) << "nothing else changes";
  EXPECT_TRUE(single->firstDirection().isEqualTo(AcGeVector3d(1, 0, 0)));

  // Two vertices along Y, the plane fixed by the reference point; plain ends (type 0) still
  // get (0, ±1, 0).
  auto pair = Shape({{0, 0, 0}, {0, 4, 0}}, AcGePoint3d(-1, 0, 0));
  // Neither start value is already (0, ±1, 0), so the directions asserted below can only come from
  // the normalising call.
  pair->ends_[0].direction = AcGeVector3d(0.3, -2, 0);
  pair->ends_[1].direction = AcGeVector3d(1, 0, 0);
  pair->normalizeOrientation(nullptr);
  EXPECT_TRUE(PointOf(*pair, 1).isEqualTo(AcGePoint3d(4, 0, 0)));
  // Two vertices leave the rotation about their own line open. The reference point settles it, and
  // must itself end up in the XY plane.
  EXPECT_NEAR(pair->referencePoint().z, 0.0, 1e-9);
  EXPECT_TRUE(pair->end(0).direction.isEqualTo(AcGeVector3d(0, -1, 0)));
  EXPECT_TRUE(pair->end(1).direction.isEqualTo(AcGeVector3d(0, 1, 0)));

  // Collinear points span no plane: vertex 1 still lands on +X.
  auto line = Shape({{0, 0, 0}, {0, 0, 2}, {0, 0, 5}});
  // The distances from the first vertex survive the turn: 2 and 5 along Z become 2 and 5 along X.
  line->normalizeOrientation(nullptr);
  EXPECT_TRUE(PointOf(*line, 1).isEqualTo(AcGePoint3d(2, 0, 0)));
  EXPECT_TRUE(PointOf(*line, 2).isEqualTo(AcGePoint3d(5, 0, 0)));
}

TEST_F(Orientation, ADefinitionInTheDrawingIsNotTransformedBack) {
  const AcDbObjectId id = addDefinition(1);
  MoRcBarDefinition* definition = nullptr;
  // Opened for write, so the points could be changed; the refusal is about the definition living
  // in a drawing, and the unchanged vertex shows that nothing was moved before it.
  ASSERT_EQ(acdbOpenObject(definition, id, AcDb::kForWrite), Acad::eOk);
  const AcGePoint3d before = PointOf(*definition, 1);
  EXPECT_EQ(definition->applyCoordSystem(nullptr), status::kRefusedOrUnavailable);
  EXPECT_TRUE(PointOf(*definition, 1).isEqualTo(before));
  definition->close();
}

TEST_F(Orientation, EndDirectionsTurnWhereTheEndPlaneIsTurnedOver) {
  // From the first leg along +X the original bends towards +Y and the mirrored shape towards -Y,
  // so their plane normals are opposite. The third shape has other lengths but bends the same way,
  // which must not count as turned over.
  auto original = Shape({{0, 0, 0}, {5, 0, 0}, {5, 3, 0}});
  auto mirrored = Shape({{0, 0, 0}, {5, 0, 0}, {5, -3, 0}});
  auto same = Shape({{0, 0, 0}, {6, 0, 0}, {6, 2, 0}});
  for (auto* d : {original.get(), mirrored.get(), same.get()}) {
    d->ends_[0].type = 1;
    d->ends_[0].direction = AcGeVector3d(0, 1, 0);
    d->ends_[1].direction = AcGeVector3d(0, 1, 0);  // type 0: never turned
  }
  EXPECT_TRUE(original->isEndPlaneFlipped(mirrored.get(), 0, 1));
  EXPECT_FALSE(original->isEndPlaneFlipped(same.get(), 0, 1));
  EXPECT_FALSE(original->isEndPlaneFlipped(Shape({{0, 0, 0}, {1, 0, 0}}).get(), 0, 1)) << "other vertex count";
  // The call compares against the original but changes its argument: the reshaped definition gets
  // its end directions corrected, and the original is only read.
  original->flipEndDirections(mirrored.get());
  original->flipEndDirections(same.get());
  EXPECT_TRUE(mirrored->end(0).direction.isEqualTo(AcGeVector3d(0, -1, 0)));
  EXPECT_TRUE(mirrored->end(1).direction.isEqualTo(AcGeVector3d(0, 1, 0)));
  EXPECT_TRUE(same->end(0).direction.isEqualTo(AcGeVector3d(0, 1, 0)));
}

TEST_F(Orientation, VariantsThatMoveTheLastVertexVaryOnlyTheLastSegment) {
  auto shape = Shape({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {200, 50, 0}});
  AcArray<Adesk::Int32> groups;
  EXPECT_EQ(shape->getVariantSegmentTable(groups), Acad::eOk);
  EXPECT_EQ(groups.length(), 3);
  // Four vertices give three segments, and the table holds one entry for each of them even when
  // there are no variants.
  for (int i = 0; i < groups.length(); ++i) EXPECT_EQ(groups[i], 0) << "a plain definition: all constant";

  // Both the flag and the list are set here, before the segment queries are repeated on what was a
  // plain definition.
  shape->variable_ = 1;
  shape->variants_ = std::make_unique<BarVariantList>();
  for (const double dx : {0.0, 100.0, 200.0}) {
    auto variant = std::make_unique<BarVariant>(shape->vertices());
    // Only vertex 3 differs between the variants, by 0, 100 and 200 along X. It bounds segment 2
    // alone, so segments 0 and 1 stay constant and keep group 0, while segment 2 gets group 1.
    variant->vectors[3] = AcGeVector3d(dx, 0, 0);
    shape->variants_->push_back(std::move(variant));
  }
  EXPECT_FALSE(shape->segmentMovesInVariants(0));
  EXPECT_FALSE(shape->segmentMovesInVariants(1));
  EXPECT_TRUE(shape->segmentMovesInVariants(2));
  EXPECT_EQ(shape->getVariantSegmentTable(groups), Acad::eOk);
  ASSERT_EQ(groups.length(), 3);
  EXPECT_EQ(groups[0], 0);
  EXPECT_EQ(groups[1], 0);
  EXPECT_EQ(groups[2], 1);
}

TEST_F(Orientation, TheNameSplitsAtItsFirstSemicolon) {
  const struct {
    const wchar_t* name;
    const wchar_t* first;
    const wchar_t* second;
  } cases[] = {{L"A;B;C", L"A", L"B;C"}, {L"ABC", L"ABC", L"ABC"}, {L";x", L"", L"x"}};
  // Later semicolons stay in the second part. Without a semicolon both parts are the whole name,
  // so equal parts do not prove that a separator was there; a leading semicolon gives an empty
  // first part.
  for (const auto& c : cases) {
    auto shape = Shape({{0, 0, 0}, {1, 0, 0}}, AcGePoint3d(0, 1, 0), c.name);
    EXPECT_EQ(std::wstring(shape->nameFirstPart()), c.first);
    EXPECT_EQ(std::wstring(shape->nameSecondPart()), c.second);
  }
}

}  // namespace
