// The variants of a bar row: the shape of one bar, the variant list rebuilt after the definition
// merged its variants, and the variants the definition makes for each bar.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "concrete/bar/BarVariant.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowoverlap_test {
namespace variants_test {

using Row = MoRcBarRowReference;

const std::vector<AcGePoint3d> kStraightPath = {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)};

// A straight definition that records what the row asks of it: the variant and point choice of
// getPoints, and each bar it is to make a variant for (answering 10, 11, 12, ... in turn).
class RecordingDefinition : public concrete_test::TestBarDefinition {
 public:
  using TestBarDefinition::TestBarDefinition;

  struct VariantCall {
    Adesk::Int32 variantIn;
    AcGeMatrix3d placement;
    bool rotated;
    AcGeMatrix3d rotation;
  };
  static inline std::vector<std::pair<int, bool>> pointCalls;
  static inline std::vector<VariantCall> variantCalls;

  static void forget() {
    pointCalls.clear();
    variantCalls.clear();
  }

  Adesk::Boolean getPoints(AcGePoint3dArray& out, int variantIndex, Adesk::Boolean secondPoints) const override {
    pointCalls.emplace_back(variantIndex, secondPoints != 0);
    return TestBarDefinition::getPoints(out, variantIndex, secondPoints);
  }
  void makeVariantsFromEntities(AcDbVoidPtrArray, AcArray<Adesk::Int32>, const AcGeMatrix3d& placement,
                                Adesk::Int32& variantIndex, const AcGeMatrix3d* rotation) override {
    variantCalls.push_back({variantIndex, placement, rotation != nullptr,
                            rotation != nullptr ? *rotation : AcGeMatrix3d::kIdentity});
    variantIndex = 10 + static_cast<Adesk::Int32>(variantCalls.size()) - 1;
  }
};

class RowVariants : public rowmodel_test::RowModel {
 protected:
  void SetUp() override {
    RowModel::SetUp();
    RecordingDefinition::forget();
  }

  AcDbObjectId addRecordingDefinition(int number) {
    auto shape = concrete_test::NewBarDefinition({AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)});
    const std::wstring key = std::to_wstring(number);
    const AcDbObjectId id = fileDefinition(new RecordingDefinition(*shape, key.c_str(), *shape->vertices()));
    EXPECT_FALSE(id.isNull()) << "definition " << number << " was not filed";
    return id;
  }

  static std::size_t variantCountOf(AcDbObjectId definition) {
    return withDefinition(definition, [](MoRcBarDefinition& opened) {
      return opened.variants() != nullptr ? opened.variants()->size() : 0;
    });
  }

  static bool isVariable(AcDbObjectId definition) {
    return withDefinition(definition, [](MoRcBarDefinition& opened) { return opened.isVariable() != 0; });
  }
};

TEST_F(RowVariants, BarShapeAsksTheDefinitionForTheBarsVariant) {
  // A row with an empty variant list counts as plain, also for a variable definition; a bar
  // without a variant keeps the definition's two vertices, one whose variant the definition
  // does not have gets none.
  struct Case {
    const char* name;
    bool variable;
    std::vector<Adesk::Int32> positions;
    int bar;
    std::pair<int, bool> asked;  // variant, drawn points
    int points;
  };
  const Case cases[] = {
      {"variable, no variant list", true, {}, 0, {-1, false}, 2},
      {"variable, bar with a variant", true, {2, 3}, 1, {3, true}, 0},
      {"variable, bar with none", true, {2, -1}, 1, {-1, true}, 2},
      {"variable, bar past the list", true, {2, 3}, 5, {-1, false}, 2},
      {"plain", false, {2, 3}, 0, {-1, false}, 2},
  };
  int number = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId definition = addRecordingDefinition(number++);
    if (c.variable) withDefinition(definition, [](MoRcBarDefinition& opened) { opened.setVariable(); });
    auto row = newRow(definition, kStraightPath, {3.0, 100.0});
    setPositions(*row, c.positions);
    RecordingDefinition::forget();
    AcGePoint3dArray points;
    EXPECT_EQ(row->barShapeAt(c.bar, points, nullptr), Acad::eOk);
    ASSERT_EQ(RecordingDefinition::pointCalls.size(), 1u);
    EXPECT_EQ(RecordingDefinition::pointCalls[0], c.asked);
    EXPECT_EQ(points.length(), c.points);
  }
}

TEST_F(RowVariants, BarShapeOfAPlainDefinitionIsItsVertexPoints) {
  auto row = newRow(addDefinition(1), kStraightPath, {3.0, 100.0});
  AcGePoint3dArray points;
  EXPECT_EQ(row->barShapeAt(0, points, nullptr), Acad::eOk);
  ASSERT_EQ(points.length(), 2);
  EXPECT_EQ(points[1], AcGePoint3d(1000, 0, 0));
  EXPECT_NE(newRow(AcDbObjectId::kNull, kStraightPath, {3.0, 100.0})->barShapeAt(0, points, nullptr), Acad::eOk);
}

