// What placed bars, cuts and lists read of a bar definition's shape: the list text, copies of
// the vertex list, the points of the shape or of one variant, the points of one segment, and
// the length of a shape that is a single arc.
#include <cmath>
#include <cwchar>
#include <numbers>
#include <string>

#include "BarPropsFixture.h"

namespace {

using barprops_test::BarPropsTest;
using barprops_test::BarThrough;
using barprops_test::PlainVertex;
using barprops_test::StraightBar;

// A leg of 1 m, a half circle of radius 0.5 starting at vertex 1, and a leg back.
MoRcBarVertexArray LegArcLeg() {
  MoRcBarVertexArray vertices;
  vertices.append(PlainVertex(AcGePoint3d(0, 0, 0)));
  vertices.append(PlainVertex(AcGePoint3d(1, 0, 0), /*arcStart=*/true));
  vertices.append(PlainVertex(AcGePoint3d(1.5, 0.5, 0)));
  vertices.append(PlainVertex(AcGePoint3d(1, 1, 0)));
  vertices.append(PlainVertex(AcGePoint3d(0, 1, 0)));
  return vertices;
}

TEST_F(BarPropsTest, ListPrintsItemTypeNameDiameterAndLength) {
  const std::wstring margin(14, L' ');
  auto definition = StraightBar(11.5, L"12");
  ASSERT_EQ(definition->refreshGeometry(Adesk::kTrue, Adesk::kFalse), Acad::eOk);
  definition->list();
  EXPECT_EQ(cadhost::ed::printedText(), L"\n" + margin + L" Item : 12     Type : Slant Bar     Name : L;1\n" + margin +
                                            L" Diameter : 0.0120     Length : 11.5000\n" + margin +
                                            L" In millimetres : diameter 12     length 11500\n");

  // A variable definition marks its key and type; its length is the mean of its bars.
  cadhost::ed::clearPrintedText();
  definition->markVariable();
  wchar_t mean[32];
  std::swprintf(mean, 32, L"%.4f", definition->length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0));
  definition->list();
  EXPECT_EQ(cadhost::ed::printedText(), L"\n" + margin +
                                            L" Item : 12.X     Type : Slant Bar - Variable Length     Name : L;1\n" +
                                            margin + L" Diameter : 0.0120     Length : " + mean + L"\n" + margin +
                                            L" In millimetres : diameter 12     length -1000\n");
}

TEST_F(BarPropsTest, ShapeCopyAppendsNewVerticesWithoutTheirRings) {
  auto definition = BarThrough(LegArcLeg(), L"1");
  definition->vertices()->at(2)->angleValue = 0.25;
  definition->vertices()->at(3)->lengthValue = 0.5;
  definition->vertices()->at(3)->secondFlag = Adesk::kTrue;
  ASSERT_EQ(definition->refreshGeometry(Adesk::kFalse, Adesk::kFalse), Acad::eOk);
  ASSERT_NE(definition->vertices()->at(0)->points, nullptr) << "the definition has its tube rings";

  MoRcBarVertexArray copies;
  copies.append(PlainVertex(AcGePoint3d(9, 9, 9)));  // the caller's own stays first
  AcGeVector3d first, second;
  double firstValue = -1.0, secondValue = -1.0;
  int shapeCode = 99;
  definition->getShapeCopy(copies, &first, &second, &firstValue, &secondValue, &shapeCode);

  const MoRcBarVertexArray& own = *definition->vertices();
  ASSERT_EQ(copies.length(), 1 + own.length());
  EXPECT_EQ(copies.at(0)->point, AcGePoint3d(9, 9, 9));
  for (int i = 0; i < own.length(); ++i) {
    SCOPED_TRACE(i);
    const MoRcBarVertex& copy = *copies.at(i + 1);
    const MoRcBarVertex& original = *own.at(i);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.point, original.point);
    EXPECT_EQ(copy.secondPoint, original.secondPoint);
    EXPECT_EQ(copy.arcStart, original.arcStart);
    EXPECT_EQ(copy.secondFlag, original.secondFlag);
    EXPECT_EQ(copy.halfBend, original.halfBend);
    EXPECT_EQ(copy.angleValue, original.angleValue);
    EXPECT_EQ(copy.direction, original.direction);
    EXPECT_EQ(copy.lengthValue, original.lengthValue);
    EXPECT_EQ(copy.points, nullptr);
    EXPECT_TRUE(copy.workVector1.isZeroLength());
  }
  EXPECT_EQ(first, AcGeVector3d::kXAxis);
  EXPECT_EQ(second, -AcGeVector3d::kXAxis);
  EXPECT_EQ(firstValue, 0.0);
  EXPECT_EQ(secondValue, 0.0);
  EXPECT_EQ(shapeCode, definition->shapeCode());

  // The direct form hands out the definition's own list; every out-parameter may be null.
  MoRcBarVertexArray* shared = nullptr;
  definition->getGeometry(&shared, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(shared, definition->vertices());
  MoRcBarVertexArray more;
  definition->getGeometryCopy(more, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(more.length(), own.length());
}

TEST_F(BarPropsTest, SegmentPointsFollowTheArcs) {
  auto definition = BarThrough(LegArcLeg(), L"1");
  ASSERT_EQ(definition->refreshGeometry(Adesk::kFalse, Adesk::kFalse), Acad::eOk);
  const MoRcBarVertexArray& vertices = *definition->vertices();

  const struct {
    int segment;
    Acad::ErrorStatus status;
    std::vector<int> vertices;  // whose second points the segment has
  } cases[] = {
      {0, Acad::eOk, {0, 1}},        {1, Acad::eOk, {1, 2, 3}},      {2, Acad::eOk, {3, 4}},
      {3, status::kRefusedOrUnavailable, {}}, {-1, status::kRefusedOrUnavailable, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.segment);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(7, 7, 7));  // emptied first
    EXPECT_EQ(definition->getSegmentPoints(c.segment, points), c.status);
    ASSERT_EQ(points.length(), static_cast<int>(c.vertices.size()));
    for (int k = 0; k < points.length(); ++k) EXPECT_EQ(points.at(k), vertices.at(c.vertices[k])->secondPoint);
  }
}

