// Folding a variable row whose bars all use one variant into a row of fixed shape: what is
// refused, the bar vectors folded into the path before the definition is looked at, and the
// definition reshaped to the common variant with every row of it switched.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RowStraightFixture.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/BarVariant.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"

namespace rowstraight_test {
namespace variant_folding_test {

// The tests build rows on one straight path of length 1000 along X, call fixSingleVariant with a
// null id and compare the rows' state before and after. The fixture supplies the variable
// definition, and pointsOf reads the shape of one variant, so that the last test can compare it
// with what the folded definition gives. The first two tests work on rows straight from newRow.
// The last one works on rows held by id, and opens each object in its own scope so that it is
// closed again before the next step opens what it needs.
const std::vector<AcGePoint3d> kStraightPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};

class VariantFolding : public RowStraight {
 protected:
  // Definition 1 made variable with four variants: variant i moves the bar's end by i * 100.
  AcDbObjectId addVariableDefinition() {
    // The variants start from the definition's own vertices and differ in the last vector alone.
    // Variant 0 gets a zero vector there, variant 2 gets (200, 0, 0).
    const AcDbObjectId definition = addDefinition(1);
    withDefinition(definition, [](MoRcBarDefinition& opened) {
      BarVariantList variants;
      for (int i = 0; i < 4; ++i) {
        auto variant = std::make_unique<BarVariant>(opened.vertices());
        variant->vectors.last() = AcGeVector3d(i * 100.0, 0.0, 0.0);
        variants.push_back(std::move(variant));
      }
      opened.setVariants(&variants);
      opened.setVariable();
    });
    return definition;
  }
  static std::vector<AcGePoint3d> pointsOf(AcDbObjectId definition, int variant) {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    // A function that returns a value cannot use ASSERT, so a failed open is recorded here and an
    // empty list returned; the caller has to check for empty before it takes the points as the
    // expected shape.
    EXPECT_TRUE(opened);
    AcGePoint3dArray points;
    if (opened) opened->getPoints(points, variant, Adesk::kTrue);
    return std::vector<AcGePoint3d>(points.begin(), points.end());
  }
};

TEST_F(VariantFolding, RowsWithoutOneCommonVariantAreRefused) {
  const AcDbObjectId definition = addVariableDefinition();
  struct Case {
    const char* name;
    std::vector<Adesk::Int32> variants;
    Adesk::UInt8 kind;
  };
  // Each case fails on one condition: mixed variants, no variants, or the kind. The radial row
  // does have the common variant 2, so it is refused for its kind.
  const Case cases[] = {
      {"variants 2, 2, 3", {2, 2, 3}, Row::kAlongPath},
      {"no variants", {}, Row::kAlongPath},
      {"radial", {2, 2, 2}, Row::kRadial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, kStraightPath, {2.0, 100.0});
    setPositions(*row, c.variants);
    row->setReferencePoint(AcGePoint3d(), c.kind);
    // The vector lets the checks below tell a refusal before the folding of bar vectors from one
    // after it: here the vectors and the path must both survive.
    row->appendBarVector(AcGeVector3d(10, 0, 0));
    EXPECT_EQ(row->fixSingleVariant(AcDbObjectId::kNull), status::kRefusedOrUnavailable);
    EXPECT_EQ(positionsOf(*row), c.variants);
    EXPECT_EQ(pathOf(*row), kStraightPath);
    ASSERT_NE(row->barVectors(), nullptr);
    EXPECT_EQ(row->placementKind(), c.kind);
  }
  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
  EXPECT_TRUE(opened->isVariable()) << "the definition is not touched";
}

// The status is the same as for a refused row, yet the row has changed. A caller cannot conclude
// from kRefusedOrUnavailable that the row is as it was.
TEST_F(VariantFolding, BarVectorsAreFoldedEvenWhenTheDefinitionIsNotVariable) {
  const AcDbObjectId definition = addDefinition(1);
  {
    SCOPED_TRACE("equal vectors move the path");
    auto row = newRow(definition, kStraightPath, {2.0, 100.0});
    setPositions(*row, {2, 2, 2});
    // Two intervals make three bars, so each bar has its vector. As all three are (10, 20, 0), the
    // path takes the shift, from (0, 0, 0) to (10, 20, 0) at its start, and the vectors are
    // dropped.
    for (int i = 0; i < 3; ++i) row->appendBarVector(AcGeVector3d(10, 20, 0));
    EXPECT_EQ(row->fixSingleVariant(AcDbObjectId::kNull), status::kRefusedOrUnavailable);
    EXPECT_EQ(row->barVectors(), nullptr);
    EXPECT_EQ(pathOf(*row), (std::vector<AcGePoint3d>{AcGePoint3d(10, 20, 0), AcGePoint3d(1010, 20, 0)}));
    EXPECT_EQ(row->placementKind(), Row::kAlongPath);
    EXPECT_EQ(positionsOf(*row), (std::vector<Adesk::Int32>{2, 2, 2}));
  }
  {
    SCOPED_TRACE("different vectors keep the bars straight");
    auto row = newRow(definition, kStraightPath, {2.0, 100.0});
    setPositions(*row, {2, 2, 2});
    row->appendBarVector(AcGeVector3d(10, 20, 0));
    row->appendBarVector(AcGeVector3d(10, 20, 0));
    // A difference of 1 in Y on one bar is enough: no single shift of the path can stand for all
    // three vectors.
    row->appendBarVector(AcGeVector3d(10, 21, 0));
    EXPECT_EQ(row->fixSingleVariant(AcDbObjectId::kNull), status::kRefusedOrUnavailable);
    ASSERT_NE(row->barVectors(), nullptr);
    EXPECT_EQ(row->barVectors()->length(), 3);
    EXPECT_EQ(pathOf(*row), kStraightPath);
    EXPECT_EQ(row->placementKind(), Row::kStraight);
  }
}

TEST_F(VariantFolding, OneCommonVariantBecomesTheDefinitionsShapeForEveryRow) {
  const AcDbObjectId definition = addVariableDefinition();
  // Read before the fold, while the definition still has its variants to compare with.
  const std::vector<AcGePoint3d> variantPoints = pointsOf(definition, 2);
  ASSERT_FALSE(variantPoints.empty());
  // Were variants 0 and 2 alike, the comparison at the end would pass even if the wrong variant
  // had been folded.
  ASSERT_NE(variantPoints, pointsOf(definition, 0)) << "the variants differ";
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  const AcDbObjectId first = addBarRow(definition, cut, 3, {2, 2, 2});
  const AcDbObjectId second = addBarRow(definition, cut, 2, {2, 2});

  // Declared outside the block so that it can be checked once the row is closed.
  Acad::ErrorStatus status = Acad::eOk;
  {
    OpenedObject<Row> row(first, AcDb::kForWrite);
    ASSERT_TRUE(row);
    AcGePoint3dArray path;
    for (const AcGePoint3d& point : kStraightPath) path.append(point);
    ASSERT_EQ(row->setPathFromPoints(path, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), Acad::eOk);
    status = row->fixSingleVariant(AcDbObjectId::kNull);
    EXPECT_TRUE(row->isWriteEnabled()) << "open for write again";
  }
  EXPECT_TRUE(status == Acad::eOk || status == static_cast<Acad::ErrorStatus>(26)) << status;

  AcDbObjectId folded;
  {
    OpenedObject<Row> row(first, AcDb::kForRead);
    ASSERT_TRUE(row);
    // The id is taken from the row and not assumed to be the old one, so the checks below hold
    // whichever definition the row refers to after the fold.
    folded = row->definitionId();
    EXPECT_TRUE(positionsOf(*row).empty());
  }
  {
    OpenedObject<Row> row(second, AcDb::kForRead);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->definitionId(), folded) << "every row of the definition is switched";
    EXPECT_TRUE(positionsOf(*row).empty());
  }
  OpenedObject<MoRcBarDefinition> opened(folded, AcDb::kForRead);
  ASSERT_TRUE(opened);
  EXPECT_FALSE(opened->isVariable());
  AcGePoint3dArray points;
  // The definition is no longer variable, so its own points are asked for with -1 in place of a
  // variant index.
  opened->getPoints(points, -1, Adesk::kTrue);
  ASSERT_EQ(points.length(), static_cast<int>(variantPoints.size()));
  // The shape of variant 2 (its end at 1200 rather than 1000), up to the definition's rounding of
  // its drawn length.
  for (int i = 0; i < points.length(); ++i) {
    EXPECT_TRUE(points[i].isEqualTo(variantPoints[static_cast<std::size_t>(i)], AcGeTol(0.01, 0.01))) << i;
  }
}

}  // namespace variant_folding_test
}  // namespace rowstraight_test