TEST_F(RowVariants, RebuildingTakesTheMergedIndicesOrEmptiesTheList) {
  struct Case {
    const char* name;
    std::vector<double> variants;  // none: a variable definition without variants
    bool variable;
    bool equalDefinition;  // another variable definition of the merged shape and variants
    Acad::ErrorStatus status;
    std::vector<Adesk::Int32> positions;
    std::size_t variantsLeft;
    bool variableAfter;
  };
  const Case cases[] = {
      // Variant 2 equals variant 0: folded into it, bar 2 follows.
      {"merged", {0.0, 10.0, 0.0}, true, false, Acad::eOk, {0, 1, 0, 0}, 2, true},
      // The merge finds an equal definition (26): the row takes the merged indices all the same.
      {"equal definition found", {0.0, 10.0, 0.0}, true, true, Acad::eOk, {0, 1, 0, 0}, 2, true},
      // Nothing to merge (20092): the definition is plain again and the row has no variants.
      {"no variants", {}, true, false, status::kRefusedOrUnavailable, {}, 0, false},
      {"plain definition", {}, false, false, Acad::eOk, {0, 1, 2, 0}, 0, false},
  };
  int number = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId definition = addDefinition(number++);
    if (c.variable && c.variants.empty()) {
      withDefinition(definition, [](MoRcBarDefinition& opened) { opened.setVariable(); });
    } else if (c.variable) {
      giveVariants(definition, c.variants);
    }
    if (c.equalDefinition) giveVariants(addDefinition(number++), {0.0, 10.0});
    auto row = newRow(definition, kStraightPath, {3.0, 100.0});
    setPositions(*row, {0, 1, 2, 0});
    EXPECT_EQ(row->rebuildPositions(), c.status);
    EXPECT_EQ(positionsOf(*row), c.positions);
    EXPECT_EQ(variantCountOf(definition), c.variantsLeft);
    EXPECT_EQ(isVariable(definition), c.variableAfter);
  }
}

TEST_F(RowVariants, InsertPositionsPadsTheListAndTakesEachBarsVariantFromTheDefinition) {
  const AcDbObjectId definition = addRecordingDefinition(7);
  // A placed bar listed for bar 1 lends that bar its placement.
  MoRcBarReference* placed = concrete_test::NewPlacedBar(definition, AcDbObjectId::kNull);
  placed->setPosition(AcGePoint3d(300, 500, 0));
  AcDbObjectIdArray barIds;
  barIds.append(AcDbObjectId::kNull);
  barIds.append(appendToModelSpace(placed));

  auto row = newRow(definition, kStraightPath, {3.0, 100.0});
  setPositions(*row, {5});
  row->insertPositions(AcDbVoidPtrArray(), AcArray<Adesk::Int32>(), &barIds, /*firstIndex=*/1, /*extraCount=*/0);

  EXPECT_EQ(positionsOf(*row), (std::vector<Adesk::Int32>{5, 10, 11, 12}));
  ASSERT_NE(row->barVectors(), nullptr);
  EXPECT_EQ(row->barVectors()->length(), 3) << "one zero vector per padded entry";
  ASSERT_EQ(RecordingDefinition::variantCalls.size(), 3u);
  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
  ASSERT_TRUE(opened);
  for (int j = 1; j <= 3; ++j) {
    SCOPED_TRACE(j);
    const RecordingDefinition::VariantCall& call = RecordingDefinition::variantCalls[static_cast<std::size_t>(j - 1)];
    EXPECT_EQ(call.variantIn, -1);
    EXPECT_FALSE(call.rotated);
    AcGeMatrix3d expected;
    if (j == 1) {
      expected = AcGeMatrix3d::translation(AcGeVector3d(300, 500, 0));
    } else {
      ASSERT_EQ(row->getPlacementMatrix(expected, opened.get(), j), Acad::eOk);
    }
    EXPECT_TRUE(call.placement.isEqualTo(expected));
  }
}

TEST_F(RowVariants, InsertPositionsFromBarsTurnsEachListedBarLikeItsPlacedBar) {
  const AcDbObjectId definition = addRecordingDefinition(7);
  // The listed bar is turned a quarter turn about Z against the row.
  MoRcBarReference* placed = concrete_test::NewPlacedBar(definition, AcDbObjectId::kNull);
  placed->setAxes(AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, 1);
  AcDbObjectIdArray barIds;
  barIds.append(AcDbObjectId::kNull);
  barIds.append(appendToModelSpace(placed));

  auto row = newRow(definition, kStraightPath, {2.0, 100.0});
  row->insertPositionsFromBars(AcDbVoidPtrArray(), AcArray<Adesk::Int32>(), &barIds);

  EXPECT_EQ(positionsOf(*row), (std::vector<Adesk::Int32>{10, 11, 12}));
  ASSERT_EQ(RecordingDefinition::variantCalls.size(), 3u);
  EXPECT_FALSE(RecordingDefinition::variantCalls[0].rotated);
  EXPECT_FALSE(RecordingDefinition::variantCalls[2].rotated);
  ASSERT_TRUE(RecordingDefinition::variantCalls[1].rotated);
  AcGeVector3d turned = AcGeVector3d::kXAxis;
  turned.transformBy(RecordingDefinition::variantCalls[1].rotation);
  EXPECT_TRUE(turned.isEqualTo(AcGeVector3d::kYAxis)) << turned.x << " " << turned.y << " " << turned.z;
}

}  // namespace variants_test
}  // namespace rowoverlap_test