TEST_F(BarPropsTest, PointsOfAPlainShapeOrOfOneVariant) {
  auto definition = StraightBar(1.0, L"1");
  ASSERT_EQ(definition->refreshGeometry(Adesk::kFalse, Adesk::kFalse), Acad::eOk);
  AcGePoint3dArray points;
  points.append(AcGePoint3d(7, 7, 7));
  ASSERT_TRUE(definition->getPoints(points, /*variantIndex=*/-1, /*secondPoints=*/Adesk::kFalse));
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(points.at(1), AcGePoint3d(1, 0, 0));
  ASSERT_TRUE(definition->getPoints(points, -1, /*secondPoints=*/Adesk::kTrue));
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(points.at(1), definition->vertices()->at(1)->secondPoint);

  // Variant i moves the last vertex by i * 0.25 m.
  definition->giveVariants(3, /*step=*/0.25);
  ASSERT_TRUE(definition->getPoints(points, 2, Adesk::kFalse));
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(points.at(0), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(points.at(1), AcGePoint3d(1.5, 0, 0));
  EXPECT_EQ(definition->vertices()->at(1)->point, AcGePoint3d(1, 0, 0)) << "the base shape stays";

  // A variant that is missing or shorter than the vertex list gives nothing.
  (*definition->variants_)[1]->vectors.setLogicalLength(1);
  for (const int variant : {-1, 1, 3}) {
    SCOPED_TRACE(variant);
    EXPECT_FALSE(definition->getPoints(points, variant, Adesk::kFalse));
    EXPECT_EQ(points.length(), 0);
  }
}

TEST_F(BarPropsTest, AShapeOfOneArcIsOneSegmentMeasuredAlongTheArc) {
  MoRcBarVertexArray vertices;
  vertices.append(PlainVertex(AcGePoint3d(0, 0, 0), /*arcStart=*/true));
  vertices.append(PlainVertex(AcGePoint3d(0.5, 0.5, 0)));
  vertices.append(PlainVertex(AcGePoint3d(1, 0, 0)));
  const BarEnd hook(AcGeVector3d::kYAxis, /*type=*/1, /*bendFactor=*/4.0, /*angle=*/0.0, /*length=*/0.1,
                    /*lengthInDiameters=*/-1.0);
  auto definition = BarThrough(vertices, L"1", L"B500", hook);
  EXPECT_EQ(definition->segmentCount(), 1);
  const double arc = std::numbers::pi * 0.5;
  EXPECT_NEAR(definition->length(Adesk::kFalse, /*withEnds=*/Adesk::kFalse, Adesk::kFalse, 0), arc, 1e-9);
  EXPECT_NEAR(definition->length(Adesk::kFalse, /*withEnds=*/Adesk::kTrue, Adesk::kFalse, 0), arc + 0.2, 1e-9);
}

}  // namespace
