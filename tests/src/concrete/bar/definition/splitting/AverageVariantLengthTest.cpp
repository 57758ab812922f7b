// The mean length of a variable definition over the bars of the rows that use it: each bar adds
// the length of its variant; a bar without a variant (negative position) adds nothing, and a
// position beyond the variants ends the row.
#include "BarShapeFixture.h"

namespace barshape_test {
namespace {

struct RowCase {
  const char* name;
  std::vector<Adesk::Int32> positions;
  double mean;
};

class AverageVariantLength : public BarShapeTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(AverageVariantLength, OverTheRowsBars) {
  // Variant 0 is 2 m long, variant 1 3 m.
  auto bar = BarThrough({{0, 0}, {2, 0}}, L"5");
  bar->variable_ = 1;
  bar->variants_ = std::make_unique<BarVariantList>();
  for (const double stretch : {0.0, 1.0}) {
    auto variant = std::make_unique<BarVariant>(bar->vertices());
    variant->vectors.at(1) = AcGeVector3d(stretch, 0.0, 0.0);
    bar->variants_->push_back(std::move(variant));
  }
  const AcDbObjectId definition = post(std::move(bar));
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  addBarRow(definition, cut, static_cast<int>(GetParam().positions.size()), GetParam().positions);

  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
  ASSERT_TRUE(opened);
  EXPECT_NEAR(opened->averageVariantLength(), GetParam().mean, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rows, AverageVariantLength,
                         ::testing::Values(RowCase{"AllWithVariants", {0, 1, 1}, 8.0 / 3.0},
                                           RowCase{"OneWithoutVariant", {-1, 0, 1}, 2.5},
                                           RowCase{"OnlyWithoutVariant", {-3, -1}, 0.0},
                                           RowCase{"BeyondTheVariants", {0, 5, 1}, 2.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace barshape_test
